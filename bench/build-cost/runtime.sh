#!/usr/bin/env bash
# Build cost of the runtime crate alone: a clean `cargo build` of crates/tarnwick without the
# derive, for each feature set, in the dev and release profiles on two CPUs. The crate is built
# the way a registry dependency is (a copy outside the workspace, no incremental compilation).
# With --base, a second tree (the crate before a change) is measured interleaved with this one,
# run by run, so that both see the same machine.
#
# usage: bench/build-cost/runtime.sh [--quick] [--runs N] [--tree DIR] [--base DIR] [--report]
#   --quick     one run of each measurement, no warm-up (CI)
#   --tree      take crates/tarnwick from DIR instead of the repository
#   --base      also measure crates/tarnwick of DIR, as "base"
#   --report    only print the table of the last run's figures
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../lib.sh
. "$(dirname "$0")/../lib.sh"

RUNS=10
QUICK=0
TREE=$REPO_DIR
BASE=
REPORT_ONLY=0
while [ $# -gt 0 ]; do
  case $1 in
  --quick) QUICK=1 RUNS=1 ;;
  --runs) RUNS=$2 && shift ;;
  --tree) TREE=$(cd "$2" && pwd) && shift ;;
  --base) BASE=$(cd "$2" && pwd) && shift ;;
  --report) REPORT_ONLY=1 ;;
  *) die "runtime: unknown argument $1" ;;
  esac
  shift
done

W=$WORK_DIR/build-cost-runtime
RESULTS=$W/results.tsv
# The feature sets: none (core only), alloc, and the default set.
FEATURES=("--no-default-features" "--no-default-features --features alloc" "")
PROFILES=(dev release)

feature_label() {
  case $1 in
  "--no-default-features") echo "none" ;;
  "--no-default-features --features alloc") echo "alloc" ;;
  "") echo "default" ;;
  esac
}

# copy_crate TREE NAME : a standalone copy of TREE's runtime crate under $W/NAME.
copy_crate() {
  local tree=$1 name=$2
  rm -rf "${W:?}/$name"
  mkdir -p "$W/$name"
  cp -a "$tree/crates/tarnwick" "$W/$name/tarnwick"
  rm -rf "$W/$name/tarnwick/target"
  # The derive is an optional path dependency: cargo reads its manifest even when it is off.
  mkdir -p "$W/$name/tarnwick-derive/src"
  cp "$tree/crates/tarnwick-derive/Cargo.toml" "$W/$name/tarnwick-derive/"
  touch "$W/$name/tarnwick-derive/src/lib.rs"
  printf '\n[workspace]\n' >>"$W/$name/tarnwick/Cargo.toml"
  (cd "$W/$name/tarnwick" && cargo generate-lockfile --offline -q)
}

build() {
  local name=$1 features=$2 profile=$3 run=$4
  local target=$W/target
  local args=(build --offline -q -j 2 --target-dir "$target")
  [ "$profile" = release ] && args+=(--release)
  # shellcheck disable=SC2206 # the feature words are meant to split
  args+=($features)
  rm -rf "$target"
  local out=$W/one
  rm -f "$out"
  pin_args 2
  (cd "$W/$name/tarnwick" && timed "$out" "${PIN[@]}" env -u RUSTC_WRAPPER -u CARGO_BUILD_JOBS \
    -u CARGO_TARGET_DIR CARGO_INCREMENTAL=0 cargo "${args[@]}")
  printf '%s\t%s\t%s\t%s\t%s\n' "$name" "$(feature_label "$features")" "$profile" "$run" \
    "$(tr ' ' '\t' <"$out")" >>"$RESULTS"
}

measure() {
  need_time
  mkdir -p "$W"
  local names=(tree)
  copy_crate "$TREE" tree
  if [ -n "$BASE" ]; then
    copy_crate "$BASE" base
    names=(base tree)
  fi
  {
    echo "date: $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "machine: $(machine_line)"
    echo "tools: $(rustc --version); $(cargo --version)"
    echo "tree: $TREE"
    [ -z "$BASE" ] || echo "base: $BASE"
  } >"$W/about.txt"
  printf 'crate\tfeatures\tprofile\trun\twall\tuser\tsys\n' >"$RESULTS"
  local run features profile name
  if [ "$QUICK" = 0 ]; then
    for name in "${names[@]}"; do
      build "$name" "" dev 0
    done
  fi
  for run in $(seq 1 "$RUNS"); do
    echo "runtime: run $run of $RUNS" >&2
    for features in "${FEATURES[@]}"; do
      for profile in "${PROFILES[@]}"; do
        for name in "${names[@]}"; do
          build "$name" "$features" "$profile" "$run"
        done
      done
    done
  done
  rm -rf "$W/target"
}

report() {
  [ -f "$RESULTS" ] || die "runtime: no figures yet; run without --report first"
  cat "$W/about.txt"
  echo
  echo "| crate | features | profile | CPU s | wall s |"
  echo "|---|---|---|---|---|"
  local name features profile
  for name in base tree; do
    for features in none alloc default; do
      for profile in "${PROFILES[@]}"; do
        local rows
        rows=$(awk -F'\t' -v n="$name" -v f="$features" -v p="$profile" \
          'NR > 1 && $1 == n && $2 == f && $3 == p' "$RESULTS")
        [ -n "$rows" ] || continue
        local cpu wall
        cpu=$(awk -F'\t' '{ print $6 + $7 }' <<<"$rows" | stats)
        wall=$(awk -F'\t' '{ print $5 }' <<<"$rows" | stats)
        read -r cm clo chi <<<"$cpu"
        read -r wm wlo whi <<<"$wall"
        echo "| $name | $features | $profile | $cm ($clo-$chi) | $wm ($wlo-$whi) |"
      done
    done
  done
}

[ "$REPORT_ONLY" = 1 ] || measure
report
