// The lexer's cursor and literal scanners, shared by lexer.cpp and lexer_literals.cpp only.
// The source is checked to be valid UTF-8 (and CRLF folded to LF) before scanning starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "syntax/lexer.h"

namespace tw::lexer_detail {

inline constexpr int kEof = -1;
inline constexpr uint32_t kEofChar = 0xffffffffu;

struct Pos {
  size_t offset = 0;
  uint32_t line = 1;
  uint32_t column = 1;
};

struct Scanner {
  std::string_view src;
  size_t off = 0;
  uint32_t line = 1;
  uint32_t col = 1;
  LexError* error = nullptr;

  bool at_end() const { return off >= src.size(); }
  // The byte `k` ahead of the cursor, or kEof past the end.
  int byte(size_t k = 0) const {
    return off + k < src.size() ? static_cast<unsigned char>(src[off + k]) : kEof;
  }
  // The code point starting `k` bytes ahead (kEofChar past the end) and its length in bytes.
  uint32_t cp(size_t k = 0, size_t* len = nullptr) const;
  // Moves past one code point.
  void advance();
  void advance(size_t count) {
    for (size_t i = 0; i < count; ++i)
      advance();
  }
  Pos pos() const { return Pos{off, line, col}; }
  std::string_view text_from(const Pos& start) const {
    return src.substr(start.offset, off - start.offset);
  }
  bool fail(const Pos& at, std::string message) const;
};

inline Span span_of(const Pos& p) {
  return Span::file(p.line, p.column);
}

// The offset of the first byte of `s` outside well-formed UTF-8, or npos.
size_t invalid_utf8(std::string_view s);

bool is_whitespace(uint32_t c);
bool is_id_start(uint32_t c);
bool is_id_continue(uint32_t c);
// `c` as it is named in messages: `x` for printable ASCII, U+XXXX otherwise.
std::string describe_char(uint32_t c);

enum class Quote { Char, Byte, Str, ByteStr, CStr, RawStr, RawByteStr, RawCStr };

// Each scanner consumes one literal with its suffix, or fails with the error set. `start` is
// where the literal begins (its prefix, if any).
// At the first digit.
bool scan_number(Scanner& s);
// At the opening `"` of a string, byte string or C string.
bool scan_string(Scanner& s, const Pos& start, Quote kind);
// At the opening `'` of a character or byte literal.
bool scan_char(Scanner& s, const Pos& start, Quote kind);
// At the first `#` or the `"` after the `r`.
bool scan_raw_string(Scanner& s, const Pos& start, Quote kind);

}  // namespace tw::lexer_detail
