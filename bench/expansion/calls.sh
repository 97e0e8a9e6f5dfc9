#!/usr/bin/env bash
# What each kind of proc_macro call costs a derive built at cargo's opt-level 0 (as proc macros
# are in every profile): a probe derive repeats each call N times in a function of its own, the
# rustc of a one-type crate that uses it runs under callgrind, and each function's inclusive
# count (the compiler's side of the call included) less that of an empty loop, over N, is the
# call's cost. The bridge (crates/tarnwick-derive) is designed around these figures.
#
# usage: bench/expansion/calls.sh [--quick] [--report]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../lib.sh
. "$(dirname "$0")/../lib.sh"

N=1000
REPORT_ONLY=0
while [ $# -gt 0 ]; do
  case $1 in
  --quick) N=100 ;;
  --report) REPORT_ONLY=1 ;;
  *) die "calls: unknown argument $1" ;;
  esac
  shift
done

W=$WORK_DIR/calls
RESULTS=$W/calls.tsv

# name : what one repetition does. `trees` holds 8 trees made beforehand (an identifier, a
# punctuation, a literal in turn), `names` 8 identifiers, `span` a span of the input.
PROBES=(
  "span_call_site|Span::call_site()"
  "span_of_ident|an input identifier's .span()"
  "span_located_at|Span::call_site().located_at(span)"
  "punct_new|Punct::new(':', Spacing::Alone)"
  "punct_set_span|Punct::set_span(span)"
  "ident_new|Ident::new(name, span), 8 names in turn"
  "ident_new_raw|Ident::new_raw(name, span)"
  "ident_clone|an input identifier's clone()"
  "ident_display|write!(buffer, \"{}\", ident) into a reused String"
  "ident_display_sink|write!(sink, \"{}\", ident) into a sink that copies into a buffer sized beforehand"
  "push_str_6|String::push_str of 6 bytes"
  "ident_to_string|ident.to_string()"
  "literal_clone|an input literal's clone()"
  "literal_string|Literal::string(\"text\")"
  "literal_parse|\"12\".parse::<Literal>()"
  "literal_display|write!(buffer, \"{}\", literal)"
  "group_new|Group::new(Brace, TokenStream::new())"
  "tree_from_punct|TokenTree::from(punct) pushed onto a reused Vec"
  "collect_1|a Vec of 1 tree collected into a TokenStream"
  "collect_8|a Vec of 8 trees collected"
  "collect_64|a Vec of 64 trees collected"
  "collect_puncts_64|a Vec of 64 punctuations collected"
  "collect_idents_64|a Vec of 64 identifiers collected (8 names)"
  "collect_literals_64|a Vec of 64 literals collected"
  "collect_groups_64|a Vec of 64 empty groups collected"
  "from_tree|TokenStream::from(tree), one punctuation (with its clone)"
  "clone_tree|cloning that tree"
  "extend_8|TokenStream::extend with 8 trees, one at a time"
  "from_str_8|\"a :: b < c > ( d )\".parse::<TokenStream>() (8 trees)"
  "from_str_puncts_64|64 punctuations parsed from one text"
  "from_str_idents_64|64 identifiers parsed from one text"
  "into_iter_8|walking a TokenStream of 8 trees"
  "into_iter_64|walking a TokenStream of 64 trees"
)

write_crates() {
  rm -rf "$W/probe-derive" "$W/user"
  mkdir -p "$W/probe-derive/src" "$W/user/src"
  printf '[package]\nname = "probe-derive"\nversion = "0.1.0"\nedition = "2021"\npublish = false\n\n[workspace]\n\n[lib]\nproc-macro = true\n' \
    >"$W/probe-derive/Cargo.toml"
  cat >"$W/probe-derive/src/lib.rs" <<EOF
extern crate proc_macro;
use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};
use std::fmt::Write;

const N: usize = $N;
const NAMES: [&str; 8] = ["field", "value", "Self", "where", "clone", "into", "borrow", "text"];

struct Env {
    span: Span,
    ident: Ident,
    literal: Literal,
    trees: Vec<TokenTree>,
    puncts: Vec<TokenTree>,
    idents: Vec<TokenTree>,
    literals: Vec<TokenTree>,
    groups: Vec<TokenTree>,
    stream: TokenStream,
    wide: TokenStream,
}

#[inline(never)]
fn empty(_: &Env) {
    for i in 0..N {
        std::hint::black_box(i);
    }
}

#[inline(never)]
fn span_call_site(_: &Env) {
    for _ in 0..N {
        std::hint::black_box(Span::call_site());
    }
}

#[inline(never)]
fn span_of_ident(e: &Env) {
    for _ in 0..N {
        std::hint::black_box(e.ident.span());
    }
}

#[inline(never)]
fn span_located_at(e: &Env) {
    for _ in 0..N {
        std::hint::black_box(Span::call_site().located_at(e.span));
    }
}

#[inline(never)]
fn punct_new(_: &Env) {
    for _ in 0..N {
        std::hint::black_box(Punct::new(':', Spacing::Alone));
    }
}

#[inline(never)]
fn punct_set_span(e: &Env) {
    let mut p = Punct::new(':', Spacing::Alone);
    for _ in 0..N {
        p.set_span(e.span);
    }
    std::hint::black_box(p);
}

#[inline(never)]
fn ident_new(e: &Env) {
    for i in 0..N {
        std::hint::black_box(Ident::new(NAMES[i % 8], e.span));
    }
}

#[inline(never)]
fn ident_new_raw(e: &Env) {
    for _ in 0..N {
        std::hint::black_box(Ident::new_raw("field", e.span));
    }
}

#[inline(never)]
fn ident_clone(e: &Env) {
    for _ in 0..N {
        std::hint::black_box(e.ident.clone());
    }
}

#[inline(never)]
fn ident_display(e: &Env) {
    let mut s = String::new();
    for _ in 0..N {
        s.clear();
        let _ = write!(s, "{}", e.ident);
    }
    std::hint::black_box(s);
}

/// A sink that copies each piece into a buffer sized beforehand.
struct Sink {
    buf: Vec<u8>,
    len: usize,
}

impl std::fmt::Write for Sink {
    fn write_str(&mut self, s: &str) -> std::fmt::Result {
        let end = self.len + s.len();
        if end > self.buf.len() {
            return Err(std::fmt::Error);
        }
        self.buf[self.len..end].copy_from_slice(s.as_bytes());
        self.len = end;
        Ok(())
    }
}

#[inline(never)]
fn ident_display_sink(e: &Env) {
    let mut s = Sink { buf: vec![0; 64], len: 0 };
    for _ in 0..N {
        s.len = 0;
        let _ = write!(s, "{}", e.ident);
    }
    std::hint::black_box(s.len);
}

#[inline(never)]
fn push_str_6(_: &Env) {
    let mut s = String::with_capacity(64);
    for _ in 0..N {
        s.clear();
        s.push_str("field6");
    }
    std::hint::black_box(s);
}

#[inline(never)]
fn ident_to_string(e: &Env) {
    for _ in 0..N {
        std::hint::black_box(e.ident.to_string());
    }
}

#[inline(never)]
fn literal_clone(e: &Env) {
    for _ in 0..N {
        std::hint::black_box(e.literal.clone());
    }
}

#[inline(never)]
fn literal_string(_: &Env) {
    for _ in 0..N {
        std::hint::black_box(Literal::string("text"));
    }
}

#[inline(never)]
fn literal_parse(_: &Env) {
    for _ in 0..N {
        std::hint::black_box("12".parse::<Literal>().ok());
    }
}

#[inline(never)]
fn literal_display(e: &Env) {
    let mut s = String::new();
    for _ in 0..N {
        s.clear();
        let _ = write!(s, "{}", e.literal);
    }
    std::hint::black_box(s);
}

#[inline(never)]
fn group_new(_: &Env) {
    for _ in 0..N {
        std::hint::black_box(Group::new(Delimiter::Brace, TokenStream::new()));
    }
}

#[inline(never)]
fn tree_from_punct(_: &Env) {
    let mut v: Vec<TokenTree> = Vec::with_capacity(N);
    for _ in 0..N {
        v.push(TokenTree::from(Punct::new(':', Spacing::Alone)));
    }
    std::hint::black_box(v);
}

fn collect(trees: &[TokenTree], k: usize) {
    for _ in 0..N {
        let mut v: Vec<TokenTree> = Vec::with_capacity(k);
        for j in 0..k {
            v.push(trees[j % 8].clone());
        }
        std::hint::black_box(v.into_iter().collect::<TokenStream>());
    }
}

/// The cost of making the vectors that collect_* collect, without collecting them.
fn fill(trees: &[TokenTree], k: usize) {
    for _ in 0..N {
        let mut v: Vec<TokenTree> = Vec::with_capacity(k);
        for j in 0..k {
            v.push(trees[j % 8].clone());
        }
        std::hint::black_box(v);
    }
}

#[inline(never)]
fn collect_1(e: &Env) {
    collect(&e.trees, 1)
}

#[inline(never)]
fn collect_8(e: &Env) {
    collect(&e.trees, 8)
}

#[inline(never)]
fn collect_64(e: &Env) {
    collect(&e.trees, 64)
}

#[inline(never)]
fn collect_puncts_64(e: &Env) {
    collect(&e.puncts, 64)
}

#[inline(never)]
fn collect_idents_64(e: &Env) {
    collect(&e.idents, 64)
}

#[inline(never)]
fn collect_literals_64(e: &Env) {
    collect(&e.literals, 64)
}

#[inline(never)]
fn collect_groups_64(e: &Env) {
    collect(&e.groups, 64)
}

#[inline(never)]
fn fill_1(e: &Env) {
    fill(&e.trees, 1)
}

#[inline(never)]
fn fill_8(e: &Env) {
    fill(&e.trees, 8)
}

#[inline(never)]
fn fill_64(e: &Env) {
    fill(&e.trees, 64)
}

#[inline(never)]
fn fill_puncts_64(e: &Env) {
    fill(&e.puncts, 64)
}

#[inline(never)]
fn fill_idents_64(e: &Env) {
    fill(&e.idents, 64)
}

#[inline(never)]
fn fill_literals_64(e: &Env) {
    fill(&e.literals, 64)
}

#[inline(never)]
fn fill_groups_64(e: &Env) {
    fill(&e.groups, 64)
}

#[inline(never)]
fn from_str_puncts_64(_: &Env) {
    let text = ": ; , + : ; , + ".repeat(8);
    for _ in 0..N {
        std::hint::black_box(text.parse::<TokenStream>().ok());
    }
}

#[inline(never)]
fn from_str_idents_64(_: &Env) {
    let text = "field value Self where clone into borrow text ".repeat(8);
    for _ in 0..N {
        std::hint::black_box(text.parse::<TokenStream>().ok());
    }
}

#[inline(never)]
fn from_tree(e: &Env) {
    for _ in 0..N {
        std::hint::black_box(TokenStream::from(e.trees[1].clone()));
    }
}

#[inline(never)]
fn clone_tree(e: &Env) {
    for _ in 0..N {
        std::hint::black_box(e.trees[1].clone());
    }
}

#[inline(never)]
fn extend_8(e: &Env) {
    for _ in 0..N {
        let mut s = TokenStream::new();
        for j in 0..8 {
            s.extend(std::iter::once(e.trees[j].clone()));
        }
        std::hint::black_box(s);
    }
}

#[inline(never)]
fn from_str_8(_: &Env) {
    for _ in 0..N {
        std::hint::black_box("a :: b < c > ( d )".parse::<TokenStream>().ok());
    }
}

#[inline(never)]
fn into_iter_8(e: &Env) {
    for _ in 0..N {
        for t in e.stream.clone() {
            std::hint::black_box(t);
        }
    }
}

#[inline(never)]
fn into_iter_64(e: &Env) {
    for _ in 0..N {
        for t in e.wide.clone() {
            std::hint::black_box(t);
        }
    }
}

#[proc_macro_derive(Probe)]
pub fn probe(input: TokenStream) -> TokenStream {
    let mut ident = None;
    for tree in input {
        if let TokenTree::Ident(i) = tree {
            ident = Some(i);
        }
    }
    let ident = ident.expect("a type name");
    let span = ident.span();
    let literal = Literal::u32_unsuffixed(12);
    let mut trees = Vec::new();
    for j in 0..8 {
        trees.push(match j % 3 {
            0 => TokenTree::from(Ident::new(NAMES[j], span)),
            1 => TokenTree::from(Punct::new('+', Spacing::Alone)),
            _ => TokenTree::from(literal.clone()),
        });
    }
    let mut puncts = Vec::new();
    let mut idents = Vec::new();
    let mut literals = Vec::new();
    let mut groups = Vec::new();
    for j in 0..8 {
        puncts.push(TokenTree::from(Punct::new(':', Spacing::Alone)));
        idents.push(TokenTree::from(Ident::new(NAMES[j], span)));
        literals.push(TokenTree::from(literal.clone()));
        groups.push(TokenTree::from(Group::new(Delimiter::Brace, TokenStream::new())));
    }
    let stream: TokenStream = trees.iter().cloned().collect();
    let wide: TokenStream = (0..8).map(|_| stream.clone()).collect();
    let e = Env { span, ident, literal, trees, puncts, idents, literals, groups, stream, wide };
    let probes: [fn(&Env); 41] = [
        empty, span_call_site, span_of_ident, span_located_at, punct_new, punct_set_span,
        ident_new, ident_new_raw, ident_clone, ident_display, ident_display_sink, push_str_6,
        ident_to_string, literal_clone,
        literal_string, literal_parse, literal_display, group_new, tree_from_punct, collect_1,
        collect_8, collect_64, collect_puncts_64, collect_idents_64, collect_literals_64,
        collect_groups_64, fill_1, fill_8, fill_64, fill_puncts_64, fill_idents_64,
        fill_literals_64, fill_groups_64, from_tree, clone_tree, extend_8, from_str_8, from_str_puncts_64,
        from_str_idents_64, into_iter_8, into_iter_64,
    ];
    for p in probes {
        p(&e);
    }
    TokenStream::new()
}
EOF
  printf '[package]\nname = "probe-user"\nversion = "0.1.0"\nedition = "2021"\npublish = false\n\n[workspace]\n\n[dependencies]\nprobe-derive = { path = "../probe-derive" }\n' \
    >"$W/user/Cargo.toml"
  printf '#[derive(probe_derive::Probe)]\npub struct Probed(pub u32);\n' >"$W/user/src/lib.rs"
}

check_user() {
  local cmd=(env CARGO_INCREMENTAL=0 "RUSTC_WRAPPER=$BENCH_DIR/expansion/callgrind-rustc.sh"
    TW_CALLGRIND_CRATE=probe_user)
  [ -z "${1:-}" ] || cmd+=("TW_CALLGRIND_OUT=$1")
  cmd+=(cargo check --offline -q --target-dir "$W/target")
  (cd "$W/user" && "${cmd[@]}")
}

measure() {
  command -v valgrind >/dev/null || die "valgrind is missing (Debian: apt-get install valgrind)"
  mkdir -p "$W"
  write_crates
  check_user >"$W/deps.log" 2>&1 || die "calls: building the probe failed, see $W/deps.log"
  touch "$W/user/src/lib.rs"
  rm -f "$W/callgrind" "$W/callgrind.log"
  check_user "$W/callgrind" >"$W/check.log" 2>&1 || die "calls: the probe failed, see $W/check.log"
  callgrind_annotate --inclusive=yes --threshold=100 "$W/callgrind" >"$W/callgrind.txt" 2>/dev/null
  echo "repetitions: $N" >"$W/about.txt"
  printf 'function\tinstructions\n' >"$RESULTS"
  awk '{
    line = $0
    sub(/^ *[0-9,]+ +\([^)]*\) +/, "", line)
    sub(/ \[[^]]*\]$/, "", line)
    i = index(line, ":probe_derive::")
    if (i && line !~ /::.*::.*::/) { gsub(",", "", $1); print substr(line, i + 15) "\t" $1 }
  }' "$W/callgrind.txt" >>"$RESULTS"
}

count_of() {
  awk -F'\t' -v f="$1" 'NR > 1 && $1 == f { print $2; exit }' "$RESULTS"
}

report() {
  [ -f "$RESULTS" ] || die "calls: no figures yet ($RESULTS)"
  N=$(sed -n 's/^repetitions: //p' "$W/about.txt")
  local base p name what count fill
  base=$(count_of empty)
  echo "### What a proc_macro call costs at opt-level 0 (callgrind, instructions a call)"
  echo
  echo "| call | instructions |"
  echo "|---|---|"
  for p in "${PROBES[@]}"; do
    name=${p%%|*}
    what=${p#*|}
    count=$(count_of "$name")
    [ -n "$count" ] || die "calls: $name is not in the profile"
    fill=0
    case $name in collect_*) fill=$(count_of "fill_${name#collect_}") && base=0 ;; esac
    awk -v c="$count" -v b="$base" -v f="$fill" -v n="$N" -v w="$what" \
      'BEGIN { printf "| %s | %.0f |\n", w, (c - b - f) / n }'
    base=$(count_of empty)
  done
  echo
  echo "(each less an empty loop of as many rounds; a collect less making its vector)"
}

if [ "$REPORT_ONLY" = 0 ]; then
  measure
fi
report
