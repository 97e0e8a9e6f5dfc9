// The token model: flat printing, literal kinds, escaping, the flat group helpers and large blocks.
#include <gtest/gtest.h>

#include <string>

#include "support/token_text.h"
#include "syntax/token.h"

namespace tw {
namespace {

// The spacing chosen by these two builders is what `to_flat` goes by: `joint(':')` then
// `alone(':')` prints `::`, while two alone `>` print as `> >`.
Token joint(char c) {
  return make_punct(c, Spacing::Joint);
}
Token alone(char c) {
  return make_punct(c, Spacing::Alone);
}
Token id(std::string_view name) {
  return make_ident(name);
}

// `build` is a plain function pointer, which the rows' lambdas convert to because they capture
// nothing.
struct FlatRow {
  const char* name;
  void (*build)(TokenStream& ts);
  const char* flat;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of `FlatRow`. It makes a failure show the row's name.
void PrintTo(const FlatRow& row, std::ostream* os) {
  *os << row.name;
}

class TokenFlat : public testing::TestWithParam<FlatRow> {};

TEST_P(TokenFlat, Prints) {
  TokenStream ts;
  GetParam().build(ts);
  // Checked first, and fatally, since the text printed from a stream with wrong group lengths
  // would say nothing about spacing.
  ASSERT_TRUE(well_formed(ts));
  EXPECT_EQ(to_flat(ts), GetParam().flat);
}

// The lambda at the end turns each row's name into the test's suffix, so names must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    TokenRules, TokenFlat,
    testing::Values(
        FlatRow{.name = "empty", .build = [](TokenStream&) {}, .flat = ""},
        FlatRow{.name = "joint_glues_punct",
                .build =
                    [](TokenStream& ts) {
                      ts = {id("a"), joint(':'), alone(':'), id("b"), joint('-'), alone('>')};
                    },
                .flat = "a :: b ->"},
        FlatRow{.name = "joint_does_not_glue_ident",
                .build =
                    [](TokenStream& ts) {
                      // Joint spacing glues punctuation to punctuation only; before an identifier
                      // the space stays.
                      ts = {joint('#'), id("x"), joint('='), id("y")};
                    },
                .flat = "# x = y"},
        FlatRow{.name = "alone_punct_spaced",
                .build =
                    [](TokenStream& ts) {
                      ts = {alone('>'), alone('>'), alone('=')};
                    },
                .flat = "> > ="},
        FlatRow{.name = "lifetime",
                .build =
                    [](TokenStream& ts) {
                      // The joint apostrophe is the exception to that rule: it glues to the
                      // identifier after it, so that a lifetime prints as one word.
                      ts = {alone('&'), joint('\''), id("a"), id("T")};
                    },
                .flat = "& 'a T"},
        FlatRow{.name = "alone_apostrophe_not_glued",
                .build =
                    [](TokenStream& ts) {
                      ts = {alone('\''), id("a")};
                    },
                .flat = "' a"},
        FlatRow{.name = "raw_ident",
                .build = [](TokenStream& ts) { ts = {make_ident("type", Span{}, true)}; },
                .flat = "r#type"},
        FlatRow{.name = "empty_groups",
                .build =
                    [](TokenStream& ts) {
                      // `open_group` returns the index of the group token, which `close_group`
                      // needs to fix the length. Closing at once leaves a length of 0.
                      for (Delim d : {Delim::Paren, Delim::Bracket, Delim::Brace}) {
                        close_group(ts, open_group(ts, d));
                      }
                    },
                .flat = "( ) [ ] { }"},
        FlatRow{.name = "nested_groups",
                .build =
                    [](TokenStream& ts) {
                      ts.push_back(id("f"));
                      // Groups close from the inside out. The outer token is at index 1 and spans
                      // four tokens, `a`, `,`, the bracket and `b`; the bracket at index 4 spans
                      // one. Closing the outer group any earlier would leave later tokens outside
                      // it.
                      size_t outer = open_group(ts, Delim::Paren);
                      ts.push_back(id("a"));
                      ts.push_back(alone(','));
                      size_t inner = open_group(ts, Delim::Bracket);
                      ts.push_back(id("b"));
                      close_group(ts, inner);
                      close_group(ts, outer);
                      ts.push_back(alone(';'));
                    },
                .flat = "f ( a , [ b ] ) ;"},
        FlatRow{.name = "joint_last_in_group",
                .build =
                    [](TokenStream& ts) {
                      // The joint `=` has no neighbour inside the group, and its spacing does not
                      // reach past the closing delimiter to the `>`.
                      size_t g = open_group(ts, Delim::Paren);
                      ts.push_back(joint('='));
                      close_group(ts, g);
                      ts.push_back(alone('>'));
                    },
                .flat = "( = ) >"},
        FlatRow{.name = "none_group_transparent_to_spacing",
                .build =
                    [](TokenStream& ts) {
                      // A group without delimiters prints nothing of its own, so the joint `:`
                      // before it still glues to the first token inside.
                      ts.push_back(joint(':'));
                      size_t g = open_group(ts, Delim::None);
                      ts.push_back(alone(':'));
                      ts.push_back(id("x"));
                      close_group(ts, g);
                      ts.push_back(alone(';'));
                    },
                .flat = ":: x ;"},
        FlatRow{.name = "empty_none_group",
                .build =
                    [](TokenStream& ts) {
                      // The invisible group must not add a second space between its neighbours.
                      ts.push_back(id("a"));
                      close_group(ts, open_group(ts, Delim::None));
                      ts.push_back(id("b"));
                    },
                .flat = "a b"},
        FlatRow{.name = "string_value_quoted",
                .build = [](TokenStream& ts) { ts = {make_string_literal("say \"hi\"\n")}; },
                .flat = R"("say \"hi\"\n")"},
        FlatRow{.name = "source_literal_as_written",
                .build =
                    [](TokenStream& ts) {
                      // `make_literal` takes source text and prints it unchanged, raw string marks
                      // and digit separators included; `make_string_literal` in the row above
                      // takes a value and escapes it.
                      ts = {make_literal("r#\"a\"#"), alone('-'), make_literal("1_0u8")};
                    },
                .flat = "r#\"a\"# - 1_0u8"}),
    [](const testing::TestParamInfo<FlatRow>& info) { return std::string(info.param.name); });

struct KindRow {
  const char* text;
  LitKind kind;
};

class TokenLiteralKind : public testing::TestWithParam<KindRow> {};

// The kind is checked twice, from the function alone and as stored in the token, so the two cannot
// drift apart.
TEST_P(TokenLiteralKind, ReadOffText) {
  EXPECT_EQ(literal_kind(GetParam().text), GetParam().kind) << GetParam().text;
  EXPECT_EQ(make_literal(GetParam().text).lit, GetParam().kind);
}

// The number rows sit at the edges of the float rule. In `0x1f32` the `f32` is hex digits, and the
// `e` after `0b` is no exponent. A float suffix must match as a whole: `1f32` is a float, but
// `4f8` names no float width and `5f1280` only begins like `f128`, so both stay integers.
INSTANTIATE_TEST_SUITE_P(TokenKinds, TokenLiteralKind,
                         testing::Values(KindRow{.text = "1", .kind = LitKind::Int},
                                         KindRow{.text = "1_000u64", .kind = LitKind::Int},
                                         KindRow{.text = "-7i32", .kind = LitKind::Int},
                                         KindRow{.text = "0x1f32", .kind = LitKind::Int},
                                         KindRow{.text = "0b1e", .kind = LitKind::Int},
                                         KindRow{.text = "1.5", .kind = LitKind::Float},
                                         KindRow{.text = "2.", .kind = LitKind::Float},
                                         KindRow{.text = "1e10", .kind = LitKind::Float},
                                         KindRow{.text = "-0.5f64", .kind = LitKind::Float},
                                         KindRow{.text = "1f32", .kind = LitKind::Float},
                                         KindRow{.text = "2f128", .kind = LitKind::Float},
                                         KindRow{.text = "3f16", .kind = LitKind::Float},
                                         KindRow{.text = "4f8", .kind = LitKind::Int},
                                         KindRow{.text = "5f1280", .kind = LitKind::Int},
                                         KindRow{.text = "\"s\"", .kind = LitKind::Str},
                                         KindRow{.text = "r#\"s\"#", .kind = LitKind::RawStr},
                                         KindRow{.text = "b\"s\"", .kind = LitKind::ByteStr},
                                         KindRow{.text = "br\"s\"", .kind = LitKind::RawByteStr},
                                         KindRow{.text = "c\"s\"", .kind = LitKind::CStr},
                                         KindRow{.text = "cr#\"s\"#", .kind = LitKind::RawCStr},
                                         KindRow{.text = "'c'", .kind = LitKind::Char},
                                         KindRow{.text = "b'c'", .kind = LitKind::Byte}));

struct EscapeRow {
  const char* value;
  const char* escaped;
};

class TokenEscape : public testing::TestWithParam<EscapeRow> {};

TEST_P(TokenEscape, AsEscapeDebug) {
  EXPECT_EQ(escape_string(GetParam().value), GetParam().escaped);
}

INSTANTIATE_TEST_SUITE_P(TokenEscapes, TokenEscape,
                         testing::Values(EscapeRow{.value = "plain text", .escaped = "plain text"},
                                         EscapeRow{.value = "\t\r\n", .escaped = R"(\t\r\n)"},
                                         EscapeRow{.value = R"(\'")", .escaped = R"(\\\'\")"},
                                         EscapeRow{.value = "\x01\x1f\x7f",
                                                   .escaped = R"(\u{1}\u{1f}\u{7f})"},
                                         EscapeRow{.value = "caf\xc3\xa9 \xe2\x86\x92",
                                                   .escaped = "caf\xc3\xa9 \xe2\x86\x92"}));

TEST(TokenEscape, NulInside) {
  EXPECT_EQ(escape_string(std::string_view("a\0b", 3)), R"(a\0b)");
}

TEST(TokenGroups, AppendTreeCopiesContents) {
  // The stream ends up as `x` 0, `{` 1, `a` 2, `(` 3, `y` 4.
  TokenStream src = {id("x")};
  size_t g = open_group(src, Delim::Brace, Span::file(1, 3));
  src.push_back(id("a"));
  size_t inner = open_group(src, Delim::Paren);
  close_group(src, inner);
  close_group(src, g);
  src.push_back(id("y"));
  // The length counts `a` and the empty inner group, two tokens. The tree thus ends at 1 + 1 + 2 =
  // 4, the index of the first token after it.
  ASSERT_EQ(src[g].group_len, 2u);
  EXPECT_EQ(tree_end(src, g), 4u);

  TokenStream out;
  // The group moves from index 1 to index 0. Lengths are relative to the group token, so they stay
  // valid after the copy.
  append_tree(out, src, g);
  EXPECT_EQ(to_flat(out), "{ a ( ) }");
  EXPECT_EQ(out[0].span, Span::file(1, 3));
  // At a token that is not a group, the tree is that single token.
  append_tree(out, src, 0);
  append_all(out, src);
  EXPECT_EQ(to_flat(out), "{ a ( ) } x x { a ( ) } y");
  EXPECT_TRUE(well_formed(out));
}

TEST(TokenGroups, WellFormedRejectsBadLengths) {
  TokenStream past_end;
  // The group is left open and its length is set by hand: with one token in the stream, a length
  // of 1 points past the end.
  open_group(past_end, Delim::Paren);
  past_end[0].group_len = 1;
  EXPECT_FALSE(well_formed(past_end));

  // The inner group claims more than the outer one holds.
  TokenStream overlapping;
  size_t outer = open_group(overlapping, Delim::Paren);
  size_t inner = open_group(overlapping, Delim::Paren);
  overlapping.push_back(id("a"));
  overlapping.push_back(id("b"));
  // The outer group at 0 covers indices 1 and 2, while the inner one at 1 claims 2 and 3. The
  // printer cuts the inner group at the outer one's end, which leaves `b` outside both.
  overlapping[outer].group_len = 2;
  overlapping[inner].group_len = 2;
  EXPECT_FALSE(well_formed(overlapping));
  // Printing stays in bounds anyway.
  EXPECT_EQ(to_flat(overlapping), "( ( a ) ) b");
}

TEST(TokenGroups, DeepNestingPrints) {
  // Deep enough that code recursing once per level would risk running out of stack.
  constexpr size_t kDepth = 100000;
  TokenStream ts;
  for (size_t i = 0; i < kDepth; ++i)
    open_group(ts, Delim::Bracket);
  // Each open pushed exactly one token, so the group of level `i` is at index `i`, and counting
  // down closes the innermost first. The test comes before the decrement, so the unsigned index
  // runs from `kDepth - 1` to 0 without wrapping.
  for (size_t i = kDepth; i-- > 0;)
    close_group(ts, i);
  ASSERT_TRUE(well_formed(ts));
  std::string flat = to_flat(ts);
  // Every group prints two delimiters with a space after each, four characters, less the space
  // that would trail the last: 399999.
  EXPECT_EQ(flat.size(), kDepth * 4 - 1);
  EXPECT_EQ(flat.substr(0, 6), "[ [ [ ");
}

// Adds its inputs so that the result differs from both: 1 and 2 give 3, which can only have come
// from the joiner.
class FixedJoiner : public SpanJoiner {
 public:
  bool join(Span a, Span b, Span* out) const override {
    *out = Span::host(a.a + b.a);
    return true;
  }
};

TEST(TokenSpans, JoinOrFirst) {
  Span a = Span::host(1);
  Span b = Span::host(2);
  // The plain `SpanJoiner` yields no joined span here, so the first span is the fallback.
  EXPECT_EQ(join_or_first(SpanJoiner{}, a, b), a);
  EXPECT_EQ(join_or_first(FixedJoiner{}, a, b), Span::host(3));
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// A token's text compares by its bytes against other texts and against literals (whose length is
// the array's, without its terminator), never by address or by prefix.
TEST(TokenText, ComparesByBytes) {
  const std::string owned = "self";
  const Text self(owned);
  // The same four bytes taken from the middle of a longer literal: another address, and an `x`
  // rather than a terminator after them, so a comparison that looked for a terminator would fail.
  const Text other_self(std::string_view("xselfx").substr(1, 4));
  EXPECT_TRUE(self == other_self);
  EXPECT_TRUE(self == "self");
  EXPECT_FALSE(self == "Self");
  // A prefix must not match in either direction, so one text shorter and one longer by a single
  // byte are both tried.
  EXPECT_FALSE(self == "sel");
  EXPECT_FALSE(self == "selfs");
  EXPECT_FALSE(Text() == "x");
  EXPECT_TRUE(Text() == "");
  EXPECT_TRUE(self != "super");
  EXPECT_TRUE(same_text(self, Word("self")));
  EXPECT_FALSE(same_text(self, Word("selfish")));
  EXPECT_EQ(self.view(), "self");
  EXPECT_EQ(self.substr(1, 2), "el");
  EXPECT_EQ(self.back(), 'f');
}

// The engine's string view: slices stay inside the bytes however far past them they are asked
// for, as the parser and the error path ask (a message cut to its start, a float split at its
// point), and it meets the standard strings the tools hold both ways.
TEST(TokenText, StrSlicesStayInside) {
  const Str s("a.bc");
  // With four bytes in `s`, position 3 and count 9 give the one byte left, and a start at 4 or
  // beyond gives an empty slice. `std::string_view::substr` would throw for the start at 9.
  struct Row {
    size_t pos;
    size_t n;
    const char* want;
  };
  const Row rows[] = {
      {0, Str::npos, "a.bc"},
      {1, 2, ".b"},
      {2, Str::npos, "bc"},
      {3, 9, "c"},
      {4, 1, ""},
      {9, 1, ""},
      {0, 0, ""},
  };
  for (const Row& r : rows) {
    Str got = s.substr(r.pos, r.n);
    EXPECT_EQ(std_string(got), r.want) << r.pos << "," << r.n;
    // Empty slices are held to this too: their pointer may be at most one past the last byte.
    EXPECT_TRUE(got.data() >= s.data() && got.data() + got.size() <= s.data() + s.size());
  }
  EXPECT_EQ(s.find('.'), 1u);
  EXPECT_EQ(s.find('c', 2), 3u);
  // The second argument is where the search starts; the only `a` is at 0, so it is not found from
  // 1 on.
  EXPECT_EQ(s.find('a', 1), Str::npos);
  EXPECT_EQ(Str().find('a'), Str::npos);
  const std::string owned = "a.bc";
  EXPECT_TRUE(Str(owned) == s);
  EXPECT_FALSE(Str("a.b") == s);
  EXPECT_EQ(std::string(s), owned);
  constexpr Str kLiteral = "four";
  static_assert(kLiteral.size() == 4);
}

// Large blocks are handed to the system's huge pages where it has them: a hint that must leave
// every byte as it was, wherever the block starts and however little of a huge page it covers.
TEST(LargeBlocks, AdviceKeepsTheBytes) {
  constexpr size_t kMiB = size_t(1) << 20;
  std::string bytes(12 * kMiB, '\0');
  // The product alone repeats every 256 bytes, so whole 4096-byte pages would look alike. Adding
  // the page number makes neighbouring pages differ, and a page swapped with the next would be
  // noticed.
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = char(i * 131 + (i >> 12));
  const std::string before = bytes;
  // The odd offsets keep the blocks from all starting on a page boundary, and each block ends well
  // inside the 12 MiB buffer.
  const struct {
    size_t offset;
    size_t size;
  } blocks[] = {{0, bytes.size()}, {1, 5 * kMiB + 3}, {3 * kMiB + 17, kMiB}, {4095, 2 * kMiB}};
  for (const auto& b : blocks)
    advise_large_block(bytes.data() + b.offset, b.size);
  EXPECT_TRUE(bytes == before);

  // Lists that grow through the threshold, on their own and in an arena, keep their elements.
  TextArena arena;
  TokenStream own;
  // Declared after the arena it draws on, so it is destroyed before it.
  TokenStream in_arena(arena);
  // The division rounds down, and the five extra tokens lift the total above twice `kLargeBlock`
  // bytes, so both lists pass the threshold while growing.
  const size_t n = 2 * kLargeBlock / sizeof(Token) + 5;
  for (size_t i = 0; i < n; ++i) {
    own.push_back(make_punct(i % 2 == 0 ? '+' : '-', Spacing::Alone));
    // The element is read from the other list, so growth of `in_arena` cannot move it during the
    // push.
    in_arena.push_back(own.back());
  }
  ASSERT_EQ(own.size(), n);
  ASSERT_EQ(in_arena.size(), n);
  // Mismatches are counted and checked once, so a failure gives one message instead of one per
  // token. `||` binds tighter than `+=`, so each index adds 0 or 1.
  size_t wrong = 0;
  for (size_t i = 0; i < n; ++i)
    wrong += own[i].punct != (i % 2 == 0 ? '+' : '-') || in_arena[i].punct != own[i].punct;
  EXPECT_EQ(wrong, 0u);
}

}  // namespace
}  // namespace tw
