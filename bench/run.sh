#!/usr/bin/env bash
# `make bench`: the derive's benchmarks, each printing its table with the ratios against its
# comparison points. Figures and logs go to bench/work/ (git-ignored); bench/RESULTS.md holds a
# recorded run and the choices made from it.
#
# usage: bench/run.sh [--quick] [--only build-cost|runtime|choices|expansion|instructions|engine]
#   --quick   builds everything and runs each measurement once at the smallest size (CI)
#
#   build-cost  clean cargo build of a small user crate: ours, a no-op derive, the fixed cost of a
#               C++ build script, a syn-stack derive (bench/build-cost/run.sh)
#   runtime     clean cargo build of the runtime crate alone, for each feature set
#               (bench/build-cost/runtime.sh)
#   choices     the engine's compilation: optimisation level, unity files, headers
#               (bench/build-cost/choices.sh)
#   expansion   cargo check of 2,000 derived types against the impls written out by hand
#               (bench/expansion/run.sh)
#   instructions  the same crate's rustc under callgrind: instructions per type of the derive, its
#               engine and its bridge, and of the replaying derive (bench/expansion/instructions.sh)
#   engine      the engine against a bare token pass, with size sweeps (bench/engine/run.sh)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"

QUICK=()
ONLY=
while [ $# -gt 0 ]; do
  case $1 in
  --quick) QUICK=(--quick) ;;
  --only) ONLY=$2 && shift ;;
  *) die "unknown argument $1 (usage: bench/run.sh [--quick] [--only NAME])" ;;
  esac
  shift
done

need_time
command -v cargo >/dev/null || die "cargo is missing"
command -v c++ >/dev/null || die "a C++ compiler is missing (Debian: apt-get install g++)"

echo "== bench: $(machine_line)"
echo "== tools: $(tool_lines)"
for name in engine build-cost runtime choices expansion instructions; do
  [ -z "$ONLY" ] || [ "$ONLY" = "$name" ] || continue
  echo
  case $name in
  build-cost) bash "$BENCH_DIR/build-cost/run.sh" "${QUICK[@]}" ;;
  runtime) bash "$BENCH_DIR/build-cost/runtime.sh" "${QUICK[@]}" ;;
  choices) bash "$BENCH_DIR/build-cost/choices.sh" "${QUICK[@]}" ;;
  expansion) bash "$BENCH_DIR/expansion/run.sh" "${QUICK[@]}" ;;
  instructions) bash "$BENCH_DIR/expansion/instructions.sh" "${QUICK[@]}" ;;
  engine) bash "$BENCH_DIR/engine/run.sh" "${QUICK[@]}" ;;
  esac
done
