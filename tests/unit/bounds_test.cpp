// Resource bounds: very large and very deep inputs end with an impl or a clear compile error,
// never a crash or a stack overflow. Sizes and builders are in bench/bounds/cases.h, which the
// bounds driver measures for time and memory (bench/bounds/RESULTS.md); nothing here is timed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../bench/bounds/cases.h"
#include "entry.h"
#include "expand.h"

namespace {

enum class Answer {
  Impl,         // a large but ordinary definition: the derive must write its impl
  ImplOrError,  // past any sensible nesting: an impl, or a compile error that says why
};

struct Row {
  size_t index;  // into tw::bounds::make_case
  Answer answer;
};

constexpr Row kRows[] = {
    {0, Answer::Impl},          // a million tokens in an attribute
    {1, Answer::Impl},          // a million tokens in an array length
    {2, Answer::Impl},          // 100,000 fields
    {3, Answer::Impl},          // 100,000 positional fields
    {4, Answer::Impl},          // 100,000 variants
    {5, Answer::Impl},          // 100,000 variants with discriminants
    {6, Answer::ImplOrError},   // generic arguments
    {7, Answer::ImplOrError},   // references
    {8, Answer::ImplOrError},   // parenthesized type
    {9, Answer::ImplOrError},   // arrays
    {10, Answer::ImplOrError},  // type in invisible groups
    {11, Answer::ImplOrError},  // parenthesized expression
    {12, Answer::ImplOrError},  // blocks
    {13, Answer::ImplOrError},  // prefix operators
    {14, Answer::Impl},         // binary chain: chains parse at any length, as rustc reads them
    {15, Answer::Impl},         // method chain
    {16, Answer::Impl},         // cast chain
    {17, Answer::Impl},         // field chain
    {18, Answer::Impl},         // index chain
    {19, Answer::Impl},         // `?` chain
    {20, Answer::Impl},         // mixed chain
    {21, Answer::Impl},         // type path
    {22, Answer::ImplOrError},  // expression in invisible groups
    {23, Answer::Impl},         // nested groups in an attribute, kept as given
    {24, Answer::Impl},         // nested groups in a macro type, kept as given
    {25, Answer::ImplOrError},  // definition in invisible groups
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == tw::bounds::kCaseCount);

class Bounds : public testing::TestWithParam<Row> {};

TEST_P(Bounds, EndsWithAnImplOrAClearError) {
  tw::bounds::Case c = tw::bounds::make_case(GetParam().index);
  ASSERT_FALSE(c.tokens.empty());
  ASSERT_TRUE(tw::well_formed(c.tokens)) << c.name;
  tw::SpanJoiner joiner;
  tw::TextArena arena;
  tw::TokenStream out = tw::tw_derive(c.tokens, joiner, arena);
  ASSERT_FALSE(out.empty()) << c.name;
  EXPECT_TRUE(tw::well_formed(out)) << c.name;
  std::vector<tw::RenderedError> errors;
  if (tw::output_errors(out, &errors)) {
    EXPECT_EQ(GetParam().answer, Answer::ImplOrError)
        << c.name << ": refused with " << errors[0].message;
    for (const tw::RenderedError& e : errors)
      EXPECT_FALSE(e.message.empty()) << c.name;
  } else {
    EXPECT_TRUE(out[0].is_ident("impl")) << c.name << ": " << tw::to_flat(out).substr(0, 200);
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, Bounds, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) {
                           std::string name = tw::bounds::make_case(info.param.index, 1000).name;
                           std::string out;
                           for (char ch : name) {
                             bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                                       (ch >= '0' && ch <= '9');
                             if (ok) out += ch;
                             if (ch == ' ') out += '_';
                           }
                           return out;
                         });

// The expander walks inline modules to find the derive's inputs; 100,000 of them nested must
// not exhaust its stack either.
TEST(BoundsExpander, FindsAnItemInModulesNestedDeeply) {
  std::string text;
  for (size_t i = 0; i < tw::bounds::kDeep; ++i)
    text += "mod m { ";
  text += "#[derive(TarnWick)] struct S; ";
  text.append(tw::bounds::kDeep, '}');
  tw::ExpandResult r = tw::expand_source(text);
  if (r.ok) {
    ASSERT_EQ(r.expansions.size(), 1u);
    EXPECT_TRUE(tw::well_formed(r.expansions[0].output));
  } else {
    EXPECT_FALSE(r.error.empty());
  }
}

}  // namespace
