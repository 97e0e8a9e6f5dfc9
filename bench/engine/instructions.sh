#!/usr/bin/env bash
# The engine alone, in instructions: `tw_derive` (parse, analyse, generate; no C interface, no
# compiler) over the 2,000 types of bench/expansion/gen.sh, run by tarnwick-expand built the way
# users get the engine (clang++ -O0 where installed, else c++ -O0), under callgrind with only
# `tw_derive` counted. Deterministic, so it compares engines where timings are noise; `--base
# COMMIT` counts that commit's engine too, built from `git archive` of its sources.
#
# usage: bench/engine/instructions.sh [--quick] [--types N] [--base COMMIT]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../lib.sh
. "$(dirname "$0")/../lib.sh"

TYPES=2000
BASE=
while [ $# -gt 0 ]; do
  case $1 in
  --quick) TYPES=22 ;;
  --types) TYPES=$2 && shift ;;
  --base) BASE=$2 && shift ;;
  *) die "engine instructions: unknown argument $1" ;;
  esac
  shift
done
command -v valgrind >/dev/null || die "valgrind is missing (Debian: apt-get install valgrind)"

W=$WORK_DIR/engine-instructions
mkdir -p "$W"
CXX_O0=$(command -v clang++ || command -v c++)
bash "$BENCH_DIR/expansion/gen.sh" --types "$TYPES" --out "$W/crates" >/dev/null
INPUT=$W/crates/derive/src/lib.rs

# count NAME SOURCE_ROOT : builds that tree's expander at -O0 (DWARF 4, which valgrind 3.19
# reads) and prints thousands of instructions per type spent in tw_derive.
count() {
  local name=$1 root=$2 build=$W/build-$1
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER="$CXX_O0" \
    -DCMAKE_CXX_FLAGS="-O0 -gdwarf-4" -DTW_TESTS=OFF >"$build.log" 2>&1 &&
    cmake --build "$build" --target tarnwick-expand -j"$NPROC" >>"$build.log" 2>&1 ||
    die "engine instructions: building $name failed, see $build.log"
  valgrind --tool=callgrind --toggle-collect='tw::tw_derive(*' --callgrind-out-file=/dev/null \
    "$build/tarnwick-expand" --flat "$INPUT" 2>"$W/$name.callgrind" >/dev/null
  awk -v n="$TYPES" -v name="$name" '/Collected/ { gsub(",", "", $4); printf "%-10s %8.1f k instructions per type in tw_derive\n", name, $4 / n / 1000 }' "$W/$name.callgrind"
}

echo "== engine instructions: tw_derive over $TYPES types of bench/expansion/gen.sh, $(basename "$CXX_O0") -O0"
if [ -n "$BASE" ]; then
  # git archive dates its files at the commit, older than objects left by another base.
  rm -rf "$W/base" "$W/build-base" && mkdir -p "$W/base"
  git -C "$REPO_DIR" archive "$BASE" | tar -x -C "$W/base"
  count base "$W/base"
fi
count this "$REPO_DIR"
