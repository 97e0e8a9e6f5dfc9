// The visiting walk.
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

void visit_children(Visitor& v, const Node& node) {
  // The descendants in preorder, a hook's node or one the walk does not enter stepped over whole:
  // no recursion but the hooks' own, so a chain as long as the input (`a + b + c ...`, whose
  // tree is as deep) costs no stack.
  const Node* c = node.first_child();
  const Node* end = node.children_end();
  while (c != end) {
    switch (c->kind) {
      case NodeKind::Lifetime:
        v.visit_lifetime(*c);
        c += c->size;
        break;
      case NodeKind::TypePath:
        v.visit_type_path(*c);
        c += c->size;
        break;
      default:
        c += node_kind_entered(c->kind) ? 1 : c->size;
        break;
    }
  }
}

namespace {

// The node's one element when that is a child node (no token beside it), or null.
const Node* only_child(const Node& n) {
  const Node* c = n.first_child();
  if (c == n.children_end() || c + c->size != n.children_end()) return nullptr;
  return c->tok_begin == n.tok_begin && c->tok_end == n.tok_end ? c : nullptr;
}

}  // namespace

const Token* bare_identifier(const Node& type_path) {
  // Such a path is one token (its children span what it does), so the count refuses most paths
  // before any child is read.
  if (type_path.kind != NodeKind::TypePath || type_path.token_count() != 1) return nullptr;
  const Node* path = only_child(type_path);
  return path != nullptr ? path_ident(*path) : nullptr;
}

const Token* path_ident(const Node& path) {
  if (path.kind != NodeKind::Path || path.token_count() != 1) return nullptr;
  const Node* seg = only_child(path);
  // A segment of one token, and no child.
  if (seg == nullptr || seg->kind != NodeKind::Segment || seg->size != 1 ||
      seg->tok_end - seg->tok_begin != 1) {
    return nullptr;
  }
  const Token& id = seg->tree->tokens[seg->tok_begin];
  return id.kind == TokenKind::Ident ? &id : nullptr;
}

const Token* first_segment_ident(const Node& type_path) {
  const Node* path = type_path.first_child();
  if (type_path.kind != NodeKind::TypePath || path == type_path.children_end() ||
      path->kind != NodeKind::Path) {
    return nullptr;
  }
  // A qualified self is a child before the first segment, a leading `::` tokens before it.
  const Node* seg = path->first_child();
  if (seg == path->children_end() || seg->kind != NodeKind::Segment ||
      seg->tok_begin != path->tok_begin) {
    return nullptr;
  }
  const Token& id = seg->tree->tokens[seg->tok_begin];
  return id.kind == TokenKind::Ident ? &id : nullptr;
}

const Node* maybe_trait_bound(const Node& bound) {
  const Node* b = &bound;
  while (b->kind == NodeKind::TraitBound) {
    const Node* inner = b->child(NodeKind::Group);
    if (inner == nullptr) break;
    const Node* tb = inner->child(NodeKind::TraitBound);
    if (tb == nullptr) return nullptr;
    b = tb;
  }
  if (b->kind != NodeKind::TraitBound) return nullptr;
  for (Elem e : b->elems()) {
    if (!e.node && e.tok.is_punct('?')) return b;
  }
  return nullptr;
}

}  // namespace tw
