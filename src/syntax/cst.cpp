// Syntax-tree nodes: deep copies, printing back to tokens, and spans.
#include "syntax/cst.h"

#include <type_traits>

namespace tw {

// Builds, searches and prints the syntax tree, whose nodes hold tokens and child nodes in source
// order. Printing walks that order recursively into one flat token stream, while the span
// functions follow the same order from either end to find the outermost tokens. Verbatim nodes
// hold their tokens in a separate list, so printing and the span functions handle them before
// looking at elements.
const char* node_kind_name(NodeKind kind) {
  switch (kind) {
#define TW_KIND_NAME(name, entered) \
  case NodeKind::name:              \
    return #name;
    TW_NODE_KINDS(TW_KIND_NAME)
#undef TW_KIND_NAME
  }
  return "?";
}

// Lists of elements move them when they grow, rather than copying whole subtrees; and nothing in
// a tree has a destructor to run.
static_assert(std::is_nothrow_move_constructible_v<Elem>);
static_assert(std::is_trivially_destructible_v<Elem>);

// The element is appended empty and then filled in place. The node must have been made with an
// arena, since the child is put there.
void Node::add(Node&& n) {
  Elem& e = elems.emplace_back();
  e.node = NodeBox(arena(), static_cast<Node&&>(n));
}

const Node* Node::child(NodeKind k) const {
  for (const Elem& e : elems) {
    if (e.node && e.node->kind == k) return e.node.get();
  }
  return nullptr;
}

Node* Node::child(NodeKind k) {
  for (Elem& e : elems) {
    if (e.node && e.node->kind == k) return e.node.get();
  }
  return nullptr;
}

NodeRefs Node::children(NodeKind k) const {
  // Counted first, so that the list is one allocation.
  size_t n = 0;
  for (const Elem& e : elems)
    n += e.node && e.node->kind == k ? 1 : 0;
  NodeRefs out;
  if (n == 0) return out;
  out.reserve(n);
  for (const Elem& e : elems) {
    if (e.node && e.node->kind == k) out.push_back(e.node.get());
  }
  return out;
}

// Identifiers inside child nodes are passed over, so a field's attributes and visibility don't
// hide its name. Keywords are Ident tokens too: a ConstParam yields its `const`.
const Token* Node::first_ident() const {
  for (const Elem& e : elems) {
    if (!e.node && e.tok.kind == TokenKind::Ident) return &e.tok;
  }
  return nullptr;
}

Node make_group(TextArena& arena, Delim delim, Span span) {
  Node g(arena, NodeKind::Group);
  g.delim = delim;
  g.span = span;
  return g;
}

void print(const Node& node, TokenStream& out) {
  if (node.kind == NodeKind::Verbatim) {
    append_all(out, node.verbatim);
    return;
  }
  size_t group = 0;
  if (node.kind == NodeKind::Group) group = open_group(out, node.delim, node.span);
  for (const Elem& e : node.elems) {
    if (e.node) {
      print(*e.node, out);
    } else {
      out.push_back(e.tok);
    }
  }
  if (node.kind == NodeKind::Group) close_group(out, group);
}

TokenStream print(const Node& node) {
  TokenStream out;
  print(node, out);
  return out;
}

bool first_span(const Node& node, Span* out) {
  if (node.kind == NodeKind::Verbatim) {
    if (node.verbatim.empty()) return false;
    *out = node.verbatim.front().span;
    return true;
  }
  if (node.kind == NodeKind::Group) {
    *out = node.span;
    return true;
  }
  for (const Elem& e : node.elems) {
    if (!e.node) {
      *out = e.tok.span;
      return true;
    }
    // A child that prints nothing, such as an empty Vis, yields false and the search moves on to
    // the next element.
    if (first_span(*e.node, out)) return true;
  }
  return false;
}

bool last_span(const Node& node, Span* out) {
  if (node.kind == NodeKind::Verbatim) {
    // The last top-level tree of the run.
    if (node.verbatim.empty()) return false;
    // Stepping by whole trees keeps a group's contents from counting as last: for `a (b c)`,
    // stored as four tokens, i goes 0, 1, 4 and last stays 1, the group.
    size_t last = 0;
    for (size_t i = 0; i < node.verbatim.size(); i = tree_end(node.verbatim, i))
      last = i;
    *out = node.verbatim[last].span;
    return true;
  }
  if (node.kind == NodeKind::Group) {
    *out = node.span;
    return true;
  }
  for (size_t i = node.elems.size(); i-- > 0;) {
    const Elem& e = node.elems[i];
    if (!e.node) {
      *out = e.tok.span;
      return true;
    }
    if (last_span(*e.node, out)) return true;
  }
  return false;
}

Span node_span(const Node& node, const SpanJoiner& joiner) {
  Span a;
  Span b;
  if (!first_span(node, &a)) return Span::call_site();
  // The result needs no check: a node with a first span has a last one too.
  last_span(node, &b);
  return join_or_first(joiner, a, b);
}

}  // namespace tw
