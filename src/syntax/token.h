// The token model: the compiler's four kinds of token tree (identifier, punctuation, literal,
// group), each with a span, held as one flat sequence. A group entry is followed by its contents
// and knows how many entries they take, so a token tree of any depth is stored, copied and
// destroyed without recursion.
#pragma once

#include <cstdint>
#include <type_traits>

#include "syntax/arena.h"
#include "syntax/compiler.h"
#include "syntax/flat_list.h"
#include "syntax/str.h"

namespace tw {

// As wide as the bit-fields that hold it beside the column: the Microsoft ABI puts a bit-field
// whose type differs in size from the one before it into a new unit.
enum class SpanKind : uint32_t {
  // The span of the derive's use; names written with it resolve there.
  CallSite,
  // A span the compiler handed in, by index into the bridge's span table.
  Host,
  // A position in source text read by the lexer (expander and tests only).
  File,
};

// Eight bytes: every token carries one.
struct Span {
  // Host: the span index. File: line (1-based).
  uint32_t a = 0;
  // File: column (1-based, in characters; columns past 2^28 - 1 are held as that).
  uint32_t b : 28 = 0;
  SpanKind kind : 2 = SpanKind::CallSite;
  // Resolve names at the call site but point at this span's location
  // (`Span::call_site().located_at(..)`). Meaningless for CallSite. The flags are in a 32-bit
  // type for the reason given at SpanKind.
  uint32_t at_call_site : 1 = false;
  // The other way round: point at the call site but resolve names as this span does
  // (`Span::call_site().resolved_at(..)`). Meaningless for CallSite.
  uint32_t resolved_here : 1 = false;

  // Written out, so that making one is inlined at -O0 like the rest of the per-token paths;
  // constexpr for the token builder's templates, made when the engine is compiled.
  TW_HOT constexpr Span() {}
  TW_HOT static Span call_site() { return Span(); }
  TW_HOT static Span host(uint32_t index) { return Span(index, 0, SpanKind::Host); }
  TW_HOT static Span file(uint32_t line, uint32_t column) {
    return Span(line, column < kMaxColumn ? column : kMaxColumn, SpanKind::File);
  }
  static constexpr uint32_t kMaxColumn = (1u << 28) - 1;
  // Resolved at the call site, located at `location`.
  TW_HOT static Span located_at(Span location) {
    if (location.kind == SpanKind::CallSite) return Span();
    location.at_call_site = true;
    return location;
  }
  // Located at the call site, resolved as `resolution`.
  TW_HOT static Span resolved_at(Span resolution) {
    if (resolution.kind == SpanKind::CallSite) return Span();
    resolution.resolved_here = true;
    return resolution;
  }
  bool operator==(const Span&) const = default;

 private:
  TW_HOT Span(uint32_t a_, uint32_t b_, SpanKind kind_) : a(a_), b(b_), kind(kind_) {}
};

enum class TokenKind : uint8_t { Ident, Punct, Literal, Group };
enum class Delim : uint8_t { Paren, Brace, Bracket, None };
enum class Spacing : uint8_t { Alone, Joint };

// Literal kinds, read off the literal's source text.
enum class LitKind : uint8_t {
  Int,
  Float,
  Str,
  RawStr,
  ByteStr,
  RawByteStr,
  CStr,
  RawCStr,
  Char,
  Byte,
};

inline constexpr uint32_t kNoOrigin = 0xffffffffu;

// A token's text: a slice of text that outlives it, read through inline accessors (every token
// the engine reads, compares or writes reads its text); it converts to a Str for everything
// else.
// Twelve bytes, packed to 4 (which every compiler spells this way), so that a token is 32;
// texts never reach 4 GiB: the bridge's buffer counts in 32 bits.
#pragma pack(push, 4)
struct Text {
  const char* chars = nullptr;
  uint32_t len = 0;

  TW_HOT constexpr Text() {}
  TW_HOT constexpr Text(const char* c, size_t n) : chars(c), len(uint32_t(n)) {}
  TW_HOT constexpr Text(Str s) : chars(s.data()), len(uint32_t(s.size())) {}

  TW_HOT constexpr size_t size() const { return len; }
  TW_HOT constexpr const char* data() const { return chars; }
  TW_HOT constexpr bool empty() const { return len == 0; }
  TW_HOT constexpr char operator[](size_t i) const { return chars[i]; }
  TW_HOT constexpr char front() const { return chars[0]; }
  TW_HOT constexpr char back() const { return chars[len - 1]; }
  TW_HOT constexpr Str view() const { return Str(chars, len); }
  Str substr(size_t pos, size_t n = Str::npos) const { return view().substr(pos, n); }
};
#pragma pack(pop)

TW_HOT bool same_text(Text a, Text b) {
  return same_bytes(a.chars, a.len, b.chars, b.len);
}

TW_HOT bool operator==(Text a, Text b) {
  return same_bytes(a.chars, a.len, b.chars, b.len);
}
// Only for a Text on the left (not whatever converts to one): a Str keeps its own.
template <typename T, size_t N>
requires std::is_same_v<T, Text> TW_HOT bool operator==(const T& a, const char (&b)[N]) {
  return same_bytes(a.chars, a.len, b, N - 1);
}
// A Text against a Str, which each converts to the other.
TW_HOT bool operator==(Text a, Str b) {
  return same_bytes(a.chars, a.len, b.data(), b.size());
}

// A word or punctuation of the grammar as the engine's own code writes it. Made from a literal,
// its length is known when the engine is compiled; a Str made from one at run time measures it
// on every call.
struct Word {
  const char* chars;
  size_t size;

  template <size_t N>
  TW_HOT Word(const char (&literal)[N]) : chars(literal), size(N - 1) {}
  TW_HOT explicit Word(Str s) : chars(s.data()), size(s.size()) {}
  TW_HOT Str view() const { return Str(chars, size); }
};

TW_HOT bool same_text(Text a, Word b) {
  return same_bytes(a.chars, a.len, b.chars, b.size);
}

// A token is a plain value: its text is a slice of text that outlives it (the input buffer,
// the source being lexed, the generator's templates, or a TextArena).
// 32 bytes, where a text length in a word and a byte for each flag would take 40: trees and
// answers hold a token per input or output token, so this is most of the engine's memory.
// (28 on a 32-bit host.) The bit-fields below are all of one-byte types, so that the Microsoft
// ABI packs them into one byte, as the Itanium ABI does.
struct Token {
  Text text;               // Ident: the name; Literal: see lit_value
  uint32_t group_len = 0;  // Group: number of flat entries that follow and belong to it
  // Ident/Literal decoded from the compiler: the index of the input token it came from, so the
  // bridge can hand back the compiler's own object.
  uint32_t origin = kNoOrigin;
  Span span;
  TokenKind kind = TokenKind::Punct;
  char punct = 0;                        // Punct: the character
  bool raw = false;                      // Ident written as r#name (text holds the name without r#)
  LitKind lit : 4 = LitKind::Int;        // Literal
  Delim delim : 2 = Delim::None;         // Group
  Spacing spacing : 1 = Spacing::Alone;  // Punct
  // Literal: `text` holds the value of a new string literal, to be quoted when written out
  // (the bridge makes it with `Literal::string`). Otherwise `text` is the literal's source text.
  bool lit_value : 1 = false;

  // Written out, so that making one is inlined at -O0.
  TW_HOT constexpr Token() {}

  TW_HOT bool is_punct(char c) const { return kind == TokenKind::Punct && punct == c; }
  TW_HOT bool is_ident(Word name) const {
    return kind == TokenKind::Ident && !raw && same_text(text, name);
  }
  TW_HOT bool is_group(Delim d) const { return kind == TokenKind::Group && delim == d; }
};

// A token sequence. Groups are flat: see Token::group_len.
using TokenStream = FlatList<Token>;

// A run of tokens read in place: part of a sequence, or all of one.
struct TokenSlice {
  const Token* first = nullptr;
  size_t count = 0;

  TokenSlice() = default;
  TW_HOT TokenSlice(const Token* f, size_t n) : first(f), count(n) {}
  TW_HOT TokenSlice(const TokenStream& ts) : first(ts.data()), count(ts.size()) {}

  TW_HOT const Token* begin() const { return first; }
  TW_HOT const Token* end() const { return first + count; }
  TW_HOT const Token* data() const { return first; }
  TW_HOT size_t size() const { return count; }
  TW_HOT bool empty() const { return count == 0; }
  TW_HOT const Token& operator[](size_t i) const { return first[i]; }
  TW_HOT const Token& front() const { return first[0]; }
  TW_HOT const Token& back() const { return first[count - 1]; }
};

// The number of flat entries of the token tree that starts with `t`.
TW_HOT size_t tree_size(const Token& t) {
  return t.kind == TokenKind::Group ? 1 + size_t(t.group_len) : 1;
}

// Index one past the last entry of the token tree starting at `i`.
TW_HOT size_t tree_end(const TokenStream& ts, size_t i) {
  return i + tree_size(ts[i]);
}

// The texts given are referred to, not copied: see Token.
Token make_ident(Str name, Span span = Span::call_site(), bool raw = false);
Token make_punct(char c, Spacing spacing, Span span = Span::call_site());
// A new string literal holding `value` (quoted and escaped when written out).
Token make_string_literal(Str value, Span span = Span::call_site());
// A literal from its source text; the kind is read off the text.
Token make_literal(Str source_text, Span span = Span::call_site());
LitKind literal_kind(Str source_text);

// Opens a group in `out` and returns its index; close_group fixes its length once the contents
// are appended.
size_t open_group(TokenStream& out, Delim delim, Span span = Span::call_site());
void close_group(TokenStream& out, size_t group_index);

// Appends src[begin, end) to `out` (another sequence than `src`); `end` is clamped to the size
// of `src`.
void append_range(TokenStream& out, const TokenStream& src, size_t begin, size_t end);
// Appends the token tree at `src[i]` (and its contents) to `out`.
void append_tree(TokenStream& out, const TokenStream& src, size_t i);
void append_all(TokenStream& out, const TokenStream& src);

// Checks that group lengths nest properly; true when the stream is well formed.
bool well_formed(const TokenStream& ts);

// Joins two spans into one covering both, where the compiler can. Stable compilers cannot: then
// `join` answers false and callers use the first span.
class SpanJoiner {
 public:
  virtual ~SpanJoiner() = default;
  virtual bool join(Span a, Span b, Span* out) const {
    (void)a;
    (void)b;
    (void)out;
    return false;
  }
};

// The joined span, or `a` where the spans cannot be joined.
Span join_or_first(const SpanJoiner& joiner, Span a, Span b);

}  // namespace tw
