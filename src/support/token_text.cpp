// Tokens as text.
#include "support/token_text.h"

#include <vector>

namespace tw {

// Spacing is ignored, and a group compares by delimiter and length alone, so its contents have to
// be compared token by token.
bool same_spelling(const Token& a, const Token& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case TokenKind::Ident:
      return a.raw == b.raw && a.text == b.text;
    case TokenKind::Punct:
      return a.punct == b.punct;
    case TokenKind::Literal:
      return literal_text(a) == literal_text(b);
    case TokenKind::Group:
      return a.delim == b.delim && a.group_len == b.group_len;
  }
  return false;
}

// A literal flagged `lit_value` holds its bare value and is quoted and escaped here; any other
// already holds its spelling.
std::string literal_text(const Token& t) {
  if (!t.lit_value) return std_string(t.text.view());
  return quoted_string(std_view(t.text.view()));
}

std::string quoted_string(std::string_view value) {
  // Appended, not `"\"" + ...`: g++ 12 at -O2 warns falsely about that form (-Wrestrict).
  std::string quoted(1, '"');
  quoted += escape_string(value);
  quoted += '"';
  return quoted;
}

// Bytes from 0x80 up pass through unchanged, so UTF-8 text survives.
std::string escape_string(std::string_view value) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(value.size() + 2);
  for (char c : value) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\'':
        out += "\\'";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\0':
        out += "\\0";
        break;
      default: {
        // Where `char` is signed, a byte from 0x80 up would be negative and pass the `< 0x20`
        // test.
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
          out += "\\u{";
          if (u >= 0x10) out += kHex[u >> 4];
          out += kHex[u & 0xf];
          out += '}';
        } else {
          out += c;
        }
      }
    }
  }
  return out;
}

namespace {

// Zero means the group has no visible delimiter, and to_flat then writes nothing for it.
char open_char(Delim d) {
  switch (d) {
    case Delim::Paren:
      return '(';
    case Delim::Brace:
      return '{';
    case Delim::Bracket:
      return '[';
    case Delim::None:
      break;
  }
  return 0;
}

char close_char(Delim d) {
  switch (d) {
    case Delim::Paren:
      return ')';
    case Delim::Brace:
      return '}';
    case Delim::Bracket:
      return ']';
    case Delim::None:
      break;
  }
  return 0;
}

// Whether `next` is written directly after `prev` with no space between.
bool glued(const Token* prev, const Token& next) {
  if (prev == nullptr || prev->kind != TokenKind::Punct || prev->spacing != Spacing::Joint) {
    return false;
  }
  if (next.kind == TokenKind::Punct) return true;
  // A joint apostrophe takes the identifier after it, giving `'a`; after other punctuation an
  // identifier is spaced off.
  return prev->punct == '\'' && next.kind == TokenKind::Ident;
}

}  // namespace

// Walks the flat stream once, with a stack of open groups in place of recursion. `a`, a joint `:`,
// `:` and `b` print as `a :: b`, and an empty parenthesis group as `( )`.
std::string to_flat(const TokenStream& ts) {
  std::string out;
  // The last token written, for the spacing rule; null after a delimiter.
  const Token* prev = nullptr;
  // The groups open at the current token, innermost last: where each ends, and its token.
  std::vector<size_t> open_ends;
  std::vector<size_t> open_at;
  auto write_sep = [&](bool glue) {
    if (!out.empty() && !glue) out += ' ';
  };
  auto close_to = [&](size_t i) {
    // Several groups can end at the same token, so this pops until the innermost one still open
    // reaches past `i`.
    while (!open_ends.empty() && open_ends.back() <= i) {
      char c = close_char(ts[open_at.back()].delim);
      // An undelimited group leaves `prev` alone, so joint punctuation can still glue across its
      // edge.
      if (c != 0) {
        write_sep(false);
        out += c;
        prev = nullptr;
      }
      open_ends.pop_back();
      open_at.pop_back();
    }
  };
  for (size_t i = 0; i < ts.size(); ++i) {
    // Ends are exclusive: a group ending at `i` must be closed before token `i` is written.
    close_to(i);
    const Token& t = ts[i];
    switch (t.kind) {
      case TokenKind::Group: {
        // A malformed length is clamped to the enclosing group so printing stays in bounds.
        size_t limit = open_ends.empty() ? ts.size() : open_ends.back();
        size_t end = tree_end(ts, i);
        // If the enclosing group ends at 5 and this one claims 9, 5 is stored. Ends therefore
        // never grow towards the top of the stack, which lets close_to look at the last one only.
        open_ends.push_back(end < limit ? end : limit);
        open_at.push_back(i);
        char c = open_char(t.delim);
        if (c != 0) {
          write_sep(false);
          out += c;
          prev = nullptr;
        }
        break;
      }
      case TokenKind::Punct:
        write_sep(glued(prev, t));
        out += t.punct;
        prev = &t;
        break;
      case TokenKind::Ident:
        write_sep(glued(prev, t));
        if (t.raw) out += "r#";
        out += t.text.view();
        prev = &t;
        break;
      case TokenKind::Literal:
        write_sep(false);
        out += literal_text(t);
        prev = &t;
        break;
    }
  }
  // Groups that run to the end of the stream are still open, since the loop stops before that
  // index.
  close_to(ts.size());
  return out;
}

}  // namespace tw
