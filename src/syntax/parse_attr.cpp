// Attributes and visibility.
#include "syntax/parse.h"
#include "syntax/parse_type_util.h"

namespace tw {

namespace {

// AttrMeta: Path (`=` Expr | Group(any)[Verbatim])? | Group(none)[AttrMeta]
bool parse_attr_meta(Parser& p, NodeBuilder& out) {
  DepthGuard g(p);
  if (!g.ok()) return false;
  NodeBuilder meta = p.node(NodeKind::AttrMeta);
  if (p.peek_group(Delim::None) && p.peek(1) == nullptr) {
    // `#[$m]`: a whole meta passed through a declarative macro.
    NodeBuilder group = p.slot();
    Parser in = p.enter_group(&group);
    if (!parse_attr_meta(in, group) || !in.finish()) return false;
    meta.add(group);
    p.bump();
  } else {
    // Path, then `=` and a value or a delimited group.
    if (!parse_attr_path(p, meta)) return false;
    if (peek_eq(p)) {
      p.eat_punct("=", meta);
      if (!parse_expr(p, meta)) return false;
    } else if (peek_delimited(p)) {
      p.take_tree(meta);
    }
  }
  out.add(meta);
  return true;
}

// Attr: `#` `!`? `[` AttrMeta `]`
bool parse_attr(Parser& p, bool inner, NodeBuilder& out) {
  NodeBuilder attr = p.node(NodeKind::Attr);
  p.eat_punct("#", attr);
  if (inner) p.eat_punct("!", attr);
  NodeBuilder group = p.slot();
  Parser in = p.enter_group(&group);
  if (!parse_attr_meta(in, group) || !in.finish()) return false;
  attr.add(group);
  p.bump();
  out.add(attr);
  return true;
}

// The contents of `pub(...)` restrict the visibility only when they are `crate`, `self`,
// `super` or `in path`; otherwise the group belongs to what follows (`pub (A, B)` in a tuple
// struct is a public field of tuple type).
bool is_restriction(const TokenStream& ts, size_t group) {
  size_t len = ts[group].group_len;
  if (len == 0) return false;
  const Token& first = ts[group + 1];
  if (first.is_ident("in")) return true;
  return len == 1 && (first.is_ident("crate") || first.is_ident("self") || first.is_ident("super"));
}

}  // namespace

// A group without delimiters stands for a visibility (`$vis:vis`) when it is empty or holds one.
bool peek_invisible_vis(const Parser& p, size_t n) {
  const Token* t = p.peek(n);
  if (t == nullptr || !t->is_group(Delim::None)) return false;
  const TokenStream& ts = p.stream();
  size_t group = static_cast<size_t>(t - ts.data());
  while (ts[group].is_group(Delim::None)) {
    if (ts[group].group_len == 0) return true;
    ++group;
  }
  if (ts[group].is_ident("pub")) return true;
  size_t next = group + 1;
  return ts[group].is_ident("crate") &&
         !(next < ts.size() && ts[next].is_punct(':') && ts[next].spacing == Spacing::Joint);
}

size_t outer_attrs_len(const Parser& p, size_t n) {
  size_t start = n;
  while (p.peek_punct("#", n) && p.peek_group(Delim::Bracket, n + 1))
    n += 2;
  return n - start;
}

// Attr*  (outer: `#[...]`)
bool parse_outer_attrs(Parser& p, NodeBuilder& into) {
  while (p.peek_punct("#") && p.peek_group(Delim::Bracket, 1)) {
    if (!parse_attr(p, false, into)) return false;
  }
  return true;
}

// Attr*  (inner: `#![...]`)
bool parse_inner_attrs(Parser& p, NodeBuilder& into) {
  while (p.peek_punct("#") && p.peek_punct("!", 1) && p.peek_group(Delim::Bracket, 2)) {
    if (!parse_attr(p, true, into)) return false;
  }
  return true;
}

// Vis: empty | `pub` (`(` (`crate` | `self` | `super` | `in` Path) `)`)? | `crate` |
//      Group(none)[Vis]
bool parse_visibility(Parser& p, NodeBuilder& out) {
  DepthGuard g(p);
  if (!g.ok()) return false;
  NodeBuilder vis = p.node(NodeKind::Vis);
  if (p.eat_keyword("pub", vis)) {
    if (p.peek_group(Delim::Paren) && is_restriction(p.stream(), p.pos())) {
      NodeBuilder group = p.slot();
      Parser in = p.enter_group(&group);
      if (in.eat_keyword("in", group)) {
        if (!parse_path(in, PathStyle::Mod, group)) return false;
      } else {
        in.take_tree(group);
      }
      if (!in.finish()) return false;
      vis.add(group);
      p.bump();
    }
  } else if (p.peek_keyword("crate") && !p.peek_punct("::", 1)) {
    p.eat_keyword("crate", vis);
  } else if (peek_invisible_vis(p)) {
    NodeBuilder group = p.slot();
    Parser in = p.enter_group(&group);
    if (!parse_visibility(in, group) || !in.finish()) return false;
    vis.add(group);
    p.bump();
  }
  out.add(vis);
  return true;
}

}  // namespace tw
