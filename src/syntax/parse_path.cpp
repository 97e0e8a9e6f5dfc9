// Paths, qualified selves, generic arguments and const arguments.

#include "syntax/parse.h"
#include "syntax/parse_type_util.h"

namespace tw {

bool peek_underscore(const Parser& p, size_t n) {
  return p.peek_keyword("_", n);
}

namespace {

// The words that are keywords only from the 2018 edition on.
bool is_edition_keyword(Text w) {
  return same_text(w, Word("async")) || same_text(w, Word("await")) || same_text(w, Word("dyn")) ||
         same_text(w, Word("try"));
}

// The identifier at `n`, or null. The lookaheads below are asked at nearly every token, so each
// reads the token once.
const Token* ident_at(const Parser& p, size_t n) {
  const Token* t = p.peek(n);
  return t != nullptr && t->kind == TokenKind::Ident ? t : nullptr;
}

}  // namespace

bool peek_name(const Parser& p, size_t n) {
  const Token* t = ident_at(p, n);
  if (t == nullptr) return false;
  if (t->raw) return true;
  if (!is_keyword(t->text)) return !same_text(t->text, Word("_"));
  return is_edition_keyword(t->text);
}

bool expect_name(Parser& p, NodeBuilder& into) {
  if (!peek_name(p)) return p.fail("expected identifier");
  into.add(*p.peek());
  p.bump();
  return true;
}

bool peek_path_segment(const Parser& p, size_t n) {
  const Token* t = ident_at(p, n);
  if (t == nullptr) return false;
  if (t->raw) return true;
  Text w = t->text;
  if (!is_keyword(w)) return !same_text(w, Word("_"));
  if (same_text(w, Word("dyn"))) return false;
  return is_edition_keyword(w) || same_text(w, Word("self")) || same_text(w, Word("super")) ||
         same_text(w, Word("crate")) || same_text(w, Word("Self"));
}

bool peek_eq(const Parser& p, size_t n) {
  return p.peek_punct("=", n) && !p.peek_punct("==", n) && !p.peek_punct("=>", n);
}

bool peek_colon(const Parser& p, size_t n) {
  return p.peek_punct(":", n) && !p.peek_punct("::", n);
}

bool peek_delimited(const Parser& p, size_t n) {
  const Token* t = p.peek(n);
  return t != nullptr && t->kind == TokenKind::Group && t->delim != Delim::None;
}

bool peek_abi(const Parser& p, size_t n) {
  const Token* t = p.peek(n);
  return t != nullptr && t->kind == TokenKind::Literal &&
         (t->lit == LitKind::Str || t->lit == LitKind::RawStr);
}

bool finish_list(Parser& in, Str close) {
  if (in.failed()) return false;
  if (!in.at_end()) return in.fail(in.arena().join({"expected `,` or `", close, "`"}));
  return in.finish();
}

namespace {

bool parse_path_impl(Parser& p, PathStyle style, bool any_ident, NodeBuilder& out);
bool parse_paren_args(Parser& p, NodeBuilder& out);

bool peek_segment_ident(const Parser& p, bool any_ident) {
  if (!any_ident) return peek_path_segment(p);
  return p.peek_any_ident() && !peek_underscore(p);
}

// Segment: ident (`::`? GenericArgs | ParenArgs)?   (arguments as the path style allows)
bool parse_segment(Parser& p, PathStyle style, bool any_ident, NodeBuilder& out) {
  if (!peek_segment_ident(p, any_ident)) return p.fail("expected identifier");
  const Token& ident = *p.peek();
  p.bump();
  // What follows the identifier decides the segment's length, so its element list is allocated
  // once.
  enum class Args { None, Generic, Paren } args = Args::None;
  bool colons = p.peek_punct("::");
  if (style == PathStyle::Type) {
    size_t n = colons ? 2 : 0;
    // `x as u32 <= y`: a `<=` after a type is a comparison, never generic arguments.
    if (p.peek_punct("<", n) && !p.peek_punct("<=", n)) {
      args = Args::Generic;
    } else if (p.peek_group(Delim::Paren, n)) {
      args = Args::Paren;
    }
  } else if (style == PathStyle::Expr && colons && p.peek_punct("<", 2)) {
    args = Args::Generic;
  }
  NodeBuilder seg = p.node(NodeKind::Segment);
  seg.add(ident);
  bool ok = true;
  if (args != Args::None && colons) p.eat_punct("::", seg);
  if (args == Args::Generic) {
    ok = parse_generic_args(p, seg);
  } else if (args == Args::Paren) {
    ok = parse_paren_args(p, seg);
  }
  if (!ok) return false;
  out.add(seg);
  return true;
}

// (`::` Segment)*
bool parse_path_rest_impl(Parser& p, PathStyle style, bool any_ident, NodeBuilder& path) {
  while (p.eat_punct("::", path)) {
    if (!parse_segment(p, style, any_ident, path)) return false;
  }
  return true;
}

// QSelf: `<` Type (`as` Path)? `>`
bool parse_qself(Parser& p, NodeBuilder& out) {
  NodeBuilder q = p.node(NodeKind::QSelf);
  p.eat_punct("<", q);
  if (!parse_type(p, q)) return false;
  if (p.eat_keyword("as", q)) {
    if (!parse_path_impl(p, PathStyle::Type, false, q)) return false;
    if (!p.expect_punct(">", q)) return false;
  } else if (!p.eat_punct(">", q)) {
    return p.fail("expected `as` or `>`");
  }
  out.add(q);
  return true;
}

// Path: QSelf `::` Segment (`::` Segment)* | `::`? Segment (`::` Segment)* |
//       Group(none)[Path] (`::` Segment)*
bool parse_path_node_impl(Parser& p, PathStyle style, bool any_ident, NodeBuilder& path) {
  DepthGuard g(p);
  if (!g.ok()) return false;
  path = p.node(NodeKind::Path);
  if (style != PathStyle::Mod && p.peek_punct("<")) {
    if (!parse_qself(p, path)) return false;
    if (!p.expect_punct("::", path)) return false;
    if (!parse_segment(p, style, any_ident, path)) return false;
  } else if (p.peek_group(Delim::None)) {
    // A path passed through a declarative macro (`$p:path`, or a `$t:ty` that is a path) keeps
    // its invisible group, holding the inner Path, as the path's first element.
    NodeBuilder group = p.slot();
    Parser in = p.enter_group(&group);
    if (!parse_path_impl(in, style, any_ident, group) || !in.finish()) return false;
    path.add(group);
    p.bump();
  } else {
    p.eat_punct("::", path);
    if (!parse_segment(p, style, any_ident, path)) return false;
  }
  return parse_path_rest_impl(p, style, any_ident, path);
}

bool parse_path_impl(Parser& p, PathStyle style, bool any_ident, NodeBuilder& out) {
  NodeBuilder path = p.slot();
  if (!parse_path_node_impl(p, style, any_ident, path)) return false;
  out.add(path);
  return true;
}

// ParenArgs: `(` (Type `,`)* Type? `)` (`->` TypeNoBounds)?
bool parse_paren_args(Parser& p, NodeBuilder& out) {
  DepthGuard g(p);
  if (!g.ok()) return false;
  NodeBuilder args = p.node(NodeKind::ParenArgs);
  NodeBuilder group = p.slot();
  Parser in = p.enter_group(&group);
  while (!in.at_end()) {
    if (!parse_type(in, group)) return false;
    if (!in.eat_punct(",", group)) break;
  }
  if (!finish_list(in, ")")) return false;
  args.add(group);
  p.bump();
  if (p.eat_punct("->", args) && !parse_type_no_bounds(p, args)) return false;
  out.add(args);
  return true;
}

// Tokens that start a const argument rather than a type in an argument list.
bool peek_const_arg(const Parser& p) {
  return p.peek_literal() || p.peek_punct("-") || p.peek_group(Delim::Brace) ||
         p.peek_keyword("true") || p.peek_keyword("false");
}

// An argument or binding value that arrived as an invisible group: a `$t:ty` or a `$e:expr`.
// Tried as a type first; what does not parse as one is an expression.
bool parse_group_arg(Parser& p, NodeBuilder& out) {
  ParseState saved = p.state();
  Tree::Mark before = p.state().tree->mark();
  Parser attempt = p;
  NodeBuilder holder = p.node(NodeKind::Group);
  if (parse_type(attempt, holder)) {
    p = attempt;
    out.absorb(holder);
    return true;
  }
  p.state().tree->rewind(before);
  // Report what was wrong with it as a type, the usual reading, if it is no expression either.
  ParseState type_error = std::move(p.state());
  p.state() = std::move(saved);
  if (parse_const_arg(p, out)) return true;
  p.state() = std::move(type_error);
  return false;
}

// AssocBinding: ident GenericArgs? `=` (Type | ConstArg);
// AssocConstraint: ident GenericArgs? `:` Bounds
bool parse_assoc_item(Parser& p, NodeBuilder name_and_args, NodeBuilder& out) {
  if (p.peek_punct("=")) {
    name_and_args.kind = NodeKind::AssocBinding;
    p.eat_punct("=", name_and_args);
    bool ok = peek_const_arg(p)           ? parse_const_arg(p, name_and_args)
              : p.peek_group(Delim::None) ? parse_group_arg(p, name_and_args)
                                          : parse_type(p, name_and_args);
    if (!ok) return false;
  } else {
    name_and_args.kind = NodeKind::AssocConstraint;
    p.eat_punct(":", name_and_args);
    if (!parse_bounds(p, name_and_args)) return false;
  }
  out.add(name_and_args);
  return true;
}

// arg: Lifetime | AssocBinding | AssocConstraint | ConstArg | Type
bool parse_generic_arg(Parser& p, NodeBuilder& out) {
  if (p.peek_lifetime()) return p.parse_lifetime(out);
  if (peek_const_arg(p)) return parse_const_arg(p, out);
  if (p.peek_group(Delim::None)) return parse_group_arg(p, out);
  if (!p.peek_ident() || peek_underscore(p)) return parse_type(p, out);
  if (peek_eq(p, 1) || peek_colon(p, 1)) {
    NodeBuilder item = p.node(NodeKind::AssocBinding);
    item.add(*p.peek());
    p.bump();
    return parse_assoc_item(p, item, out);
  }
  if (!p.peek_punct("<", 1)) return parse_type(p, out);
  // `Name<...>` is a binding's name or a type's first segment; which one shows only after the
  // arguments, so they are parsed once and the rest follows from what comes next.
  NodeBuilder seg = p.node(NodeKind::Segment);
  seg.add(*p.peek());
  p.bump();
  if (!parse_generic_args(p, seg)) return false;
  if (peek_eq(p) || peek_colon(p)) {
    seg.kind = NodeKind::AssocBinding;
    return parse_assoc_item(p, seg, out);
  }
  NodeBuilder path = p.node(NodeKind::Path);
  path.add(seg);
  if (!parse_path_rest(p, PathStyle::Type, path)) return false;
  return parse_type_after_path(p, path, true, out);
}

}  // namespace

// Path, in the given style
bool parse_path(Parser& p, PathStyle style, NodeBuilder& out) {
  return parse_path_impl(p, style, false, out);
}

// Path, in the given style
bool parse_path_node(Parser& p, PathStyle style, NodeBuilder& path) {
  return parse_path_node_impl(p, style, false, path);
}

// Path (mod style, any identifier as a segment)
bool parse_attr_path(Parser& p, NodeBuilder& out) {
  return parse_path_impl(p, PathStyle::Mod, true, out);
}

// (`::` Segment)*
bool parse_path_rest(Parser& p, PathStyle style, NodeBuilder& path) {
  return parse_path_rest_impl(p, style, false, path);
}

// GenericArgs: `<` (arg `,`)* arg? `>`
bool parse_generic_args(Parser& p, NodeBuilder& out) {
  DepthGuard g(p);
  if (!g.ok()) return false;
  NodeBuilder args = p.node(NodeKind::GenericArgs);
  // `<`, one argument and `>`: most lists, and the elements of longer ones then grow once less.
  if (!p.expect_punct("<", args)) return false;
  while (!p.peek_punct(">")) {
    if (!parse_generic_arg(p, args)) return false;
    if (!p.eat_punct(",", args)) break;
  }
  if (!p.eat_punct(">", args)) return p.fail("expected `,` or `>`");
  out.add(args);
  return true;
}

// ConstArg: literal | `-` literal | `true` | `false` | Block | Group(none)[Expr] | Path
bool parse_const_arg(Parser& p, NodeBuilder& out) {
  DepthGuard g(p);
  if (!g.ok()) return false;
  NodeBuilder arg = p.node(NodeKind::ConstArg);
  if (p.peek_literal() || p.peek_keyword("true") || p.peek_keyword("false")) {
    NodeBuilder lit = p.node(NodeKind::ExprLit);
    lit.add(*p.peek());
    p.bump();
    arg.add(lit);
  } else if (p.peek_punct("-")) {
    NodeBuilder neg = p.node(NodeKind::ExprUnary);
    p.eat_punct("-", neg);
    if (!p.peek_literal()) return p.fail("expected literal");
    NodeBuilder lit = p.node(NodeKind::ExprLit);
    lit.add(*p.peek());
    p.bump();
    neg.add(lit);
    arg.add(neg);
  } else if (p.peek_group(Delim::Brace)) {
    NodeBuilder block = p.node(NodeKind::ExprBlock);
    if (!parse_block(p, block)) return false;
    arg.add(block);
  } else if (p.peek_group(Delim::None)) {
    NodeBuilder expr = p.node(NodeKind::ExprGroup);
    NodeBuilder group = p.slot();
    Parser in = p.enter_group(&group);
    if (!parse_expr(in, group) || !in.finish()) return false;
    expr.add(group);
    p.bump();
    arg.add(expr);
  } else if (p.peek_punct("::") || peek_path_segment(p)) {
    NodeBuilder expr = p.node(NodeKind::ExprPath);
    if (!parse_path(p, PathStyle::Expr, expr)) return false;
    arg.add(expr);
  } else {
    return p.fail("expected const argument");
  }
  out.add(arg);
  return true;
}

}  // namespace tw
