// Syntax trees: building them, reading a node's elements, printing back to tokens, and spans.
#include "syntax/cst.h"

#include <cstring>
#include <new>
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

// Nodes and builders are plain values: arrays of them grow and move by copying bytes.
static_assert(std::is_trivially_destructible_v<Node>);
static_assert(std::is_trivially_copyable_v<NodeBuilder>);
static_assert(sizeof(Node) == 24);

size_t ElemRange::size() const {
  size_t n = 0;
  for (Iter it = begin(); it != End{}; ++it)
    ++n;
  return n;
}

Elem ElemRange::operator[](size_t i) const {
  Iter it = begin();
  for (; i > 0; --i)
    ++it;
  return *it;
}

Elem ElemRange::back() const {
  Iter it = begin();
  Iter last = it;
  for (; it != End{}; ++it)
    last = it;
  return *last;
}

namespace {

// The last of the subtrees that fill [first, end) one after another, or null when there are none.
const Node* last_top_level(const Node* first, const Node* end) {
  if (first == end) return nullptr;
  while (first + first->size != end)
    first += first->size;
  return first;
}

}  // namespace

const Node* Tree::root() const {
  return last_top_level(nodes.begin(), nodes.end());
}

// --- building ---

void NodeBuilder::add(const NodeBuilder& child) {
  Tree& t = *tree_;
  const uint32_t ntok = uint32_t(t.tokens.size());
  const uint32_t nnode = uint32_t(t.nodes.size());
  const uint32_t first = child.tok_start_ == kUnset ? ntok : child.tok_start_;
  const uint32_t at = child.node_start_ == kUnset ? nnode : child.node_start_;
  if (child.opens_group_) t.tokens[first].group_len = ntok - first - 1;
  // The child goes before its descendants, which are the last nodes entered.
  Node* slot = t.nodes.push_uninitialized() - (nnode - at);
  if (at < nnode) std::memmove(static_cast<void*>(slot + 1), slot, (nnode - at) * sizeof(Node));
  ::new (static_cast<void*>(slot)) Node(child.kind, nnode - at + 1, first, ntok, &t);
  if (first < tok_start_) tok_start_ = first;
  if (at < node_start_) node_start_ = at;
}

void NodeBuilder::open_group(Delim delim, Span span) {
  kind = NodeKind::Group;
  opens_group_ = true;
  Token g;
  g.kind = TokenKind::Group;
  g.delim = delim;
  g.span = span;
  add(g);
}

void NodeBuilder::absorb(const NodeBuilder& other) {
  if (other.tok_start_ < tok_start_) tok_start_ = other.tok_start_;
  if (other.node_start_ < node_start_) node_start_ = other.node_start_;
}

Node* NodeBuilder::first_child() const {
  if (node_start_ == kUnset || node_start_ >= tree_->nodes.size()) return nullptr;
  return tree_->nodes.data() + node_start_;
}

const Node* NodeBuilder::child(NodeKind k) const {
  const Node* c = first_child();
  if (c == nullptr) return nullptr;
  const Node* end = tree_->nodes.data() + tree_->nodes.size();
  for (; c != end; c += c->size) {
    if (c->kind == k) return c;
  }
  return nullptr;
}

Node* NodeBuilder::last_child() const {
  Node* first = first_child();
  if (first == nullptr) return nullptr;
  return first + (last_top_level(first, tree_->nodes.end()) - first);
}

NodeBuilder NodeBuilder::take_last_child() {
  Node* last = last_child();
  NodeBuilder b(*tree_, last->kind);
  Node* end = tree_->nodes.data() + tree_->nodes.size();
  const uint32_t at = uint32_t(last - tree_->nodes.data());
  b.tok_start_ = last->tok_begin;
  b.node_start_ = at;
  b.opens_group_ = last->kind == NodeKind::Group;
  std::memmove(static_cast<void*>(last), last + 1, size_t(end - last - 1) * sizeof(Node));
  tree_->nodes.pop_back();
  return b;
}

void ChainBuilder::wrap(NodeKind kind) {
  if (!wrapped_) {
    // The first link enters the chain's start as its child, as any node would.
    NodeBuilder link(e_.tree(), kind);
    link.add(e_);
    e_ = link;
    wrapped_ = true;
    return;
  }
  // The link so far is done: its run and subtree end here. The next starts where it does.
  const Tree& t = e_.tree();
  links_.push_back(Link{e_.kind, uint32_t(t.tokens.size()), uint32_t(t.nodes.size())});
  e_.kind = kind;
}

void ChainBuilder::finish() {
  if (links_.empty()) return;
  // The links kept aside, outermost first, go where the chain starts (the builder's first child,
  // the chain's start, is there now): the k-th link kept is the (m - k)-th of them.
  Tree& t = e_.tree();
  const uint32_t m = uint32_t(links_.size());
  const uint32_t at = e_.node_start_;
  const uint32_t old_end = uint32_t(t.nodes.size());
  t.nodes.resize(old_end + m);
  Node* nodes = t.nodes.data();
  std::memmove(static_cast<void*>(nodes + at + m), nodes + at, (old_end - at) * sizeof(Node));
  for (uint32_t k = 0; k < m; ++k) {
    const Link& l = links_[k];
    const uint32_t pos = at + m - 1 - k;
    ::new (static_cast<void*>(nodes + pos))
        Node(l.kind, l.node_end + m - pos, e_.tok_start_, l.tok_end, &t);
  }
  links_.clear();
}

ElemRange NodeBuilder::elems() const {
  const Tree& t = *tree_;
  const uint32_t ntok = uint32_t(t.tokens.size());
  uint32_t first = tok_start_ == kUnset ? ntok : tok_start_;
  if (opens_group_) ++first;
  const Node* end = t.nodes.data() + t.nodes.size();
  const Node* child = node_start_ == kUnset ? end : t.nodes.data() + node_start_;
  return ElemRange(t.tokens.data(), first, ntok, child, end);
}

// --- reading ---

const Node* Node::child(NodeKind k) const {
  for (const Node* c = first_child(); c != children_end(); c += c->size) {
    if (c->kind == k) return c;
  }
  return nullptr;
}

NodeRefs Node::children(NodeKind k) const {
  // Counted first, so that the list is one allocation.
  size_t n = 0;
  for (const Node* c = first_child(); c != children_end(); c += c->size)
    n += c->kind == k ? 1 : 0;
  NodeRefs out;
  if (n == 0) return out;
  out.reserve(n);
  for (const Node* c = first_child(); c != children_end(); c += c->size) {
    if (c->kind == k) out.push_back(c);
  }
  return out;
}

const Token* Node::first_ident() const {
  // The elements' walk, reading only tokens: each child's run is stepped over whole.
  const Token* toks = tree->tokens.data();
  const Node* c = first_child();
  uint32_t at = kind == NodeKind::Group ? tok_begin + 1 : tok_begin;
  while (at < tok_end) {
    if (c != children_end() && c->tok_begin == at) {
      at = c->tok_end;
      c += c->size;
    } else if (toks[at].kind == TokenKind::Ident) {
      return toks + at;
    } else {
      ++at;
    }
  }
  return nullptr;
}

TokenStream print(const Node& node) {
  TokenStream out;
  print(node, out);
  return out;
}

// A node's run is whole token trees, so its first token starts the first tree it prints, and
// stepping over trees from there finds the last.
bool first_span(const Node& node, Span* out) {
  if (node.tok_begin == node.tok_end) return false;
  *out = node.tree->tokens[node.tok_begin].span;
  return true;
}

bool last_span(const Node& node, Span* out) {
  if (node.tok_begin == node.tok_end) return false;
  const Token* toks = node.tree->tokens.data();
  size_t last = node.tok_begin;
  for (size_t i = node.tok_begin; i < node.tok_end; i += tree_size(toks[i]))
    last = i;
  *out = toks[last].span;
  return true;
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
