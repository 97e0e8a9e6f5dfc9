// A node's child elements: copies are deep and stay in the tree's arena, a node standing alone
// is copied into the tree it is assigned to, and assigning a node its own descendant is safe.
#include <gtest/gtest.h>

#include "test_support.h"

namespace tw {
namespace {

using testing_support::flat;
using testing_support::parse_text;
using testing_support::test_text;

TEST(NodeBox, EmptyAndFull) {
  Elem token(make_ident("a"));
  EXPECT_FALSE(token.is_node());
  EXPECT_EQ(token.node.get(), nullptr);
  Elem node;
  node.node = NodeBox(test_text(), Node(test_text(), NodeKind::TypeInfer));
  ASSERT_TRUE(node.is_node());
  EXPECT_EQ(node.node->kind, NodeKind::TypeInfer);
  EXPECT_EQ(node.node.get(), &*node.node);
  EXPECT_EQ(node.node->elems.arena(), &test_text());
}

TEST(NodeBox, StandingAloneIsCopiedIntoTheTree) {
  TextArena arena;
  Node tree(arena, NodeKind::Path);
  Node lifetime;  // no arena
  lifetime.kind = NodeKind::Lifetime;
  lifetime.add(make_punct('\'', Spacing::Joint));
  lifetime.add(make_ident("a"));
  tree.add(std::move(lifetime));
  Node assigned;
  assigned.kind = NodeKind::Lifetime;
  assigned.add(make_ident("b"));
  Node& child = *tree.elems[0].node;
  child = assigned;
  // Both the boxed node and what was assigned to it live in the tree's arena, whatever they were
  // made from: the arena is all that owns them.
  EXPECT_EQ(child.elems.arena(), &arena);
  EXPECT_NE(child.elems.data(), assigned.elems.data());
  assigned.elems.clear();
  EXPECT_EQ(to_flat(print(tree)), "b");
}

TEST(NodeBox, CopiesAreDeep) {
  Node original = parse_text("Vec<Option<u8>>", parse_type);
  Node copy = original;
  ASSERT_FALSE(copy.elems.empty());
  ASSERT_TRUE(copy.elems[0].is_node());
  EXPECT_NE(copy.elems[0].node.get(), original.elems[0].node.get());
  copy.elems[0].node->elems.clear();
  EXPECT_EQ(flat(original), "Vec < Option < u8 > >");
  Elem moved = std::move(copy.elems[0]);
  EXPECT_TRUE(moved.is_node());
}

TEST(NodeBox, AssignedItsOwnDescendant) {
  Node root = parse_text("Vec<Option<u8>>", parse_type);
  ASSERT_TRUE(root.elems[0].is_node());
  // The TypePath's Path, given its own Segment: the Segment replaces the Path that holds it.
  Elem& holder = root.elems[0];
  ASSERT_EQ(holder.node->kind, NodeKind::Path);
  ASSERT_TRUE(holder.node->elems[0].is_node());
  holder = holder.node->elems[0];
  ASSERT_TRUE(holder.is_node());
  EXPECT_EQ(holder.node->kind, NodeKind::Segment);
  EXPECT_EQ(flat(*holder.node), "Vec < Option < u8 > >");
}

}  // namespace
}  // namespace tw
