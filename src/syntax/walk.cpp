// The visiting walk.
#include "syntax/walk.h"

namespace tw {

void Visitor::visit_type_path(const Node& type) {
  visit_children(*this, type);
}

void visit(Visitor& v, const Node& node) {
  switch (node.kind) {
    case NodeKind::Lifetime:
      v.visit_lifetime(node);
      return;
    case NodeKind::TypePath:
      v.visit_type_path(node);
      return;
    default:
      if (node_kind_entered(node.kind)) visit_children(v, node);
      return;
  }
}

void visit_children(Visitor& v, const Node& node) {
  for (const Node* c = node.first_child(); c != node.children_end(); c += c->size)
    visit(v, *c);
}

const Token* bare_identifier(const Node& type_path) {
  if (type_path.kind != NodeKind::TypePath || type_path.elems().size() != 1) return nullptr;
  Elem pe = type_path.elems().front();
  return pe.node ? path_ident(*pe.node) : nullptr;
}

const Token* path_ident(const Node& path) {
  if (path.kind != NodeKind::Path || path.elems().size() != 1) return nullptr;
  Elem se = path.elems().front();
  if (!se.node || se.node->kind != NodeKind::Segment || se.node->elems().size() != 1) {
    return nullptr;
  }
  Elem id = se.node->elems().front();
  if (id.node || id.tok.kind != TokenKind::Ident) return nullptr;
  return &id.tok;
}

}  // namespace tw
