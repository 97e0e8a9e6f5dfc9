#!/usr/bin/env bash
# bench/bounds/run.sh: time and memory of the derive on the bounds inputs (bench/bounds/cases.h),
# one process per case, printed as the table bench/bounds/RESULTS.md records. The engine is
# compiled at BOUNDS_OPT (default -Og, the level the proc macro's dev profile builds it at).
# The wide cases are also run at a half and a quarter of their size, to show how cost grows.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=${TW_BENCH_WORK:-$root/bench/work}/bounds
opt=${BOUNDS_OPT:--Og}
cxx=${CXX:-c++}
mkdir -p "$work/obj"

echo "== building the bounds driver ($cxx $opt) in $work"
sources=("$root"/src/*.cpp "$root"/src/syntax/*.cpp "$root"/src/support/*.cpp
  "$root/tools/tarnwick-expand/expand.cpp"
  "$here/bounds_driver.cpp")
printf '%s\n' "${sources[@]}" |
  xargs -P "$(nproc 2>/dev/null || echo 2)" -I{} sh -c \
    'o="$0/obj/$(echo "$1" | md5sum | cut -c1-12).o"; '"$cxx"' -std=c++20 '"$opt"' -DNDEBUG -I"$2/src" -I"$2/tools/tarnwick-expand" -c "$1" -o "$o"' \
    "$work" {} "$root"
$cxx "$work"/obj/*.o -o "$work/bounds_driver"
rm -rf "$work/obj"

echo "== $(uname -m), $(nproc) processors, $($cxx --version | head -n 1)"
printf '| input | tokens in | tokens out | derive ms | MB with input | MB peak | answer |\n'
printf '|---|---:|---:|---:|---:|---:|---|\n'
count=$(grep -o 'kCaseCount = [0-9]*' "$here/cases.h" | grep -o '[0-9]*$')
for ((i = 0; i < count; i++)); do
  divisors=(1)
  [ "$i" -le 5 ] && divisors=(4 2 1)
  for d in "${divisors[@]}"; do
    "$work/bounds_driver" "$i" "$d" | awk -F'\t' -v d="$d" '{
      name = $1; if (d != 1) name = name " (/" d ")";
      printf "| %s | %s | %s | %s | %s | %s | %s |\n", name, $2, $3, $4, $5, $6, $7 }'
  done
done
