// The lexer's cursor over UTF-8 text and its character classes.
#include <cstdio>

#include "syntax/lexer_scan.h"

namespace tw::lexer_detail {

uint32_t Scanner::cp(size_t k, size_t* len) const {
  size_t at = off + k;
  size_t n = 0;
  uint32_t c = kEofChar;
  if (at < src.size()) {
    auto b = [&](size_t i) { return static_cast<unsigned char>(src[at + i]); };
    uint32_t b0 = b(0);
    n = b0 < 0x80 ? 1 : b0 >= 0xf0 ? 4 : b0 >= 0xe0 ? 3 : 2;
    if (n == 1 || at + n > src.size()) {
      // A truncated sequence cannot reach here once the text is checked; read it as a byte.
      n = 1;
      c = b0;
    } else if (n == 2) {
      c = ((b0 & 0x1f) << 6) | (b(1) & 0x3f);
    } else if (n == 3) {
      c = ((b0 & 0x0f) << 12) | ((b(1) & 0x3f) << 6) | (b(2) & 0x3f);
    } else {
      c = ((b0 & 0x07) << 18) | ((b(1) & 0x3f) << 12) | ((b(2) & 0x3f) << 6) | (b(3) & 0x3f);
    }
  }
  if (len != nullptr) *len = n;
  return c;
}

void Scanner::advance() {
  size_t n = 0;
  uint32_t c = cp(0, &n);
  if (c == kEofChar) return;
  if (c == '\n') {
    ++line;
    col = 1;
  } else {
    ++col;
  }
  off += n;
}

bool Scanner::fail(const Pos& at, std::string message) const {
  if (error != nullptr) *error = LexError{at.line, at.column, std::move(message)};
  return false;
}

bool is_whitespace(uint32_t c) {
  switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case 0x85:
    case 0x200e:
    case 0x200f:
    case 0x2028:
    case 0x2029:
      return true;
    default:
      return false;
  }
}

namespace {

struct Range {
  uint32_t lo;
  uint32_t hi;
};

// Non-ASCII characters that can never be part of an identifier: controls, spaces and invisible
// format characters, punctuation and symbol blocks, emoji, private use. Everything else outside
// ASCII is taken as an identifier character; the compiler's exact tables are not needed to hand
// well-formed code on, and text it rejects fails later in the compiler anyway.
constexpr Range kNotIdent[] = {
    {0x80, 0xa9},     {0xab, 0xb4},       {0xb6, 0xb6},       {0xb8, 0xb9},        {0xbb, 0xbf},
    {0xd7, 0xd7},     {0xf7, 0xf7},       {0x2000, 0x203e},   {0x2041, 0x2053},    {0x2055, 0x206f},
    {0x20a0, 0x20cf}, {0x2190, 0x2bff},   {0x2e00, 0x2e7f},   {0x3000, 0x3004},    {0x3008, 0x3020},
    {0x3030, 0x3030}, {0xd800, 0xf8ff},   {0xfd3e, 0xfd3f},   {0xfe45, 0xfe46},    {0xfeff, 0xfeff},
    {0xfff0, 0xffff}, {0x1f000, 0x1faff}, {0xe0000, 0xe007f}, {0xf0000, 0x10ffff},
};

bool non_ascii_ident(uint32_t c) {
  if (c < 0x80 || c > 0x10ffff) return false;
  for (const Range& r : kNotIdent) {
    if (c < r.lo) return true;
    if (c <= r.hi) return false;
  }
  return true;
}

}  // namespace

bool is_id_start(uint32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || non_ascii_ident(c);
}

bool is_id_continue(uint32_t c) {
  return is_id_start(c) || (c >= '0' && c <= '9');
}

std::string describe_char(uint32_t c) {
  if (c == kEofChar) return "end of input";
  if (c > 0x20 && c < 0x7f) return std::string("`") + static_cast<char>(c) + "`";
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence (no
// overlong forms, no surrogates, nothing past U+10FFFF), or npos.
size_t invalid_utf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned c = b(i);
    size_t n = 0;
    unsigned lo = 0x80;
    unsigned hi = 0xbf;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xc2 && c <= 0xdf) {
      n = 1;
    } else if (c >= 0xe0 && c <= 0xef) {
      n = 2;
      if (c == 0xe0) lo = 0xa0;
      if (c == 0xed) hi = 0x9f;
    } else if (c >= 0xf0 && c <= 0xf4) {
      n = 3;
      if (c == 0xf0) lo = 0x90;
      if (c == 0xf4) hi = 0x8f;
    } else {
      return i;
    }
    if (i + n >= s.size()) return i;
    if (b(i + 1) < lo || b(i + 1) > hi) return i;
    for (size_t k = 2; k <= n; ++k) {
      if (b(i + k) < 0x80 || b(i + k) > 0xbf) return i;
    }
    i += n + 1;
  }
  return std::string_view::npos;
}

}  // namespace tw::lexer_detail
