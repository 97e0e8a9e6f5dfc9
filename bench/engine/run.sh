#!/usr/bin/env bash
# The engine's own benchmarks: the derive through its C interface against the bare pass that
# only carries the same tokens through the token model, and against the floor of the same call
# (its input decoded and its answer encoded), over sweeps of input size. Writes
# bench/work/engine.csv and, with gnuplot, the plot bench/engine_sweeps.png.
#
# usage: bench/engine/run.sh [--quick]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work="$root/bench/work"
build="$root/build-bench"
mkdir -p "$work"

quick=()
[ "${1:-}" = "--quick" ] && quick=(--quick)

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTW_BENCH=ON -DTW_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target tw_engine_bench >/dev/null

echo "== engine: the derive against a bare token pass (per item; peak memory x input bytes)"
"$build/bench/tw_engine_bench" "${quick[@]}" --benchmark_format=csv 2>/dev/null >"$work/engine.csv"

# One row per sweep and size: engine and bare per item (the counter is in seconds per item),
# their ratio, and the engine's peak memory over its input's bytes.
awk -F, '
  NR == 1 { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); col[$i] = i }; next }
  {
    gsub(/"/, "", $1); split($1, p, "/");
    key = p[2] "/" p[3]; per = $col["ns_per_item"] * 1e9;
    if (p[1] == "engine") { eng[key] = per; peak[key] = $col["peak_x_input"]; order[++n] = key }
    else if (p[1] == "floor") flo[key] = per
    else bare[key] = per
  }
  END {
    printf "%-22s %14s %14s %8s %10s %14s %8s\n", "sweep/size", "engine ns/item", "bare ns/item", "ratio", "peak/input", "floor ns/item", "x floor"
    for (i = 1; i <= n; ++i) {
      k = order[i]
      printf "%-22s %14.0f %14.0f %8.1f %10.1f %14.0f %8.1f\n", k, eng[k], bare[k], eng[k] / bare[k], peak[k], flo[k], eng[k] / flo[k]
    }
  }' "$work/engine.csv" | tee "$work/engine.txt"

if [ ${#quick[@]} -eq 0 ] && command -v gnuplot >/dev/null; then
  awk 'NR > 1 { split($1, p, "/"); print p[1], p[2], $2 }' "$work/engine.txt" >"$work/engine.dat"
  gnuplot <<PLOT
set terminal png size 900,540 noenhanced
set output "$root/bench/engine_sweeps.png"
set title "Engine cost per item against input size"
set logscale x
set xlabel "items (fields, variants, type parameters, type elements, nesting depth)"
set ylabel "ns per item"
set key outside
plot for [s in "fields variants type_params type_size depth"] \
  "< grep '^".s." ' $work/engine.dat" using 2:3 with linespoints title s
PLOT
  echo "plot: bench/engine_sweeps.png"
fi

# The same engine in instructions, as users build it (-O0), over the expansion bench's types.
bash "$root/bench/engine/instructions.sh" "${quick[@]}"
