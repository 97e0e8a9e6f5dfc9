// Expressions: binary operators by precedence climbing, prefix operators, and the postfix chain
// of calls, fields, methods, indexing and `?`.
//
// Left-nested chains (`a + b + c`, `x as u8 as u16`, `x.f().g()[0]?`) are built by loops that
// wrap the expression so far, so they take no depth: rustc reads them at any length, and their
// trees, as deep as the chain is long, are walked without recursion. Only what nests in the
// tokens (groups, prefix operators, right operands) is bounded by the depth guard.

#include "syntax/parse_expr_internal.h"

namespace tw {

namespace {

enum class Assoc : uint8_t { Left, Right, None };

struct BinOp {
  Str text;
  int prec;
  Assoc assoc;
};

// Longest first: a joint run of characters is read as the longest operator it spells, so
// `a &&b` is `&&` while `a & &b` is `&` and a reference.
constexpr BinOp kBinOps[] = {
    {"<<=", kPrecAssign, Assoc::Right}, {">>=", kPrecAssign, Assoc::Right},
    {"..=", kPrecRange, Assoc::None},   {"==", kPrecCompare, Assoc::None},
    {"!=", kPrecCompare, Assoc::None},  {"<=", kPrecCompare, Assoc::None},
    {">=", kPrecCompare, Assoc::None},  {"&&", kPrecAnd, Assoc::Left},
    {"||", kPrecOr, Assoc::Left},       {"+=", kPrecAssign, Assoc::Right},
    {"-=", kPrecAssign, Assoc::Right},  {"*=", kPrecAssign, Assoc::Right},
    {"/=", kPrecAssign, Assoc::Right},  {"%=", kPrecAssign, Assoc::Right},
    {"&=", kPrecAssign, Assoc::Right},  {"|=", kPrecAssign, Assoc::Right},
    {"^=", kPrecAssign, Assoc::Right},  {"<<", kPrecShift, Assoc::Left},
    {">>", kPrecShift, Assoc::Left},    {"..", kPrecRange, Assoc::None},
    {"+", kPrecAdd, Assoc::Left},       {"-", kPrecAdd, Assoc::Left},
    {"*", kPrecMul, Assoc::Left},       {"/", kPrecMul, Assoc::Left},
    {"%", kPrecMul, Assoc::Left},       {"&", kPrecBitAnd, Assoc::Left},
    {"|", kPrecBitOr, Assoc::Left},     {"^", kPrecBitXor, Assoc::Left},
    {"<", kPrecCompare, Assoc::None},   {">", kPrecCompare, Assoc::None},
    {"=", kPrecAssign, Assoc::Right},
};

// Tokens made of operator characters that end an expression instead (`=>` after a match arm's
// guard, `->` after a closure's parameters, the obsolete `...`).
constexpr Str kNotOps[] = {"=>", "->", "..."};

constexpr BinOp kCast = {"as", kPrecCast, Assoc::Left};

// The binary operator at the cursor, if any.
const BinOp* peek_binop(const Parser& p) {
  // Every operator but `as` starts with punctuation: most expressions end at a `,`, a group or
  // the end, and need not try each operator in turn.
  const Token* next = p.peek();
  if (next == nullptr) return nullptr;
  if (next->kind != TokenKind::Punct) return next->is_ident("as") ? &kCast : nullptr;
  for (Str t : kNotOps) {
    if (p.peek_punct(Word(t))) return nullptr;
  }
  for (const BinOp& op : kBinOps) {
    if (p.peek_punct(Word(op.text))) return &op;
  }
  return nullptr;
}

ExprCtx without_let(const ExprCtx& ctx) {
  ExprCtx out = ctx;
  out.allow_let = false;
  return out;
}

// RangeExpr without a start: (`..` | `..=`) Expr?
bool parse_prefix_range(Parser& p, const ExprCtx& ctx, NodeBuilder& result) {
  NodeBuilder range = p.node(NodeKind::ExprRange);
  bool inclusive = p.eat_punct("..=", range);
  if (!inclusive) p.eat_punct("..", range);
  if (can_begin_expr(p, ctx)) {
    NodeBuilder end = p.slot();
    if (!parse_expr_prec(p, without_let(ctx), kPrecRange + 1, end)) return false;
    range.add(end);
  } else if (inclusive) {
    return p.fail("expected expression after `..=`");
  }
  result = range;
  return true;
}

// LetExpr: `let` Pattern `=` Expr   (the scrutinee binds tighter than `&&`)
bool parse_let_expr(Parser& p, const ExprCtx& ctx, NodeBuilder& result) {
  NodeBuilder let = p.node(NodeKind::ExprLet);
  p.eat_keyword("let", let);
  if (!parse_pattern(p, let)) return false;
  if (!p.expect_punct("=", let)) return false;
  NodeBuilder scrutinee = p.slot();
  if (!parse_expr_prec(p, without_let(ctx), kPrecAnd + 1, scrutinee)) return false;
  let.add(scrutinee);
  result = let;
  return true;
}

bool parse_postfix(Parser& p, const ExprCtx& ctx, NodeBuilder& result);

// The prefix operator at the cursor: ExprUnary, ExprRef, or Verbatim for none. Apart from the
// parse, which recurses: at -O0 each inlined peek's temporaries take stack of their own.
NodeKind prefix_operator(const Parser& p) {
  if (p.peek_punct("-") || p.peek_punct("!") || p.peek_punct("*")) return NodeKind::ExprUnary;
  return p.peek_punct("&") ? NodeKind::ExprRef : NodeKind::Verbatim;
}

// The operator's tokens into `op`, a node of its kind: one character (`&&x` is two references,
// `!=` here is `!` and a stray `=`), and after `&` a `raw const`, `raw mut` or `mut`.
void take_prefix_operator(Parser& p, NodeBuilder& op) {
  const Token* t = p.peek();
  p.eat_punct(Word(Str(&t->punct, 1)), op);
  if (op.kind == NodeKind::ExprUnary) return;
  const Token* raw = p.peek();
  if (raw != nullptr && raw->is_ident("raw") &&
      (p.peek_keyword("const", 1) || p.peek_keyword("mut", 1))) {
    op.add(*raw);
    p.bump();
    op.add(*p.peek());
    p.bump();
  } else {
    p.eat_keyword("mut", op);
  }
}

// UnaryExpr: (`-` | `!` | `*`) UnaryExpr | `&` (`raw` (`const` | `mut`) | `mut`)? UnaryExpr |
//            PostfixExpr
bool parse_unary(Parser& p, const ExprCtx& ctx, NodeBuilder& result) {
  NodeKind kind = prefix_operator(p);
  if (kind == NodeKind::Verbatim) return parse_postfix(p, ctx, result);
  DepthGuard g(p);
  if (!g.ok()) return false;
  NodeBuilder op = p.node(kind);
  take_prefix_operator(p, op);
  NodeBuilder operand = p.slot();
  if (!parse_unary(p, without_let(ctx), operand)) return false;
  op.add(operand);
  result = op;
  return true;
}

// A tuple index: digits only, as `x.0` allows.
bool is_tuple_index(const Token& t) {
  if (t.kind != TokenKind::Literal || t.lit != LitKind::Int || t.lit_value || t.text.empty()) {
    return false;
  }
  for (char c : t.text.view()) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// `x.0.1` arrives as `x`, `.` and the float literal `0.1`: split back into `0`, `.`, `1`, each
// with the literal's span and no link to the compiler's token, which was one literal.
bool split_float_index(const Token& t, Token* first, Token* dot, Token* second) {
  if (t.kind != TokenKind::Literal || t.lit != LitKind::Float || t.lit_value) return false;
  size_t point = t.text.view().find('.');
  if (point == Str::npos || point == 0 || point + 1 >= t.text.size()) return false;
  for (size_t i = 0; i < t.text.size(); ++i) {
    if (i != point && (t.text[i] < '0' || t.text[i] > '9')) return false;
  }
  *first = t;
  first->text = t.text.substr(0, point);
  first->lit = LitKind::Int;
  first->origin = kNoOrigin;
  *second = *first;
  second->text = t.text.substr(point + 1);
  *dot = Token{};
  dot->kind = TokenKind::Punct;
  dot->punct = '.';
  dot->spacing = Spacing::Alone;
  dot->span = t.span;
  return true;
}

// The call arguments at the cursor: Group(paren)[(Expr `,`)* Expr?]
bool parse_call_args(Parser& p, NodeBuilder& out) {
  NodeBuilder group = p.slot();
  Parser in = p.enter_group(&group);
  if (!parse_expr_list(in, group)) return false;
  out.add(group);
  p.bump();
  return true;
}

// After `.`: `await` | ident (`::` GenericArgs)? CallArgs | ident | tuple index; `e` is the
// chain's builder
bool parse_dot(Parser& p, ChainBuilder& chain, NodeBuilder& e) {
  Token dot = punct_token(*p.peek(), false);
  const Token* t = p.peek(1);
  if (t == nullptr) {
    p.bump();
    return p.fail("expected field or method name after `.`");
  }
  if (t->is_ident("await")) {
    chain.wrap(NodeKind::ExprAwait);
    e.add(dot);
    e.add(*t);
    p.bump();
    p.bump();
    return true;
  }
  Token first;
  Token mid;
  Token second;
  if (split_float_index(*t, &first, &mid, &second)) {
    chain.wrap(NodeKind::ExprField);
    e.add(dot);
    e.add(first);
    chain.wrap(NodeKind::ExprField);
    e.add(mid);
    e.add(second);
    p.bump();
    p.bump();
    return true;
  }
  if (is_tuple_index(*t)) {
    chain.wrap(NodeKind::ExprField);
    e.add(dot);
    e.add(*t);
    p.bump();
    p.bump();
    return true;
  }
  if (!p.peek_ident(1) || peek_underscore_token(p, 1)) {
    p.bump();
    return p.fail("expected field or method name after `.`");
  }
  Token name = *t;
  p.bump();
  p.bump();
  bool turbofish = p.peek_punct("::");
  if (!turbofish && !p.peek_group(Delim::Paren)) {
    chain.wrap(NodeKind::ExprField);
    e.add(dot);
    e.add(name);
    return true;
  }
  chain.wrap(NodeKind::ExprMethodCall);
  e.add(dot);
  e.add(name);
  if (turbofish) {
    p.eat_punct("::", e);
    if (!parse_generic_args(p, e)) return false;
    if (!p.peek_group(Delim::Paren)) return p.fail("expected `(`");
  }
  return parse_call_args(p, e);
}

// The postfix operators after `e`, applied in place:
// (`.` member | `.` `await` | `.` method CallArgs | CallArgs | Group(bracket)[Expr] | `?`)*
bool parse_trailers(Parser& p, NodeBuilder& e) {
  ChainBuilder chain(e, p.arena());
  while (true) {
    if (p.peek_punct(".") && !p.peek_punct("..")) {
      if (!parse_dot(p, chain, e)) return false;
    } else if (p.peek_punct("?")) {
      chain.wrap(NodeKind::ExprTry);
      p.eat_punct("?", e);
    } else if (p.peek_group(Delim::Paren)) {
      chain.wrap(NodeKind::ExprCall);
      if (!parse_call_args(p, e)) return false;
    } else if (p.peek_group(Delim::Bracket)) {
      chain.wrap(NodeKind::ExprIndex);
      NodeBuilder group = p.slot();
      Parser in = p.enter_group(&group);
      NodeBuilder index = p.slot();
      if (!parse_expr_ctx(in, ExprCtx{}, index) || !in.finish()) return false;
      group.add(index);
      e.add(group);
      p.bump();
    } else {
      chain.finish();
      return true;
    }
  }
}

// PostfixExpr: Atom trailers
bool parse_postfix(Parser& p, const ExprCtx& ctx, NodeBuilder& result) {
  if (!parse_atom(p, ctx, result)) return false;
  return parse_trailers(p, result);
}

// The binary operators after `lhs`, by precedence climbing:
// lhs (op Expr | `as` TypeNoBounds | (`..` | `..=`) Expr?)*
bool parse_binary_rest(Parser& p, const ExprCtx& ctx, int min_prec, NodeBuilder lhs,
                       NodeBuilder& result) {
  ChainBuilder chain(lhs, p.arena());
  // Comparisons and ranges do not associate: `a < b < c` is refused, and so is any operator
  // binding at least as tightly as a range right after one (`a.. + 1`).
  int nonassoc_prec = -1;
  while (true) {
    const BinOp* op = peek_binop(p);
    if (op == nullptr || op->prec < min_prec) break;
    if (nonassoc_prec >= 0 && op->prec >= nonassoc_prec) {
      return p.fail(nonassoc_prec == kPrecCompare ? "comparison operators cannot be chained"
                                                  : "a range needs parentheses to be an operand");
    }
    if (op == &kCast) {
      chain.wrap(NodeKind::ExprCast);
      p.eat_keyword("as", lhs);
      if (!parse_type_no_bounds(p, lhs)) return false;
      continue;
    }
    if (op->prec == kPrecRange) {
      chain.wrap(NodeKind::ExprRange);
      p.eat_punct(Word(op->text), lhs);
      if (can_begin_expr(p, ctx)) {
        NodeBuilder end = p.slot();
        if (!parse_expr_prec(p, without_let(ctx), kPrecRange + 1, end)) return false;
        lhs.add(end);
      } else if (op->text == "..=") {
        return p.fail("expected expression after `..=`");
      }
      nonassoc_prec = kPrecRange;
      continue;
    }
    chain.wrap(NodeKind::ExprBinary);
    p.eat_punct(Word(op->text), lhs);
    // `let` chains: only `&&` and `||` keep `let` allowed on their right.
    ExprCtx rhs_ctx = op->prec == kPrecAnd || op->prec == kPrecOr ? ctx : without_let(ctx);
    int rhs_min = op->assoc == Assoc::Right ? op->prec : op->prec + 1;
    NodeBuilder rhs = p.slot();
    if (!parse_expr_prec(p, rhs_ctx, rhs_min, rhs)) return false;
    lhs.add(rhs);
    nonassoc_prec = op->assoc == Assoc::None ? op->prec : -1;
  }
  chain.finish();
  result = lhs;
  return true;
}

// A token that makes a statement start with an operator rather than an atom.
bool peek_prefix_operator(const Parser& p) {
  return p.peek_punct("-") || p.peek_punct("!") || p.peek_punct("*") || p.peek_punct("&") ||
         p.peek_punct("..") || p.peek_keyword("let");
}

enum class ExprStart : uint8_t { Operand, Ellipsis, PrefixRange, Let };

// How the expression at the cursor starts. Apart from the parse, for the stack it recurses on.
ExprStart expr_start(const Parser& p) {
  if (p.peek_punct("...")) return ExprStart::Ellipsis;
  if (p.peek_punct("..")) return ExprStart::PrefixRange;
  return p.peek_keyword("let") ? ExprStart::Let : ExprStart::Operand;
}

}  // namespace

// Expr: RangeExpr without start | LetExpr (conditions) | UnaryExpr (binop Expr)*
bool parse_expr_prec(Parser& p, const ExprCtx& ctx, int min_prec, NodeBuilder& result) {
  DepthGuard g(p);
  if (!g.ok()) return false;
  // A lone literal, as attribute values, array lengths and discriminants mostly are: with the end
  // of its group or a comma after it, there is nothing more to read into the expression.
  const Token* t = p.peek();
  if (t != nullptr && t->kind == TokenKind::Literal) {
    const Token* next = p.peek(1);
    if (next == nullptr || next->is_punct(',')) {
      take_token_expr(p, NodeKind::ExprLit, result);
      return true;
    }
  }
  ExprStart start = expr_start(p);
  if (start == ExprStart::Ellipsis) return p.fail("expected expression");
  // A range without a start takes its end and nothing more, as rustc reads it.
  if (start == ExprStart::PrefixRange) return parse_prefix_range(p, ctx, result);
  NodeBuilder lhs = p.slot();
  if (start == ExprStart::Let) {
    if (!ctx.allow_let || min_prec > kPrecAnd + 1) {
      return p.fail("`let` is only allowed in the conditions of `if`, `while` and match guards");
    }
    if (!parse_let_expr(p, ctx, lhs)) return false;
  } else if (!parse_unary(p, ctx, lhs)) {
    return false;
  }
  return parse_binary_rest(p, ctx, min_prec, lhs, result);
}

// ExpressionStatement's expression: ExprWithBlock | ExprWithoutBlock
bool parse_stmt_expr(Parser& p, NodeBuilder& result, bool* complete) {
  DepthGuard g(p);
  if (!g.ok()) return false;
  *complete = false;
  ExprCtx ctx;
  if (peek_prefix_operator(p)) return parse_expr_ctx(p, ctx, result);
  NodeBuilder atom = p.slot();
  if (!parse_atom(p, ctx, atom)) return false;
  bool continued = (p.peek_punct(".") && !p.peek_punct("..")) || p.peek_punct("?");
  if (is_block_like(atom) && !continued) {
    result = atom;
    *complete = true;
    return true;
  }
  if (!parse_trailers(p, atom)) return false;
  return parse_binary_rest(p, ctx, kPrecMin, atom, result);
}

bool parse_expr_list(Parser& in, NodeBuilder& group) {
  while (!in.at_end()) {
    NodeBuilder e = in.slot();
    if (!parse_expr_ctx(in, ExprCtx{}, e)) return false;
    group.add(e);
    if (in.at_end()) break;
    if (!in.expect_punct(",", group)) return false;
  }
  return in.finish();
}

// Expression
bool parse_expr(Parser& p, NodeBuilder& out) {
  NodeBuilder e = p.slot();
  if (!parse_expr_ctx(p, ExprCtx{}, e)) return false;
  out.add(e);
  return true;
}

// Expression except struct expression
bool parse_expr_no_struct(Parser& p, NodeBuilder& out) {
  ExprCtx ctx;
  ctx.no_struct = true;
  NodeBuilder e = p.slot();
  if (!parse_expr_ctx(p, ctx, e)) return false;
  out.add(e);
  return true;
}

}  // namespace tw
