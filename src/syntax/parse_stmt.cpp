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

// LetStatement: Attr* `let` Pattern (`:` Type)? (`=` Expr (`else` Block)?)? `;`
bool parse_let(Parser& p, NodeBuilder& attrs, NodeBuilder& out) {
  NodeBuilder let = p.node(NodeKind::StmtLet);
  let.absorb(attrs);
  p.eat_keyword("let", let);
  if (!parse_pattern(p, let)) return false;
  if (peek_single_colon(p)) {
    p.eat_punct(":", let);
    if (!parse_type(p, let)) return false;
  }
  if (p.peek_punct("=") && !p.peek_punct("==")) {
    p.eat_punct("=", let);
    NodeBuilder init = p.slot();
    if (!parse_expr_ctx(p, ExprCtx{}, init)) return false;
    let.add(init);
    if (p.eat_keyword("else", let) && !parse_block(p, let)) return false;
  }
  if (!p.expect_punct(";", let)) return false;
  out.add(let);
  return true;
}

// Statement: `;` | Item | LetStatement | Attr* Expr `;`? (the `;` optional after a block-like
// expression and after the block's last expression)
bool parse_stmt(Parser& p, NodeBuilder& out) {
  if (p.peek_punct(";")) {
    NodeBuilder empty = p.node(NodeKind::StmtEmpty);
    p.eat_punct(";", empty);
    out.add(empty);
    return true;
  }
  if (p.peek_punct("#") && p.peek_punct("!", 1)) {
    return p.fail("inner attributes must come before the statements of a block");
  }
  size_t start = p.pos();
  Tree::Mark before = p.state().tree->mark();
  NodeBuilder attrs = p.node(NodeKind::Group);
  if (!parse_outer_attrs_opt(p, attrs)) return false;
  if (p.peek_keyword("let")) return parse_let(p, attrs, out);
  if (!peek_expr_not_item(p) && peek_item(p)) {
    // The item takes its attributes itself.
    p.set_pos(start);
    p.state().tree->rewind(before);
    NodeBuilder item = p.node(NodeKind::StmtItem);
    if (!parse_item(p, item)) return false;
    out.add(item);
    return true;
  }
  NodeBuilder stmt = p.node(NodeKind::StmtExpr);
  stmt.absorb(attrs);
  NodeBuilder e = p.slot();
  bool complete = false;
  if (!parse_stmt_expr(p, e, &complete)) return false;
  stmt.add(e);
  if (!p.eat_punct(";", stmt) && !complete && !p.at_end()) return p.fail("expected `;`");
  out.add(stmt);
  return true;
}

}  // namespace

// BlockExpression: Group(brace)[InnerAttr* Statement*]
bool parse_block(Parser& p, NodeBuilder& out) {
  DepthGuard g(p);
  if (!g.ok()) return false;
  if (!p.peek_group(Delim::Brace)) return p.fail("expected `{`");
  NodeBuilder group = p.slot();
  Parser in = p.enter_group(&group);
  if (in.peek_punct("#") && in.peek_punct("!", 1) && !parse_inner_attrs(in, group)) return false;
  while (!in.at_end()) {
    if (!parse_stmt(in, group)) return false;
  }
  if (!in.finish()) return false;
  NodeBuilder block = p.node(NodeKind::Block);
  block.add(group);
  out.add(block);
  p.bump();
  return true;
}

}  // namespace tw
