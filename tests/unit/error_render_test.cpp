// Rendering error values as compile-error invocations.
#include <gtest/gtest.h>

#include "syntax/parse.h"
#include "test_text.h"

namespace tw {
namespace {

TEST(ErrorRender, EightTokensPerMessageWithStartAndEndSpans) {
  Span start = Span::file(1, 1);
  Span end = Span::file(4, 2);
  Error e = Error::over(start, end, "first");
  e.combine(Error::at(Span::file(7, 3), "second \"quoted\""));
  TokenStream out = to_compile_error(e, testing_support::test_text());
  ASSERT_EQ(out.size(), 18u);  // 7 tokens, the group and its literal, twice
  EXPECT_EQ(to_flat(out),
            ":: core :: compile_error ! { \"first\" } "
            ":: core :: compile_error ! { \"second \\\"quoted\\\"\" }");
  const Spacing spacing[] = {Spacing::Joint, Spacing::Alone, Spacing::Alone, Spacing::Joint,
                             Spacing::Alone, Spacing::Alone, Spacing::Alone};
  // Every token is resolved as the derive's own, so that `::core` resolves in a 2015-edition
  // crate too, and located at the start (the path and its `!`) or the end (the group and the
  // message).
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(out[i].span, Span::located_at(start)) << i;
    if (out[i].kind == TokenKind::Punct) {
      EXPECT_EQ(out[i].spacing, spacing[i]) << i;
    }
  }
  EXPECT_TRUE(out[7].is_group(Delim::Brace));
  EXPECT_EQ(out[7].group_len, 1u);
  EXPECT_EQ(out[7].span, Span::located_at(end));
  EXPECT_EQ(out[8].span, Span::located_at(end));
  EXPECT_TRUE(out[8].lit_value);
  EXPECT_EQ(out[8].text.view(), "first");
  for (size_t i = 9; i < 18; ++i)
    EXPECT_EQ(out[i].span, Span::located_at(Span::file(7, 3))) << i;
}

}  // namespace
}  // namespace tw
