// Generic parameter lists and where clauses.
#include "syntax/parse.h"
#include "syntax/parse_type_util.h"

namespace tw {

namespace {

// Lifetime bounds after `:`: (Lifetime `+`)* Lifetime?
bool parse_lifetime_bounds(Parser& p, NodeBuilder& out) {
  // A trailing `+` is accepted: after `'a + 'b +` the next test finds no lifetime and the loop
  // ends. An empty list also succeeds, so the result is always true.
  while (p.peek_lifetime()) {
    p.parse_lifetime(out);
    if (!p.eat_punct("+", out)) break;
  }
  return true;
}

// ConstParam: Attr* `const` ident `:` Type (`=` ConstArg)?
bool parse_const_param(Parser& p, NodeBuilder& out) {
  NodeBuilder param = p.node(NodeKind::ConstParam);
  if (!parse_outer_attrs(p, param)) return false;
  if (!p.expect_keyword("const", param) || !expect_name(p, param)) return false;
  if (!p.expect_punct(":", param) || !parse_type(p, param)) return false;
  if (peek_eq(p) && (!p.eat_punct("=", param) || !parse_const_arg(p, param))) return false;
  out.add(param);
  return true;
}

// param: LifetimeParam | TypeParam | ConstParam
bool parse_generic_param(Parser& p, NodeBuilder& out) {
  // Looks past the attributes without consuming them, because the parser chosen below reads them
  // into its own node.
  size_t n = outer_attrs_len(p);
  if (p.peek_lifetime(n)) return parse_lifetime_param(p, out);
  if (p.peek_keyword("const", n)) return parse_const_param(p, out);
  if (peek_name(p, n)) return parse_type_param(p, out);
  // Steps a copy past the attributes so that the failure is raised at the token that should have
  // begun the parameter, while `p` stays where it was.
  Parser at = p;
  for (size_t k = 0; k < n; ++k)
    at.bump();
  return at.fail("expected generic parameter");
}

}  // namespace

// LifetimeParam: Attr* Lifetime (`:` (Lifetime `+`)* Lifetime?)?
bool parse_lifetime_param(Parser& p, NodeBuilder& out) {
  NodeBuilder param = p.node(NodeKind::LifetimeParam);
  if (!parse_outer_attrs(p, param) || !p.parse_lifetime(param)) return false;
  if (p.eat_punct(":", param)) parse_lifetime_bounds(p, param);
  // Added only once complete, so a failed parameter leaves no partial node in `out`.
  out.add(param);
  return true;
}

// TypeParam: Attr* ident (`:` Bounds?)? (`=` Type)?
bool parse_type_param(Parser& p, NodeBuilder& out) {
  DepthGuard g(p);
  if (!g.ok()) return false;
  NodeBuilder param = p.node(NodeKind::TypeParam);
  if (!parse_outer_attrs(p, param) || !expect_name(p, param)) return false;
  if (peek_colon(p)) {
    p.eat_punct(":", param);
    // The bounds may be empty: `T:` directly followed by `,`, `>` or `=` is accepted, and the
    // colon is still kept in the node.
    if (peek_bound_start(p) && !parse_bounds(p, param)) return false;
  }
  if (peek_eq(p) && (!p.eat_punct("=", param) || !parse_type(p, param))) return false;
  out.add(param);
  return true;
}

// Generics: `<` (param `,`)* param? `>`
bool parse_generics(Parser& p, NodeBuilder& out) {
  DepthGuard g(p);
  if (!g.ok()) return false;
  NodeBuilder generics = p.node(NodeKind::Generics);
  if (!p.expect_punct("<", generics)) return false;
  // Testing for `>` first admits both `<>` and a trailing comma: in `<A, B,>` the second comma
  // leads back here and the loop ends. For `<A B>` the missing comma breaks out at `B`, and the
  // check below reports it.
  while (!p.peek_punct(">")) {
    if (!parse_generic_param(p, generics)) return false;
    if (!p.eat_punct(",", generics)) break;
  }
  if (!p.eat_punct(">", generics)) return p.fail("expected `,` or `>`");
  out.add(generics);
  return true;
}

// pred: PredLifetime (Lifetime `:` (Lifetime `+`)* Lifetime?)
//     | PredType (ForLifetimes? Type `:` Bounds?)
bool parse_where_predicate(Parser& p, NodeBuilder& out) {
  DepthGuard g(p);
  if (!g.ok()) return false;
  if (p.peek_lifetime()) {
    NodeBuilder pred = p.node(NodeKind::PredLifetime);
    p.parse_lifetime(pred);
    if (!p.expect_punct(":", pred)) return false;
    parse_lifetime_bounds(p, pred);
    out.add(pred);
    return true;
  }
  NodeBuilder pred = p.node(NodeKind::PredType);
  if (p.peek_keyword("for") && !parse_for_lifetimes(p, pred)) return false;
  if (!parse_type(p, pred)) return false;
  // The colon is mandatory even though the bounds are not: `where T:` passes, `where T` fails.
  if (!peek_colon(p)) return p.fail("expected `:`");
  p.eat_punct(":", pred);
  if (peek_bound_start(p) && !parse_bounds(p, pred)) return false;
  out.add(pred);
  return true;
}

// WhereClause?
bool parse_where_clause_opt(Parser& p, NodeBuilder& out) {
  // An absent clause counts as success and adds no node.
  return !p.peek_keyword("where") || parse_where_clause(p, out);
}

// WhereClause: `where` (pred `,`)* pred?
bool parse_where_clause(Parser& p, NodeBuilder& out) {
  NodeBuilder clause = p.node(NodeKind::WhereClause);
  if (!p.expect_keyword("where", clause)) return false;
  // No closing token marks the end, so the clause stops at whatever cannot start a predicate, such
  // as `{` or `;`. A bare `where` therefore yields a node without predicates, and anything left
  // after a missing comma is for the caller to accept or reject.
  while (p.peek_lifetime() || peek_type_start(p)) {
    if (!parse_where_predicate(p, clause)) return false;
    if (!p.eat_punct(",", clause)) break;
  }
  out.add(clause);
  return true;
}

}  // namespace tw
