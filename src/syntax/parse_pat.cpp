// Patterns.
#include <utility>

#include "syntax/parse_expr_internal.h"

namespace tw {

namespace {

// Turns tokens into pattern nodes by recursive descent, using the upcoming tokens to pick a form.
// parse_pattern reads alternatives split by `|` and calls parse_pat for each one; parse_pat
// dispatches to the parser of the form, and lists, groups and fields call parse_pattern again for
// what they hold. The parser position is the shared state: a group is read through its own inner
// parser, and the outer one steps over the group token once the contents have parsed.
// `allow_range` travels down so that a range directly after `&` is refused.
bool parse_pat(Parser& p, bool allow_range, NodeBuilder& out);

// A range operator: `..=`, the obsolete `...`, or `..`.
bool peek_range_op(const Parser& p) {
  // peek_punct matches a prefix of a longer operator, so this one test also covers `..=` and
  // `...`.
  return p.peek_punct("..");
}

// Something that can end a range pattern: a literal, `-` literal, or a path.
bool peek_range_end(const Parser& p) {
  if (p.peek_literal() || p.peek_keyword("true") || p.peek_keyword("false")) return true;
  // Any literal after `-` counts here; parse_lit_pat then refuses those that are not numbers, so
  // `0..-"a"` fails there and is not read as an open range.
  if (p.peek_punct("-")) return p.peek_literal(1);
  if (p.peek_punct("::") || p.peek_punct("<")) return true;
  if (p.peek_ident()) return !peek_underscore_token(p);
  return p.peek_keyword("self") || p.peek_keyword("Self") || p.peek_keyword("super") ||
         p.peek_keyword("crate");
}

// LiteralPattern: `-`? literal | `true` | `false`
bool parse_lit_pat(Parser& p, NodeBuilder& out) {
  NodeBuilder lit = p.node(NodeKind::PatLit);
  if (p.eat_punct("-", lit)) {
    const Token* t = p.peek();
    if (t == nullptr || t->kind != TokenKind::Literal ||
        (t->lit != LitKind::Int && t->lit != LitKind::Float)) {
      return p.fail("expected number after `-`");
    }
  }
  // Without a `-`, the token is not tested here: callers must already have seen a literal, `true`
  // or `false`, or peek could return null.
  lit.add(*p.peek());
  p.bump();
  out.add(lit);
  return true;
}

// RangePatternBound: LiteralPattern | PathPattern
bool parse_range_bound(Parser& p, NodeBuilder& out) {
  if (p.peek_literal() || p.peek_punct("-") || p.peek_keyword("true") || p.peek_keyword("false")) {
    return parse_lit_pat(p, out);
  }
  NodeBuilder path = p.node(NodeKind::PatPath);
  // In expression style generic arguments need `::` before them, so `A::<T>` is read whole while a
  // bare `<` after a segment stays unread.
  if (!parse_path(p, PathStyle::Expr, path)) return false;
  out.add(path);
  return true;
}

// RangePattern: start (`..=` | `...` | `..`) end?, with `start` already parsed; the end may be
// left out only after `..`.
bool parse_range_rest(Parser& p, NodeBuilder start, bool allow_range, NodeBuilder& out) {
  // `&0..5` ends here, whereas `&(0..5)` passes, because the parenthesised list starts again
  // through parse_pattern, which allows ranges.
  if (!allow_range) return p.fail("a range pattern here needs parentheses");
  NodeBuilder range = p.node(NodeKind::PatRange);
  range.add(start);
  bool exclusive = false;
  // The three-character operators go first: `..` would also match the front of `..=` and leave the
  // `=` behind.
  if (!p.eat_punct("..=", range) && !p.eat_punct("...", range)) {
    p.eat_punct("..", range);
    exclusive = true;
  }
  // In `[0.., 1]` the token after `..` is a comma, so the range stays open; `0..=` followed by a
  // comma is an error.
  if (peek_range_end(p)) {
    if (!parse_range_bound(p, range)) return false;
  } else if (!exclusive) {
    return p.fail("expected the end of the range");
  }
  out.add(range);
  return true;
}

// `..` alone (RestPattern) or a range without a start: (`..=` | `..`) RangePatternBound
bool parse_rest_or_range_to(Parser& p, bool allow_range, NodeBuilder& out) {
  if (p.peek_punct("...")) return p.fail("expected pattern");
  bool inclusive = p.peek_punct("..=");
  // The copy looks past the operator while `p` stays in front of it. Each punctuation character is
  // its own token, hence three bumps for `..=` and two for `..`.
  Parser after = p;
  for (int i = inclusive ? 3 : 2; i > 0; --i)
    after.bump();
  // `..` followed by `,` is a rest pattern, while `..5` goes on as a range. This comes before the
  // `allow_range` test, so that flag does not affect a lone `..`.
  if (!inclusive && !peek_range_end(after)) {
    NodeBuilder rest = p.node(NodeKind::PatRest);
    p.eat_punct("..", rest);
    out.add(rest);
    return true;
  }
  if (!allow_range) return p.fail("a range pattern here needs parentheses");
  NodeBuilder range = p.node(NodeKind::PatRange);
  p.eat_punct(inclusive ? Word("..=") : Word(".."), range);
  if (!peek_range_end(p)) return p.fail("expected the end of the range");
  if (!parse_range_bound(p, range)) return false;
  out.add(range);
  return true;
}

// Pattern lists inside a group: (Pattern `,`)* Pattern?; true when a comma was seen.
bool parse_pat_list(Parser& in, NodeBuilder& group, bool* comma) {
  *comma = false;
  while (!in.at_end()) {
    if (!parse_pattern(in, group)) return false;
    // Leaving here without a comma keeps `*comma` false for `(a)`; `(a,)` sets it and then ends
    // the loop at its condition.
    if (in.at_end()) break;
    if (!in.expect_punct(",", group)) return false;
    *comma = true;
  }
  return in.finish();
}

// TuplePattern | GroupedPattern: Group(paren)[(Pattern `,`)* Pattern?]
bool parse_paren_pat(Parser& p, NodeBuilder& out) {
  NodeBuilder group = p.slot();
  Parser in = p.enter_group(&group);
  bool comma = false;
  if (!parse_pat_list(in, group, &comma)) return false;
  // `(p)` groups, `(..)` and `()` are tuples.
  bool paren =
      !comma && group.elems().size() == 1 && group.elems().front().node->kind != NodeKind::PatRest;
  // parse_pattern adds one child per call, even for `a | b`, so the size test counts patterns.
  // `(a)` and `(a | b)` become PatParen, `(a,)` a PatTuple because of its comma.
  NodeBuilder n = p.node(paren ? NodeKind::PatParen : NodeKind::PatTuple);
  n.add(group);
  p.bump();
  out.add(n);
  return true;
}

// Group(delim)[(Pattern `,`)* Pattern?] wrapped in a node of `kind` (slices, tuple structs,
// invisible groups).
bool parse_pat_group(Parser& p, NodeKind kind, NodeBuilder& n) {
  NodeBuilder group = p.slot();
  Parser in = p.enter_group(&group);
  bool comma = false;
  if (!parse_pat_list(in, group, &comma)) return false;
  // For a tuple struct, `n` already holds the path, so changing its kind keeps the path as the
  // child before the group.
  n.kind = kind;
  n.add(group);
  p.bump();
  return true;
}

// PatGroup: Group(none)[Pattern], a `$p:pat` passed through a declarative macro
bool parse_none_group_pat(Parser& p, NodeBuilder& out) {
  NodeBuilder group = p.slot();
  Parser in = p.enter_group(&group);
  // An empty group fails, since parse_pat finds no token to start from.
  if (!parse_pattern(in, group) || !in.finish()) return false;
  NodeBuilder n = p.node(NodeKind::PatGroup);
  n.add(group);
  p.bump();
  out.add(n);
  return true;
}

// FieldPat: Attr* ((ident | integer) `:` Pattern | `ref`? `mut`? ident)
bool parse_field_pat(Parser& p, NodeBuilder& out) {
  NodeBuilder fp = p.node(NodeKind::FieldPat);
  if (!parse_outer_attrs_opt(p, fp)) return false;
  bool ref = p.eat_keyword("ref", fp);
  bool mut = p.eat_keyword("mut", fp);
  const Token* t = p.peek();
  bool index = t != nullptr && t->kind == TokenKind::Literal && t->lit == LitKind::Int;
  // An integer names a tuple field, as in `S { 0: x }`, and needs its colon. With `ref` or `mut`
  // in front it falls to the other branch and fails as a non-identifier.
  if (!ref && !mut && index) {
    p.take_tree(fp);
    if (!p.expect_punct(":", fp)) return false;
    if (!parse_pattern(p, fp)) return false;
  } else {
    if (peek_underscore_token(p)) return p.fail("expected identifier");
    if (!p.expect_ident(fp)) return false;
    // Without a colon the identifier is both field and binding. After `ref x` a colon stays
    // unread, and the list then fails for want of a comma.
    if (!ref && !mut && peek_single_colon(p)) {
      p.eat_punct(":", fp);
      if (!parse_pattern(p, fp)) return false;
    }
  }
  out.add(fp);
  return true;
}

// StructPattern: Path Group(brace)[(FieldPat `,`)* FieldPat? `..`?]
bool parse_struct_pat(Parser& p, NodeBuilder& n) {
  n.kind = NodeKind::PatStruct;
  NodeBuilder group = p.slot();
  Parser in = p.enter_group(&group);
  while (!in.at_end()) {
    // `..=` and `...` also begin with `..`, so they are excluded by hand and fail as fields
    // instead.
    if (in.peek_punct("..") && !in.peek_punct("..=") && !in.peek_punct("...")) {
      in.eat_punct("..", group);
      // Even a trailing comma is refused: `{ x, .. }` parses, `{ x, .., }` does not.
      if (!in.at_end()) return in.fail("`..` must come last in a struct pattern");
      break;
    }
    if (!parse_field_pat(in, group)) return false;
    if (in.at_end()) break;
    if (!in.expect_punct(",", group)) return false;
  }
  if (!in.finish()) return false;
  n.add(group);
  p.bump();
  return true;
}

// IdentifierPattern: `ref`? `mut`? ident (`@` PatternNoTopAlt)?
bool parse_ident_pat(Parser& p, NodeBuilder& out) {
  NodeBuilder n = p.node(NodeKind::PatIdent);
  p.eat_keyword("ref", n);
  p.eat_keyword("mut", n);
  if (peek_underscore_token(p)) return p.fail("expected identifier");
  if (!p.expect_ident(n)) return false;
  // Calling parse_pat rather than parse_pattern makes `x @ 1 | 2` group as `(x @ 1) | 2`. Ranges
  // are allowed again here, even below a `&`.
  if (p.eat_punct("@", n) && !parse_pat(p, true, n)) return false;
  out.add(n);
  return true;
}

// A single identifier that binds rather than names a path, constant range or macro.
bool peek_binding(const Parser& p) {
  if (!p.peek_ident() || peek_underscore_token(p)) return false;
  // Only the next token decides, as names are not resolved: a lone `None` comes out as a PatIdent,
  // just like `x`.
  return !p.peek_punct("::", 1) && !p.peek_punct("!", 1) && !p.peek_group(Delim::Paren, 1) &&
         !p.peek_group(Delim::Brace, 1) && !p.peek_punct("..", 1);
}

// PathPattern | TupleStructPattern | StructPattern | MacroInvocation | RangePattern with a path
bool parse_path_pat(Parser& p, bool allow_range, NodeBuilder& out) {
  NodeBuilder n = p.node(NodeKind::PatPath);
  if (!parse_path(p, PathStyle::Expr, n)) return false;
  if (p.peek_punct("!") && !p.peek_punct("!=") && p.peek(1) != nullptr &&
      p.peek(1)->kind == TokenKind::Group && p.peek(1)->delim != Delim::None) {
    NodeBuilder mac = p.node(NodeKind::PatMacro);
    // The path moves out of `n` into the macro node, and `n` is then dropped.
    parse_macro_body(p, n.take_last_child(), mac);
    out.add(mac);
    return true;
  }
  if (p.peek_group(Delim::Paren)) {
    if (!parse_pat_group(p, NodeKind::PatTupleStruct, n)) return false;
  } else if (p.peek_group(Delim::Brace)) {
    if (!parse_struct_pat(p, n)) return false;
  } else if (peek_range_op(p)) {
    // `n` is still a plain PatPath at this point, so for `A..=B` it serves directly as the start
    // of the range.
    return parse_range_rest(p, n, allow_range, out);
  }
  out.add(n);
  return true;
}

// PatternNoTopAlt, with ranges only where `allow_range` (not right after `&`)
bool parse_pat(Parser& p, bool allow_range, NodeBuilder& out) {
  // Nested patterns all pass through parse_pat, so this guard bounds the recursion for input such
  // as a long run of `&` or deep parentheses.
  DepthGuard g(p);
  if (!g.ok()) return false;
  const Token* t = p.peek();
  if (t == nullptr) return p.fail("expected pattern");
  if (peek_underscore_token(p)) {
    NodeBuilder n = p.node(NodeKind::PatWild);
    p.take_tree(n);
    out.add(n);
    return true;
  }
  if (p.peek_punct("..")) return parse_rest_or_range_to(p, allow_range, out);
  if (p.peek_punct("&")) {
    NodeBuilder n = p.node(NodeKind::PatRef);
    // One `&` is taken at a time, so `&&x` becomes two nested PatRef nodes.
    p.eat_punct("&", n);
    p.eat_keyword("mut", n);
    if (!parse_pat(p, false, n)) return false;
    out.add(n);
    return true;
  }
  if (t->kind == TokenKind::Literal || p.peek_punct("-") || p.peek_keyword("true") ||
      p.peek_keyword("false")) {
    // A temporary holder, because the literal's place is not known yet: in `1..=5` it becomes the
    // start of a PatRange, otherwise it goes straight into `out`.
    NodeBuilder lit = p.node(NodeKind::Group);
    if (!parse_lit_pat(p, lit)) return false;
    NodeBuilder start = lit.take_last_child();
    if (peek_range_op(p)) return parse_range_rest(p, start, allow_range, out);
    out.add(start);
    return true;
  }
  if (t->kind == TokenKind::Group) {
    switch (t->delim) {
      case Delim::Paren:
        return parse_paren_pat(p, out);
      case Delim::Bracket: {
        NodeBuilder n = p.node(NodeKind::PatSlice);
        if (!parse_pat_group(p, NodeKind::PatSlice, n)) return false;
        out.add(n);
        return true;
      }
      case Delim::None:
        return parse_none_group_pat(p, out);
      case Delim::Brace:
        return p.fail("expected pattern");
    }
  }
  // Bindings are tried before paths because both can start with an identifier; peek_binding leaves
  // `A::B`, `S(..)` and `m!(..)` to the path branch.
  if (p.peek_keyword("ref") || p.peek_keyword("mut") || peek_binding(p)) {
    return parse_ident_pat(p, out);
  }
  if (p.peek_ident() || p.peek_punct("::") || p.peek_punct("<") || p.peek_keyword("self") ||
      p.peek_keyword("Self") || p.peek_keyword("super") || p.peek_keyword("crate")) {
    return parse_path_pat(p, allow_range, out);
  }
  return p.fail("expected pattern");
}

}  // namespace

// Pattern: `|`? PatternNoTopAlt (`|` PatternNoTopAlt)*
bool parse_pattern(Parser& p, NodeBuilder& out) {
  NodeBuilder alts = p.node(NodeKind::PatOr);
  bool leading = p.eat_punct("|", alts);
  if (!parse_pat(p, true, alts)) return false;
  // `||` is a different operator and ends the pattern instead of separating alternatives.
  while (p.peek_punct("|") && !p.peek_punct("||")) {
    p.eat_punct("|", alts);
    if (!parse_pat(p, true, alts)) return false;
  }
  // `a` yields its own node with no PatOr around it, while `| a` keeps the PatOr so that the
  // leading `|` stays in the tree.
  if (!leading && alts.elems().size() == 1) {
    // The one pattern is already in the tree: it becomes `out`'s own.
    out.absorb(alts);
  } else {
    out.add(alts);
  }
  return true;
}

// PatternNoTopAlt
bool parse_pattern_no_alt(Parser& p, NodeBuilder& out) {
  // A following `|` is left unread for the caller, though alternatives inside parentheses still
  // parse.
  return parse_pat(p, true, out);
}

}  // namespace tw
