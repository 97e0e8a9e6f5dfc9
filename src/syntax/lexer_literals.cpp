// Literal scanning: numbers, quoted and raw strings, characters and bytes, with the checks the
// compiler makes while lexing (escapes, digits, delimiters). Suffixes are taken as written;
// whether a suffix means anything is for whoever reads the literal.
#include <string>

#include "syntax/lexer_scan.h"

namespace tw::lexer_detail {

namespace {

// Moves a Scanner over one literal, checking its contents on the way. The four entry points, for
// numbers, quoted strings, characters and raw strings, decode nothing for the caller: success
// leaves the cursor past the literal and its suffix, and the caller slices the text. Failure goes
// through Scanner::fail and returns false at once. `start` is where the literal began, prefix
// included, while the cursor is already past the prefix on entry. Quote tells the shared helpers
// which rules hold for escapes, line ends, non-ASCII characters and NUL.
bool is_dec(int c) {
  return c >= '0' && c <= '9';
}

int hex_value(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_byte_kind(Quote k) {
  return k == Quote::Byte || k == Quote::ByteStr || k == Quote::RawByteStr;
}
bool is_c_kind(Quote k) {
  return k == Quote::CStr || k == Quote::RawCStr;
}
// Kinds whose contents may span lines and use a line continuation.
bool is_string_kind(Quote k) {
  return k != Quote::Char && k != Quote::Byte;
}

const char* kNulInCStr = "null characters in C string literals are not supported";

// Does nothing unless an identifier starts right at the cursor, so a literal without a suffix ends
// where it stands.
void scan_suffix(Scanner& s) {
  if (!is_id_start(s.cp())) return;
  s.advance();
  while (is_id_continue(s.cp()))
    s.advance();
}

// One escape, at its backslash. The caller has made sure a character follows the backslash.
bool scan_escape(Scanner& s, Quote kind) {
  Pos at = s.pos();
  s.advance();
  int c = s.byte();
  switch (c) {
    case 'n':
    case 'r':
    case 't':
    case '\\':
    case '\'':
    case '"':
      s.advance();
      return true;
    case '0':
      if (is_c_kind(kind)) return s.fail(at, kNulInCStr);
      s.advance();
      return true;
    case '\n':
      // A line continuation. Only the newline is consumed; indentation on the next line is scanned
      // as ordinary contents. In a character or byte literal it ends as an unknown escape.
      if (!is_string_kind(kind)) break;
      s.advance();
      return true;
    case 'x': {
      s.advance();
      int hi = hex_value(s.byte());
      // The second digit is read only if the first is valid. `\x7f` gives 7 * 16 + 15 = 127, the
      // highest value a plain string or character takes; byte and C kinds go on to ff.
      int lo = hi < 0 ? -1 : hex_value(s.byte(1));
      if (lo < 0)
        return s.fail(at, "numeric character escape is too short: `\\x` takes two hex digits");
      s.advance(2);
      int value = hi * 16 + lo;
      if (value > 0x7f && !is_byte_kind(kind) && !is_c_kind(kind)) {
        return s.fail(at, "out of range hex escape: `\\x` must be at most 7f");
      }
      if (value == 0 && is_c_kind(kind)) return s.fail(at, kNulInCStr);
      return true;
    }
    case 'u': {
      if (is_byte_kind(kind)) return s.fail(at, "unicode escape in a byte literal");
      s.advance();
      if (s.byte() != '{') return s.fail(at, "incorrect unicode escape: expected `\\u{...}`");
      s.advance();
      if (s.byte() == '}') return s.fail(at, "empty unicode escape");
      // With `{}` and a leading `_` both refused, at least one digit has been read by the time the
      // loop meets `}`.
      if (s.byte() == '_') return s.fail(at, "invalid start of unicode escape: `_`");
      uint32_t value = 0;
      int digits = 0;
      while (s.byte() != '}') {
        int c2 = s.byte();
        if (c2 == '_') {
          s.advance();
          continue;
        }
        int h = hex_value(c2);
        if (h < 0) {
          if (c2 == kEof || c2 == '"' || c2 == '\'') {
            return s.fail(at, "unterminated unicode escape: expected `}`");
          }
          return s.fail(s.pos(), "invalid character in unicode escape: " + describe_char(s.cp()));
        }
        if (++digits > 6) return s.fail(at, "overlong unicode escape: at most six hex digits");
        value = value * 16 + static_cast<uint32_t>(h);
        s.advance();
      }
      s.advance();
      if (value > 0x10ffff) return s.fail(at, "invalid unicode escape: must be at most 10FFFF");
      if (value >= 0xd800 && value <= 0xdfff) {
        return s.fail(at, "invalid unicode escape: a surrogate is not a character");
      }
      if (value == 0 && is_c_kind(kind)) return s.fail(at, kNulInCStr);
      return true;
    }
    default:
      break;
  }
  return s.fail(at, "unknown character escape: " + describe_char(s.cp()));
}

// Checks the character at the cursor as unescaped literal contents, then moves past it.
bool scan_plain_char(Scanner& s, Quote kind) {
  uint32_t c = s.cp();
  if (c == '\r') return s.fail(s.pos(), "bare CR not allowed in a literal; write `\\r`");
  // Strings may hold these unescaped. The `'` case is what refuses `'''`, which scan_char() lets
  // through as a closed literal.
  if (!is_string_kind(kind) && (c == '\n' || c == '\t' || c == '\'')) {
    return s.fail(s.pos(), "character constant must be escaped: " + describe_char(c));
  }
  if (is_byte_kind(kind) && c >= 0x80) {
    return s.fail(s.pos(), "non-ASCII character in a byte literal");
  }
  if (c == 0 && is_c_kind(kind)) return s.fail(s.pos(), kNulInCStr);
  s.advance();
  return true;
}

bool eat_digits(Scanner& s, bool hex) {
  bool any = false;
  for (;;) {
    int c = s.byte();
    // Underscores are consumed but do not count as digits, so `0x_` and `1e_` are still reported
    // as having none.
    if (c == '_') {
      s.advance();
    } else if (hex ? hex_value(c) >= 0 : is_dec(c)) {
      any = true;
      s.advance();
    } else {
      return any;
    }
  }
}

// After `e`/`E`: an optional sign and the exponent digits.
bool eat_exponent(Scanner& s) {
  if (s.byte() == '+' || s.byte() == '-') s.advance();
  return eat_digits(s, false);
}

}  // namespace

bool scan_number(Scanner& s) {
  Pos start = s.pos();
  int base = 10;
  int first = s.byte();
  s.advance();
  if (first == '0') {
    int c = s.byte();
    // Binary and octal take any decimal digits here and are checked further down, so `0b12` is an
    // error and not two tokens.
    if (c == 'b' || c == 'o' || c == 'x') {
      base = c == 'b' ? 2 : c == 'o' ? 8 : 16;
      s.advance();
      if (!eat_digits(s, base == 16)) return s.fail(start, "no valid digits found for number");
    } else if (is_dec(c) || c == '_') {
      eat_digits(s, false);
    }
  } else {
    eat_digits(s, false);
  }
  bool is_float = false;
  bool empty_exponent = false;
  int c = s.byte();
  // `1..2`, `1.foo()` and `t.0.1` keep the integer whole and leave the `.` alone.
  if (c == '.' && s.byte(1) != '.' && !is_id_start(s.cp(1))) {
    is_float = true;
    s.advance();
    // `1.` is a complete float, so digits are optional, but an exponent is looked for only after
    // some: `1.5e3`.
    if (is_dec(s.byte())) {
      eat_digits(s, false);
      if (s.byte() == 'e' || s.byte() == 'E') {
        s.advance();
        empty_exponent = !eat_exponent(s);
      }
    }
  } else if (c == 'e' || c == 'E') {
    is_float = true;
    s.advance();
    empty_exponent = !eat_exponent(s);
  }
  // Comes before the exponent check, so `0b1e` is reported for its base and not for its missing
  // digits.
  if (is_float && base != 10) {
    const char* name = base == 2 ? "binary" : base == 8 ? "octal" : "hexadecimal";
    return s.fail(start, std::string(name) + " float literal is not supported");
  }
  if (empty_exponent) return s.fail(start, "expected at least one digit in exponent");
  if (base == 2 || base == 8) {
    // The digits sit on one line, in ASCII, so columns are offsets.
    std::string_view text = s.text_from(start);
    // Starts past the `0b` or `0o`. In `0b102` the `2` sits at index 4, so the error is four
    // columns after the start. This must precede scan_suffix(), or the `8` of `0b1u8` would be
    // taken for a bad digit.
    for (size_t i = 2; i < text.size(); ++i) {
      if (is_dec(text[i]) && text[i] - '0' >= base) {
        Pos at{start.offset + i, start.line, start.column + static_cast<uint32_t>(i)};
        return s.fail(at, "invalid digit for a base " + std::to_string(base) + " literal");
      }
    }
  }
  scan_suffix(s);
  return true;
}

bool scan_string(Scanner& s, const Pos& start, Quote kind) {
  s.advance();  // the opening quote
  for (;;) {
    int c = s.byte();
    if (c == kEof) return s.fail(start, "unterminated string literal");
    if (c == '"') break;
    if (c == '\\') {
      // scan_escape() needs a character after the backslash. It also consumes `\"`, so an escaped
      // quote does not end the string.
      if (s.byte(1) == kEof) return s.fail(start, "unterminated string literal");
      if (!scan_escape(s, kind)) return false;
    } else if (!scan_plain_char(s, kind)) {
      return false;
    }
  }
  s.advance();
  scan_suffix(s);
  return true;
}

bool scan_char(Scanner& s, const Pos& start, Quote kind) {
  // Find the end first, the way the compiler does, so an unclosed quote is reported as such
  // rather than as whatever odd contents follow it.
  Scanner probe = s;
  probe.advance();
  size_t first_len = 0;
  probe.cp(0, &first_len);
  // `'x'` with any one character, including `'''` (refused below: the quote needs escaping).
  bool single = probe.byte() != '\\' && probe.byte() != kEof && probe.byte(first_len) == '\'';
  bool closed = single;
  if (!single) {
    for (;;) {
      int c = probe.byte();
      if (c == '\'') {
        closed = true;
        break;
      }
      // Giving up at a `/`, or at a newline with no quote right after it, keeps the search from
      // running on to an unrelated quote later in the source.
      if (c == kEof || c == '/' || (c == '\n' && probe.byte(1) != '\'')) break;
      // Steps over the escaped character too, so the middle quote of `'\''` does not count as the
      // closing one. The at_end() test covers a backslash that ends the input.
      if (c == '\\') probe.advance();
      if (!probe.at_end()) probe.advance();
    }
  }
  if (!closed) {
    return s.fail(start, kind == Quote::Byte ? "unterminated byte literal"
                                             : "unterminated character literal");
  }
  s.advance();
  // `''` arrives here closed but not single; `'''` is single and is left for scan_plain_char() to
  // refuse.
  if (s.byte() == '\'' && !single) return s.fail(start, "empty character literal");
  if (s.byte() == '\\') {
    if (!scan_escape(s, kind)) return false;
  } else if (!scan_plain_char(s, kind)) {
    return false;
  }
  // One character or escape has been consumed, so `'ab'` stops here at the `b`.
  if (s.byte() != '\'') {
    return s.fail(start, kind == Quote::Byte ? "byte literal may only contain one byte"
                                             : "character literal may only contain one codepoint");
  }
  s.advance();
  scan_suffix(s);
  return true;
}

bool scan_raw_string(Scanner& s, const Pos& start, Quote kind) {
  size_t hashes = 0;
  while (s.byte() == '#') {
    ++hashes;
    s.advance();
  }
  if (hashes > 255) {
    return s.fail(start, "too many `#` symbols: raw strings may be delimited by up to 255 of them");
  }
  if (s.byte() == kEof) return s.fail(start, "unterminated raw string");
  if (s.byte() != '"') {
    return s.fail(s.pos(), "found " + describe_char(s.cp()) +
                               "; only `#` is allowed in raw string delimitation");
  }
  s.advance();
  for (;;) {
    int c = s.byte();
    if (c == kEof) return s.fail(start, "unterminated raw string");
    if (c == '"') {
      s.advance();
      size_t closing = 0;
      // Stops at the opening count, leaving a further `#` for the next token. With fewer, the
      // quote was contents: in `r##"a"#b"##` the quote after `a` has one `#` of two, and scanning
      // resumes at `b`.
      while (closing < hashes && s.byte() == '#') {
        ++closing;
        s.advance();
      }
      if (closing == hashes) break;
      continue;
    }
    if (c == '\r') return s.fail(s.pos(), "bare CR not allowed in a raw string");
    if (c == 0 && kind == Quote::RawCStr) return s.fail(s.pos(), kNulInCStr);
    if (c >= 0x80 && kind == Quote::RawByteStr) {
      return s.fail(s.pos(), "non-ASCII character in a raw byte string");
    }
    s.advance();
  }
  scan_suffix(s);
  return true;
}

}  // namespace tw::lexer_detail
