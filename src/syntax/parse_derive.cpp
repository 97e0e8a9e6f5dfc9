// The derive input (struct, enum, union) and the fields and variants it holds.
#include "syntax/parse.h"
#include "syntax/parse_type_util.h"

namespace tw {

namespace {

// Field: Attr* Vis ident `:` Type   (named)  |  Attr* Vis Type   (positional)
bool parse_field(Parser& p, bool named, NodeBuilder& out) {
  NodeBuilder field = p.node(NodeKind::Field);
  if (!parse_outer_attrs(p, field) || !parse_visibility(p, field)) return false;
  if (named && (!expect_name(p, field) || !p.expect_punct(":", field))) return false;
  if (!parse_type(p, field)) return false;
  out.add(field);
  return true;
}

// FieldsNamed: `{` (Field `,`)* Field? `}`;  FieldsUnnamed: `(` (Field `,`)* Field? `)`
bool parse_fields(Parser& p, bool named, NodeBuilder& out) {
  NodeBuilder fields = p.node(named ? NodeKind::FieldsNamed : NodeKind::FieldsUnnamed);
  NodeBuilder group = p.slot();
  Parser in = p.enter_group(&group);
  while (!in.at_end()) {
    if (!parse_field(in, named, group)) return false;
    if (!in.eat_punct(",", group)) break;
  }
  if (!finish_list(in, named ? "}" : ")")) return false;
  fields.add(group);
  p.bump();
  out.add(fields);
  return true;
}

// Variant: Attr* Vis ident (FieldsNamed | FieldsUnnamed)? (`=` Expr)?
bool parse_variant(Parser& p, NodeBuilder& out) {
  NodeBuilder variant = p.node(NodeKind::Variant);
  if (!parse_outer_attrs(p, variant) || !parse_visibility(p, variant)) return false;
  if (!expect_name(p, variant)) return false;
  if (p.peek_group(Delim::Brace) || p.peek_group(Delim::Paren)) {
    if (!parse_fields(p, p.peek_group(Delim::Brace), variant)) return false;
  }
  if (peek_eq(p) && (!p.eat_punct("=", variant) || !parse_expr(p, variant))) return false;
  out.add(variant);
  return true;
}

// `{` (Variant `,`)* Variant? `}`
bool parse_variants(Parser& p, NodeBuilder& out) {
  if (!p.peek_group(Delim::Brace)) return p.fail("expected `{`");
  NodeBuilder group = p.slot();
  Parser in = p.enter_group(&group);
  while (!in.at_end()) {
    if (!parse_variant(in, group)) return false;
    if (!in.eat_punct(",", group)) break;
  }
  if (!finish_list(in, "}")) return false;
  p.bump();
  out.add(group);
  return true;
}

// struct body: WhereClause? FieldsNamed | FieldsUnnamed WhereClause? `;` | WhereClause? `;`
bool parse_struct_body(Parser& p, NodeBuilder& out) {
  if (p.peek_group(Delim::Paren)) {
    return parse_fields(p, false, out) && parse_where_clause_opt(p, out) &&
           p.expect_punct(";", out);
  }
  bool had_where = p.peek_keyword("where");
  if (!parse_where_clause_opt(p, out)) return false;
  if (p.peek_group(Delim::Brace)) return parse_fields(p, true, out);
  if (p.eat_punct(";", out)) return true;
  return p.fail(had_where ? "expected `{` or `;`" : "expected `where`, `{`, `(` or `;`");
}

bool peek_union(const Parser& p) {
  return p.peek_keyword("union") && peek_name(p, 1);
}

}  // namespace

// DeriveInput: Attr* Vis (`struct` | `enum` | `union`) ident Generics? body
bool parse_derive_input(Parser& p, NodeBuilder& out) {
  DepthGuard g(p);
  if (!g.ok()) return false;
  if (p.peek_group(Delim::None) && p.peek(1) == nullptr) {
    // A definition passed through a declarative macro (`$i:item`) arrives inside one invisible
    // group; the group itself is transparent, so the definition inside is the input.
    NodeBuilder group = p.slot();
    Parser in = p.enter_group(&group);
    if (!parse_derive_input(in, out) || !in.finish()) return false;
    p.bump();
    return true;
  }
  NodeBuilder input = p.node(NodeKind::DeriveInput);
  if (!parse_outer_attrs(p, input) || !parse_visibility(p, input)) return false;
  bool is_enum = p.peek_keyword("enum");
  bool is_union = !is_enum && peek_union(p);
  if (!is_enum && !is_union && !p.peek_keyword("struct")) {
    return p.fail("expected `struct`, `enum` or `union`");
  }
  input.add(*p.peek());
  p.bump();
  if (!expect_name(p, input)) return false;
  if (p.peek_punct("<") && !parse_generics(p, input)) return false;
  bool ok = true;
  if (is_enum) {
    ok = parse_where_clause_opt(p, input) && parse_variants(p, input);
  } else if (is_union) {
    ok = parse_where_clause_opt(p, input) &&
         (p.peek_group(Delim::Brace) ? parse_fields(p, true, input) : p.fail("expected `{`"));
  } else {
    ok = parse_struct_body(p, input);
  }
  if (!ok) return false;
  out.add(input);
  return true;
}

}  // namespace tw
