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
using testing_support::test_env;

// Every field of every token, so that two streams compare equal only when the compiler would
// see the same tokens.
std::string describe(const TokenStream& ts) {
  std::string out;
  for (const Token& t : ts) {
    out += std::to_string(static_cast<int>(t.kind)) + "/" +
           std::to_string(static_cast<int>(t.spacing)) + "/" +
           std::to_string(static_cast<int>(t.delim)) + "/" + std::to_string(t.raw) + "/" +
           std::string(1, t.punct == 0 ? '-' : t.punct) + "/" + std::to_string(t.group_len) + "/" +
           std::to_string(t.origin) + "/" + std::to_string(static_cast<int>(t.span.kind)) + ":" +
           std::to_string(t.span.a) + ":" + std::to_string(t.span.b) + "/" + std::string(t.text) +
           " ";
  }
  return out;
}

TEST(PrintReplaced, MatchesTheRewrittenCopy) {
  const char* types[] = {
      "u32",
      "&'a str",
      "&'static [u8]",
      "T",
      "U",
      "&'a mut T",
      "Option<(T, &'a U)>",
      "<T as Tr<'a>>::Out",
      "T::Out",
      "Box<dyn for<'x> Fn(&'x T) -> T + 'a>",
      "m!(&'a T)",
      "[T; { let x: &'a T = y; 3 }]",
      "[u8; { 'l: loop { break 'l 4 } }]",
      "impl Iterator<Item = T> + use<'a, T>",
      "fn(T) -> [&'a T; 2]",
      "(T,)",
      "()",
      "*const T",
      "Wrap<{ m!(T) }>",
  };
  ParamEnv env = test_env();
  Node tw_lt = custom_lt("'tw");
  Node inner_lt = custom_lt("'tw_inner");
  for (const char* text : types) {
    Node type = parse_text(text, parse_type);
    TokenStream target;
    print_replaced(type, tw_lt, nullptr, target);
    TokenStream source;
    print_replaced(type, inner_lt, &env, source);
    EXPECT_EQ(describe(target), describe(print(replace_lifetime(type, tw_lt)))) << text;
    EXPECT_EQ(describe(source), describe(print(replace_lifetime_and_type(type, inner_lt, env))))
        << text;
    EXPECT_TRUE(well_formed(target) && well_formed(source)) << text;
  }
}

TEST(PrintReplaced, AppendsAfterWhatIsThere) {
  Node type = parse_text("Vec<[&'a T; 1]>", parse_type);
  TokenStream out = quote<"x ,">();
  print_replaced(type, custom_lt("'tw"), nullptr, out);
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
    EXPECT_EQ(t.text, r.text);
    EXPECT_EQ(t.kind, TokenKind::Ident);
    EXPECT_EQ(t.span, Span::file(2, 5));
  }
}

}  // namespace
}  // namespace tw
