#!/usr/bin/env bash
# RUSTC_WRAPPER for bench/expansion/instructions.sh: runs the rustc of the crate named by
# TW_CALLGRIND_CRATE under valgrind's callgrind, writing its profile to TW_CALLGRIND_OUT and
# valgrind's own messages to TW_CALLGRIND_OUT.log (cargo reads rustc's stderr as diagnostics).
# Every other rustc, and every run without TW_CALLGRIND_OUT, is run as it is.
set -euo pipefail

if [ -n "${TW_CALLGRIND_OUT:-}" ]; then
  prev=
  for arg in "$@"; do
    if [ "$prev" = --crate-name ] && [ "$arg" = "${TW_CALLGRIND_CRATE:-}" ]; then
      exec valgrind --tool=callgrind --callgrind-out-file="$TW_CALLGRIND_OUT" \
        --log-file="$TW_CALLGRIND_OUT.log" "$@"
    fi
    prev=$arg
  done
fi
exec "$@"
