#!/usr/bin/env bash
# How to compile the engine inside the proc macro's build script: optimisation level, one object
# per source file against unity files (all sources #included into one or a few translation
# units), and what the headers cost. Compiles exactly the sources that
# crates/tarnwick-derive/build.rs compiles (src/*.cpp and src/syntax/*.cpp but the lexer), with
# its flags, as the build script would: each measurement pinned to as many CPUs as it runs
# compilers at once.
#
# usage: bench/build-cost/choices.sh [--quick] [--runs N] [--levels "0 g 1 2"] [--name N]
#                                   [--report]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../lib.sh
. "$(dirname "$0")/../lib.sh"

RUNS=3
QUICK=0
REPORT_ONLY=0
LEVELS=(0 g 1 2)
NAME=
while [ $# -gt 0 ]; do
  case $1 in
  --quick) QUICK=1 RUNS=1 ;;
  --runs) RUNS=$2 && shift ;;
  --levels) read -r -a LEVELS <<<"$2" && shift ;;
  --name) NAME=$2 && shift ;;
  --report) REPORT_ONLY=1 ;;
  *) die "choices: unknown argument $1" ;;
  esac
  shift
done

W=$WORK_DIR/choices${NAME:+-$NAME}
RESULTS=$W/results.tsv
HEADERS=$W/headers.tsv
CXX=${CXX:-c++}
FLAGS=(-std=c++20 -fPIC -Wall -Wextra)
# mode: "files P" = one object per source, P compilers at once; "unity K" = K unity files, all
# compiled at once.
MODES=("files 2" "files $NPROC" "unity 1" "unity 2" "unity 4")
[ "$QUICK" = 1 ] && LEVELS=(0) MODES=("files 2" "unity 2")

setup() {
  rm -rf "$W"
  mkdir -p "$W/obj"
  cp -a "$REPO_DIR/src" "$W/src"
  local f
  (
    cd "$W/src"
    for f in *.cpp syntax/*.cpp; do
      case $f in syntax/lexer*) continue ;; esac
      # Weak placeholders of productions still being written cannot share a translation unit
      # with the real definitions, so they stay out of both modes (only the unity one needs it,
      # but both have to compile the same code).
      if grep -q '__attribute__((weak))' "$f"; then
        echo "$f" >>"$W/skipped"
        continue
      fi
      echo "$f"
    done
  ) >"$W/sources"
  make_unity_groups
}

# Splits the sources into K groups of about equal line counts (largest first into the lightest
# group), each written as unity file u<K>_<i>.cpp that #includes its sources in sorted order.
# Helpers of the same name in anonymous namespaces of two sources would collide in one
# translation unit; for the measurement each collision is renamed in the later source with a
# #define around its #include (found by compiling, up to a few rounds).
make_unity_groups() {
  local k
  for k in 1 2 4; do
    (cd "$W/src" && xargs wc -l <"$W/sources") | awk '$2 != "total" { print $1, $2 }' |
      sort -rn | awk -v k="$k" -v dir="$W" '
        { best = 0
          for (i = 1; i < k; i++) if (load[i] < load[best]) best = i
          load[best] += $1
          print best, $2 > (dir "/g" k "_" best) }'
    local i
    for ((i = 0; i < k; i++)); do
      sort -o "$W/g${k}_$i" "$W/g${k}_$i"
      : >"$W/g${k}_$i.renames"
      local round
      for round in 1 2 3 4 5 6; do
        write_unity "$k" "$i"
        local err=$W/u${k}_$i.err
        if (cd "$W/src" && "$CXX" "${FLAGS[@]}" -O0 -I. -fsyntax-only "$W/u${k}_$i.cpp" 2>"$err"); then
          break
        fi
        # ./syntax/variants.cpp:43:14: error: redefinition of '... tw::{anonymous}::first_ident(...)'
        local found
        found=$(sed -n 's/^\.\/\([^:]*\):[0-9]*:[0-9]*: error: redefinition of .*{anonymous}::\([A-Za-z_0-9]*\).*/\1 \2/p' "$err" | sort -u)
        [ -n "$found" ] || die "choices: unity file u${k}_$i does not compile: $(grep -m1 error "$err")"
        echo "$found" >>"$W/g${k}_$i.renames"
        [ "$round" -lt 6 ] || die "choices: unity file u${k}_$i still collides after renames"
      done
    done
  done
}

write_unity() {
  local k=$1 i=$2 f n
  {
    echo "// Generated for the build-cost benchmark: unity group $i of $k."
    while read -r _ f; do
      while read -r rf n; do
        if [ "$rf" = "$f" ]; then echo "#define $n ${n}_unity_${k}_$i"; fi
      done <"$W/g${k}_$i.renames"
      echo "#include \"$f\""
      while read -r rf n; do
        if [ "$rf" = "$f" ]; then echo "#undef $n"; fi
      done <"$W/g${k}_$i.renames"
    done <"$W/g${k}_$i"
  } >"$W/u${k}_$i.cpp"
}

# inputs MODE N : the files that one measurement compiles.
inputs() {
  local mode=$1 n=$2 i
  if [ "$mode" = files ]; then
    cat "$W/sources"
  else
    for ((i = 0; i < n; i++)); do echo "$W/u${n}_$i.cpp"; done
  fi
}

# one LEVEL MODE N RUN : one timed compilation of the engine.
one() {
  local level=$1 mode=$2 n=$3 run=$4 par
  par=$n
  [ "$mode" = unity ] && par=$(((n < NPROC) ? n : NPROC))
  rm -rf "$W/obj" && mkdir -p "$W/obj"
  pin_args "$par"
  local out=$W/one
  rm -f "$out"
  # shellcheck disable=SC2016 # the inner shell expands them
  (cd "$W/src" && inputs "$mode" "$n" >"$W/list" &&
    timed "$out" "${PIN[@]}" xargs -P "$par" -I{} sh -c \
      'f=$1; shift; o=$(echo "$f" | tr / _); exec "$0" "$@" -c "$f" -o "'"$W"'/obj/$o.o"' \
      "$CXX" {} "${FLAGS[@]}" "-O$level" -I. <"$W/list")
  printf 'O%s\t%s %s\t%s\t%s\n' "$level" "$mode" "$n" "$run" "$(tr ' ' '\t' <"$out")" >>"$RESULTS"
  # Object size: what the proc macro links.
  du -cb "$W/obj"/*.o | tail -n 1 | cut -f1 >"$W/size-O$level-$mode-$n"
}

headers() {
  local HEADER_RUNS=3
  [ "$QUICK" = 0 ] || HEADER_RUNS=1
  printf 'header\tO0 user+sys s\n' >"$HEADERS"
  local h hs t
  for hs in "" "<cstdint> <cstddef>" "<utility>" "<string_view>" "<vector>" "<string>" \
    "<algorithm>" "<memory>" "<stdexcept>" "<string> <string_view> <vector>" \
    "<string> <string_view> <vector> <memory> <algorithm> <stdexcept>"; do
    : >"$W/h.cpp"
    for h in $hs; do echo "#include $h" >>"$W/h.cpp"; done
    t=$(for _ in $(seq "$HEADER_RUNS"); do
      /usr/bin/time -f '%U %S' -o "$W/ht" "$CXX" "${FLAGS[@]}" -O0 -c "$W/h.cpp" -o "$W/h.o"
      awk '{ print $1 + $2 }' "$W/ht"
    done | stats | cut -d' ' -f1)
    printf '%s\t%s\n' "${hs:-(nothing)}" "$t" >>"$HEADERS"
  done
  (cd "$W/src" && for h in *.h syntax/*.h; do
    case $h in syntax/lexer*) continue ;; esac
    echo "#include \"$h\"" >"$W/h.cpp"
    t=$(for _ in $(seq "$HEADER_RUNS"); do
      /usr/bin/time -f '%U %S' -o "$W/ht" "$CXX" "${FLAGS[@]}" -O0 -I. -c "$W/h.cpp" -o "$W/h.o"
      awk '{ print $1 + $2 }' "$W/ht"
    done | stats | cut -d' ' -f1)
    printf '"%s"\t%s\n' "$h" "$t" >>"$HEADERS"
  done)
}

measure() {
  need_time
  setup
  printf 'level\tmode\trun\twall\tuser\tsys\n' >"$RESULTS"
  local run level mode
  for run in $(seq 1 "$RUNS"); do
    echo "choices: run $run of $RUNS" >&2
    for level in "${LEVELS[@]}"; do
      for mode in "${MODES[@]}"; do
        # shellcheck disable=SC2086
        one "$level" $mode "$run"
      done
    done
  done
  headers
}

report() {
  [ -f "$RESULTS" ] || die "choices: no figures yet ($RESULTS)"
  local nsrc lines
  nsrc=$(wc -l <"$W/sources")
  lines=$(cd "$W/src" && xargs cat <"$W/sources" | wc -l)
  local runs
  runs=$(awk -F'\t' 'NR > 1 { print $3 }' "$RESULTS" | sort -u | wc -l)
  echo "### Engine compile choices ($nsrc sources, $lines lines; medians of $runs, min-max in brackets)"
  [ -f "$W/skipped" ] && echo && echo "left out: $(tr '\n' ' ' <"$W/skipped")(weak placeholders)"
  echo
  mapfile -t LEVELS < <(awk -F'\t' 'NR > 1 && !seen[$1]++ { print substr($1, 2) }' "$RESULTS")
  echo "| level | mode | compilers at once | CPU s | wall s | objects KiB |"
  echo "|---|---|---|---|---|---|"
  local level mode n cm cl ch wm wl wh par size
  for level in "${LEVELS[@]}"; do
    for mode in "${MODES[@]}"; do
      read -r m n <<<"$mode"
      par=$n
      [ "$m" = unity ] && par=$(((n < NPROC) ? n : NPROC))
      read -r cm cl ch < <(awk -F'\t' -v l="O$level" -v m="$mode" \
        'NR > 1 && $1 == l && $2 == m { print $5 + $6 }' "$RESULTS" | stats)
      read -r wm wl wh < <(awk -F'\t' -v l="O$level" -v m="$mode" \
        'NR > 1 && $1 == l && $2 == m { print $4 }' "$RESULTS" | stats)
      size=$(awk '{ printf "%d", $1 / 1024 }' "$W/size-O$level-$m-$n" 2>/dev/null || echo -)
      local what="one object per source"
      [ "$m" = unity ] && what="$n unity file(s)"
      echo "| -O$level | $what | $par | $cm ($cl-$ch) | $wm ($wl-$wh) | $size |"
    done
  done
  if [ -f "$HEADERS" ]; then
    echo
    echo "Header cost: a file that includes only this, -O0, CPU s (median of 3, of 1 with --quick)"
    echo
    echo "| header | CPU s |"
    echo "|---|---|"
    awk -F'\t' 'NR > 1 { printf "| %s | %s |\n", $1, $2 }' "$HEADERS"
  fi
}

if [ "$REPORT_ONLY" = 0 ]; then
  measure
fi
report
