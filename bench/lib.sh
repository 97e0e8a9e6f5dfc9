# Helpers shared by the benchmark scripts; sourced, never run.
# shellcheck shell=bash
# The variables set here are used by the scripts that source this file.
# shellcheck disable=SC2034

BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
REPO_DIR=$(cd "$BENCH_DIR/.." && pwd)
# Everything a run creates lives here (git-ignored).
WORK_DIR=${TW_BENCH_WORK:-$BENCH_DIR/work}
NPROC=$(nproc)

die() {
  echo "bench: $*" >&2
  exit 1
}

need_time() {
  [ -x /usr/bin/time ] || die "/usr/bin/time is missing (Debian: apt-get install time)"
}

# timed OUT CMD... : runs CMD, appends "wall user sys" (seconds) of it and of every child it
# waited for to OUT. The command's own output goes to OUT.log; a failure shows its tail.
timed() {
  local out=$1
  shift
  local tf
  tf=$(mktemp)
  if ! /usr/bin/time -f '%e %U %S' -o "$tf" "$@" >"$out.log" 2>&1; then
    echo "bench: failed: $*" >&2
    tail -n 30 "$out.log" >&2
    rm -f "$tf"
    return 1
  fi
  tail -n 1 "$tf" >>"$out"
  rm -f "$tf"
}

# pin_args JOBS : sets PIN to the words that run a command on JOBS CPUs when the machine has
# more, so that a "-j2" figure is that of a two-core machine: processes that size themselves by
# the CPUs they may use (cargo, rustc, a build script's own thread pool) see two.
pin_args() {
  PIN=()
  if [ "$1" -lt "$NPROC" ] && command -v taskset >/dev/null; then
    PIN=(taskset -c "0-$(($1 - 1))")
  fi
}

# stats < numbers : "median min max" of one number a line, 2 decimals.
stats() {
  sort -g | awk '{ v[NR] = $1 }
    END {
      if (NR == 0) { print "- - -"; exit }
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%.2f %.2f %.2f\n", m, v[1], v[NR]
    }'
}

# ratio A B : A / B, 2 decimals.
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 == 0) print "-"; else printf "%.2f\n", a / b }'
}

machine_line() {
  local cpu mem
  cpu=$(lscpu 2>/dev/null | sed -n 's/^Model name: *//p' | head -n 1)
  mem=$(free -g 2>/dev/null | awk '/^Mem:/ { print $2 " GiB" }')
  echo "nproc $NPROC, CPU ${cpu:-unknown}, memory ${mem:-unknown}"
}

tool_lines() {
  echo "$(c++ --version | head -n 1); $(rustc --version); $(cargo --version)"
}
