#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "c_abi.h"
#include "support/c_abi_buffers.h"

namespace tw {
namespace {

// A buffer as the bridge would send it, written token by token.
struct Buffer {
  std::vector<tw_token> tokens;
  // The texts of all tokens back to back; a token names its own by byte offset and length.
  std::string text;

  // Appends one token and returns its index, which callers use to patch fields that have no
  // parameter here. A token with text gets its own index as origin, while groups and punctuation
  // keep TW_NO_ORIGIN. In sample() the literal "x" is token 4 and follows the three bytes of doc,
  // so it gets text_start 3, text_len 3 and origin 4.
  size_t add(uint8_t kind, uint8_t flags, uint32_t span, std::string_view s = {}) {
    tw_token t{};
    t.kind = kind;
    t.flags = flags;
    t.span = span;
    t.origin = TW_NO_ORIGIN;
    if (!s.empty()) {
      // The offset is taken before the append below, so it points at the first byte of this text.
      t.text_start = uint32_t(text.size());
      t.text_len = uint32_t(s.size());
      t.origin = uint32_t(tokens.size());
      text.append(s);
    }
    tokens.push_back(t);
    return tokens.size() - 1;
  }
  size_t ident(std::string_view name, uint32_t span, bool raw = false) {
    return add(TW_IDENT, raw ? TW_FLAG_RAW : 0, span, name);
  }
  size_t punct(char c, bool joint, uint32_t span) {
    size_t i = add(TW_PUNCT, joint ? TW_FLAG_JOINT : 0, span);
    tokens[i].punct = uint8_t(c);
    return i;
  }
  size_t literal(std::string_view s, uint32_t span, bool value = false) {
    return add(TW_LITERAL, value ? TW_FLAG_VALUE : 0, span, s);
  }
  // Leaves group_len at 0 until close() is called with the returned index.
  size_t open(uint8_t delim, uint32_t span) {
    size_t i = add(TW_GROUP, 0, span);
    tokens[i].delim = delim;
    return i;
  }
  // Counts everything added since the group, nested tokens included, so a group must be closed
  // before its next sibling is added. The parenthesis in sample() is token 9 and is closed when 13
  // tokens exist: 13 - 9 - 1 = 3.
  void close(size_t group) { tokens[group].group_len = uint32_t(tokens.size() - group - 1); }

  bool decode(TokenStream* out, std::string* why) const {
    return decode_tokens(tokens.data(), tokens.size(), text.data(), text.size(), out, why);
  }
};

// Compares field by field, so a round trip that moves only an offset, a group length or an origin
// still counts as a difference.
bool same(const tw_token& a, const tw_token& b) {
  return a.kind == b.kind && a.flags == b.flags && a.delim == b.delim && a.punct == b.punct &&
         a.span == b.span && a.text_start == b.text_start && a.text_len == b.text_len &&
         a.group_len == b.group_len && a.origin == b.origin;
}

// `#[doc = "x"] pub r#type 'a ( [ { 1u8 } ] ) ⟨none: "v\n"⟩` with every kind of span handle.
Buffer sample() {
  Buffer b;
  b.punct('#', false, 0);
  size_t attr = b.open(TW_BRACKET, 1);
  b.ident("doc", 2);
  b.punct('=', false, 3);
  b.literal("\"x\"", 4);
  b.close(attr);
  b.ident("pub", TW_SPAN_CALL_SITE);
  b.ident("type", 6, true);
  b.punct('\'', true, 7 | TW_SPAN_LOCATED);
  b.ident("a", 8 | TW_SPAN_RESOLVED);
  size_t paren = b.open(TW_PAREN, 9);
  size_t bracket = b.open(TW_BRACKET, 10);
  size_t brace = b.open(TW_BRACE, 11);
  b.literal("1u8", 12);
  b.close(brace);
  b.close(bracket);
  b.close(paren);
  size_t none = b.open(TW_NONE, 13);
  b.literal("v\n", 14, true);
  b.close(none);
  return b;
}

TEST(CAbiCodec, DecodesEveryField) {
  Buffer b = sample();
  TokenStream ts;
  std::string why;
  ASSERT_TRUE(b.decode(&ts, &why)) << why;
  ASSERT_EQ(ts.size(), b.tokens.size());
  EXPECT_TRUE(well_formed(ts));

  EXPECT_EQ(ts[0].span, Span::host(0));
  EXPECT_EQ(ts[1].delim, Delim::Bracket);
  EXPECT_EQ(ts[1].group_len, 3u);
  EXPECT_EQ(ts[4].lit, LitKind::Str);
  EXPECT_FALSE(ts[4].lit_value);
  EXPECT_EQ(ts[4].text.view(), "\"x\"");
  EXPECT_EQ(ts[4].origin, 4u);
  EXPECT_EQ(ts[5].span, Span::call_site());
  EXPECT_TRUE(ts[5].is_ident("pub"));
  EXPECT_TRUE(ts[6].raw);
  EXPECT_EQ(ts[6].text.view(), "type");
  EXPECT_EQ(ts[7].spacing, Spacing::Joint);
  EXPECT_EQ(ts[7].span, Span::located_at(Span::host(7)));
  EXPECT_EQ(ts[8].span, Span::resolved_at(Span::host(8)));
  EXPECT_EQ(ts[3].spacing, Spacing::Alone);
  EXPECT_EQ(ts[9].delim, Delim::Paren);
  EXPECT_EQ(ts[9].group_len, 3u);
  EXPECT_EQ(ts[11].delim, Delim::Brace);
  EXPECT_EQ(ts[12].lit, LitKind::Int);
  EXPECT_EQ(ts[13].delim, Delim::None);
  EXPECT_TRUE(ts[14].lit_value);
  EXPECT_EQ(ts[14].lit, LitKind::Str);
  EXPECT_EQ(ts[14].text.view(), "v\n");
  EXPECT_EQ(ts[0].origin, kNoOrigin);
}

TEST(CAbiCodec, EncodeGivesBackTheSameBuffer) {
  Buffer b = sample();
  TokenStream ts;
  std::string why;
  ASSERT_TRUE(b.decode(&ts, &why)) << why;
  std::vector<tw_token> tokens;
  std::string text;
  // The texts in the sample all differ and were appended in token order, so the rebuilt text must
  // match byte for byte, and with it every offset compared below.
  encode_tokens(ts, &tokens, &text);
  EXPECT_EQ(text, b.text);
  ASSERT_EQ(tokens.size(), b.tokens.size());
  for (size_t i = 0; i < tokens.size(); ++i)
    EXPECT_TRUE(same(tokens[i], b.tokens[i])) << i;
}

TEST(CAbiCodec, EncodesSpansTheCompilerCanUse) {
  struct Case {
    Span span;
    uint32_t handle;
  };
  const Case cases[] = {
      {Span::call_site(), TW_SPAN_CALL_SITE},
      {Span::host(5), 5},
      {Span::located_at(Span::host(5)), 5 | TW_SPAN_LOCATED},
      {Span::located_at(Span::call_site()), TW_SPAN_CALL_SITE},
      {Span::resolved_at(Span::host(5)), 5 | TW_SPAN_RESOLVED},
      {Span::resolved_at(Span::call_site()), TW_SPAN_CALL_SITE},
      // Positions in source text mean nothing to the compiler.
      {Span::file(3, 4), TW_SPAN_CALL_SITE},
      // An index that would collide with the located or resolved bit cannot be a real one.
      {Span::host(TW_SPAN_LOCATED), TW_SPAN_CALL_SITE},
      {Span::host(TW_SPAN_RESOLVED), TW_SPAN_CALL_SITE},
  };
  for (const Case& c : cases) {
    TokenStream ts{make_ident("x", c.span)};
    std::vector<tw_token> tokens;
    std::string text;
    encode_tokens(ts, &tokens, &text);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].span, c.handle);
    EXPECT_EQ(tokens[0].origin, TW_NO_ORIGIN);
  }
}

TEST(CAbiCodec, EncodesMadeTokensAndKeepsOrigins) {
  TokenStream ts;
  ts.push_back(make_ident("Self", Span::call_site()));
  Token copied = make_ident("name", Span::host(2));
  // Stands for a token copied from input token 2; the two check_answer calls at the end depend on
  // this number.
  copied.origin = 2;
  ts.push_back(copied);
  size_t g = open_group(ts, Delim::Brace);
  ts.push_back(make_string_literal("say \"hi\""));
  ts.push_back(make_punct('>', Spacing::Joint));
  close_group(ts, g);
  std::vector<tw_token> tokens;
  std::string text;
  encode_tokens(ts, &tokens, &text);
  ASSERT_EQ(tokens.size(), 5u);
  // Only three of the five tokens have text, of 4, 4 and 8 bytes. The string goes in as its bare
  // value, with its inner quotes not escaped, and so starts at offset 8.
  EXPECT_EQ(text, "Selfnamesay \"hi\"");
  EXPECT_EQ(tokens[1].origin, 2u);
  EXPECT_EQ(tokens[2].kind, TW_GROUP);
  EXPECT_EQ(tokens[2].group_len, 2u);
  EXPECT_EQ(tokens[3].flags, TW_FLAG_VALUE);
  EXPECT_EQ(std::string(text, tokens[3].text_start, tokens[3].text_len), "say \"hi\"");
  EXPECT_EQ(tokens[4].flags, TW_FLAG_JOINT);
  EXPECT_EQ(tokens[4].punct, '>');
  std::string why;
  // The third argument is the number of input tokens. Origin 2 is in range when there are three (0
  // to 2) and out of range when there are two.
  EXPECT_TRUE(check_answer(tokens, text, 3, &why)) << why;
  EXPECT_FALSE(check_answer(tokens, text, 2, &why));
}

TEST(CAbiCodec, EqualTextsAreWrittenOnce) {
  // Two texts with the same bytes at different places, one text at a place already written, and
  // one inside the shared text.
  std::string first = "Self";
  // A separate string object, so that sharing has to come from equal bytes and not from an equal
  // address.
  std::string second = "Self";
  std::string shared = "name";
  TokenStream ts;
  ts.push_back(make_ident(first));
  ts.push_back(make_ident(second));
  ts.push_back(make_ident(first));
  ts.push_back(make_ident("Sel"));
  ts.push_back(make_ident(std::string_view(shared).substr(0, 4)));
  std::vector<tw_token> tokens;
  std::string text;
  std::string why;
  ASSERT_TRUE(encode_answer(ts, shared, 0, &tokens, &text, &why)) << why;
  // The shared text comes first, so "name" takes offsets 0 to 3, "Self" starts at 4 and "Sel" at
  // 8. "Sel" is written again although "Self" begins with it, since only whole texts are reused.
  EXPECT_EQ(text, "nameSelfSel");
  ASSERT_EQ(tokens.size(), 5u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(tokens[i].text_start, 4u) << i;
    EXPECT_EQ(tokens[i].text_len, 4u) << i;
  }
  EXPECT_EQ(tokens[3].text_start, 8u);
  // The slice of the shared text adds nothing to the buffer and points at where it already stands.
  EXPECT_EQ(tokens[4].text_start, 0u);
  EXPECT_TRUE(check_answer(tokens, text, 0, &why)) << why;
}

TEST(CAbiCodec, MalformedAnswersAreRefusedAsTheyAreWritten) {
  struct Case {
    const char* name;
    // Changes one thing in a valid stream; the refusal must then contain the reason below as a
    // substring.
    std::function<void(TokenStream&)> damage;
    const char* reason;
  };
  // Each case starts from `a [ b ] "s"` with the texts shared: 0 ident, 1 group, 2 ident,
  // 3 literal; `a` came from input token 0.
  static const std::string shared = "ab\"s\"";
  auto base = [] {
    TokenStream ts;
    // The string is static, so this lambda can name it without a capture.
    std::string_view s = shared;
    Token a = make_ident(s.substr(0, 1));
    a.origin = 0;
    ts.push_back(a);
    size_t g = open_group(ts, Delim::Bracket);
    ts.push_back(make_ident(s.substr(1, 1)));
    close_group(ts, g);
    ts.push_back(make_literal(s.substr(2, 3)));
    return ts;
  };
  // In the second case token 1 claims three tokens, but only 2 and 3 follow it. In the last case
  // the encoder is told of one input token, so 0 is the only origin in range.
  const std::vector<Case> cases = {
      {"backslash as punctuation",
       [](TokenStream& ts) { ts[0] = make_punct('\\', Spacing::Alone); },
       "token 0: not a punctuation character"},
      {"group past the end", [](TokenStream& ts) { ts[1].group_len = 3; }, "token 1: group runs"},
      {"group past its enclosing group",
       [](TokenStream& ts) {
         // The inner group claims token 3. That lies inside the stream but outside the bracket,
         // which ends after token 2, so a check against the stream's end alone would let it pass.
         ts[2] = Token();
         ts[2].kind = TokenKind::Group;
         ts[2].group_len = 1;
       },
       "token 2: group runs"},
      {"empty identifier", [](TokenStream& ts) { ts[2] = make_ident(""); }, "token 2: empty"},
      {"new text not UTF-8", [](TokenStream& ts) { ts[2] = make_ident("\xc0\x80"); },
       "token 2: text is not UTF-8"},
      {"origin past the input", [](TokenStream& ts) { ts[0].origin = 1; },
       "token 0: origin out of range"},
  };
  for (const Case& c : cases) {
    TokenStream ts = base();
    std::vector<tw_token> tokens;
    std::string text;
    std::string why;
    // The undamaged stream has to be accepted first; only then does the refusal below show the
    // effect of the damage.
    ASSERT_TRUE(encode_answer(ts, shared, 1, &tokens, &text, &why)) << why;
    c.damage(ts);
    EXPECT_FALSE(encode_answer(ts, shared, 1, &tokens, &text, &why)) << c.name;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
  }
  // A slice of the shared text that starts or ends inside a character.
  const std::string wide = "\xc3\xa9x";
  // The shared text as a whole is valid UTF-8, so the check has to look at each slice. The first
  // slice starts at the second byte of a two-byte character, and the second ends after its first
  // byte.
  for (std::string_view cut :
       {std::string_view(wide).substr(1, 2), std::string_view(wide).substr(0, 1)}) {
    TokenStream ts{make_ident(cut)};
    std::vector<tw_token> tokens;
    std::string text;
    std::string why;
    EXPECT_FALSE(encode_answer(ts, wide, 0, &tokens, &text, &why));
    EXPECT_NE(why.find("text is not UTF-8"), std::string::npos) << why;
  }
}

TEST(CAbiCodec, DeepNestingIsReadWithoutRecursion) {
  constexpr size_t kDepth = 100000;
  Buffer b;
  std::vector<size_t> groups;
  for (size_t i = 0; i < kDepth; ++i)
    groups.push_back(b.open(TW_PAREN, uint32_t(i)));
  b.ident("x", TW_SPAN_CALL_SITE);
  for (size_t i = kDepth; i-- > 0;)
    b.close(groups[i]);
  TokenStream ts;
  std::string why;
  ASSERT_TRUE(b.decode(&ts, &why)) << why;
  EXPECT_EQ(ts[0].group_len, kDepth);
  EXPECT_EQ(ts[kDepth].text.view(), "x");
}

TEST(CAbiCodec, EmptyInputIsFine) {
  // Starts with a token in it to show that decoding an empty buffer clears the output; null
  // pointers are accepted when both lengths are 0.
  TokenStream ts{make_ident("stale")};
  std::string why;
  EXPECT_TRUE(decode_tokens(nullptr, 0, nullptr, 0, &ts, &why)) << why;
  EXPECT_TRUE(ts.empty());
}

TEST(CAbiCodec, RefusesMalformedBuffers) {
  struct Case {
    const char* name;
    std::function<void(Buffer&)> damage;
    const char* reason;
  };
  // Each case starts from `a [ b ] "s"`: 0 ident, 1 group, 2 ident, 3 literal.
  auto base = [] {
    Buffer b;
    b.ident("a", 0);
    size_t g = b.open(TW_BRACKET, 1);
    b.ident("b", 2);
    b.close(g);
    b.literal("\"s\"", 3);
    return b;
  };
  const std::vector<Case> cases = {
      {"unknown kind", [](Buffer& b) { b.tokens[0].kind = 4; }, "unknown token kind"},
      {"unknown delimiter", [](Buffer& b) { b.tokens[1].delim = 4; }, "unknown delimiter"},
      {"joint identifier", [](Buffer& b) { b.tokens[0].flags = TW_FLAG_JOINT; }, "flags"},
      {"raw literal", [](Buffer& b) { b.tokens[3].flags = TW_FLAG_RAW; }, "flags"},
      {"flagged group", [](Buffer& b) { b.tokens[1].flags = TW_FLAG_VALUE; }, "flags"},
      {"stray flag bit", [](Buffer& b) { b.tokens[0].flags = 0x80; }, "flags"},
      {"letter as punctuation",
       [](Buffer& b) {
         b.tokens[0].kind = TW_PUNCT;
         b.tokens[0].punct = 'a';
       },
       "punctuation"},
      {"backslash as punctuation",
       [](Buffer& b) {
         b.tokens[0].kind = TW_PUNCT;
         b.tokens[0].punct = '\\';
       },
       "punctuation"},
      {"nul as punctuation",
       [](Buffer& b) {
         b.tokens[0].kind = TW_PUNCT;
         b.tokens[0].punct = 0;
       },
       "punctuation"},
      {"text past the end", [](Buffer& b) { b.tokens[3].text_len = 4; }, "out of bounds"},
      {"text start past the end", [](Buffer& b) { b.tokens[0].text_start = 100; }, "out of bounds"},
      {"text range wrapping around",
       [](Buffer& b) {
         b.tokens[0].text_start = 0xffffffffu;
         b.tokens[0].text_len = 2;
       },
       "out of bounds"},
      {"empty identifier", [](Buffer& b) { b.tokens[0].text_len = 0; }, "empty"},
      {"invalid byte", [](Buffer& b) { b.text[0] = '\xff'; }, "UTF-8"},
      {"overlong form",
       [](Buffer& b) {
         b.text.replace(0, 1, "\xc0\x80");
         b.tokens[0].text_len = 2;
         for (size_t i = 1; i < b.tokens.size(); ++i)
           b.tokens[i].text_start += 1;
       },
       "UTF-8"},
      {"surrogate",
       [](Buffer& b) {
         b.text.replace(0, 1, "\xed\xa0\x80");
         b.tokens[0].text_len = 3;
         for (size_t i = 1; i < b.tokens.size(); ++i)
           b.tokens[i].text_start += 2;
       },
       "UTF-8"},
      {"truncated sequence",
       [](Buffer& b) {
         b.text += "\xe2\x82";
         b.tokens[3].text_start = uint32_t(b.text.size() - 2);
         b.tokens[3].text_len = 2;
       },
       "UTF-8"},
      {"group past the buffer", [](Buffer& b) { b.tokens[1].group_len = 3; }, "group runs"},
      {"huge group length", [](Buffer& b) { b.tokens[1].group_len = 0xffffffffu; }, "group runs"},
      {"group past its enclosing group",
       [](Buffer& b) {
         // [ b ] becomes [ ( ] "s": the inner group claims the literal outside the outer one.
         b.tokens[2].kind = TW_GROUP;
         b.tokens[2].group_len = 1;
       },
       "group runs"},
      {"span past the input", [](Buffer& b) { b.tokens[0].span = 4; }, "span handle"},
      {"located span past the input", [](Buffer& b) { b.tokens[0].span = 4 | TW_SPAN_LOCATED; },
       "span handle"},
      {"resolved span past the input", [](Buffer& b) { b.tokens[0].span = 4 | TW_SPAN_RESOLVED; },
       "span handle"},
      {"largest plain handle", [](Buffer& b) { b.tokens[2].span = 0x7fffffffu; }, "span handle"},
  };
  for (const Case& c : cases) {
    Buffer b = base();
    c.damage(b);
    TokenStream ts;
    std::string why;
    EXPECT_FALSE(b.decode(&ts, &why)) << c.name;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    EXPECT_TRUE(ts.empty()) << c.name;
  }

  TokenStream ts;
  std::string why;
  EXPECT_FALSE(decode_tokens(nullptr, 1, nullptr, 0, &ts, &why));
  Buffer b = base();
  EXPECT_FALSE(decode_tokens(b.tokens.data(), b.tokens.size(), nullptr, 3, &ts, &why));
}

// The answer of tw_derive_c, read back through the checks the bridge relies on.
struct Answer {
  std::vector<tw_token> tokens;
  std::string text;
  // The message of the compile error, or empty when the answer is something else.
  std::string message;
};

// Runs the whole derive without a join callback and copies the result into an Answer. The
// well-formedness check is made in here, so each caller gets it without asking.
Answer run_derive(const Buffer& b, size_t count) {
  tw_output* out =
      tw_derive_c(b.tokens.data(), count, b.text.data(), b.text.size(), nullptr, nullptr);
  // The fatal ASSERT form only works in functions returning void, so a null result is reported
  // here and handled by the early return below.
  EXPECT_NE(out, nullptr);
  Answer a;
  if (out == nullptr) return a;
  size_t n = 0;
  size_t len = 0;
  const tw_token* tokens = tw_output_tokens(out, &n);
  const char* text = tw_output_text(out, &len);
  if (n > 0) a.tokens.assign(tokens, tokens + n);
  if (len > 0) a.text.assign(text, len);
  // The pointers above belong to the output object, so both copies have to be made before it is
  // freed.
  tw_output_free(out);
  std::string why;
  EXPECT_TRUE(check_answer(a.tokens, a.text, count, &why)) << why;
  const tw_token* last = a.tokens.empty() ? nullptr : &a.tokens.back();
  // A compile error is known by its shape: seven tokens for ::core::compile_error!, one group, and
  // the message as a string value, nine in all.
  if (a.tokens.size() == 9 && last->kind == TW_LITERAL && last->flags == TW_FLAG_VALUE) {
    a.message.assign(a.text, last->text_start, last->text_len);
  }
  return a;
}

TEST(CAbiDerive, MalformedInputIsAnsweredWithACompileError) {
  Buffer b;
  b.ident("struct", 0);
  b.ident("S", 1);
  b.punct(';', false, 2);
  // A letter is no punctuation character, so decoding fails at token 2 and the derive has to
  // answer with an error that carries that reason.
  b.tokens[2].punct = 'x';
  Answer a = run_derive(b, b.tokens.size());
  ASSERT_EQ(a.tokens.size(), 9u);
  const char* shape[] = {":", ":", "core", ":", ":", "compile_error", "!"};
  for (size_t i = 0; i < 7; ++i) {
    const tw_token& t = a.tokens[i];
    EXPECT_EQ(t.span, TW_SPAN_CALL_SITE) << i;
    // Punctuation keeps its character in the token itself; words are looked up in the text.
    std::string s = t.kind == TW_PUNCT ? std::string(1, char(t.punct))
                                       : a.text.substr(t.text_start, t.text_len);
    EXPECT_EQ(s, shape[i]) << i;
  }
  // The first colon is joined to the next and the second stands alone, which makes the pair read
  // as one path separator.
  EXPECT_EQ(a.tokens[0].flags, TW_FLAG_JOINT);
  EXPECT_EQ(a.tokens[1].flags, 0);
  EXPECT_EQ(a.tokens[7].kind, TW_GROUP);
  EXPECT_EQ(a.tokens[7].delim, TW_BRACE);
  EXPECT_EQ(a.tokens[7].group_len, 1u);
  // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
  EXPECT_EQ(a.message.rfind("tarnwick: internal error", 0), 0u) << a.message;
  EXPECT_NE(a.message.find("token 2: not a punctuation character"), std::string::npos) << a.message;
}

TEST(CAbiDerive, AnswersAreAlwaysWellFormed) {
  Buffer good;
  good.ident("struct", 0);
  good.ident("S", 1);
  good.punct(';', false, 2);
  Buffer nested = sample();
  Buffer bad_group = sample();
  // Only five tokens follow token 9, so this group runs past the end of the buffer.
  bad_group.tokens[9].group_len = 100;
  Buffer bad_text = sample();
  // Replaces the d of doc with a continuation byte that has no lead byte.
  bad_text.text[0] = '\x80';
  for (const Buffer* b : {&good, &nested, &bad_group, &bad_text}) {
    Answer a = run_derive(*b, b->tokens.size());
    EXPECT_FALSE(a.tokens.empty());
  }
  Answer empty = run_derive(Buffer{}, 0);
  EXPECT_FALSE(empty.tokens.empty());
}

TEST(CAbiDerive, OutputAccessorsTolerateNull) {
  // Not 0 at the start, so the first accessor has to write the 0 itself.
  size_t n = 7;
  EXPECT_EQ(tw_output_tokens(nullptr, &n), nullptr);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(tw_output_text(nullptr, &n), nullptr);
  EXPECT_EQ(n, 0u);
  tw_output_free(nullptr);
}

// The scripted reply of hook() and a record of the handle pairs it was called with.
struct HookLog {
  int answer = 0;
  uint32_t joined = 0;
  std::vector<std::pair<uint32_t, uint32_t>> calls;
};

// Gets its HookLog through the context pointer. It writes the joined handle even when the answer
// is a refusal, so the joiner has to go by the return value.
int hook(void* ctx, uint32_t a, uint32_t b, uint32_t* joined) {
  auto* log = static_cast<HookLog*>(ctx);
  log->calls.emplace_back(a, b);
  *joined = log->joined;
  return log->answer;
}

TEST(CAbiJoiner, ForwardsHandlesToTheHook) {
  struct Case {
    const char* name;
    Span a, b;
    int answer;
    uint32_t joined;
    bool called;
    bool ok;
    Span out;
  };
  const Span h1 = Span::host(1), h2 = Span::host(2);
  // Only the answer 1 counts as joined; 2 is a refusal like 0, and so is a call site handle sent
  // back. Call site and file spans have no host handle to send, so the callback must not be
  // reached for them.
  const Case cases[] = {
      {"joined", h1, h2, 1, 9, true, true, Span::host(9)},
      {"refused", h1, h2, 0, 9, true, false, {}},
      {"odd answer", h1, h2, 2, 9, true, false, {}},
      {"call site handle back", h1, h2, 1, TW_SPAN_CALL_SITE, true, false, {}},
      {"located", Span::located_at(h1), h2, 1, 9 | TW_SPAN_LOCATED, true, true,
       Span::located_at(Span::host(9))},
      {"call site", Span::call_site(), h2, 1, 9, false, false, {}},
      {"file position", h1, Span::file(1, 1), 1, 9, false, false, {}},
  };
  for (const Case& c : cases) {
    HookLog log;
    log.answer = c.answer;
    log.joined = c.joined;
    HookJoiner joiner(hook, &log);
    // A marker value that no case produces, to show that a refused join leaves the output alone.
    Span out = Span::host(77);
    EXPECT_EQ(joiner.join(c.a, c.b, &out), c.ok) << c.name;
    EXPECT_EQ(!log.calls.empty(), c.called) << c.name;
    if (c.called) {
      EXPECT_EQ(log.calls[0].first, span_handle(c.a)) << c.name;
      EXPECT_EQ(log.calls[0].second, span_handle(c.b)) << c.name;
    }
    EXPECT_EQ(out, c.ok ? c.out : Span::host(77)) << c.name;
  }
  Span out;
  // Without a callback, joining two host spans is refused.
  EXPECT_FALSE(HookJoiner(nullptr, nullptr).join(h1, h2, &out));
}

}  // namespace
}  // namespace tw
