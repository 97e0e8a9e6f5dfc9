// Building a tree: elements in source order however a node was built (children before their
// parent was known, empty children, groups), a child taken back to be added elsewhere, a reading
// that was tried undone, and printing a node as the run of tokens it holds.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace tw {
namespace {

using testing_support::flat;
using testing_support::parse_text;
using testing_support::ParsedTree;
using testing_support::test_text;

// A node's elements: tokens as their text, children as their kind.
std::string elements(ElemRange elems) {
  std::string out;
  for (Elem e : elems) {
    if (!out.empty()) out += ' ';
    if (e.node != nullptr) {
      out += node_kind_name(e.node->kind);
    } else if (e.tok.kind == TokenKind::Punct) {
      out += e.tok.punct;
    } else {
      out += e.tok.text.view();
    }
  }
  return out;
}

TEST(Tree, ElementsInSourceOrder) {
  Tree tree(test_text());
  NodeBuilder root(tree, NodeKind::Group);
  NodeBuilder path(tree, NodeKind::Path);
  path.add(make_ident("a"));
  // An empty child stands where it was added: after `a`, before `b`.
  path.add(NodeBuilder(tree, NodeKind::Vis));
  path.add(make_ident("b"));
  NodeBuilder seg(tree, NodeKind::Segment);
  seg.add(make_ident("c"));
  path.add(std::move(seg));
  path.add(NodeBuilder(tree, NodeKind::Vis));
  root.add(std::move(path));
  const Node* p = tree.root();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->kind, NodeKind::Path);
  EXPECT_EQ(elements(p->elems()), "a Vis b Segment Vis");
  EXPECT_EQ(p->elems().size(), 5u);
  EXPECT_EQ(p->elems().back().node->kind, NodeKind::Vis);
  EXPECT_EQ(elements(p->child(NodeKind::Segment)->elems()), "c");
  EXPECT_EQ(p->children(NodeKind::Vis).size(), 2u);
  EXPECT_EQ(flat(*p), "a b c");
  EXPECT_EQ(tree.nodes.size(), 4u);
}

TEST(Tree, ParentMadeAfterItsFirstChild) {
  // `x + y`: the operator is seen once `x` is built; the binary node takes `x` as its first child.
  Tree tree(test_text());
  NodeBuilder holder(tree, NodeKind::Group);
  NodeBuilder lhs(tree, NodeKind::ExprPath);
  lhs.add(make_ident("x"));
  NodeBuilder bin(tree, NodeKind::ExprBinary);
  bin.add(std::move(lhs));
  bin.add(make_punct('+', Spacing::Alone));
  NodeBuilder rhs(tree, NodeKind::ExprPath);
  rhs.add(make_ident("y"));
  bin.add(std::move(rhs));
  // And once more around it: `x + y` as the start of a range.
  NodeBuilder range(tree, NodeKind::ExprRange);
  range.add(std::move(bin));
  range.add(make_punct('.', Spacing::Joint));
  range.add(make_punct('.', Spacing::Alone));
  holder.add(std::move(range));
  const Node* r = tree.root();
  ASSERT_EQ(r->kind, NodeKind::ExprRange);
  EXPECT_EQ(r->size, 4u);
  EXPECT_EQ(elements(r->elems()), "ExprBinary . .");
  const Node* b = r->first_child();
  EXPECT_EQ(elements(b->elems()), "ExprPath + ExprPath");
  EXPECT_EQ(flat(*r), "x + y ..");
}

TEST(Tree, GroupsHoldTheirLength) {
  Tree tree(test_text());
  NodeBuilder holder(tree, NodeKind::Group);
  NodeBuilder outer(tree, NodeKind::TypeTuple);
  NodeBuilder group(tree, NodeKind::Verbatim);
  group.open_group(Delim::Paren, Span::file(1, 1));
  NodeBuilder inner(tree, NodeKind::Verbatim);
  inner.open_group(Delim::Bracket, Span::file(1, 2));
  inner.add(make_ident("u8"));
  group.add(std::move(inner));
  group.add(make_punct(',', Spacing::Alone));
  outer.add(std::move(group));
  holder.add(std::move(outer));
  TokenStream printed = print(*tree.root());
  EXPECT_TRUE(well_formed(printed));
  EXPECT_EQ(to_flat(printed), "( [ u8 ] , )");
  const Node* g = tree.root()->first_child();
  EXPECT_EQ(g->delim(), Delim::Paren);
  EXPECT_EQ(g->span(), Span::file(1, 1));
  EXPECT_EQ(elements(g->elems()), "Group ,");
  Span last;
  ASSERT_TRUE(last_span(*tree.root(), &last));
  EXPECT_EQ(last, Span::file(1, 1));
}

// A node's first identifier of its own, or "(none)".
std::string own_name(const Node& n) {
  const Token* t = n.first_ident();
  return t != nullptr ? std::string(t->text.view()) : "(none)";
}

TEST(Tree, FirstIdentifierIsANodesOwn) {
  // `#[doc] pub name: T`: the children's identifiers come first in the run but are not the
  // field's; an empty child stands between them and the field's own.
  Tree tree(test_text());
  NodeBuilder holder(tree, NodeKind::Group);
  NodeBuilder field(tree, NodeKind::Field);
  NodeBuilder attr(tree, NodeKind::Attr);
  attr.add(make_punct('#', Spacing::Alone));
  attr.add(make_ident("doc"));
  field.add(std::move(attr));
  NodeBuilder vis(tree, NodeKind::Vis);
  vis.add(make_ident("pub"));
  field.add(std::move(vis));
  field.add(NodeBuilder(tree, NodeKind::Verbatim));
  field.add(make_ident("name"));
  field.add(make_punct(':', Spacing::Alone));
  NodeBuilder type(tree, NodeKind::TypePath);
  type.add(make_ident("T"));
  field.add(std::move(type));
  holder.add(std::move(field));
  const Node& f = *tree.root();
  EXPECT_EQ(own_name(f), "name");
  EXPECT_EQ(own_name(*f.first_child()), "doc");
  EXPECT_EQ(own_name(*f.child(NodeKind::TypePath)), "T");

  // `(u8)` as a tuple type holds its identifier in a child, so has none of its own; as a group
  // node, its own token is not one of its elements and the identifier inside it is.
  NodeBuilder holder2(tree, NodeKind::Group);
  NodeBuilder tuple(tree, NodeKind::TypeTuple);
  NodeBuilder inner(tree, NodeKind::TypePath);
  inner.add(make_ident("u8"));
  tuple.add(std::move(inner));
  holder2.add(std::move(tuple));
  NodeBuilder group(tree, NodeKind::Verbatim);
  group.open_group(Delim::Paren, Span::file(1, 1));
  group.add(make_ident("u8"));
  holder2.add(std::move(group));
  const Node* t = nullptr;
  for (const Node& n : tree.nodes) {
    if (n.kind == NodeKind::TypeTuple) t = &n;
  }
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(own_name(*t), "(none)");
  EXPECT_EQ(own_name(*tree.root()), "u8");
}

TEST(Tree, ChildTakenBackAndAddedElsewhere) {
  // A path read first, then found to be a macro's: it moves from the holder into the macro.
  Tree tree(test_text());
  NodeBuilder top(tree, NodeKind::Group);
  NodeBuilder holder(tree, NodeKind::ExprPath);
  NodeBuilder path(tree, NodeKind::Path);
  NodeBuilder seg(tree, NodeKind::Segment);
  seg.add(make_ident("m"));
  path.add(std::move(seg));
  holder.add(std::move(path));
  NodeBuilder mac(tree, NodeKind::Macro);
  mac.add(holder.take_last_child());
  mac.add(make_punct('!', Spacing::Alone));
  top.add(std::move(mac));
  ASSERT_EQ(tree.nodes.size(), 3u);
  const Node* m = tree.root();
  EXPECT_EQ(m->kind, NodeKind::Macro);
  EXPECT_EQ(elements(m->elems()), "Path !");
  EXPECT_EQ(elements(m->first_child()->elems()), "Segment");
}

TEST(Tree, RewindUndoesATriedReading) {
  Tree tree(test_text());
  NodeBuilder top(tree, NodeKind::Group);
  Tree::Mark before = tree.mark();
  NodeBuilder tried(tree, NodeKind::TypePath);
  tried.add(make_ident("no"));
  top.add(std::move(tried));
  tree.rewind(before);
  NodeBuilder kept(tree, NodeKind::ExprPath);
  kept.add(make_ident("yes"));
  top.add(std::move(kept));
  ASSERT_EQ(tree.nodes.size(), 1u);
  EXPECT_EQ(flat(*tree.root()), "yes");
}

TEST(Tree, ParsedTreesNest) {
  ParsedTree t = parse_text("Vec<Option<&'a u8>>", parse_type);
  EXPECT_EQ(t->kind, NodeKind::TypePath);
  EXPECT_EQ(flat(t), "Vec < Option < & 'a u8 > >");
  // Each node's run is its own tokens and its children's, nested inside its parent's.
  const Node* end = t->children_end();
  for (const Node* n = &t.node(); n != end; ++n) {
    for (const Node* c = n->first_child(); c != n->children_end(); c += c->size) {
      EXPECT_GE(c->tok_begin, n->tok_begin);
      EXPECT_LE(c->tok_end, n->tok_end);
      EXPECT_LE(c + c->size, n->children_end());
    }
  }
}

}  // namespace
}  // namespace tw
