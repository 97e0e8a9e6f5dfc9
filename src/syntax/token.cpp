// The token model's constructors and group helpers, and the invocation's arena.
#include "syntax/token.h"

#include <cstring>
#include <type_traits>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tw {

// Tokens are copied into trees and streams throughout: they stay small plain values, the same
// under the Itanium and the Microsoft ABI, and smaller by the pointer's four bytes on a 32-bit
// host.
static_assert(sizeof(Span) == 8);
static_assert(sizeof(Text) == sizeof(const char*) + 4 && alignof(Text) == 4);
static_assert(sizeof(Token) == sizeof(Text) + 20 && alignof(Token) == 4);
static_assert(sizeof(void*) != 8 || sizeof(Token) == 32);
static_assert(std::is_trivially_copyable_v<Token>);

void advise_large_block(void* p, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // The huge pages that lie wholly inside the block; the ends stay in small pages.
  constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
  uintptr_t first = (reinterpret_cast<uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
  uintptr_t last = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(kHugePage - 1);
  if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)p;
  (void)bytes;
#endif
}

void* TextArena::allocate_slow(size_t bytes) {
  // Chunks double up to a size that a large input fills only a few times over; a request larger
  // than that gets a chunk of its own.
  constexpr size_t kFirstChunk = 8192;
  constexpr size_t kLargestChunk = 1 << 17;
  size_t size = last_ == nullptr ? kFirstChunk : last_->size * 2;
  if (size > kLargestChunk) size = kLargestChunk;
  size_t need = sizeof(ChunkHeader) + bytes + kAlign;
  if (size < need) size = need;
  char* raw = static_cast<char*>(allocate_bytes(size));
  ChunkHeader* chunk = reinterpret_cast<ChunkHeader*>(raw);
  chunk->previous = last_;
  chunk->size = size;
  last_ = chunk;
  next_ = raw + sizeof(ChunkHeader);
  end_ = raw + size;
  return allocate(bytes);
}

void TextArena::release() {
  while (last_ != nullptr) {
    ChunkHeader* previous = last_->previous;
    free_bytes(last_);
    last_ = previous;
  }
  next_ = nullptr;
  end_ = nullptr;
}

char* TextArena::reserve_text(size_t n) {
  if (next_ == nullptr || n > static_cast<size_t>(end_ - next_)) {
    // A fresh chunk, aligned: texts need no alignment, so take the bytes as they come.
    return static_cast<char*>(allocate_slow(n));
  }
  char* at = next_;
  next_ += n;
  return at;
}

Str TextArena::copy(Str s) {
  if (s.empty()) return {};
  char* p = reserve_text(s.size());
  std::memcpy(p, s.data(), s.size());
  return Str(p, s.size());
}

Str TextArena::join(std::initializer_list<Str> parts) {
  size_t n = 0;
  for (Str s : parts)
    n += s.size();
  char* p = reserve_text(n);
  size_t at = 0;
  for (Str s : parts) {
    if (!s.empty()) std::memcpy(p + at, s.data(), s.size());
    at += s.size();
  }
  return Str(p, n);
}

Str TextArena::concat(Str a, Str b) {
  return join({a, b});
}

Token make_ident(Str name, Span span, bool raw) {
  Token t;
  t.kind = TokenKind::Ident;
  t.raw = raw;
  t.span = span;
  t.text = name;
  return t;
}

Token make_punct(char c, Spacing spacing, Span span) {
  Token t;
  t.kind = TokenKind::Punct;
  t.punct = c;
  t.spacing = spacing;
  t.span = span;
  return t;
}

Token make_string_literal(Str value, Span span) {
  Token t;
  t.kind = TokenKind::Literal;
  t.lit = LitKind::Str;
  t.lit_value = true;
  t.span = span;
  t.text = value;
  return t;
}

Token make_literal(Str source_text, Span span) {
  Token t;
  t.kind = TokenKind::Literal;
  t.lit = literal_kind(source_text);
  t.span = span;
  t.text = source_text;
  return t;
}

namespace {

TW_HOT bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Quoted literals, told apart by their first two characters; false for anything that is not one.
bool quoted_kind(const char* s, size_t n, LitKind* kind) {
  if (n == 0) return false;
  const char second = n > 1 ? s[1] : '\0';
  switch (s[0]) {
    case '"':
      *kind = LitKind::Str;
      return true;
    case '\'':
      *kind = LitKind::Char;
      return true;
    case 'b':
      if (second == '\'') {
        *kind = LitKind::Byte;
      } else if (second == '"') {
        *kind = LitKind::ByteStr;
      } else if (second == 'r') {
        *kind = LitKind::RawByteStr;
      } else {
        return false;
      }
      return true;
    case 'c':
      if (second == '"') {
        *kind = LitKind::CStr;
      } else if (second == 'r') {
        *kind = LitKind::RawCStr;
      } else {
        return false;
      }
      return true;
    case 'r':
      *kind = LitKind::RawStr;
      return true;
    default:
      return false;
  }
}

}  // namespace

// Read from the bytes, as every literal of the input is.
LitKind literal_kind(Str source_text) {
  const char* s = source_text.data();
  size_t n = source_text.size();
  // Negative numbers reach us from `Literal::i32_suffixed(-1)` and the like.
  if (n > 0 && s[0] == '-') {
    ++s;
    --n;
  }
  LitKind kind = LitKind::Int;
  if (quoted_kind(s, n, &kind)) return kind;
  if (n >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'o' || s[1] == 'b')) return LitKind::Int;
  size_t i = 0;
  while (i < n && (is_digit(s[i]) || s[i] == '_'))
    ++i;
  if (i < n && (s[i] == '.' || s[i] == 'e' || s[i] == 'E')) return LitKind::Float;
  // `1f32` is an integer token, but the compiler reads it as a float.
  const Text suffix(s + i, n - i);
  if (suffix == "f16" || suffix == "f32" || suffix == "f64" || suffix == "f128") {
    return LitKind::Float;
  }
  return LitKind::Int;
}

size_t open_group(TokenStream& out, Delim delim, Span span) {
  Token t;
  t.kind = TokenKind::Group;
  t.delim = delim;
  t.span = span;
  out.push_back(std::move(t));
  return out.size() - 1;
}

void close_group(TokenStream& out, size_t group_index) {
  out[group_index].group_len = static_cast<uint32_t>(out.size() - group_index - 1);
}

void append_range(TokenStream& out, const TokenStream& src, size_t begin, size_t end) {
  if (end > src.size()) end = src.size();
  if (begin >= end) return;
  out.append(src.data() + begin, src.data() + end);
}

void append_tree(TokenStream& out, const TokenStream& src, size_t i) {
  append_range(out, src, i, tree_end(src, i));
}

void append_all(TokenStream& out, const TokenStream& src) {
  append_range(out, src, 0, src.size());
}

bool well_formed(const TokenStream& ts) {
  FlatList<size_t> ends;
  for (size_t i = 0; i < ts.size(); ++i) {
    while (!ends.empty() && ends.back() == i)
      ends.pop_back();
    if (ts[i].kind != TokenKind::Group) continue;
    size_t end = tree_end(ts, i);
    size_t limit = ends.empty() ? ts.size() : ends.back();
    if (end > limit) return false;
    ends.push_back(end);
  }
  return true;
}

Span join_or_first(const SpanJoiner& joiner, Span a, Span b) {
  Span joined;
  if (joiner.join(a, b, &joined)) return joined;
  return a;
}

}  // namespace tw
