#!/usr/bin/env bash
# Runs every fuzz target for FUZZ_SECONDS (default 60) at once, each on its own corpus under
# fuzz/corpus-work/, and fails if any of them finds anything. Each finding is minimised into
# fuzz/regressions/<target>/, which the unit tests replay.
#
#   FUZZ_SECONDS  time per target (default 60)
#   FUZZ_TARGETS  which targets (default: lex derive_text c_abi generated)
#   FUZZ_FORKS    libFuzzer worker processes per target (default 1)
#   FUZZ_BUILD    build directory (default build-fuzz)
#   FUZZ_CXX      the compiler: clang with libFuzzer (default clang++)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
targets=${FUZZ_TARGETS:-"lex derive_text c_abi generated"}
forks=${FUZZ_FORKS:-1}
build=${FUZZ_BUILD:-build-fuzz}
cxx=${FUZZ_CXX:-clang++}

if ! command -v "$cxx" >/dev/null; then
  echo "fuzz: $cxx not found; the fuzz targets need clang with libFuzzer (apt-get install clang)" >&2
  exit 1
fi

echo "== building the fuzz targets in $build"
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTW_TESTS=OFF >/dev/null
build_targets=()
for t in $targets; do build_targets+=("tw_fuzz_$t"); done
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target "${build_targets[@]}" >/dev/null

work=fuzz/corpus-work
mkdir -p "$work"

# AddressSanitizer keeps the stack of every allocation it has seen; through recursive descent
# the distinct stacks are countless and that table alone outgrows the memory limit in an hour.
# Five frames still say where a block came from. Set ASAN_OPTIONS to override.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=5}

# Seeds: the golden inputs as text, and for the C ABI as text form (byte 0 odd: lex then encode).
seed() {
  local t=$1 dir=$work/$1
  mkdir -p "$dir"
  case $t in
    lex | derive_text)
      for f in tests/golden/*.rs; do cp -n "$f" "$dir/golden-$(basename "$f")"; done
      ;;
    c_abi)
      for f in tests/golden/*.rs; do
        [ -e "$dir/golden-$(basename "$f")" ] || { printf '\001'; cat "$f"; } >"$dir/golden-$(basename "$f")"
      done
      ;;
  esac
}

max_len() {
  case $1 in
    generated) echo 4096 ;;
    c_abi) echo 16384 ;;
    *) echo 8192 ;;
  esac
}

run_one() {
  local t=$1
  local bin=$build/fuzz/tw_fuzz_$t
  local artifacts=fuzz/artifacts/$t/
  local regressions=fuzz/regressions/$t
  mkdir -p "$artifacts"
  local dirs=("$work/$t")
  [ -d "$regressions" ] && dirs+=("$regressions")
  local fork_args=()
  [ "$forks" -gt 1 ] && fork_args=(-fork="$forks")
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$(max_len "$t")" \
    -print_final_stats=1 -artifact_prefix="$artifacts" "${fork_args[@]}" "${dirs[@]}" \
    >"$work/$t.log" 2>&1
}

# Shrinks each artifact of a failed run into the regression folder.
keep_findings() {
  local t=$1
  local bin=$build/fuzz/tw_fuzz_$t
  mkdir -p "fuzz/regressions/$t"
  local found=0
  for a in fuzz/artifacts/"$t"/*; do
    [ -f "$a" ] || continue
    found=1
    # A saved regression that still fails is reported again, not saved twice.
    local known=
    for r in fuzz/regressions/"$t"/*; do
      if [ -f "$r" ] && cmp -s "$a" "$r"; then known=$r; fi
    done
    if [ -n "$known" ]; then
      echo "   still failing: $known"
      rm -f "$a"
      continue
    fi
    local out=fuzz/regressions/$t/$(basename "$a")
    if ! "$bin" -minimize_crash=1 -max_total_time=60 -timeout=10 -exact_artifact_path="$out" "$a" \
      >"$work/$t.minimize.log" 2>&1 || [ ! -f "$out" ]; then
      cp "$a" "$out"
    fi
    echo "   kept $out"
    rm -f "$a"
  done
  return $found
}

for t in $targets; do seed "$t"; done

echo "== fuzzing ${targets// /, } for ${seconds}s each"
declare -A pid
for t in $targets; do
  run_one "$t" &
  pid[$t]=$!
done

failed=0
printf '%-12s %8s %12s %8s  %s\n' target seconds executions corpus result
for t in $targets; do
  status=0
  wait "${pid[$t]}" || status=$?
  execs=$({ grep -aho 'stat::number_of_executed_units: [0-9]*' "$work/$t.log" || true; } |
    awk '{s += $2} END {print s + 0}')
  if [ "$execs" -eq 0 ]; then
    # Fork mode prints no final statistics, only running totals: `#N: cov: ...`.
    execs=$({ grep -ao '^#[0-9]*:' "$work/$t.log" || true; } | tail -n 1 | tr -dc '0-9')
    execs=${execs:-0}
  fi
  corpus=$(find "$work/$t" -type f | wc -l)
  if [ "$status" -eq 0 ]; then
    result=held
  else
    result="FINDING (see $work/$t.log)"
    failed=1
  fi
  printf '%-12s %8s %12s %8s  %s\n' "$t" "$seconds" "$execs" "$corpus" "$result"
  if [ "$status" -ne 0 ]; then
    grep -m3 -E 'ERROR|tarnwick fuzz finding|SUMMARY' "$work/$t.log" | sed 's/^/   /' || true
    keep_findings "$t" || true
  fi
done

if [ "$failed" -ne 0 ]; then
  echo "== fuzzing found problems; minimised inputs are under fuzz/regressions/" >&2
  exit 1
fi
echo "== no findings"
