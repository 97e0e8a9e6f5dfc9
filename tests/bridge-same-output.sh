#!/usr/bin/env bash
# Checks that the bridge of the work tree (crates/tarnwick-derive/src/lib.rs) answers the
# compiler exactly as the bridge of REV does: every tree, spacing and span, compared through the
# streams' `Debug` form. A copy of the repository gets a derive that runs both bridges (over the
# same engine) on each input and panics where they differ; it then runs the workspace's Rust
# tests, `cargo check` of the expansion bench's 2,000-type crate, and `cargo check` of a crate
# with the derive on every item of the corpus sample (tests/corpus/sample; most of those fail to
# compile later for want of their own crates, which does not matter here: every derive has run).
#
# usage: tests/bridge-same-output.sh REV    (e.g. main, or the commit before a bridge change)
set -euo pipefail
REV=${1:?usage: tests/bridge-same-output.sh REV}
REPO=$(cd "$(dirname "$0")/.." && pwd)
W=${TW_BENCH_WORK:-$REPO/bench/work}/same-output
rm -rf "$W"
mkdir -p "$W/repo"
git -C "$REPO" ls-files -z | (cd "$REPO" && xargs -0 tar -cf -) | tar -xf - -C "$W/repo"

# Each bridge as a module whose entry is `derive`.
module() {
  sed -e '/^extern crate proc_macro;/d' -e '/^#\[proc_macro_derive/d' \
    -e 's/^pub fn tw_derive(input: TokenStream)/pub fn derive(input: TokenStream)/'
}
D=$W/repo/crates/tarnwick-derive/src
git -C "$REPO" show "$REV:crates/tarnwick-derive/src/lib.rs" | module >"$D/old.rs"
module <"$REPO/crates/tarnwick-derive/src/lib.rs" >"$D/new.rs"
if ! grep -q '^pub fn derive' "$D/old.rs" || ! grep -q '^pub fn derive' "$D/new.rs"; then
  echo "same-output: no derive entry found in one of the bridges" >&2
  exit 1
fi
cat >"$D/lib.rs" <<'RS'
extern crate proc_macro;
use proc_macro::TokenStream;
#[allow(dead_code)]
mod new;
#[allow(dead_code)]
mod old;

#[proc_macro_derive(TarnWick, attributes(tarnwick))]
pub fn tw_derive(input: TokenStream) -> TokenStream {
    let before = old::derive(input.clone());
    let after = new::derive(input);
    let (a, b) = (format!("{:?}", before), format!("{:?}", after));
    if a != b {
        panic!("the bridges answer differently\nold: {}\nnew: {}", a, b);
    }
    after
}
RS
cd "$W/repo"
export CARGO_INCREMENTAL=0

echo "same-output: the workspace's tests" >&2
cargo test --offline --workspace -q >"$W/test.log" 2>&1 ||
  { tail -n 30 "$W/test.log"; echo "same-output: failed: the tests" >&2; exit 1; }

echo "same-output: the 2,000-type crate of the expansion bench" >&2
TW_BENCH_WORK=$W/bench bash bench/expansion/gen.sh --types 2000 --out "$W/bench/crates" >/dev/null
(cd "$W/bench/crates/derive" && cargo check --offline -q --target-dir "$W/target") >"$W/bench.log" 2>&1 ||
  { tail -n 30 "$W/bench.log"; echo "same-output: failed: the 2,000-type crate" >&2; exit 1; }

echo "same-output: the corpus sample, the derive on every item" >&2
mkdir -p "$W/corpus/src"
printf '[package]\nname = "corpus-probe"\nversion = "0.0.0"\nedition = "2021"\n\n[workspace]\n\n[dependencies]\ntarnwick = { path = "%s", features = ["derive"] }\n' \
  "$W/repo/crates/tarnwick" >"$W/corpus/Cargo.toml"
{
  echo '#![allow(warnings)]'
  n=0
  for f in "$REPO"/tests/corpus/sample/*.rs; do
    n=$((n + 1))
    echo "mod m$n {"
    # Every item follows a `// path:line` comment.
    sed -E 's|^(// [^ ]+:[0-9]+)$|\1\n#[derive(tarnwick::TarnWick)]|' "$f"
    echo "}"
  done
} >"$W/corpus/src/lib.rs"
(cd "$W/corpus" && cargo check --offline -q --target-dir "$W/target") >"$W/corpus.log" 2>&1 || true
if grep -q "panicked" "$W/corpus.log"; then
  grep -m1 -A3 "panicked" "$W/corpus.log"
  echo "same-output: failed: the corpus sample" >&2
  exit 1
fi
echo "same-output: identical ($(grep -c 'derive(tarnwick::TarnWick)' "$W/corpus/src/lib.rs") corpus items)"
