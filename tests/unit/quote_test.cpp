// The token builder: templates, holes, spacing and repetition.
#include <gtest/gtest.h>

#include "syntax/quote.h"
#include "support/token_text.h"

namespace tw {
namespace {

// Each token's text with `~` after a joint punctuation character.
std::string spacing_of(const TokenStream& ts) {
  std::string out;
  for (const Token& t : ts) {
    if (t.kind != TokenKind::Punct) continue;
    out += t.punct;
    if (t.spacing == Spacing::Joint) out += '~';
  }
  return out;
}

TEST(Quote, SpacingFollowsTheTemplate) {
  struct Row {
    const char* tmpl;
    const char* flat;
    const char* puncts;
  } rows[] = {
      {"a::b", "a :: b", ":~:"},
      {"fn f() -> Self", "fn f ( ) -> Self", "-~>"},
      {"X => { Y }", "X => { Y }", "=~>"},
      {"Vec<Vec<T>>", "Vec < Vec < T >>", "<<>~>"},
      {"Vec<Vec<T> >", "Vec < Vec < T > >", "<<>>"},
      {"&'tw str", "& 'tw str", "&'~"},
      {"<T>>::f", "< T >>:: f", "<>~>~:~:"},
      {"<T>> ::f", "< T >> :: f", "<>~>:~:"},
      {"*this", "* this", "*"},
      {"[x; 3]", "[ x ; 3 ]", ";"},
  };
  for (const Row& r : rows) {
    TokenStream ts = quote(r.tmpl);
    EXPECT_EQ(to_flat(ts), r.flat) << r.tmpl;
    EXPECT_EQ(spacing_of(ts), r.puncts) << r.tmpl;
    EXPECT_TRUE(well_formed(ts)) << r.tmpl;
  }
}

TEST(Quote, HolesKeepTheirTokensAndSpans) {
  TokenStream name{make_ident("Pair", Span::file(3, 8))};
  TokenStream args = separated({quote("A"), quote("B")}, ',');
  TokenStream out = quote("impl $name<$args> for $name {}", {{"name", name}, {"args", args}});
  EXPECT_EQ(to_flat(out), "impl Pair < A , B > for Pair { }");
  EXPECT_EQ(out[1].span, Span::file(3, 8));
  EXPECT_EQ(out[0].span, Span::call_site());
  TokenStream at = quote("x", {}, Span::file(1, 2));
  EXPECT_EQ(at[0].span, Span::file(1, 2));
}

TEST(Quote, Repetition) {
  FlatList<TokenStream> items = {quote("a"), quote("b: c"), quote("d")};
  EXPECT_EQ(to_flat(separated(items, ',')), "a , b : c , d");
  EXPECT_EQ(to_flat(terminated(items, ',')), "a , b : c , d ,");
  EXPECT_EQ(to_flat(separated({}, ',')), "");
  EXPECT_EQ(to_flat(terminated({}, ',')), "");
}

TEST(Quote, MalformedTemplatesAreRefused) {
  EXPECT_TRUE(quote_ok("impl<$p> X for Y { $body }", {"p", "body"}));
  EXPECT_FALSE(quote_ok("($x", {"x"}));
  EXPECT_FALSE(quote_ok("(x]", {}));
  EXPECT_FALSE(quote_ok("$missing", {"x"}));
  EXPECT_FALSE(quote_ok("' x", {}));
}

}  // namespace
}  // namespace tw
