// Control flow expressions: `if` chains, `match` with its arms, and the loops and labelled
// blocks.
#include <utility>

#include "syntax/parse_expr_internal.h"

namespace tw {

namespace {

// The head of `if` and `while`: no struct literal, `let` chains allowed.
bool parse_condition(Parser& p, NodeBuilder& out) {
  ExprCtx ctx;
  ctx.no_struct = true;
  ctx.allow_let = true;
  NodeBuilder cond = p.slot();
  if (!parse_expr_ctx(p, ctx, cond)) return false;
  out.add(cond);
  return true;
}

// The head of `match` and `for`: no struct literal.
bool parse_head(Parser& p, NodeBuilder& out) {
  ExprCtx ctx;
  ctx.no_struct = true;
  NodeBuilder head = p.slot();
  if (!parse_expr_ctx(p, ctx, head)) return false;
  out.add(head);
  return true;
}

// MatchArm: Attr* Pattern (`if` Expr)? `=>` Expr `,`?
bool parse_arm(Parser& p, NodeBuilder& out) {
  NodeBuilder arm = p.node(NodeKind::Arm);
  if (!parse_outer_attrs_opt(p, arm)) return false;
  if (!parse_pattern(p, arm)) return false;
  if (p.eat_keyword("if", arm)) {
    ExprCtx ctx;
    ctx.allow_let = true;
    NodeBuilder guard = p.slot();
    if (!parse_expr_ctx(p, ctx, guard)) return false;
    arm.add(guard);
  }
  if (!p.expect_punct("=>", arm)) return false;
  NodeBuilder body = p.slot();
  bool complete = false;
  if (!parse_stmt_expr(p, body, &complete)) return false;
  arm.add(body);
  if (!p.eat_punct(",", arm) && !complete && !p.at_end()) return p.fail("expected `,`");
  out.add(arm);
  return true;
}

}  // namespace

// IfExpr: `if` Condition Block (`else` (IfExpr | Block))?
bool parse_if(Parser& p, NodeBuilder& result) {
  DepthGuard g(p);
  if (!g.ok()) return false;
  NodeBuilder n = p.node(NodeKind::ExprIf);
  p.eat_keyword("if", n);
  if (!parse_condition(p, n) || !parse_block(p, n)) return false;
  if (p.eat_keyword("else", n)) {
    NodeBuilder tail = p.slot();
    if (p.peek_keyword("if")) {
      if (!parse_if(p, tail)) return false;
    } else if (p.peek_group(Delim::Brace)) {
      tail = p.node(NodeKind::ExprBlock);
      if (!parse_block(p, tail)) return false;
    } else {
      return p.fail("expected `{` or `if` after `else`");
    }
    n.add(tail);
  }
  result = n;
  return true;
}

// MatchExpr: `match` Scrutinee Group(brace)[InnerAttr* MatchArm*]
bool parse_match(Parser& p, NodeBuilder& result) {
  NodeBuilder n = p.node(NodeKind::ExprMatch);
  p.eat_keyword("match", n);
  if (!parse_head(p, n)) return false;
  if (!p.peek_group(Delim::Brace)) return p.fail("expected `{`");
  NodeBuilder group = p.slot();
  Parser in = p.enter_group(&group);
  if (in.peek_punct("#") && in.peek_punct("!", 1) && !parse_inner_attrs(in, group)) return false;
  while (!in.at_end()) {
    if (!parse_arm(in, group)) return false;
  }
  if (!in.finish()) return false;
  n.add(group);
  p.bump();
  result = n;
  return true;
}

// LoopExpr: Label? (`loop` Block | `while` Condition Block | `for` Pattern `in` Expr Block |
//                   Block)
bool parse_loop(Parser& p, NodeBuilder* label, NodeBuilder& result) {
  NodeKind kind = p.peek_keyword("loop")    ? NodeKind::ExprLoop
                  : p.peek_keyword("while") ? NodeKind::ExprWhile
                  : p.peek_keyword("for")   ? NodeKind::ExprFor
                                            : NodeKind::ExprBlock;
  if (kind == NodeKind::ExprBlock && !p.peek_group(Delim::Brace)) {
    return p.fail("expected `loop`, `while`, `for` or a block after a label");
  }
  NodeBuilder n = p.node(kind);
  if (label != nullptr) n.absorb(*label);
  if (kind == NodeKind::ExprWhile) {
    p.eat_keyword("while", n);
    if (!parse_condition(p, n)) return false;
  } else if (kind == NodeKind::ExprFor) {
    p.eat_keyword("for", n);
    if (!parse_pattern(p, n) || !p.expect_keyword("in", n) || !parse_head(p, n)) return false;
  } else if (kind == NodeKind::ExprLoop) {
    p.eat_keyword("loop", n);
  }
  if (!parse_block(p, n)) return false;
  result = n;
  return true;
}

}  // namespace tw
