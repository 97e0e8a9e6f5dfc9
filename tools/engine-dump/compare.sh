#!/usr/bin/env bash
# tools/engine-dump/compare.sh REF [options]: checks that this tree's engine answers every input
# exactly as the engine of commit REF does: every field of every output token (kind, flags,
# delimiter, punctuation, text, group length, span, origin), with span joins declined and made.
# The inputs: random valid definitions from the fuzz generator, each derived item of the golden
# inputs, each struct, enum and union of the corpus sample (as it stands, and with TarnWick added
# to its derive lists), the types of bench/expansion/gen.sh and the engine benchmark's shapes.
# On a difference it shows the first differing input and token with both dumps, and fails.
#
#   --generated N   random definitions (default 100000)
#   --seed S        their seed (default 1)
#   --jobs J        shards run at once (default: the number of processors)
#   --work DIR      builds and results (default build/equiv)
#   --engine DIR    the engine sources to check against REF's (default this tree's src/)
#   --drop-warnings, --copies-unspanned
#                   for a REF from before the warnings of the derive's attributes and before a
#                   copied field's bindings were spanned at its type: both engines' answers are
#                   compared without the item of warnings after the impl (how many inputs had one
#                   is reported), and with the spans of a copied field's bindings left out (see
#                   tools/engine-dump/dump.cpp)
#
# Both engines are built at -O2 by tools/engine-dump/CMakeLists.txt, REF's from its src/ as
# `git archive` gives it; the inputs are made once, by this tree, and handed to both.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

die() {
  echo "equiv: $*" >&2
  exit 2
}

[ $# -ge 1 ] || die "usage: tools/engine-dump/compare.sh REF [--generated N] [--seed S] [--jobs J] [--work DIR] [--engine DIR]"
ref_name=$1
shift
generated=100000
seed=1
jobs=$(nproc 2>/dev/null || echo 2)
work=$root/build/equiv
engine=$root/src
dump_flags=()
while [ $# -gt 0 ]; do
  case $1 in
  --drop-warnings | --copies-unspanned)
    dump_flags+=("$1")
    shift
    continue
    ;;
  esac
  [ $# -ge 2 ] || die "$1 needs a value"
  case $1 in
  --generated) generated=$2 ;;
  --seed) seed=$2 ;;
  --jobs) jobs=$2 ;;
  --work) work=$2 ;;
  --engine) engine=$2 ;;
  *) die "unknown argument $1" ;;
  esac
  shift 2
done
ref=$(git rev-parse --verify --quiet "$ref_name^{commit}") || die "$ref_name is not a commit"
[ -f "$engine/c_abi.h" ] || die "$engine holds no engine sources (c_abi.h)"
engine=$(cd "$engine" && pwd)
mkdir -p "$work"
work=$(cd "$work" && pwd)
start=$(date +%s)

# build DIR ENGINE_SRC: engine-dump against the engine sources in ENGINE_SRC.
build() {
  if ! { cmake -S "$root/tools/engine-dump" -B "$1" -DTW_ENGINE_SRC="$2" >"$1.log" 2>&1 &&
    cmake --build "$1" -j"$jobs" >>"$1.log" 2>&1; }; then
    tail -n 30 "$1.log" >&2
    die "building engine-dump against $2 failed, see $1.log"
  fi
}

echo "== building: the engine of $ref_name (${ref:0:12}), the engine of $engine, the inputs"
ref_src=$work/ref-$ref
if [ ! -d "$ref_src/src" ]; then
  rm -rf "$ref_src.tmp"
  mkdir -p "$ref_src.tmp"
  git archive "$ref" src | tar -x -C "$ref_src.tmp"
  mv "$ref_src.tmp" "$ref_src"
fi
tree=$work/tree
{
  cmake -S "$root" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O2 \
    -DTW_TESTS=OFF >"$tree.log" 2>&1 &&
    cmake --build "$tree" -j"$jobs" --target engine-dump-inputs tarnwick-expand >>"$tree.log" 2>&1
} || {
  tail -n 30 "$tree.log" >&2
  die "building the inputs tool failed, see $tree.log"
}
build "$ref_src/build" "$ref_src/src" &
ref_build=$!
build "$work/current" "$engine" &
current_build=$!
wait "$ref_build" || exit 2
wait "$current_build" || exit 2
inputs_tool=$tree/tools/engine-dump/engine-dump-inputs
ref_dump=$ref_src/build/engine-dump
current_dump=$work/current/engine-dump

echo "== inputs"
bash bench/expansion/gen.sh --out "$work/expansion" --expander "$tree/tarnwick-expand" \
  >"$work/gen.log" 2>&1 || {
  tail -n 30 "$work/gen.log" >&2
  die "bench/expansion/gen.sh failed, see $work/gen.log"
}
sources=(--seed "$seed" --generated "$generated")
for f in tests/golden/*.rs; do sources+=(--derives "$f"); done
for f in tests/corpus/sample/*.rs; do sources+=(--corpus "$f"); done
sources+=(--derives "$work/expansion/derive/src/lib.rs" --shapes)

echo "== comparing over $jobs shards"
run=$work/run
rm -rf "$run"
mkdir -p "$run"
# The inputs tool with every source, for the shard given as arguments; kept for reproducing.
{
  printf '#!/usr/bin/env bash\n# The inputs of the last comparison: %s --shard K/%s\ncd %q\nexec %q "$@"' \
    "$0" "$jobs" "$root" "$inputs_tool"
  printf ' %q' "${sources[@]}"
  printf '\n'
} >"$run/inputs.sh"
# answer DUMP OUT: DUMP's answers to OUT.fifo in OUT, its exit status in OUT.status.
answer() {
  local status=0
  "$1" ${dump_flags[@]+"${dump_flags[@]}"} <"$2.fifo" >"$2" || status=$?
  echo "$status" >"$2.status"
}
# shard K: the shard's inputs made once and handed to both engines through named pipes; each
# engine's exit status is kept beside its answers.
shard() {
  local k=$1
  mkfifo "$run/ref.$k.fifo" "$run/current.$k.fifo"
  answer "$ref_dump" "$run/ref.$k" &
  local r=$!
  answer "$current_dump" "$run/current.$k" &
  local c=$!
  local status=0
  bash "$run/inputs.sh" --shard "$k/$jobs" | tee "$run/ref.$k.fifo" >"$run/current.$k.fifo" ||
    status=1
  wait "$r" "$c" || true
  rm -f "$run/ref.$k.fifo" "$run/current.$k.fifo"
  [ "$(cat "$run/ref.$k.status" "$run/current.$k.status")" = "$(printf '0\n0')" ] || status=1
  return $status
}
pids=()
for ((k = 0; k < jobs; k++)); do
  shard "$k" 2>"$run/shard.$k.log" &
  pids+=($!)
done
# A shard fails when an engine crashes (or the inputs cannot be made). An engine that stops
# makes the other stop too, for want of input; the one that stopped first names the input it
# stopped on: its shard's next after the last it answered.
failed=0
for ((k = 0; k < jobs; k++)); do
  wait "${pids[$k]}" && continue
  failed=1
  # The engine that crashed (killed by a signal) is the one to name; else any that failed.
  sides=()
  for side in ref current; do
    [ "$(cat "$run/$side.$k.status")" -le 128 ] || sides+=("$side")
  done
  if [ ${#sides[@]} -eq 0 ]; then
    for side in ref current; do
      [ "$(cat "$run/$side.$k.status")" = 0 ] || sides+=("$side")
    done
  fi
  for side in "${sides[@]}"; do
    last=$(tail -n 1 "$run/$side.$k" | cut -d' ' -f1)
    next=$((${last:-$((k - jobs))} + jobs))
    if [ "$side" = ref ]; then
      who=$ref_name other=$current_dump
    else
      who=current other=$ref_dump
    fi
    echo "equiv: the $who engine stopped" \
      "(status $(cat "$run/$side.$k.status")) on or after input $next; that input and the" \
      "other engine's answer: bash $run/inputs.sh --shard $k/$jobs | $other --dump $next --input ${dump_flags[*]-}" >&2
  done
  grep -v 'ends inside a record' "$run/shard.$k.log" | tail -n 5 >&2 || true
done
[ $failed -eq 0 ] || {
  echo "== FAILED: an engine stopped (see above)" >&2
  exit 1
}
for side in ref current; do
  lists=()
  for ((k = 0; k < jobs; k++)); do lists+=("$run/$side.$k"); done
  sort -m -n -k1,1 "${lists[@]}" >"$run/$side.txt"
done

inputs=$(wc -l <"$run/ref.txt")
tokens=$(awk '{ s += $3 } END { print s + 0 }' "$run/current.txt")
if cmp -s "$run/ref.txt" "$run/current.txt"; then
  if [ ${#dump_flags[@]} -gt 0 ]; then
    warned=$(cat "$run"/shard.*.log | sed -n 's/^engine-dump: warnings left out of \([0-9]*\).*/\1/p' |
      awk '{ s += $1 } END { print s + 0 }')
    echo "== compared with ${dump_flags[*]}: warnings left out of $warned inputs' answers"
  fi
  echo "== no difference: $inputs inputs, $tokens output tokens (each input derived twice)," \
    "$(($(date +%s) - start)) s"
  exit 0
fi

# The first input whose answers differ: both lists hold one line per input, in the same order.
first=$(awk 'NR == FNR { ref[FNR] = $0; next } $0 != ref[FNR] { print $1; exit }' \
  "$run/ref.txt" "$run/current.txt")
[ -n "$first" ] || die "the result lists differ but no differing input was found"
k=$((first % jobs))
bash "$run/inputs.sh" --shard "$k/$jobs" |
  "$ref_dump" --dump "$first" ${dump_flags[@]+"${dump_flags[@]}"} >"$run/ref.dump" || true
bash "$run/inputs.sh" --shard "$k/$jobs" |
  "$current_dump" --dump "$first" ${dump_flags[@]+"${dump_flags[@]}"} >"$run/current.dump" ||
  true
name=$(awk -v i="$first" '$1 == i { $1 = $2 = $3 = ""; sub(/^ +/, ""); print; exit }' "$run/ref.txt")
echo "== DIFFERENT: input $first ($name)"
# cmp names the first differing line, or the last line of the shorter dump.
differ=$(cmp "$run/ref.dump" "$run/current.dump" 2>&1 || true)
line=$(printf '%s\n' "$differ" | sed -n 's/.* line \([0-9]*\)$/\1/p')
line=${line:-1}
case $differ in *EOF*) line=$((line + 1)) ;; esac
section=$(head -n "$line" "$run/ref.dump" | grep '^-- ' | tail -n 1 || true)
echo "first differing token (line $line of the dumps, in \"${section#-- }\"):"
echo "  $ref_name: $(sed -n "${line}p" "$run/ref.dump")"
echo "  current: $(sed -n "${line}p" "$run/current.dump")"
# show FILE WHO: the dump, whole when short, else around the difference.
show() {
  local lines
  lines=$(wc -l <"$1")
  if [ "$lines" -le 400 ]; then
    echo "-- $2 ($1):"
    cat "$1"
  else
    local from=$((line > 15 ? line - 15 : 1))
    echo "-- $2 ($1), lines $from-$((line + 15)) of $lines:"
    sed -n "$from,$((line + 15))p" "$1"
  fi
}
show "$run/ref.dump" "$ref_name"
show "$run/current.dump" "current"
echo "== $(awk 'NR == FNR { ref[$1] = $0; next } ref[$1] != $0' "$run/ref.txt" "$run/current.txt" |
  wc -l) of $inputs inputs differ; the lists: $run/ref.txt $run/current.txt"
exit 1
