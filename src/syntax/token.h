// The token model: the compiler's four kinds of token tree (identifier, punctuation, literal,
// group), each with a span, held as one flat sequence. A group entry is followed by its contents
// and knows how many entries they take, so a token tree of any depth is stored, copied and
// destroyed without recursion.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/flat_list.h"
#include "syntax/hot.h"

namespace tw {

enum class SpanKind : uint8_t {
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
  // File: column (1-based, in characters; columns past 2^29 - 1 are held as that).
  uint32_t b : 29 = 0;
  SpanKind kind : 2 = SpanKind::CallSite;
  // Resolve names at the call site but point at this span's location
  // (`Span::call_site().located_at(..)`). Meaningless for CallSite.
  bool at_call_site : 1 = false;

  // Written out, so that making one is inlined at -O0 like the rest of the per-token paths;
  // constexpr for the token builder's templates, made when the engine is compiled.
  TW_HOT constexpr Span() {}
  TW_HOT static Span call_site() { return Span(); }
  TW_HOT static Span host(uint32_t index) { return Span(index, 0, SpanKind::Host); }
  TW_HOT static Span file(uint32_t line, uint32_t column) {
    return Span(line, column < kMaxColumn ? column : kMaxColumn, SpanKind::File);
  }
  static constexpr uint32_t kMaxColumn = (1u << 29) - 1;
  // Resolved at the call site, located at `location`.
  TW_HOT static Span located_at(Span location) {
    if (location.kind == SpanKind::CallSite) return Span();
    location.at_call_site = true;
    return location;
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

// Owns the texts an invocation makes up (names, rendered messages); tokens refer to them as
// slices. Chunks never grow past the capacity they were made with, so a slice stays valid
// until the arena is dropped.
class TextArena {
 public:
  TextArena() = default;
  TextArena(const TextArena&) = delete;
  TextArena& operator=(const TextArena&) = delete;
  // Moving keeps every chunk where it is.
  TextArena(TextArena&&) = default;
  TextArena& operator=(TextArena&&) = default;

  std::string_view copy(std::string_view s);
  std::string_view concat(std::string_view a, std::string_view b);

 private:
  char* reserve(size_t n);
  std::vector<std::vector<char>> chunks_;
};

// Two texts with the same bytes; a plain loop, where string_view's comparison is a chain of
// calls at -O0.
TW_HOT bool same_text(std::string_view a, std::string_view b) {
  size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  for (size_t i = 0; i < n; ++i) {
    if (p[i] != q[i]) return false;
  }
  return true;
}

// A token is a plain value: its text is a slice of text that outlives it (the input buffer,
// the source being lexed, the generator's templates, or a TextArena).
struct Token {
  TokenKind kind = TokenKind::Punct;
  Spacing spacing = Spacing::Alone;  // Punct
  Delim delim = Delim::None;         // Group
  LitKind lit = LitKind::Int;        // Literal
  bool raw = false;                  // Ident written as r#name (text holds the name without r#)
  // Literal: `text` holds the value of a new string literal, to be quoted when written out
  // (the bridge makes it with `Literal::string`). Otherwise `text` is the literal's source text.
  bool lit_value = false;
  char punct = 0;          // Punct: the character
  uint32_t group_len = 0;  // Group: number of flat entries that follow and belong to it
  // Ident/Literal decoded from the compiler: the index of the input token it came from, so the
  // bridge can hand back the compiler's own object.
  uint32_t origin = kNoOrigin;
  Span span;
  std::string_view text;  // Ident: the name; Literal: see lit_value

  // Written out, so that making one is inlined at -O0.
  TW_HOT constexpr Token() {}

  TW_HOT bool is_punct(char c) const { return kind == TokenKind::Punct && punct == c; }
  TW_HOT bool is_ident(std::string_view name) const {
    return kind == TokenKind::Ident && !raw && same_text(text, name);
  }
  TW_HOT bool is_group(Delim d) const { return kind == TokenKind::Group && delim == d; }
};

// A token sequence. Groups are flat: see Token::group_len.
using TokenStream = FlatList<Token>;

// The number of flat entries of the token tree that starts with `t`.
TW_HOT size_t tree_size(const Token& t) {
  return t.kind == TokenKind::Group ? 1 + size_t(t.group_len) : 1;
}

// Index one past the last entry of the token tree starting at `i`.
TW_HOT size_t tree_end(const TokenStream& ts, size_t i) {
  return i + tree_size(ts[i]);
}

// The texts given are referred to, not copied: see Token.
Token make_ident(std::string_view name, Span span = Span::call_site(), bool raw = false);
Token make_punct(char c, Spacing spacing, Span span = Span::call_site());
// A new string literal holding `value` (quoted and escaped when written out).
Token make_string_literal(std::string_view value, Span span = Span::call_site());
// A literal from its source text; the kind is read off the text.
Token make_literal(std::string_view source_text, Span span = Span::call_site());
LitKind literal_kind(std::string_view source_text);

// Opens a group in `out` and returns its index; close_group fixes its length once the contents
// are appended.
size_t open_group(TokenStream& out, Delim delim, Span span = Span::call_site());
void close_group(TokenStream& out, size_t group_index);

// Appends src[begin, end) to `out`; `end` is clamped to the size of `src`.
void append_range(TokenStream& out, const TokenStream& src, size_t begin, size_t end);
// Appends the token tree at `src[i]` (and its contents) to `out`.
void append_tree(TokenStream& out, const TokenStream& src, size_t i);
void append_all(TokenStream& out, const TokenStream& src);

// The same token to a reader of the text: kind, name (and whether raw), punctuation character,
// literal text, delimiter and group length; spacing, spans and origins aside.
bool same_spelling(const Token& a, const Token& b);

// A literal's source text (quotes and escapes a lit_value string).
std::string literal_text(const Token& t);
// Rust-style escaping of a string literal's contents, as `str::escape_debug` writes it.
std::string escape_string(std::string_view value);

// The flat printing form: tokens separated by one space, joint punctuation glued to following
// punctuation, lifetimes glued, groups as `( a , b )`, groups without delimiters transparent.
std::string to_flat(const TokenStream& ts);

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
