// Pieces shared by the grammar files for expressions, statements and patterns. The public
// productions are in parse.h. Unlike those, the functions here that produce an expression store
// it in `result` (replacing what it held) rather than appending it, because operators wrap the
// expression already parsed in a new node.
#pragma once

#include "syntax/parse.h"

namespace tw {

// What the surrounding syntax allows an expression to contain.
struct ExprCtx {
  // A `{` ends the expression: the heads of `if`, `while`, `match` and `for`, where the brace
  // opens the body rather than a struct literal.
  bool no_struct = false;
  // `let` may stand as an operand of `&&` and `||` (conditions of `if`, `while` and guards).
  bool allow_let = false;
};

// Binding strength of binary operators, loosest first.
enum Prec : int {
  kPrecMin = 0,
  kPrecAssign,
  kPrecRange,
  kPrecOr,
  kPrecAnd,
  kPrecCompare,
  kPrecBitOr,
  kPrecBitXor,
  kPrecBitAnd,
  kPrecShift,
  kPrecAdd,
  kPrecMul,
  kPrecCast,
};

// Expression with every operator binding at least as tightly as `min_prec`.
bool parse_expr_prec(Parser& p, const ExprCtx& ctx, int min_prec, NodeBuilder& result);
inline bool parse_expr_ctx(Parser& p, const ExprCtx& ctx, NodeBuilder& result) {
  return parse_expr_prec(p, ctx, kPrecMin, result);
}
// An expression as it stands at the start of a statement or as a match arm's body: a block-like
// expression (`if`, `match`, loops, blocks, brace macros) ends there unless a `.` or `?` follows;
// `complete` then tells the caller that no `;` or `,` is needed after it.
bool parse_stmt_expr(Parser& p, NodeBuilder& result, bool* complete);
// Takes the token at the cursor as an expression node of `kind` (literals, `_`).
void take_token_expr(Parser& p, NodeKind kind, NodeBuilder& result);
// Literals, paths, groups and the keyword-led expressions; no operators.
bool parse_atom(Parser& p, const ExprCtx& ctx, NodeBuilder& result);
// `(Expr, ...)` call arguments and other comma lists inside a group that `in` covers.
bool parse_expr_list(Parser& in, NodeBuilder& group);

// Whether an expression can start at the cursor (for the optional operands of `return`,
// `break`, `yield` and ranges).
bool can_begin_expr(const Parser& p, const ExprCtx& ctx);
// Whether `e` ends a statement without `;` (and a match arm without `,`).
bool is_block_like(const NodeBuilder& e);
// `path ! (...)` at the cursor, with a plain path.
bool peek_macro_call(const Parser& p);
// `_`, which the token model carries as an identifier.
bool peek_underscore_token(const Parser& p, size_t n = 0);
// A `:` that does not start `::`.
bool peek_single_colon(const Parser& p, size_t n = 0);
// Outer attributes, when there are any (`#` not followed by `!`).
bool parse_outer_attrs_opt(Parser& p, NodeBuilder& into);

// The control flow expressions, at their keyword.
bool parse_if(Parser& p, NodeBuilder& result);
bool parse_match(Parser& p, NodeBuilder& result);
// `loop`, `while`, `for` or a block, after the Label node that `label` (when not null) holds as
// its only element.
bool parse_loop(Parser& p, NodeBuilder* label, NodeBuilder& result);

// `'label :` as a Label node.
bool parse_label(Parser& p, NodeBuilder& out);
// The Macro node of `path ! group` once the path is parsed into `path`.
bool parse_macro_body(Parser& p, NodeBuilder path, NodeBuilder& out);

}  // namespace tw
