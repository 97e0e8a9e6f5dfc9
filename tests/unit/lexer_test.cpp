// The lexer against what the compiler hands a procedural macro, in the flat printing form.
#include "syntax/lexer.h"
#include "test_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tw {
namespace {

// Feeds short sources to lex and checks the outcome from three sides: the tokens printed flat, the
// position and message of an error, and single tokens with their spans, kinds and group lengths.
// The first two are tables with one test per row; the last tests index straight into the stream.
// Those indices follow from the layout of a TokenStream: a group is one token that is followed by
// its contents, its group_len says how many tokens that is, and the closing delimiter has no
// token.
std::string lex_flat(std::string_view src) {
  TokenStream ts;
  LexError error;
  // A failure is turned into text such as `error 2:3 unterminated string`, so a row that should
  // have lexed shows the place and the reason in the ordinary comparison output.
  if (!lex(src, testing_support::test_text(), &ts, &error)) {
    return "error " + std::to_string(error.line) + ":" + std::to_string(error.column) + " " +
           error.message;
  }
  // Checked here so that each flat row that lexes covers it too. It is an EXPECT, as ASSERT cannot
  // be used in a function that returns a value.
  EXPECT_TRUE(well_formed(ts));
  return to_flat(ts);
}

struct FlatRow {
  const char* name;
  const char* src;
  // The tokens separated by one space, with no space after punctuation whose spacing is Joint. In
  // `a+=b` the `+` is Joint and the `=` is Alone, which gives `a += b`. A lifetime is a Joint
  // quote and a name, so it prints as `'a`.
  const char* flat;
};
// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// FlatRow. Without it a failing row would be shown as the raw bytes of the struct instead of its
// name.
void PrintTo(const FlatRow& row, std::ostream* os) {
  *os << row.name;
}

class LexerFlat : public testing::TestWithParam<FlatRow> {};

TEST_P(LexerFlat, Lexes) {
  EXPECT_EQ(lex_flat(GetParam().src), GetParam().flat);
}

INSTANTIATE_TEST_SUITE_P(
    LexerInputs, LexerFlat,
    testing::Values(
        FlatRow{.name = "impl_header",
                .src = "impl<'tw, A, B: Ord> tarnwick::TarnWick<'tw, Pair<A, B>> for Pair<A, B>\n"
                       "where A: Copy + 'static, B: Copy + 'static {\n"
                       "    fn tarn_wick(this: &'tw Self) -> Self { *this }\n}",
                .flat = "impl < 'tw , A , B : Ord > tarnwick :: TarnWick < 'tw , Pair < A , B >> "
                        "for Pair < A , B > where A : Copy + 'static , B : Copy + 'static { fn "
                        "tarn_wick ( this : & 'tw Self ) -> Self { * this } }"},
        // Spacing comes from adjacency alone: `a+ b` and `a + b` print alike, `>>=` glues.
        FlatRow{.name = "punct_spacing",
                .src = "a+=b; c+ -d; x>>=1; |x|x..=y; #!x",
                .flat = "a += b ; c + - d ; x >>= 1 ; | x | x ..= y ; #! x"},
        FlatRow{.name = "punct_before_comment_is_alone",
                .src = "a +// c\n= b -/* c */> d",
                .flat = "a + = b - > d"},
        FlatRow{.name = "punct_before_lifetime_is_alone", .src = "&'a x", .flat = "& 'a x"},
        FlatRow{.name = "comments_dropped",
                .src = "a /* x /* nested */ y */ b // end\n//// four\n/*** three */ /**/ c",
                .flat = "a b c"},
        FlatRow{.name = "outer_doc_comments",
                .src = "/// line \"q\"\n/** block\n*/ x",
                .flat = R"(# [ doc = " line \"q\"" ] # [ doc = " block\n" ] x)"},
        FlatRow{.name = "inner_doc_comments",
                .src = "//! inner\n/*! also\tinner */",
                .flat = R"(# ! [ doc = " inner" ] # ! [ doc = " also\tinner " ])"},
        FlatRow{.name = "empty_doc_comments",
                .src = "///\n/*!*/",
                .flat = R"(# [ doc = "" ] # ! [ doc = "" ])"},
        FlatRow{.name = "shebang_skipped", .src = "#!/usr/bin/env run\nfn", .flat = "fn"},
        FlatRow{.name = "inner_attr_not_shebang",
                .src = "#! /* c */ [allow(x)]",
                .flat = "#! [ allow ( x ) ]"},
        FlatRow{.name = "shebang_only_at_start", .src = "x #!/y", .flat = "x #!/ y"},
        FlatRow{.name = "byte_order_mark",
                .src = "\xef\xbb\xbf"
                       "fn",
                .flat = "fn"},
        FlatRow{.name = "raw_idents", .src = "r#type r#fn r", .flat = "r#type r#fn r"},
        FlatRow{.name = "unicode_idents",
                .src = "caf\xc3\xa9 \xce\xbb_1",
                .flat = "caf\xc3\xa9 \xce\xbb_1"},
        FlatRow{.name = "chars_and_lifetimes",
                .src = "'a' 'a '\\n' '\\'' 'static '_ 'r#fn '\xc3\xa9' '\\u{1F600}' '\"'",
                .flat = "'a' 'a '\\n' '\\'' 'static '_ 'r#fn '\xc3\xa9' '\\u{1F600}' '\"'"},
        FlatRow{.name = "label_loop",
                .src = "'outer: loop { break 'outer; }",
                .flat = "'outer : loop { break 'outer ; }"},
        FlatRow{.name = "integers",
                .src = "0 1_000 0xFF_u8 0o17 0b1010i64 1usize 0x1f32 1__2",
                .flat = "0 1_000 0xFF_u8 0o17 0b1010i64 1usize 0x1f32 1__2"},
        FlatRow{.name = "floats",
                .src = "1.0 1e10 1E-3 2.5e+7f64 1.5f32 2. 0.1_2",
                .flat = "1.0 1e10 1E-3 2.5e+7f64 1.5f32 2. 0.1_2"},
        // The dot stays punctuation before another dot or an identifier.
        FlatRow{.name = "int_then_dot",
                .src = "1.foo() 1..2 1.0.0 t.0.1 1.e3 1._x",
                .flat = "1 . foo ( ) 1 .. 2 1.0 . 0 t . 0.1 1 . e3 1 . _x"},
        FlatRow{.name = "float_at_end", .src = "x = 2.", .flat = "x = 2."},
        FlatRow{.name = "strings",
                .src = R"("" "a\"b" "\x7f\u{10FFFF}\0\\" "multi
line" "cont\
    inued")",
                .flat = R"("" "a\"b" "\x7f\u{10FFFF}\0\\" "multi
line" "cont\
    inued")"},
        FlatRow{.name = "raw_strings",
                .src = R"##(r"a\b" r#"a"b"# r##"x"#y"## r#"""#)##",
                .flat = R"##(r"a\b" r#"a"b"# r##"x"#y"## r#"""#)##"},
        FlatRow{.name = "raw_string_extra_hashes_left_over",
                .src = R"(r#"a"## x)",
                .flat = R"(r#"a"# # x)"},
        FlatRow{.name = "byte_and_c_strings",
                .src = R"(b"a\xff" br#"\"# c"\u{e9}\xff" cr"x" b'a' b'\xff' b'\'')",
                .flat = R"(b"a\xff" br#"\"# c"\u{e9}\xff" cr"x" b'a' b'\xff' b'\'')"},
        FlatRow{.name = "literal_suffixes",
                .src = "\"s\"suf 'c'x b\"b\"_y 1u8 r\"r\"q",
                .flat = "\"s\"suf 'c'x b\"b\"_y 1u8 r\"r\"q"},
        FlatRow{.name = "crlf_folded", .src = "a\r\nb \"x\r\ny\"", .flat = "a b \"x\ny\""},
        FlatRow{.name = "unusual_whitespace",
                .src = "a\v\fb\xc2\x85"
                       "c\xe2\x80\xa8"
                       "d",
                .flat = "a b c d"},
        FlatRow{.name = "groups",
                .src = "f(a, [b; 2], {}) ()",
                .flat = "f ( a , [ b ; 2 ] , { } ) ( )"}),
    [](const testing::TestParamInfo<FlatRow>& info) { return std::string(info.param.name); });

struct ErrorRow {
  const char* name;
  const char* src;
  // Both numbers count from 1. Something left open is reported where it starts, not where the
  // input ends: in `x\n  \"abc` that is the quote at 2:3.
  uint32_t line;
  // For a bad character or escape inside a literal this is its own place, not that of the literal:
  // in `\"a\\q\"` the backslash is column 3, after the quote and the `a`.
  uint32_t column;
  const char* message;  // a part of the message
};
void PrintTo(const ErrorRow& row, std::ostream* os) {
  *os << row.name;
}

class LexerError : public testing::TestWithParam<ErrorRow> {};

TEST_P(LexerError, Reports) {
  TokenStream ts;
  LexError error;
  // Must be an ASSERT: when lexing succeeds there is no error to compare, and the checks below
  // would only add noise.
  ASSERT_FALSE(lex(GetParam().src, testing_support::test_text(), &ts, &error));
  EXPECT_EQ(error.line, GetParam().line);
  EXPECT_EQ(error.column, GetParam().column);
  // Looks for a part of the message, so its wording may grow around that part; the full text is
  // printed on failure.
  EXPECT_NE(error.message.find(GetParam().message), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    LexerInputs, LexerError,
    testing::Values(
        ErrorRow{.name = "unterminated_string",
                 .src = "x\n  \"abc",
                 .line = 2,
                 .column = 3,
                 .message = "unterminated string"},
        ErrorRow{.name = "unterminated_escape_at_end",
                 .src = "\"abc\\",
                 .line = 1,
                 .column = 1,
                 .message = "unterminated string"},
        ErrorRow{.name = "unterminated_raw",
                 .src = "r##\"a\"#",
                 .line = 1,
                 .column = 1,
                 .message = "unterminated raw string"},
        ErrorRow{.name = "bad_raw_delimiter",
                 .src = "r##x",
                 .line = 1,
                 .column = 4,
                 .message = "only `#` is allowed"},
        ErrorRow{.name = "unterminated_comment",
                 .src = "a /* /* */",
                 .line = 1,
                 .column = 3,
                 .message = "unterminated block comment"},
        ErrorRow{.name = "unterminated_char",
                 .src = "'\\n",
                 .line = 1,
                 .column = 1,
                 .message = "unterminated character literal"},
        ErrorRow{.name = "lone_quote",
                 .src = "x '",
                 .line = 1,
                 .column = 3,
                 .message = "unterminated character literal"},
        ErrorRow{.name = "unescaped_quote_char",
                 .src = "'''",
                 .line = 1,
                 .column = 2,
                 .message = "must be escaped: `'`"},
        ErrorRow{.name = "empty_char",
                 .src = "''",
                 .line = 1,
                 .column = 1,
                 .message = "empty character literal"},
        ErrorRow{.name = "long_char",
                 .src = "'ab'",
                 .line = 1,
                 .column = 1,
                 .message = "only contain one codepoint"},
        ErrorRow{.name = "unescaped_tab_in_char",
                 .src = "'\t'",
                 .line = 1,
                 .column = 2,
                 .message = "must be escaped"},
        ErrorRow{.name = "lifetime_digit",
                 .src = "'1a",
                 .line = 1,
                 .column = 1,
                 .message = "lifetimes cannot start with a number"},
        ErrorRow{.name = "unknown_escape",
                 .src = "\"a\\q\"",
                 .line = 1,
                 .column = 3,
                 .message = "unknown character escape: `q`"},
        ErrorRow{.name = "hex_escape_range",
                 .src = "'\\x80'",
                 .line = 1,
                 .column = 2,
                 .message = "out of range hex escape"},
        ErrorRow{.name = "unicode_surrogate",
                 .src = "\"\\u{D800}\"",
                 .line = 1,
                 .column = 2,
                 .message = "surrogate"},
        ErrorRow{.name = "unicode_too_big",
                 .src = "\"\\u{110000}\"",
                 .line = 1,
                 .column = 2,
                 .message = "at most 10FFFF"},
        ErrorRow{.name = "unicode_unclosed",
                 .src = "\"\\u{41\"",
                 .line = 1,
                 .column = 2,
                 .message = "unterminated unicode escape"},
        ErrorRow{.name = "unicode_in_bytes",
                 .src = "b\"\\u{41}\"",
                 .line = 1,
                 .column = 3,
                 .message = "unicode escape in a byte literal"},
        ErrorRow{.name = "non_ascii_byte",
                 .src = "b'\xc3\xa9'",
                 .line = 1,
                 .column = 3,
                 .message = "non-ASCII"},
        ErrorRow{.name = "nul_in_c_string",
                 .src = "c\"a\\0\"",
                 .line = 1,
                 .column = 4,
                 .message = "null characters"},
        ErrorRow{.name = "bare_cr_in_string",
                 .src = "\"a\rb\"",
                 .line = 1,
                 .column = 3,
                 .message = "bare CR"},
        ErrorRow{.name = "bare_cr_in_doc",
                 .src = "/// a\rb",
                 .line = 1,
                 .column = 6,
                 .message = "bare CR"},
        ErrorRow{.name = "no_digits",
                 .src = "0x_",
                 .line = 1,
                 .column = 1,
                 .message = "no valid digits"},
        ErrorRow{.name = "empty_exponent",
                 .src = "1.5e+",
                 .line = 1,
                 .column = 1,
                 .message = "at least one digit in exponent"},
        ErrorRow{.name = "bad_binary_digit",
                 .src = "0b1021",
                 .line = 1,
                 .column = 5,
                 .message = "invalid digit for a base 2 literal"},
        ErrorRow{.name = "hex_float",
                 .src = "0x1.5",
                 .line = 1,
                 .column = 1,
                 .message = "hexadecimal float"},
        ErrorRow{.name = "raw_underscore",
                 .src = "r#_",
                 .line = 1,
                 .column = 1,
                 .message = "cannot be a raw identifier"},
        ErrorRow{.name = "raw_self",
                 .src = "r#self",
                 .line = 1,
                 .column = 1,
                 .message = "cannot be a raw identifier"},
        ErrorRow{.name = "stray_close",
                 .src = "a )",
                 .line = 1,
                 .column = 3,
                 .message = "unexpected closing delimiter `)`"},
        ErrorRow{.name = "mismatched",
                 .src = "{\n ( ]",
                 .line = 2,
                 .column = 4,
                 .message = "mismatched closing delimiter `]`: the `(` opened at 2:2"},
        ErrorRow{.name = "unclosed",
                 .src = "f(a, {b}",
                 .line = 1,
                 .column = 2,
                 .message = "unclosed delimiter `(`"},
        ErrorRow{.name = "zero_width_space",
                 .src = "a \xe2\x80\x8b b",
                 .line = 1,
                 .column = 3,
                 .message = "U+200B"},
        ErrorRow{.name = "emoji_in_ident",
                 .src = "ab\xf0\x9f\xa6\x80",
                 .line = 1,
                 .column = 3,
                 .message = "U+1F980"},
        ErrorRow{
            .name = "control_char", .src = "a\x01", .line = 1, .column = 2, .message = "U+0001"},
        ErrorRow{.name = "backslash",
                 .src = "a \\ b",
                 .line = 1,
                 .column = 3,
                 .message = "unknown start of token: `\\`"},
        // Columns count characters, so the bad byte after `é` is column 2.
        ErrorRow{.name = "invalid_utf8",
                 .src = "\xc3\xa9\xff",
                 .line = 1,
                 .column = 2,
                 .message = "invalid UTF-8"},
        ErrorRow{.name = "overlong_utf8",
                 .src = "x\n\xc0\xaf",
                 .line = 2,
                 .column = 1,
                 .message = "invalid UTF-8"},
        ErrorRow{.name = "surrogate_utf8",
                 .src = "\"\xed\xa0\x80\"",
                 .line = 1,
                 .column = 2,
                 .message = "invalid UTF-8"},
        ErrorRow{.name = "truncated_utf8",
                 .src = "ab\xe2\x80",
                 .line = 1,
                 .column = 3,
                 .message = "invalid UTF-8"}),
    [](const testing::TestParamInfo<ErrorRow>& info) { return std::string(info.param.name); });

TEST(LexerSpans, LineAndCharacterColumn) {
  TokenStream ts;
  LexError error;
  ASSERT_TRUE(
      lex("\xc3\xa9t\xc3\xa9 = (x,\n\t'a);\n/// d\ny", testing_support::test_text(), &ts, &error))
      << error.message;
  // été = ( x , 'a ) ; # [ doc = "..." ] y
  ASSERT_EQ(ts.size(), 14u);
  // Span::file takes the line first, then the column.
  EXPECT_EQ(ts[0].span, Span::file(1, 1));
  EXPECT_EQ(ts[1].span, Span::file(1, 5));  // `=` after three characters and a space
  EXPECT_EQ(ts[2].span, Span::file(1, 7));  // the group at its `(`
  // The four are `x`, `,`, `'` and `a`: the lifetime counts as two tokens and the `)` as none. The
  // contents are therefore tokens 3 to 6, and the `;` after the group is token 7.
  EXPECT_EQ(ts[2].group_len, 4u);
  // The tab before the quote counts as one column, not as the width it is displayed with.
  EXPECT_EQ(ts[5].span, Span::file(2, 2));  // `'`
  // Joint is what ties the quote to the name after it and makes the two tokens a lifetime.
  EXPECT_EQ(ts[5].spacing, Spacing::Joint);
  EXPECT_EQ(ts[6].span, Span::file(2, 3));  // `a`
  // Tokens 8 to 12 are `#`, the bracket group, `doc`, `=` and the text. They have no source text
  // of their own, so they share the position of the comment.
  EXPECT_EQ(ts[8].span, Span::file(3, 1));  // every doc token at the comment
  EXPECT_EQ(ts[11].span, Span::file(3, 1));
  EXPECT_EQ(ts[12].span, Span::file(3, 1));
  EXPECT_EQ(ts[13].span, Span::file(4, 1));
}

TEST(LexerTokens, KindsAndFlags) {
  TokenStream ts;
  LexError error;
  ASSERT_TRUE(lex("r#match br\"x\" 1.0 /// d\n", testing_support::test_text(), &ts, &error))
      << error.message;
  // Three tokens from the source, then five from the doc comment: `#`, the group, `doc`, `=` and
  // the string. That puts the string at index 7.
  ASSERT_EQ(ts.size(), 8u);
  EXPECT_EQ(ts[0].kind, TokenKind::Ident);
  EXPECT_TRUE(ts[0].raw);
  EXPECT_EQ(ts[0].text.view(), "match");
  // The text is stored without `r#`, so comparing text alone would take this name for the keyword.
  // is_ident also looks at the raw flag, and code that looks for keywords must go through it or
  // check the flag itself.
  EXPECT_FALSE(ts[0].is_ident("match"));
  EXPECT_EQ(ts[1].lit, LitKind::RawByteStr);
  EXPECT_EQ(ts[2].lit, LitKind::Float);
  EXPECT_TRUE(ts[3].is_punct('#'));
  // The spacing is Alone although the bracket group comes next: Joint is for punctuation that is
  // glued to what follows.
  EXPECT_EQ(ts[3].spacing, Spacing::Alone);
  EXPECT_EQ(ts[7].lit, LitKind::Str);
  // With lit_value false the text is the literal as it would be written in source, quotes
  // included, as the next check shows. When the flag is true the text is the bare value without
  // quotes, which is the form to_compile_error uses for its messages.
  EXPECT_FALSE(ts[7].lit_value);
  EXPECT_EQ(ts[7].text.view(), "\" d\"");
}

TEST(LexerDepth, DeepNestingNeedsNoStack) {
  // Deep enough that a lexer which called itself for each open delimiter would need 100000 nested
  // calls and would be likely to overflow the stack. The well_formed check below walks the same
  // nesting.
  constexpr size_t kDepth = 100000;
  std::string src = std::string(kDepth, '(') + "x" + std::string(kDepth, ')');
  TokenStream ts;
  LexError error;
  ASSERT_TRUE(lex(src, testing_support::test_text(), &ts, &error)) << error.message;
  // One token per group plus the `x`. For a depth of 2, `((x))` gives 3 tokens, and the first
  // group has a length of 2: the inner group and the `x`.
  ASSERT_EQ(ts.size(), kDepth + 1);
  EXPECT_EQ(ts[0].group_len, kDepth);
  EXPECT_TRUE(well_formed(ts));

  // With one `)` fewer the innermost groups still close and the outermost stays open, so the error
  // has to name the first character. ts and error are reused from the successful run; after the
  // failure only error is read.
  src.pop_back();
  ASSERT_FALSE(lex(src, testing_support::test_text(), &ts, &error));
  EXPECT_EQ(error.column, 1u);
  EXPECT_NE(error.message.find("unclosed"), std::string::npos);
}

}  // namespace
}  // namespace tw
