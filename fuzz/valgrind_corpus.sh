#!/usr/bin/env bash
# fuzz/valgrind_corpus.sh DIR...: runs the expander over every .rs file under the directories
# under valgrind memcheck, and fails on any memory error or leak. Each file goes through twice:
# as it is, and with TarnWick added to each of its `#[derive(..)]` lists, so that every type the
# corpus derives anything for goes through the derive as well as the lexer and the item walk.
#
#   VALGRIND_BUILD  build directory for an expander without sanitizers (default build-valgrind)
#   VALGRIND_JOBS   files checked at once (default: the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -eq 0 ]; then
  echo "usage: fuzz/valgrind_corpus.sh DIR..." >&2
  exit 2
fi
if ! command -v valgrind >/dev/null; then
  echo "valgrind_corpus: valgrind not found (apt-get install valgrind)" >&2
  exit 1
fi

build=${VALGRIND_BUILD:-build-valgrind}
jobs=${VALGRIND_JOBS:-$(nproc 2>/dev/null || echo 2)}

echo "== building the expander in $build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_TESTS=OFF -DTW_SANITIZE=OFF \
  >/dev/null
cmake --build "$build" -j"$jobs" --target tarnwick-expand >/dev/null
expand=$(cd "$build" && pwd)/tarnwick-expand

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# check FILE: one line per run, "ok", "errors" (the derive refused an item, so the expander
# failed as the compiler would), "refused" (the expander could not read the file, which is an
# answer too) or "memcheck", then the mode, the number of answers the derive gave, the file; a
# memcheck finding leaves valgrind's report beside it.
check() {
  set -o pipefail
  local file=$1 name
  name=$(printf '%s' "$file" | md5sum | cut -c1-16)
  local vg=(valgrind -q --error-exitcode=1 --leak-check=full --log-file="$logs/$name.%q{MODE}.vg")
  local status answers
  for mode in plain derive; do
    status=0
    if [ "$mode" = plain ]; then
      answers=$(MODE=$mode "${vg[@]}" "$expand" --flat "$file" 2>/dev/null | wc -l) || status=$?
    else
      answers=$(sed 's/#\[derive(/#[derive(TarnWick, /g' "$file" |
        MODE=$mode "${vg[@]}" "$expand" --flat - 2>/dev/null | wc -l) || status=$?
    fi
    if [ -s "$logs/$name.$mode.vg" ]; then
      echo "memcheck $mode $answers $file"
      cp "$logs/$name.$mode.vg" "$logs/finding.$name.$mode"
    elif [ "$status" -eq 0 ]; then
      echo "ok $mode $answers $file"
    elif [ "$answers" -gt 0 ]; then
      echo "errors $mode $answers $file"
    else
      echo "refused $mode $answers $file"
    fi
  done
}
export -f check
export expand logs

echo "== memcheck over $# directories"
find "$@" -type f -name '*.rs' -print0 | xargs -0 -n 1 -P "$jobs" bash -c 'check "$0"' \
  >"$logs/results"

files=$(awk '$2 == "plain"' "$logs/results" | wc -l)
ok=$(awk '$1 == "ok" || $1 == "errors"' "$logs/results" | wc -l)
errors=$(awk '$1 == "errors"' "$logs/results" | wc -l)
refused=$(awk '$1 == "refused"' "$logs/results" | wc -l)
bad=$(awk '$1 == "memcheck"' "$logs/results" | wc -l)
derived=$(awk '{s += $3} END {print s + 0}' "$logs/results")
echo "files: $files, runs: $((files * 2)), clean: $ok ($errors with an item the derive refuses)," \
  "refused by the lexer: $refused," \
  "derive answers: $derived, memcheck findings: $bad"
if [ "$bad" -ne 0 ]; then
  awk '$1 == "memcheck"' "$logs/results"
  for f in "$logs"/finding.*; do
    echo "-- $f"
    head -n 40 "$f"
  done
  exit 1
fi
echo "== no memory errors, no leaks"
