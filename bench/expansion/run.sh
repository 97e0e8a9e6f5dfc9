#!/usr/bin/env bash
# Expansion cost through rustc: `cargo check` of a crate of N derived types (bench/expansion/gen.sh)
#   derive       with #[derive(TarnWick)], the engine at the level its build script picks
#   derive-O<L>  the same, the engine compiled at -O<L> (TARNWICK_ENGINE_OPT; with --levels)
#   derive-<C>-O<L>  the same, the engine compiled by the compiler C at -O<L> (CXX; --levels C:L)
#   hand         the same impls written out as source, no derive
#   noop         a no-op derive on the same types plus the written-out impls
#   replay       a derive answering each type with its written-out impl through one
#                `TokenStream::from_str`: the cost of the answer itself, for an ideal derive
# overhead = derive - hand, floor = noop - hand, per type; target: overhead <= 4x floor with the
# dev profile's default proc-macro settings. Only the generated crate is timed: its dependencies
# are built first, then it is touched and checked again, without incremental compilation, the
# variants interleaved run by run.
#
# usage: bench/expansion/run.sh [--quick] [--runs N] [--types N] [--plain-only]
#                               [--levels "default 0 g 1 2 g++:g clang++:0"] [--report]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../lib.sh
. "$(dirname "$0")/../lib.sh"

RUNS=5
TYPES=2000
GEN_ARGS=()
LEVELS=(default)
REPORT_ONLY=0
while [ $# -gt 0 ]; do
  case $1 in
  --quick) RUNS=1 TYPES=22 ;;
  --runs) RUNS=$2 && shift ;;
  --types) TYPES=$2 && shift ;;
  --plain-only) GEN_ARGS+=(--plain-only) ;;
  --levels) read -r -a LEVELS <<<"$2" && shift ;; # 0 1 2 3 s z g, or COMPILER:LEVEL
  --report) REPORT_ONLY=1 ;;
  *) die "expansion: unknown argument $1" ;;
  esac
  shift
done

W=$WORK_DIR/expansion
RESULTS=$W/results.tsv

variants() {
  local l
  for l in "${LEVELS[@]}"; do
    case $l in
    default) echo derive ;;
    *:*) echo "derive-${l%%:*}-O${l#*:}" ;;
    *) echo "derive-O$l" ;;
    esac
  done
  echo hand
  echo noop
  echo replay
}

# command_for VARIANT : sets CRATE (the crate's directory) and CMD (its `cargo check`, with the
# engine's level in the environment, so that the build script is not rerun between runs).
command_for() {
  local v=$1 crate target
  case $v in
  derive*) crate=derive target=$W/target-$v ;;
  *) crate=$v target=$W/target-plain ;;
  esac
  CRATE=$W/$crate
  CMD=(env -u RUSTC_WRAPPER CARGO_INCREMENTAL=0 "TARNWICK_ENGINE_OPT=$(engine_level "$v")")
  [ -z "$(engine_cxx "$v")" ] || CMD+=("CXX=$(engine_cxx "$v")")
  CMD+=(cargo check --offline -q --target-dir "$target")
}

# derive-O1 -> 1, derive-g++-Og -> g, derive -> (the build script's choice)
engine_level() {
  case $1 in derive-*O*) echo "${1##*-O}" ;; *) echo "" ;; esac
}

# derive-g++-Og -> g++, anything else -> (the build script's choice)
engine_cxx() {
  case $1 in derive-*-O*) local c=${1#derive-} && echo "${c%-O*}" ;; *) echo "" ;; esac
}

measure() {
  need_time
  bash "$BENCH_DIR/expansion/gen.sh" --types "$TYPES" --out "$W" "${GEN_ARGS[@]}"
  local v
  echo "expansion: building the dependencies" >&2
  for v in $(variants); do
    command_for "$v"
    (cd "$CRATE" && "${CMD[@]}") >"$W/deps-$v.log" 2>&1 ||
      die "expansion: cargo check of $v failed: $(grep -m1 -A5 '^error' "$W/deps-$v.log")"
  done
  printf 'variant\trun\twall\tuser\tsys\n' >"$RESULTS"
  {
    echo "date: $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "machine: $(machine_line)"
    echo "types: $TYPES$([ ${#GEN_ARGS[@]} -gt 0 ] && echo ' (plain only)')"
  } >"$W/about.txt"
  local run out
  for run in $(seq 1 "$RUNS"); do
    echo "expansion: run $run of $RUNS" >&2
    for v in $(variants); do
      command_for "$v"
      touch "$CRATE/src/lib.rs"
      out=$W/one
      rm -f "$out"
      (cd "$CRATE" && timed "$out" "${CMD[@]}")
      printf '%s\t%s\t%s\n' "$v" "$run" "$(tr ' ' '\t' <"$out")" >>"$RESULTS"
    done
  done
}

cpu_of() {
  awk -F'\t' -v v="$1" 'NR > 1 && $1 == v { print $4 + $5 }' "$RESULTS"
}

report() {
  [ -f "$RESULTS" ] || die "expansion: no figures yet ($RESULTS)"
  local types runs
  types=$(sed -n 's/^types: \([0-9]*\).*/\1/p' "$W/about.txt")
  runs=$(awk -F'\t' 'NR > 1 { print $2 }' "$RESULTS" | sort -u | wc -l)
  echo "### Expansion cost: cargo check of $types types ($runs runs, medians, min-max in brackets)"
  echo
  sed 's/^/    /' "$W/about.txt"
  echo
  echo "| crate | CPU s | wall s |"
  echo "|---|---|---|"
  local v cm cl ch wm wl wh
  local names
  mapfile -t names < <(awk -F'\t' 'NR > 1 && !seen[$1]++ { print $1 }' "$RESULTS")
  for v in "${names[@]}"; do
    read -r cm cl ch < <(cpu_of "$v" | stats)
    read -r wm wl wh < <(awk -F'\t' -v v="$v" 'NR > 1 && $1 == v { print $3 }' "$RESULTS" | stats)
    echo "| $v | $cm ($cl-$ch) | $wm ($wl-$wh) |"
  done
  local hand noop floor
  hand=$(cpu_of hand | stats | cut -d' ' -f1)
  noop=$(cpu_of noop | stats | cut -d' ' -f1)
  floor=$(awk -v a="$noop" -v b="$hand" -v n="$types" 'BEGIN { printf "%.1f", (a - b) * 1e6 / n }')
  echo
  local hmin nmin fmin
  hmin=$(cpu_of hand | stats | cut -d' ' -f2)
  nmin=$(cpu_of noop | stats | cut -d' ' -f2)
  fmin=$(awk -v a="$nmin" -v b="$hmin" -v n="$types" 'BEGIN { printf "%.1f", (a - b) * 1e6 / n }')
  echo "| derive | overhead us/type (derive - hand) | floor us/type (noop - hand) | overhead / floor | target <= 4 | the same from the minimums: overhead, floor, ratio |"
  echo "|---|---|---|---|---|---|"
  for v in "${names[@]}"; do
    [[ $v == derive* ]] || continue
    local d over r dmin omin
    d=$(cpu_of "$v" | stats | cut -d' ' -f1)
    dmin=$(cpu_of "$v" | stats | cut -d' ' -f2)
    omin=$(awk -v a="$dmin" -v b="$hmin" -v n="$types" 'BEGIN { printf "%.1f", (a - b) * 1e6 / n }')
    over=$(awk -v a="$d" -v b="$hand" -v n="$types" 'BEGIN { printf "%.1f", (a - b) * 1e6 / n }')
    r=$(ratio "$over" "$floor")
    # Met only when both estimates say so: on a busy machine either can be off.
    local verdict
    verdict=$(awk -v r="$r" -v f="$floor" -v o="$omin" -v g="$fmin" 'BEGIN {
      if (f <= 0 || g <= 0) print "(floor within the noise)"
      else print (r <= 4 && o / g <= 4) ? "met" : "missed" }')
    echo "| $v | $over | $floor | $r | $verdict | $omin, $fmin, $(ratio "$omin" "$fmin") |"
  done
  local replay rmin
  replay=$(cpu_of replay | stats | cut -d' ' -f1)
  rmin=$(cpu_of replay | stats | cut -d' ' -f2)
  if [ -n "$replay" ]; then
    over=$(awk -v a="$replay" -v b="$hand" -v n="$types" 'BEGIN { printf "%.1f", (a - b) * 1e6 / n }')
    omin=$(awk -v a="$rmin" -v b="$hmin" -v n="$types" 'BEGIN { printf "%.1f", (a - b) * 1e6 / n }')
    echo "| replay (an ideal derive: the answer costs it nothing) | $over | $floor | $(ratio "$over" "$floor") | | $omin, $fmin, $(ratio "$omin" "$fmin") |"
  fi
  echo
  echo "(differences of medians; the floor is small against the run-to-run spread of a shared machine)"
}

if [ "$REPORT_ONLY" = 0 ]; then
  measure
fi
report
