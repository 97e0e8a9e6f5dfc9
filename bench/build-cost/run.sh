#!/usr/bin/env bash
# Build cost of the derive: a clean `cargo build` of a small user crate that uses
#   ours   tarnwick with features = ["derive"], from a registry (the two crates packaged into a
#          directory source), the way users get it
#   noop   a proc macro without dependencies that returns nothing (the floor)
#   cxx    a proc macro whose build.rs compiles one trivial C++ file and links it with libstdc++
#          (the fixed cost of the C++ route)
#   syn    a proc macro on Debian's syn 1 (full, visit, fold, extra-traits), quote, proc-macro2
#          and synstructure that parses its input with syn and returns nothing
# in the dev and release profiles, at -j2 (pinned to two CPUs) and with every core, the variants
# interleaved run by run. CPU is user+sys of cargo and everything it waited for.
#
# usage: bench/build-cost/run.sh [--quick] [--runs N] [--variants "ours syn"] [--tree DIR]
#                                [--report]
#   --quick     one run of each measurement, no warm-up (CI)
#   --variants  a subset of: ours noop cxx syn
#   --env V=X   set V=X for every build (such as TARNWICK_ENGINE_OPT=0); may be repeated
#   --tree      take the derive (crates/tarnwick, crates/tarnwick-derive, src) from DIR instead of
#               the repository, to measure a change before making it
#   --name N    keep this run's figures apart, under bench/work/build-cost-N
#   --report    only print the table of the last run's figures
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../lib.sh
. "$(dirname "$0")/../lib.sh"

RUNS=5
QUICK=0
REPORT_ONLY=0
VARIANTS=(ours noop cxx syn)
TREE=$REPO_DIR
EXTRA_ENV=()
NAME=
while [ $# -gt 0 ]; do
  case $1 in
  --quick) QUICK=1 RUNS=1 ;;
  --runs) RUNS=$2 && shift ;;
  --variants) read -r -a VARIANTS <<<"$2" && shift ;;
  --tree) TREE=$(cd "$2" && pwd) && shift ;;
  --env) EXTRA_ENV+=("$2") && shift ;;
  --name) NAME=$2 && shift ;;
  --report) REPORT_ONLY=1 ;;
  *) die "build-cost: unknown argument $1" ;;
  esac
  shift
done

W=$WORK_DIR/build-cost${NAME:+-$NAME}
RESULTS=$W/results.tsv
PROFILES=(dev release)
JOBS=(2 "$NPROC")
REGISTRY=/usr/share/cargo/registry

check_registry() {
  local crate missing=()
  for crate in syn-1 quote-1 proc-macro2-1 synstructure-0.12 cc-1; do
    compgen -G "$REGISTRY/$crate.*" >/dev/null || missing+=("$crate")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    die "Debian's Rust crates are missing (${missing[*]}): apt-get install -y librust-syn-dev librust-quote-dev librust-proc-macro2-dev librust-synstructure-dev librust-cc-dev"
  fi
}

# The types every user crate derives on (the same for every variant; the fixture derives accept
# the tarnwick attribute too); \$1 names the derive, \$2 brings it into scope.
user_source() {
  local derive=$1 import=$2
  cat <<EOF
//! A small user crate: a few types of the usual shapes, each with the derive under test.
$import
use std::borrow::Cow;

#[derive(Debug, Clone, Copy, $derive)]
pub struct Point {
    pub x: i32,
    pub y: i32,
}

#[derive(Debug, Clone, Copy, $derive)]
pub enum Shape {
    Dot(Point),
    Line { from: Point, to: Point },
    Empty,
}

#[derive(Debug, $derive)]
pub struct Record<'a> {
    pub name: &'a str,
    pub body: Cow<'a, str>,
    pub tags: Vec<&'a str>,
    pub id: u64,
}

#[derive(Debug, Clone, $derive)]
pub struct Tagged<T> {
    #[tarnwick(clone)]
    pub label: String,
    pub value: T,
}

pub fn area(shape: &Shape) -> i64 {
    match shape {
        Shape::Dot(_) | Shape::Empty => 0,
        Shape::Line { from, to } => i64::from(to.x - from.x) * i64::from(to.y - from.y),
    }
}
EOF
}

manifest() {
  local name=$1
  shift
  cat <<EOF
[package]
name = "$name"
version = "0.1.0"
edition = "2021"
publish = false

# Not part of the repository's workspace.
[workspace]
EOF
  printf '%s\n' "$@"
}

# vendor_crate DIR CRATE : packages CRATE of the workspace at DIR into the directory source.
vendor_crate() {
  local dir=$1 crate=$2 archive
  (cd "$dir" && cargo package --offline -q --no-verify --allow-dirty -p "$crate" \
    --target-dir "$W/package")
  archive=$(ls "$W/package/package/$crate"-[0-9]*.crate)
  tar -xzf "$archive" -C "$W/vendor"
  printf '{"files":{},"package":"%s"}\n' "$(sha256sum "$archive" | cut -d ' ' -f 1)" \
    >"$W/vendor/$(basename "$archive" .crate)/.cargo-checksum.json"
  rm -rf "$W/package"
}

setup() {
  check_registry
  rm -rf "$W/snapshot" "$W/crates" "$W/target"
  mkdir -p "$W/.cargo" "$W/snapshot/crates" "$W/crates"

  # A directory source stands in for crates.io, for this directory only: Debian's packaged
  # crates, and ours as `cargo package` writes them (below).
  rm -rf "$W/vendor"
  mkdir -p "$W/vendor"
  local entry
  for entry in "$REGISTRY"/*; do
    ln -s "$entry" "$W/vendor/"
  done
  cat >"$W/.cargo/config.toml" <<EOF
[source.crates-io]
replace-with = "vendor"

[source.vendor]
directory = "$W/vendor"

[net]
offline = true
EOF

  # A copy of the derive as it is now, so that edits in the tree during a run change nothing.
  cp -a "$TREE/crates/tarnwick" "$TREE/crates/tarnwick-derive" "$W/snapshot/crates/"
  cp -a "$TREE/src" "$W/snapshot/src"
  rm -rf "$W/snapshot/crates/"*/target
  # Users get the derive from a registry, and cargo builds a registry crate differently from a
  # path dependency (no incremental compilation, which costs a path dependency's build script,
  # bridge and runtime crate about 1 s of CPU here): so the two crates are packaged and served
  # from the directory source, the way a published release reaches a user.
  printf '[workspace]\nresolver = "2"\nmembers = ["crates/tarnwick-derive", "crates/tarnwick"]\n' \
    >"$W/snapshot/Cargo.toml"
  vendor_crate "$W/snapshot" tarnwick-derive
  vendor_crate "$W/snapshot" tarnwick

  local c=$W/crates
  # noop
  mkdir -p "$c/noop-derive/src"
  manifest noop-derive '[lib]' 'proc-macro = true' >"$c/noop-derive/Cargo.toml"
  cat >"$c/noop-derive/src/lib.rs" <<'EOF'
extern crate proc_macro;
use proc_macro::TokenStream;

#[proc_macro_derive(Probe, attributes(tarnwick))]
pub fn probe(_input: TokenStream) -> TokenStream {
    TokenStream::new()
}
EOF

  # cxx
  mkdir -p "$c/cxx-derive/src"
  manifest cxx-derive 'build = "build.rs"' '[lib]' 'proc-macro = true' >"$c/cxx-derive/Cargo.toml"
  cat >"$c/cxx-derive/src/probe.cpp" <<'EOF'
extern "C" int probe_count(int tokens) { return tokens + 1; }
EOF
  cat >"$c/cxx-derive/build.rs" <<'EOF'
use std::env;
use std::path::PathBuf;
use std::process::Command;

fn run(cmd: &mut Command) {
    let status = cmd.status().expect("spawn");
    assert!(status.success(), "{:?} failed", cmd);
}

fn main() {
    let out = PathBuf::from(env::var_os("OUT_DIR").unwrap());
    let obj = out.join("probe.o");
    run(Command::new("c++")
        .args(["-std=c++20", "-fPIC", "-O0", "-c", "src/probe.cpp", "-o"])
        .arg(&obj));
    let lib = out.join("libprobe.a");
    let _ = std::fs::remove_file(&lib);
    run(Command::new("ar").arg("crs").arg(&lib).arg(&obj));
    println!("cargo:rerun-if-changed=src/probe.cpp");
    println!("cargo:rustc-link-search=native={}", out.display());
    println!("cargo:rustc-link-lib=static=probe");
    println!("cargo:rustc-link-lib=dylib=stdc++");
}
EOF
  cat >"$c/cxx-derive/src/lib.rs" <<'EOF'
extern crate proc_macro;
use proc_macro::TokenStream;

extern "C" {
    fn probe_count(tokens: i32) -> i32;
}

#[proc_macro_derive(Probe, attributes(tarnwick))]
pub fn probe(input: TokenStream) -> TokenStream {
    let n = input.into_iter().count() as i32;
    assert!(unsafe { probe_count(n) } > n);
    TokenStream::new()
}
EOF

  # syn
  mkdir -p "$c/syn-derive/src"
  manifest syn-derive '[lib]' 'proc-macro = true' '' '[dependencies]' \
    'syn = { version = "1", features = ["full", "visit", "fold", "extra-traits"] }' \
    'quote = "1"' 'proc-macro2 = "1"' 'synstructure = "0.12"' >"$c/syn-derive/Cargo.toml"
  cat >"$c/syn-derive/src/lib.rs" <<'EOF'
extern crate proc_macro;
use proc_macro::TokenStream;

#[proc_macro_derive(Probe, attributes(tarnwick))]
pub fn probe(input: TokenStream) -> TokenStream {
    let ast: syn::DeriveInput = match syn::parse(input) {
        Ok(ast) => ast,
        Err(e) => return e.to_compile_error().into(),
    };
    let structure = synstructure::Structure::new(&ast);
    let _ = (structure.variants().len(), quote::quote!(#ast), proc_macro2::TokenStream::new());
    TokenStream::new()
}
EOF

  # The user crates.
  local v
  for v in "${VARIANTS[@]}"; do
    mkdir -p "$c/user-$v/src"
    if [ "$v" = ours ]; then
      manifest "user-$v" '[dependencies]' \
        'tarnwick = { version = "0.1", features = ["derive"] }' \
        >"$c/user-$v/Cargo.toml"
      user_source TarnWick 'use tarnwick::TarnWick;' >"$c/user-$v/src/lib.rs"
    else
      vendor_crate "$c/$v-derive" "$v-derive"
      manifest "user-$v" '[dependencies]' "$v-derive = \"0.1\"" \
        >"$c/user-$v/Cargo.toml"
      user_source Probe "use ${v}_derive::Probe;" >"$c/user-$v/src/lib.rs"
    fi
    (cd "$c/user-$v" && cargo generate-lockfile --offline -q)
  done
}

# build VARIANT PROFILE JOBS RUN : one clean build, timed.
build() {
  local v=$1 profile=$2 jobs=$3 run=$4
  local target=$W/target/$v
  local args=(build --offline -q -j "$jobs" --target-dir "$target")
  [ "$profile" = release ] && args+=(--release)
  rm -rf "$target"
  local out=$W/one
  rm -f "$out"
  pin_args "$jobs"
  (cd "$W/crates/user-$v" && timed "$out" "${PIN[@]}" \
    env -u RUSTC_WRAPPER -u CARGO_BUILD_JOBS -u CARGO_TARGET_DIR "${EXTRA_ENV[@]}" cargo "${args[@]}")
  printf '%s\t%s\t%s\t%s\t%s\n' "$v" "$profile" "$jobs" "$run" "$(tr ' ' '\t' <"$out")" >>"$RESULTS"
}

measure() {
  need_time
  setup
  printf 'variant\tprofile\tjobs\trun\twall\tuser\tsys\n' >"$RESULTS"
  {
    echo "date: $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "machine: $(machine_line)"
    echo "tools: $(tool_lines)"
    if [ "$TREE" = "$REPO_DIR" ]; then
      echo "derive: the repository at $(git -C "$REPO_DIR" rev-parse --short HEAD 2>/dev/null || echo '?')$(git -C "$REPO_DIR" diff --quiet 2>/dev/null || echo ' + uncommitted edits')"
    else
      echo "derive: taken from $TREE"
    fi
    [ ${#EXTRA_ENV[@]} -eq 0 ] || echo "environment: ${EXTRA_ENV[*]}"
  } >"$W/about.txt"
  local v profile jobs run
  if [ "$QUICK" = 0 ]; then
    echo "build-cost: warm-up build of each variant" >&2
    for v in "${VARIANTS[@]}"; do
      build "$v" dev "$NPROC" 0
    done
  fi
  for run in $(seq 1 "$RUNS"); do
    echo "build-cost: run $run of $RUNS" >&2
    for profile in "${PROFILES[@]}"; do
      for jobs in "${JOBS[@]}"; do
        for v in "${VARIANTS[@]}"; do
          build "$v" "$profile" "$jobs" "$run"
        done
      done
    done
  done
  rm -rf "$W/target"
}

label() {
  case $1 in
  ours) echo "tarnwick (ours)" ;;
  noop) echo "no-op proc macro (floor)" ;;
  cxx) echo "trivial C++ file via build.rs" ;;
  syn) echo "syn 1 + quote + proc-macro2 + synstructure" ;;
  esac
}

# col VARIANT PROFILE JOBS FIELD : the figures of one cell, one a line (cpu = user + sys).
col() {
  awk -F'\t' -v v="$1" -v p="$2" -v j="$3" -v f="$4" \
    'NR > 1 && $1 == v && $2 == p && $3 == j && $4 > 0 {
       print (f == "cpu") ? $6 + $7 : $5 }' "$RESULTS"
}

report() {
  [ -f "$RESULTS" ] || die "build-cost: no figures yet ($RESULTS)"
  mapfile -t VARIANTS < <(awk -F'\t' 'NR > 1 && !seen[$1]++ { print $1 }' "$RESULTS")
  local runs
  runs=$(awk -F'\t' 'NR > 1 && $4 > 0 { print $4 }' "$RESULTS" | sort -u | wc -l)
  echo "### Build cost: clean cargo build of a small user crate ($runs runs each, medians, min-max in brackets)"
  echo
  sed 's/^/    /' "$W/about.txt"
  echo
  echo "| profile | jobs | derive crate | CPU s | wall s |"
  echo "|---|---|---|---|---|"
  local profile jobs v cm cl ch wm wl wh
  for profile in "${PROFILES[@]}"; do
    for jobs in "${JOBS[@]}"; do
      for v in "${VARIANTS[@]}"; do
        read -r cm cl ch < <(col "$v" "$profile" "$jobs" cpu | stats)
        read -r wm wl wh < <(col "$v" "$profile" "$jobs" wall | stats)
        echo "| $profile | -j$jobs | $(label "$v") | $cm ($cl-$ch) | $wm ($wl-$wh) |"
      done
    done
  done
  [[ " ${VARIANTS[*]} " == *" ours "* && " ${VARIANTS[*]} " == *" syn "* ]] || return 0
  echo
  echo "| profile | jobs | ours / syn stack, CPU | ours / syn stack, wall | target <= 0.5 |"
  echo "|---|---|---|---|---|"
  for profile in "${PROFILES[@]}"; do
    for jobs in "${JOBS[@]}"; do
      local oc sc ow sw rc rw verdict
      oc=$(col ours "$profile" "$jobs" cpu | stats | cut -d' ' -f1)
      sc=$(col syn "$profile" "$jobs" cpu | stats | cut -d' ' -f1)
      ow=$(col ours "$profile" "$jobs" wall | stats | cut -d' ' -f1)
      sw=$(col syn "$profile" "$jobs" wall | stats | cut -d' ' -f1)
      rc=$(ratio "$oc" "$sc")
      rw=$(ratio "$ow" "$sw")
      verdict=$(awk -v a="$rc" -v b="$rw" 'BEGIN { print (a <= 0.5 && b <= 0.5) ? "met" : "missed" }')
      [ "$jobs" = 2 ] || verdict="($verdict; target is at -j2)"
      echo "| $profile | -j$jobs | $rc | $rw | $verdict |"
    done
  done
}

if [ "$REPORT_ONLY" = 0 ]; then
  measure
fi
report
