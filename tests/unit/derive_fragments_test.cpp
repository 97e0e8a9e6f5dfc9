// Inputs made by declarative macros: fragments arrive in groups without delimiters, and the
// derive must write the same impl as for the plain text (`«` `»` mark such a group).
#include <gtest/gtest.h>

#include "derive.h"
#include "parse_grammar_support.h"

namespace tw {
namespace {

using grammar_test::first_message;
using grammar_test::parse_marked;
using grammar_test::Parsed;

TEST(DeriveFragments, SameImplAsWithoutGroups) {
  struct Row {
    const char* marked;
    const char* plain;
  } rows[] = {
      {"struct V<«'x»> { a: &«'x» str, b: Cow<«'x», str> }",
       "struct V<'x> { a: &'x str, b: Cow<'x, str> }"},
      {"struct W<«'x», T: «'x»> { t: &«'x» T }", "struct W<'x, T: 'x> { t: &'x T }"},
      {"struct G<#[tarnwick(may_borrow)] T> { t: «T», v: Vec<«T»> }",
       "struct G<#[tarnwick(may_borrow)] T> { t: T, v: Vec<T> }"},
      {"struct Arr<'a> { a: [u8; «3 + 1»], r: «&'a str» }",
       "struct Arr<'a> { a: [u8; 3 + 1], r: &'a str }"},
      {"«pub» struct P<'a> { «pub(crate)» x: &'a u8 }",
       "pub struct P<'a> { pub(crate) x: &'a u8 }"},
  };
  for (const Row& r : rows) {
    Parsed marked = parse_marked(r.marked, parse_derive_input);
    Parsed plain = parse_marked(r.plain, parse_derive_input);
    ASSERT_TRUE(marked.ok) << r.marked << ": " << first_message(marked);
    ASSERT_TRUE(plain.ok) << r.plain;
    SpanJoiner joiner;
    // The derive copies the groups it finds in types; printed flat they are invisible.
    EXPECT_EQ(to_flat(tw_derive_impl(marked.node, joiner, testing_support::test_text())),
              to_flat(tw_derive_impl(plain.node, joiner, testing_support::test_text())))
        << r.marked;
  }
}

}  // namespace
}  // namespace tw
