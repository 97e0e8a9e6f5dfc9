// The visiting and rewriting walks.
#include "syntax/walk.h"

namespace tw {

void Visitor::visit_type_path(const Node& type) {
  visit_children(*this, type);
}

// Lifetimes and type paths go to their hooks, and what lies below them is reached only if the hook
// descends. For other kinds node_kind_entered decides, and a refused kind is passed over with its
// whole subtree.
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

// Does not look at the node's own kind, so a hook can call it on its TypePath without being called
// again for that node.
void visit_children(Visitor& v, const Node& node) {
  for (const Elem& e : node.elems) {
    if (e.node) visit(v, *e.node);
  }
}

void Rewriter::rewrite_type_path(Node& type) {
  rewrite_children(*this, type);
}

void rewrite(Rewriter& r, Node& node) {
  switch (node.kind) {
    case NodeKind::Lifetime:
      r.rewrite_lifetime(node);
      return;
    case NodeKind::TypePath:
      r.rewrite_type_path(node);
      return;
    default:
      if (node_kind_entered(node.kind)) rewrite_children(r, node);
      return;
  }
}

// Children are passed by reference, so a hook's replacement changes this tree in place.
void rewrite_children(Rewriter& r, Node& node) {
  for (Elem& e : node.elems) {
    if (e.node) rewrite(r, *e.node);
  }
}

// `T` is a TypePath holding one Path, one Segment and one identifier token. Each level must hold
// exactly one element, so `a::T` and `Vec<T>` give null.
const Token* bare_identifier(const Node& type_path) {
  if (type_path.kind != NodeKind::TypePath || type_path.elems.size() != 1) return nullptr;
  const Elem& pe = type_path.elems[0];
  return pe.node ? path_ident(*pe.node) : nullptr;
}

const Token* path_ident(const Node& path) {
  if (path.kind != NodeKind::Path || path.elems.size() != 1) return nullptr;
  const Elem& se = path.elems[0];
  if (!se.node || se.node->kind != NodeKind::Segment || se.node->elems.size() != 1) return nullptr;
  const Elem& id = se.node->elems[0];
  if (id.node || id.tok.kind != TokenKind::Ident) return nullptr;
  return &id.tok;
}

}  // namespace tw
