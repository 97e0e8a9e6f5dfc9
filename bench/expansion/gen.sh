#!/usr/bin/env bash
# Writes the crates of the expansion benchmark: N types of mixed shapes (plain and borrowing),
#   derive/  the types with #[derive(TarnWick)]
#   hand/    the same types with the impls the derive writes pasted as source (the expander's
#            --flat output), no derive
#   noop/    the types with a no-op derive (same helper attribute) plus the pasted impls
#   replay/  the types with a derive that answers each type with its written-out impl, made by
#            one `TokenStream::from_str`: what the compiler spends on a derive's answer of that
#            size when making it costs the derive next to nothing (an ideal derive's cost)
# The shapes cycle in groups of eleven, each group's names suffixed with its number; a type that
# names another of its group comes after it, so any prefix of the cycle stands alone.
#
# usage: bench/expansion/gen.sh [--types N] [--plain-only] [--out DIR] [--expander PATH]
#   --plain-only  only the shapes that get the plain impl (for when the borrowing side is not
#                 ready); the default mixes both
#   --expander    a built tarnwick-expand; by default it is built with CMake under the work dir
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../lib.sh
. "$(dirname "$0")/../lib.sh"

TYPES=2000
PLAIN_ONLY=0
OUT=$WORK_DIR/expansion
EXPANDER=
while [ $# -gt 0 ]; do
  case $1 in
  --types) TYPES=$2 && shift ;;
  --plain-only) PLAIN_ONLY=1 ;;
  --out) OUT=$2 && shift ;;
  --expander) EXPANDER=$2 && shift ;;
  *) die "gen: unknown argument $1" ;;
  esac
  shift
done

PLAIN_SHAPES=(copy_struct clone_struct fieldless_enum tuple_struct generic_struct)
MIXED_SHAPES=(copy_struct clone_struct fieldless_enum tuple_struct generic_struct
  borrow_struct borrow_enum borrow_nested may_borrow_param may_borrow_list borrow_wrapped)

# Per mode: what the derive list adds, and whether the helper attributes are written.
DER=
ATTRS=1
set_mode() {
  case $1 in
  derive) DER=", TarnWick" ATTRS=1 ;;
  noop) DER=", Probe" ATTRS=1 ;;
  replay) DER=", Replay" ATTRS=1 ;;
  hand) DER="" ATTRS=0 ;;
  esac
}

attr() {
  if [ "$ATTRS" = 1 ]; then printf '%s ' "$1"; fi
}

# numeric_fields G K : K numeric fields, their types varying with the group.
numeric_fields() {
  local g=$1 k=$2 j
  local types=(u32 i64 u8 f64 u16 bool i32 usize)
  for ((j = 0; j < k; j++)); do
    printf '    pub f%d: %s,\n' "$j" "${types[$(((g + j) % ${#types[@]}))]}"
  done
}

# shape NAME G : one type of the shape, of group G.
shape() {
  local g=$2 k=$((1 + $2 % 6))
  case $1 in
  copy_struct)
    printf '#[derive(Debug, Clone, Copy%s)]\npub struct Point%d {\n' "$DER" "$g"
    numeric_fields "$g" $((k + 1))
    printf '}\n\n'
    ;;
  clone_struct)
    printf '#[derive(Debug, Clone%s)]\npub struct Label%d {\n    pub id: u32,\n' "$DER" "$g"
    printf '    %spub text: String,\n    pub codes: Vec<u16>,\n' "$(attr '#[tarnwick(clone)]')"
    numeric_fields "$g" "$k"
    printf '}\n\n'
    ;;
  fieldless_enum)
    printf '#[derive(Debug, Clone, Copy, PartialEq%s)]\npub enum Kind%d {\n' "$DER" "$g"
    local j
    for ((j = 0; j < k + 2; j++)); do printf '    V%d,\n' "$j"; done
    printf '}\n\n'
    ;;
  tuple_struct)
    printf '#[derive(Debug, Clone, Copy%s)]\npub struct Pair%d(pub u16, pub f32, pub Kind%d);\n\n' \
      "$DER" "$g" "$g"
    ;;
  generic_struct)
    printf '#[derive(Debug, Clone, Copy%s)]\npub struct Span%d<A, B: Copy> {\n' "$DER" "$g"
    printf '    pub start: A,\n    pub end: B,\n    pub at: Point%d,\n}\n\n' "$g"
    ;;
  borrow_struct)
    printf '#[derive(Debug%s)]\npub struct Record%d<'"'"'a> {\n' "$DER" "$g"
    printf '    pub name: &'"'"'a str,\n    pub note: Option<&'"'"'a str>,\n'
    printf '    pub body: Cow<'"'"'a, str>,\n    pub at: Point%d,\n' "$g"
    numeric_fields "$g" "$k"
    printf '}\n\n'
    ;;
  borrow_enum)
    printf '#[derive(Debug%s)]\npub enum Token%d<'"'"'a> {\n' "$DER" "$g"
    printf '    Word(&'"'"'a str),\n    Number(i64),\n'
    printf '    Pair { key: &'"'"'a str, value: Option<&'"'"'a str> },\n'
    printf '    Raw(Cow<'"'"'a, [u8]>, u32),\n    End,\n}\n\n'
    ;;
  borrow_nested)
    printf '#[derive(Debug%s)]\npub struct Message%d<'"'"'a> {\n' "$DER" "$g"
    printf '    pub bytes: &'"'"'a [u8],\n    %spub labels: Vec<String>,\n' \
      "$(attr '#[tarnwick(clone)]')"
    printf '    pub record: Record%d<'"'"'a>,\n    pub words: Vec<&'"'"'a str>,\n' "$g"
    printf '    pub first: Token%d<'"'"'a>,\n}\n\n' "$g"
    ;;
  may_borrow_param)
    printf '#[derive(Debug%s)]\npub struct Tagged%d<%sT> {\n' "$DER" "$g" \
      "$(attr '#[tarnwick(may_borrow)]')"
    printf '    pub item: T,\n    pub tag: u8,\n}\n\n'
    ;;
  may_borrow_list)
    printf '#[derive(Debug%s)]\n' "$DER"
    if [ "$ATTRS" = 1 ]; then printf '#[tarnwick(may_borrow(T))]\n'; fi
    printf 'pub struct Batch%d<'"'"'a, T> {\n    pub name: &'"'"'a str,\n    pub items: Vec<T>,\n}\n\n' "$g"
    ;;
  borrow_wrapped)
    printf '#[derive(Debug%s)]\npub struct Frame%d<'"'"'a> {\n' "$DER" "$g"
    printf '    pub pair: [&'"'"'a str; 2],\n    pub boxed: Box<Record%d<'"'"'a>>,\n' "$g"
    printf '    pub data: Option<Cow<'"'"'a, [u8]>>,\n}\n\n'
    ;;
  esac
}

# types MODE : the N types.
types() {
  set_mode "$1"
  local shapes=("${MIXED_SHAPES[@]}")
  [ "$PLAIN_ONLY" = 1 ] && shapes=("${PLAIN_SHAPES[@]}")
  local n=0 g=0 s
  while [ "$n" -lt "$TYPES" ]; do
    for s in "${shapes[@]}"; do
      [ "$n" -lt "$TYPES" ] || break
      shape "$s" "$g"
      n=$((n + 1))
    done
    g=$((g + 1))
  done
}

header() {
  printf '//! Generated by bench/expansion/gen.sh: %d types (%s).\n' "$TYPES" "$1"
  printf '#![allow(dead_code, unused_imports)]\n\nuse std::borrow::Cow;\n'
  printf '%s\n\n' "$2"
}

manifest() {
  local name=$1
  shift
  printf '[package]\nname = "%s"\nversion = "0.1.0"\nedition = "2021"\npublish = false\n\n' "$name"
  printf '# Not part of the repository'"'"'s workspace.\n[workspace]\n\n[dependencies]\n'
  printf '%s\n' "$@"
}

find_expander() {
  if [ -n "$EXPANDER" ]; then
    [ -x "$EXPANDER" ] || die "gen: $EXPANDER is not an executable"
    return
  fi
  local build=$WORK_DIR/expand-build
  mkdir -p "$WORK_DIR"
  echo "gen: building tarnwick-expand in $build" >&2
  cmake -S "$REPO_DIR" -B "$build" -DCMAKE_BUILD_TYPE=Release >"$build.log" 2>&1 ||
    die "gen: cmake failed, see $build.log"
  cmake --build "$build" --target tarnwick-expand -j"$NPROC" >>"$build.log" 2>&1 ||
    die "gen: building tarnwick-expand failed, see $build.log"
  EXPANDER=$build/tarnwick-expand
}

main() {
  find_expander
  rm -rf "$OUT/derive" "$OUT/hand" "$OUT/noop" "$OUT/noop-derive" "$OUT/replay" "$OUT/replay-derive"
  mkdir -p "$OUT/derive/src" "$OUT/hand/src" "$OUT/noop/src" "$OUT/noop-derive/src" \
    "$OUT/replay/src" "$OUT/replay-derive/src"
  local tw=$REPO_DIR/crates/tarnwick
  local what=mixed
  [ "$PLAIN_ONLY" = 1 ] && what="plain only"

  # derive
  manifest gen-derive "tarnwick = { path = \"$tw\", features = [\"derive\"] }" \
    >"$OUT/derive/Cargo.toml"
  {
    header "$what, derived" 'use tarnwick::TarnWick;'
    types derive
  } >"$OUT/derive/src/lib.rs"

  # The impls the derive writes, as source.
  "$EXPANDER" --flat "$OUT/derive/src/lib.rs" >"$OUT/impls.rs"
  local impls
  impls=$(wc -l <"$OUT/impls.rs")
  [ "$impls" -eq "$TYPES" ] || die "gen: the expander wrote $impls impls for $TYPES types"
  if grep -q compile_error "$OUT/impls.rs"; then
    die "gen: the derive rejects some of the types: $(grep -m1 compile_error "$OUT/impls.rs")"
  fi

  # hand
  manifest gen-hand "tarnwick = { path = \"$tw\" }" >"$OUT/hand/Cargo.toml"
  {
    header "$what, impls written out" ''
    types hand
    cat "$OUT/impls.rs"
  } >"$OUT/hand/src/lib.rs"

  # noop
  printf '[package]\nname = "noop-derive"\nversion = "0.1.0"\nedition = "2021"\npublish = false\n\n[workspace]\n\n[lib]\nproc-macro = true\n' \
    >"$OUT/noop-derive/Cargo.toml"
  cat >"$OUT/noop-derive/src/lib.rs" <<'EOF'
extern crate proc_macro;
use proc_macro::TokenStream;

#[proc_macro_derive(Probe, attributes(tarnwick))]
pub fn probe(_input: TokenStream) -> TokenStream {
    TokenStream::new()
}
EOF
  manifest gen-noop "tarnwick = { path = \"$tw\" }" 'noop-derive = { path = "../noop-derive" }' \
    >"$OUT/noop/Cargo.toml"
  {
    header "$what, no-op derive and impls written out" 'use noop_derive::Probe;'
    types noop
    cat "$OUT/impls.rs"
  } >"$OUT/noop/src/lib.rs"

  # replay: the impls are compiled into the derive, found by the type's name.
  printf '[package]\nname = "replay-derive"\nversion = "0.1.0"\nedition = "2021"\npublish = false\n\n[workspace]\n\n[lib]\nproc-macro = true\n' \
    >"$OUT/replay-derive/Cargo.toml"
  if grep -q '"##' "$OUT/impls.rs"; then
    die "gen: an impl holds \"##, which the replaying derive cannot quote"
  fi
  {
    echo '/// The written-out impl of the type named `name`.'
    echo 'pub fn impl_of(name: &str) -> Option<&'"'"'static str> {'
    echo '    match name {'
    sed -n 's/^\(.* for \([A-Za-z0-9_]*\) <.*\)$/        "\2" => Some(r##"\1"##),/p' "$OUT/impls.rs"
    echo '        _ => None,'
    echo '    }'
    echo '}'
  } >"$OUT/replay-derive/src/impls.rs"
  cat >"$OUT/replay-derive/src/lib.rs" <<'EOF'
extern crate proc_macro;
use proc_macro::{TokenStream, TokenTree};

mod impls;

#[proc_macro_derive(Replay, attributes(tarnwick))]
pub fn replay(input: TokenStream) -> TokenStream {
    let mut after_keyword = false;
    for tree in input {
        if let TokenTree::Ident(ident) = tree {
            let word = ident.to_string();
            if after_keyword {
                return impls::impl_of(&word).and_then(|line| line.parse().ok()).unwrap_or_default();
            }
            after_keyword = word == "struct" || word == "enum";
        }
    }
    TokenStream::new()
}
EOF
  manifest gen-replay "tarnwick = { path = \"$tw\" }" 'replay-derive = { path = "../replay-derive" }' \
    >"$OUT/replay/Cargo.toml"
  {
    header "$what, derived by replaying the written-out impls" 'use replay_derive::Replay;'
    types replay
  } >"$OUT/replay/src/lib.rs"

  echo "gen: $TYPES types ($what) in $OUT/{derive,hand,noop,replay}" >&2
}

main
