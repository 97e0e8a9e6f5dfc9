// Writing generated code in place: a field type printed with its lifetimes and parameters
// replaced, template holes filled by single tokens and by writers, and binding names.
#include <gtest/gtest.h>

#include <string>

#include "rewrite.h"
#include "syntax/quote.h"
#include "syntax/variants.h"
#include "test_support.h"

namespace tw {
namespace {

using testing_support::parse_text;
using testing_support::ParsedTree;
using testing_support::test_env;

TEST(PrintReplaced, AppendsAfterWhatIsThere) {
  ParsedTree type = parse_text("Vec<[&'a T; 1]>", parse_type);
  TokenStream out = quote<"x ,">();
  print_replaced(type, kTargetLifetime, nullptr, out);
  EXPECT_EQ(to_flat(out), "x , Vec < [ & 'tw T ; 1 ] >");
  EXPECT_TRUE(well_formed(out));
}

// Writes `[inner]` so that a hole can grow a group the template has open.
class BracketWriter : public QuoteWriter {
 public:
  void write(TokenStream& out) const override { quote<"[inner] !">(out); }
};

TEST(QuoteHoles, TokensAndWritersFillInPlace) {
  Token name = make_ident("Pair", Span::file(3, 8));
  BracketWriter writer;
  TokenStream list = quote<"a, b">();
  TokenStream out = quote<"impl $name { f($w, $list) } $name::g">(
      {{"name", name}, {"w", writer}, {"list", list}});
  EXPECT_EQ(to_flat(out), "impl Pair { f ( [ inner ] ! , a , b ) } Pair :: g");
  EXPECT_TRUE(well_formed(out));
  EXPECT_EQ(out[1].span, Span::file(3, 8));
  // The template's own punctuation keeps its spacing next to a hole.
  EXPECT_EQ(out[out.size() - 4].text, "Pair");
  EXPECT_EQ(out[out.size() - 3].spacing, Spacing::Joint);
}

TEST(QuoteHoles, NestingDepthIsBounded) {
  std::string deep;
  for (int i = 0; i < 16; ++i)
    deep += "(";
  for (int i = 0; i < 16; ++i)
    deep += ")";
  EXPECT_TRUE(quote_ok(deep, {}));
  EXPECT_FALSE(quote_ok("(" + deep + ")", {}));
}

TEST(BindingIdent, Names) {
  struct Row {
    size_t index;
    const char* text;
  } rows[] = {
      {0, "__binding_0"},
      {9, "__binding_9"},
      {10, "__binding_10"},
      {1234567, "__binding_1234567"},
  };
  for (const Row& r : rows) {
    Token t = binding_ident(r.index, Span::file(2, 5), testing_support::test_text());
    EXPECT_EQ(t.text.view(), r.text);
    EXPECT_EQ(t.kind, TokenKind::Ident);
    EXPECT_EQ(t.span, Span::file(2, 5));
  }
}

}  // namespace
}  // namespace tw
