// A node's child elements: copies are deep, and assigning a node its own descendant is safe.
#include <gtest/gtest.h>

#include "test_support.h"

namespace tw {
namespace {

using testing_support::flat;
using testing_support::parse_text;

TEST(NodeBox, EmptyAndFull) {
  Elem token(make_ident("a"));
  EXPECT_FALSE(token.is_node());
  EXPECT_EQ(token.node.get(), nullptr);
  Elem node(Node(NodeKind::TypeInfer));
  ASSERT_TRUE(node.is_node());
  EXPECT_EQ(node.node->kind, NodeKind::TypeInfer);
  EXPECT_EQ(node.node.get(), &*node.node);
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
