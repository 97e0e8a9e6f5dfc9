// The token builder: templates, holes, spacing and repetition.
#include <gtest/gtest.h>

#include <exception>

#include "support/token_text.h"
#include "syntax/quote.h"

namespace tw {
namespace {

// Each token's text with `~` after a joint punctuation character.
std::string spacing_of(const TokenStream& ts) {
  std::string out;
  for (const Token& t : ts) {
    // Identifiers, literals and groups add nothing, so the tokens of `a::b` give `:~:`;
    // punctuation inside a group still shows, because the stream is flat.
    if (t.kind != TokenKind::Punct) continue;
    out += t.punct;
    if (t.spacing == Spacing::Joint) out += '~';
  }
  return out;
}

// One template with its result already built: the template text is a compile-time argument of
// `quote`, so the loop over the rows could not pass it on from a field.
struct SpacingRow {
  Str tmpl;
  TokenStream tokens;
  const char* flat;
  const char* puncts;
};

template <QuoteText T>
SpacingRow spacing_row(const char* flat, const char* puncts) {
  return {T.view(), quote<T>(), flat, puncts};
}

// A punctuation character is joint when the next one touches it: `>>` gives `>~>`, while `> >`
// gives two alone. The apostrophe of a lifetime is the exception on both sides: `&` stays alone
// before it, yet it is itself joint to the identifier that follows.
TEST(Quote, SpacingFollowsTheTemplate) {
  const SpacingRow rows[] = {
      spacing_row<"a::b">("a :: b", ":~:"),
      spacing_row<"fn f() -> Self">("fn f ( ) -> Self", "-~>"),
      spacing_row<"X => { Y }">("X => { Y }", "=~>"),
      spacing_row<"Vec<Vec<T>>">("Vec < Vec < T >>", "<<>~>"),
      spacing_row<"Vec<Vec<T> >">("Vec < Vec < T > >", "<<>>"),
      spacing_row<"&'tw str">("& 'tw str", "&'~"),
      spacing_row<"<T>>::f">("< T >>:: f", "<>~>~:~:"),
      spacing_row<"<T>> ::f">("< T >> :: f", "<>~>:~:"),
      spacing_row<"*this">("* this", "*"),
      spacing_row<"[x; 3]">("[ x ; 3 ]", ";"),
      spacing_row<"">("", ""),
  };
  for (const SpacingRow& r : rows) {
    EXPECT_EQ(to_flat(r.tokens), r.flat) << r.tmpl;
    EXPECT_EQ(spacing_of(r.tokens), r.puncts) << r.tmpl;
    EXPECT_TRUE(well_formed(r.tokens)) << r.tmpl;
  }
}

TEST(Quote, TokensAreMadeAsTheirOwnKind) {
  // Four words give five tokens, since a lifetime is an apostrophe followed by an identifier.
  TokenStream ts = quote<"'a x 42 ;">();
  ASSERT_EQ(ts.size(), 5u);
  EXPECT_TRUE(ts[0].is_punct('\''));
  EXPECT_TRUE(ts[1].is_ident("a"));
  EXPECT_TRUE(ts[2].is_ident("x"));
  EXPECT_EQ(ts[3].kind, TokenKind::Literal);
  EXPECT_EQ(ts[3].lit, LitKind::Int);
  EXPECT_EQ(ts[3].text.view(), "42");
  EXPECT_TRUE(ts[4].is_punct(';'));
  for (const Token& t : ts)
    EXPECT_EQ(t.origin, kNoOrigin);
}

TEST(Quote, HolesKeepTheirTokensAndSpans) {
  TokenStream name{make_ident("Pair", Span::file(3, 8))};
  TokenStream args = separated({quote<"A">(), quote<"B">()}, ',');
  TokenStream out = quote<"impl $name<$args> for $name {}">({{"name", name}, {"args", args}});
  EXPECT_EQ(to_flat(out), "impl Pair < A , B > for Pair { }");
  // Index 1 is the first `$name`, which keeps its own 3:8. Index 0 is `impl`, which belongs to the
  // template and takes the call-site span because no span was passed.
  EXPECT_EQ(out[1].span, Span::file(3, 8));
  EXPECT_EQ(out[0].span, Span::call_site());
  // The arguments may come in any order.
  EXPECT_EQ(to_flat(quote<"$a $b">({{"b", quote<"2">()}, {"a", quote<"1">()}})), "1 2");
}

TEST(Quote, TheGivenSpanIsTheTemplatesNotTheHoles) {
  Token x = make_ident("x", Span::file(9, 9));
  Span at = Span::file(1, 2);
  TokenStream out = quote<"a ($x [y]) 'b">({{"x", x}}, at);
  ASSERT_EQ(to_flat(out), "a ( x [ y ] ) 'b");
  // A group is one token followed by its contents, with no closing token: `a` 0, `(` 1, `x` 2, `[`
  // 3, `y` 4, the apostrophe 5, `b` 6. Index 2 is therefore the one filled token.
  for (size_t i = 0; i < out.size(); ++i)
    EXPECT_EQ(out[i].span, i == 2 ? x.span : at) << i;
}

// Groups holding a hole are sized once it is filled; the others are sized beforehand.
TEST(Quote, GroupsAroundHolesGrowWithThem) {
  TokenStream arg = quote<"p (q r)">();
  TokenStream out = quote<"f({ $a [x] }, [$b], ()) {y}">({{"a", arg}, {"b", arg}});
  EXPECT_EQ(to_flat(out), "f ( { p ( q r ) [ x ] } , [ p ( q r ) ] , ( ) ) { y }");
  EXPECT_TRUE(well_formed(out));
  // Lengths count the tokens inside at every depth. Each hole adds four, `p ( q r`, so the brace
  // at 2 holds those plus `[ x`, six in all, and the outer parenthesis at 1 reaches up to the
  // empty group at 16.
  struct Group {
    size_t at;
    uint32_t len;
  } groups[] = {{1, 15}, {2, 6}, {4, 2}, {7, 1}, {10, 4}, {16, 0}, {17, 1}};
  for (const Group& g : groups) {
    ASSERT_EQ(out[g.at].kind, TokenKind::Group) << g.at;
    EXPECT_EQ(out[g.at].group_len, g.len) << g.at;
  }
}

TEST(Quote, AppendsAfterWhatIsThere) {
  TokenStream out = quote<"(a)">();
  TokenStream x = quote<"[b]">();
  // Two tokens are already there, so the brace lands at index 2 and its length must count just the
  // two tokens after it.
  quote<"{$x}">(out, {{"x", x}});
  EXPECT_EQ(to_flat(out), "( a ) { [ b ] }");
  EXPECT_TRUE(well_formed(out));
}

TEST(Quote, ANameGivenTwiceIsAnInternalError) {
  Token x = make_ident("x");
  // Two holes and two arguments agree in number, so comparing counts would not catch the repeated
  // `a`.
  TokenStream out;
  EXPECT_THROW((quote<"$a $b">(out, {{"a", x}, {"a", x}})), std::exception);
}

TEST(Quote, Repetition) {
  // The second item is three tokens long, which shows that the separator goes between items and
  // not between tokens.
  FlatList<TokenStream> items = {quote<"a">(), quote<"b: c">(), quote<"d">()};
  EXPECT_EQ(to_flat(separated(items, ',')), "a , b : c , d");
  EXPECT_EQ(to_flat(terminated(items, ',')), "a , b : c , d ,");
  EXPECT_EQ(to_flat(separated({}, ',')), "");
  EXPECT_EQ(to_flat(terminated({}, ',')), "");
}

// The check `quote` makes of its template when the engine is compiled.
static_assert(quote_ok("impl<$p> X for Y { $body }", {"p", "body"}));
// The hole name is known here, so the unclosed group alone makes the template invalid.
static_assert(!quote_ok("($x", {"x"}));

// The same check at run time. Both names are offered to every row, so `$missing` fails for being
// unknown and `$` for having no name. `'` needs an identifier directly after it, and string and
// float literals are refused although integers are accepted.
TEST(Quote, MalformedTemplatesAreRefused) {
  struct Row {
    const char* tmpl;
    bool ok;
  } rows[] = {
      {"impl<$p> X for Y { $body }", true},
      {"($p", false},
      {"(p]", false},
      {"p)", false},
      {"$missing", false},
      {"$", false},
      {"' x", false},
      {"'1", false},
      {"\"text\"", false},
      {"1e5", false},
      {"a \\ b", false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(quote_ok(r.tmpl, {"p", "body"}), r.ok) << r.tmpl;
}

}  // namespace
}  // namespace tw
