#!/usr/bin/env bash
# Runs the workspace's Rust tests (the runtime, the bridge, the compile-pass and compile-fail
# suites) with Debian's rustc and cargo, the oldest compiler the crates support (1.63).
#
# Installing Debian's compiler is the CI's job. Without it this prints why and succeeds with
# "skipped", unless MSRV_REQUIRED=1 asks for a failure instead.
set -euo pipefail
cd "$(dirname "$0")/.."

rustc=/usr/bin/rustc
cargo=/usr/bin/cargo

if [ ! -x "$rustc" ] || [ ! -x "$cargo" ]; then
  echo "msrv: Debian's rustc and cargo are not installed ($rustc, $cargo);" \
    "install them with: apt-get install rustc cargo"
  if [ "${MSRV_REQUIRED:-0}" = 1 ]; then
    echo "msrv: failed: MSRV_REQUIRED=1"
    exit 1
  fi
  echo "msrv: skipped"
  exit 0
fi

echo "msrv: $("$rustc" --version), $("$cargo" --version)"
# A target directory of its own: the two compilers' artifacts cannot be mixed, and a proc
# macro built by one cannot be loaded by the other.
export RUSTC="$rustc" RUSTDOC=/usr/bin/rustdoc CARGO_TARGET_DIR="${MSRV_TARGET_DIR:-target/msrv}"
"$cargo" test --offline --workspace
# What core, alloc and std hold differs between compilers, so each feature set is tried here too.
"$cargo" test --offline -p tarnwick --no-default-features
"$cargo" test --offline -p tarnwick --no-default-features --features alloc
echo "msrv: passed"
