#!/usr/bin/env bash
# Instructions per type of the derive at expansion: `cargo check` of the crate of N derived types
# (bench/expansion/gen.sh) at dev defaults (the engine as its build script builds it, the proc
# macros at cargo's opt-level 0), with the rustc of that crate alone under valgrind's callgrind
# (bench/expansion/callgrind-rustc.sh as RUSTC_WRAPPER). Counts are inclusive: a function's own
# instructions and those of everything it calls, the compiler's answers to proc-macro calls
# included. Reported per type:
#   the derive's entry   tarnwick_derive::tw_derive, bridge and engine and the compiler's side
#   the engine           tw_derive_c
#   the bridge           flatten (the compiler's trees into the engine's input) and rebuild
#                        (the engine's answer into trees)
#   replay               replay_derive::replay, the derive that answers with the written-out impl
# Symbols come from the symbol tables (no debug information is needed, so the DWARF version the
# C++ compiler writes does not matter).
#
# usage: bench/expansion/instructions.sh [--quick] [--types N] [--report]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../lib.sh
. "$(dirname "$0")/../lib.sh"

TYPES=2000
REPORT_ONLY=0
while [ $# -gt 0 ]; do
  case $1 in
  --quick) TYPES=22 ;;
  --types) TYPES=$2 && shift ;;
  --report) REPORT_ONLY=1 ;;
  *) die "instructions: unknown argument $1" ;;
  esac
  shift
done

W=$WORK_DIR/instructions
RESULTS=$W/instructions.tsv

# The functions counted: a label, the crate whose rustc is profiled, the function's name as
# callgrind prints it.
FUNCTIONS=(
  "entry gen_derive tarnwick_derive::tw_derive"
  "engine gen_derive tw_derive_c"
  "flatten gen_derive tarnwick_derive::flatten"
  "rebuild gen_derive tarnwick_derive::rebuild"
  "replay gen_replay replay_derive::replay"
)

# check_crate CRATE [PROFILE] : `cargo check` of the generated crate CRATE (derive or replay),
# its rustc under callgrind when PROFILE is given.
check_crate() {
  local crate=$1 profile=${2:-}
  local cmd=(env -u TARNWICK_ENGINE_OPT CARGO_INCREMENTAL=0
    "RUSTC_WRAPPER=$BENCH_DIR/expansion/callgrind-rustc.sh" "TW_CALLGRIND_CRATE=gen_$crate")
  [ -z "$profile" ] || cmd+=("TW_CALLGRIND_OUT=$profile")
  cmd+=(cargo check --offline -q --target-dir "$W/target-$crate")
  (cd "$W/$crate" && "${cmd[@]}")
}

# inclusive ANNOTATION FUNCTION : the inclusive count of FUNCTION in callgrind_annotate's output.
inclusive() {
  awk -v f="$2" '{
    line = $0
    sub(/^ *[0-9,]+ +\([^)]*\) +/, "", line)
    sub(/ \[[^]]*\]$/, "", line)
    i = index(line, ":")
    if (substr(line, i + 1) == f) { gsub(",", "", $1); print $1; exit }
  }' "$1"
}

measure() {
  command -v valgrind >/dev/null || die "valgrind is missing (Debian: apt-get install valgrind)"
  command -v callgrind_annotate >/dev/null || die "callgrind_annotate is missing (it comes with valgrind)"
  bash "$BENCH_DIR/expansion/gen.sh" --types "$TYPES" --out "$W"
  local crate
  for crate in derive replay; do
    echo "instructions: building the dependencies of $crate" >&2
    check_crate "$crate" >"$W/deps-$crate.log" 2>&1 ||
      die "instructions: cargo check of $crate failed: $(grep -m1 -A5 '^error' "$W/deps-$crate.log")"
  done
  {
    echo "date: $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "machine: $(machine_line)"
    echo "commit: $(git -C "$REPO_DIR" rev-parse --short HEAD 2>/dev/null || echo unknown)$(
      git -C "$REPO_DIR" diff --quiet HEAD -- src crates 2>/dev/null || echo ' (with changes)')"
    echo "types: $TYPES"
  } >"$W/about.txt"
  printf 'label\tcrate\tinstructions\n' >"$RESULTS"
  for crate in derive replay; do
    echo "instructions: callgrind over the rustc of $crate" >&2
    local profile=$W/callgrind.$crate
    rm -f "$profile" "$profile.log"
    touch "$W/$crate/src/lib.rs"
    check_crate "$crate" "$profile" >"$W/check-$crate.log" 2>&1 ||
      die "instructions: cargo check of $crate under callgrind failed, see $W/check-$crate.log"
    [ -s "$profile" ] || die "instructions: no profile of gen_$crate's rustc (did cargo run it?)"
    callgrind_annotate --inclusive=yes --threshold=100 "$profile" >"$profile.txt" 2>/dev/null
    local total
    total=$(awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }' "$profile.txt")
    printf 'rustc-%s\tgen_%s\t%s\n' "$crate" "$crate" "$total" >>"$RESULTS"
  done
  local f label name count
  for f in "${FUNCTIONS[@]}"; do
    read -r label crate name <<<"$f"
    count=$(inclusive "$W/callgrind.${crate#gen_}.txt" "$name")
    [ -n "$count" ] || die "instructions: $name is not in the profile of $crate's rustc"
    printf '%s\t%s\t%s\n' "$label" "$crate" "$count" >>"$RESULTS"
  done
}

# per_type LABEL : thousands of instructions per type, one decimal.
per_type() {
  awk -F'\t' -v l="$1" -v n="$TYPES" 'NR > 1 && $1 == l { printf "%.1f", $3 / n / 1000 }' "$RESULTS"
}

report() {
  [ -f "$RESULTS" ] || die "instructions: no figures yet ($RESULTS)"
  TYPES=$(sed -n 's/^types: \([0-9]*\).*/\1/p' "$W/about.txt")
  local entry engine flatten rebuild bridge rest
  entry=$(per_type entry)
  engine=$(per_type engine)
  flatten=$(per_type flatten)
  rebuild=$(per_type rebuild)
  bridge=$(awk -v a="$flatten" -v b="$rebuild" 'BEGIN { printf "%.1f", a + b }')
  rest=$(awk -v e="$entry" -v g="$engine" -v b="$bridge" 'BEGIN { printf "%.1f", e - g - b }')
  verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "met" : "missed" }'; }
  echo "### Instructions per type at expansion: cargo check of $TYPES types, callgrind"
  echo
  sed 's/^/    /' "$W/about.txt"
  echo
  echo "| | k instructions per type | target | |"
  echo "|---|---|---|---|"
  echo "| the derive's entry, whole (\`tarnwick_derive::tw_derive\`) | $entry | <= 300 | $(verdict "$entry" 300) |"
  echo "| of it the engine (\`tw_derive_c\`) | $engine | <= 100 | $(verdict "$engine" 100) |"
  echo "| of it the bridge's input side (\`flatten\`) | $flatten | | |"
  echo "| of it the bridge's output side (\`rebuild\`) | $rebuild | | |"
  echo "| the bridge both ways | $bridge | <= 200 | $(verdict "$bridge" 200) |"
  echo "| the rest of the entry (the call's glue, freeing) | $rest | | |"
  echo "| the replay derive's entry (\`replay_derive::replay\`) | $(per_type replay) | | |"
  echo "| rustc in all (its fixed start-up included), the derived crate | $(per_type rustc-derive) | | |"
  echo "| rustc in all (likewise), the replayed crate | $(per_type rustc-replay) | | |"
  echo
  echo "(inclusive counts: each with the compiler's side of the proc-macro calls it makes)"
  if [ "$TYPES" != 2000 ]; then
    echo "(the targets are set for 2,000 types; this run has $TYPES, whose per-type figures differ)"
  fi
}

if [ "$REPORT_ONLY" = 0 ]; then
  measure
fi
report
