// Blocks and statements.
#include <utility>

#include "syntax/parse_expr_internal.h"

namespace tw {

namespace {

// Keyword starts that make an expression even though an item could start with the same word:
// `unsafe {`, `const {`, `async {` / `async move` / `async |`, `static |` / `static move`.
bool peek_expr_not_item(const Parser& p) {
  if (p.peek_keyword("unsafe") || p.peek_keyword("const")) return p.peek_group(Delim::Brace, 1);
  if (p.peek_keyword("async")) {
    return p.peek_group(Delim::Brace, 1) || p.peek_keyword("move", 1) || p.peek_punct("|", 1);
  }
  if (p.peek_keyword("static")) {
    return p.peek_punct("|", 1) || p.peek_keyword("move", 1) || p.peek_keyword("async", 1);
  }
  return peek_macro_call(p);
}

void move_elems(Node& from, Node& to) {
  for (Elem& e : from.elems)
    to.elems.push_back(std::move(e));
  from.elems.clear();
}

// LetStatement: Attr* `let` Pattern (`:` Type)? (`=` Expr (`else` Block)?)? `;`
bool parse_let(Parser& p, Node& attrs, Node& out) {
  Node let = p.node(NodeKind::StmtLet);
  move_elems(attrs, let);
  p.eat_keyword("let", let);
  if (!parse_pattern(p, let)) return false;
  if (peek_single_colon(p)) {
    p.eat_punct(":", let);
    if (!parse_type(p, let)) return false;
  }
  if (p.peek_punct("=") && !p.peek_punct("==")) {
    p.eat_punct("=", let);
    Node init = p.slot();
    if (!parse_expr_ctx(p, ExprCtx{}, init)) return false;
    let.add(std::move(init));
    if (p.eat_keyword("else", let) && !parse_block(p, let)) return false;
  }
  if (!p.expect_punct(";", let)) return false;
  out.add(std::move(let));
  return true;
}

// Statement: `;` | Item | LetStatement | Attr* Expr `;`? (the `;` optional after a block-like
// expression and after the block's last expression)
bool parse_stmt(Parser& p, Node& out) {
  if (p.peek_punct(";")) {
    Node empty = p.node(NodeKind::StmtEmpty);
    p.eat_punct(";", empty);
    out.add(std::move(empty));
    return true;
  }
  if (p.peek_punct("#") && p.peek_punct("!", 1)) {
    return p.fail("inner attributes must come before the statements of a block");
  }
  size_t start = p.pos();
  Node attrs = p.node(NodeKind::Group);
  if (!parse_outer_attrs_opt(p, attrs)) return false;
  if (p.peek_keyword("let")) return parse_let(p, attrs, out);
  if (!peek_expr_not_item(p) && peek_item(p)) {
    // The item takes its attributes itself.
    p.set_pos(start);
    Node item = p.node(NodeKind::StmtItem);
    if (!parse_item(p, item)) return false;
    out.add(std::move(item));
    return true;
  }
  Node stmt = p.node(NodeKind::StmtExpr);
  move_elems(attrs, stmt);
  Node e = p.slot();
  bool complete = false;
  if (!parse_stmt_expr(p, e, &complete)) return false;
  stmt.add(std::move(e));
  if (!p.eat_punct(";", stmt) && !complete && !p.at_end()) return p.fail("expected `;`");
  out.add(std::move(stmt));
  return true;
}

}  // namespace

// BlockExpression: Group(brace)[InnerAttr* Statement*]
bool parse_block(Parser& p, Node& out) {
  DepthGuard g(p);
  if (!g.ok()) return false;
  if (!p.peek_group(Delim::Brace)) return p.fail("expected `{`");
  Node group = p.slot();
  Parser in = p.enter_group(&group);
  if (in.peek_punct("#") && in.peek_punct("!", 1) && !parse_inner_attrs(in, group)) return false;
  while (!in.at_end()) {
    if (!parse_stmt(in, group)) return false;
  }
  if (!in.finish()) return false;
  Node block = p.node(NodeKind::Block);
  block.add(std::move(group));
  out.add(std::move(block));
  p.bump();
  return true;
}

}  // namespace tw
