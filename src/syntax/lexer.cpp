// The lexer's main loop: trivia, doc comments, delimiters, words and punctuation. Nesting is
// tracked on an explicit stack, so depth costs memory, never native stack.
#include "syntax/lexer.h"

#include <vector>

#include "syntax/lexer_scan.h"

namespace tw {

namespace {

using lexer_detail::is_id_continue;
using lexer_detail::is_id_start;
using lexer_detail::kEof;
using lexer_detail::Pos;
using lexer_detail::Quote;
using lexer_detail::Scanner;
using lexer_detail::span_of;

bool is_dec(uint32_t c) {
  return c >= '0' && c <= '9';
}

// Testing `c > 0` before the narrowing cast keeps zero and negative values from being turned into
// a char that matches. Quotes and brackets are absent from the set because step() dispatches on
// them earlier.
bool is_punct_char(int c) {
  return c > 0 && std::string_view("~!@#$%^&*-+=|;:,.<>/?").find(static_cast<char>(c)) !=
                      std::string_view::npos;
}

enum class DocStyle { None, Outer, Inner };

// The doc style of the comment starting at the cursor (which is at `//` or `/*`). `////` and
// `/***` are plain comments, and so is the empty `/**/`.
DocStyle doc_style(const Scanner& s) {
  int c2 = s.byte(2);
  int c3 = s.byte(3);
  if (c2 == '!') return DocStyle::Inner;
  if (s.byte(1) == '/') return c2 == '/' && c3 != '/' ? DocStyle::Outer : DocStyle::None;
  return c2 == '*' && c3 != '*' && c3 != '/' ? DocStyle::Outer : DocStyle::None;
}

char delim_char(Delim d, bool open) {
  switch (d) {
    case Delim::Paren:
      return open ? '(' : ')';
    case Delim::Brace:
      return open ? '{' : '}';
    case Delim::Bracket:
      return open ? '[' : ']';
    case Delim::None:
      // Delim::None has no character. open() is only given the three bracketing kinds, so the `?`
      // below never reaches an error message from the stack.
      break;
  }
  return '?';
}

std::string quoted(char c) {
  return std::string("`") + c + "`";
}

// An opened group still waiting for its closer. `index` is what open_group() returned and
// close_group() needs back; it stays meaningful while the token list grows and moves. `at` serves
// only error messages.
struct OpenDelim {
  size_t index;
  Delim delim;
  Pos at;
};

// One pass over one source text. step() picks a scanner by the next character, and tokens go
// straight to `out_` in source order, so after a failure `out_` still holds what came before it,
// with any open groups unclosed. A false result from any method ends the run at once.
class Lexer {
 public:
  Lexer(std::string_view src, TextArena& arena, TokenStream& out, LexError* error)
      : arena_(arena), out_(out) {
    s_.src = src;
    s_.error = error;
  }

  bool run() {
    skip_shebang();
    while (!s_.at_end()) {
      if (!step()) return false;
    }
    if (!open_.empty()) {
      // The innermost delimiter is the one reported: for `([` that is the `[`.
      return s_.fail(open_.back().at,
                     "unclosed delimiter " + quoted(delim_char(open_.back().delim, true)));
    }
    return true;
  }

 private:
  bool step() {
    uint32_t c = s_.cp();
    if (lexer_detail::is_whitespace(c)) {
      s_.advance();
      return true;
    }
    Pos start = s_.pos();
    switch (c) {
      case '/':
        // Comments must be recognised before punctuation. A `/` that starts neither form leaves
        // the switch and becomes a punctuation token below.
        if (s_.byte(1) == '/') return line_comment();
        if (s_.byte(1) == '*') return block_comment();
        break;
      case '(':
        return open(Delim::Paren);
      case '[':
        return open(Delim::Bracket);
      case '{':
        return open(Delim::Brace);
      case ')':
        return close(Delim::Paren);
      case ']':
        return close(Delim::Bracket);
      case '}':
        return close(Delim::Brace);
      case '\'':
        return quote();
      case '"':
        return literal(start, lexer_detail::scan_string(s_, start, Quote::Str));
      default:
        break;
    }
    if (is_dec(c)) return literal(start, lexer_detail::scan_number(s_));
    if (is_id_start(c)) return word();
    if (is_punct_char(s_.byte())) {
      punct();
      return true;
    }
    return s_.fail(start, "unknown start of token: " + lexer_detail::describe_char(c));
  }

  // `#!` on the first line is an interpreter line unless it opens an inner attribute `#![..]`.
  void skip_shebang() {
    if (s_.byte() != '#' || s_.byte(1) != '!') return;
    Scanner probe = s_;
    probe.advance(2);
    for (;;) {
      if (lexer_detail::is_whitespace(probe.cp())) {
        probe.advance();
      } else if (probe.byte() == '/' && probe.byte(1) == '/' &&
                 doc_style(probe) == DocStyle::None) {
        while (!probe.at_end() && probe.byte() != '\n')
          probe.advance();
      } else if (probe.byte() == '/' && probe.byte(1) == '*' &&
                 doc_style(probe) == DocStyle::None) {
        probe.advance(2);
        int depth = 1;
        // Block comments nest, as in block_comment(). An unterminated one ends the probe at the
        // end of the source, where there is no `[`, so the first line is then skipped.
        while (depth > 0 && !probe.at_end()) {
          if (probe.byte() == '/' && probe.byte(1) == '*') {
            ++depth;
            probe.advance(2);
          } else if (probe.byte() == '*' && probe.byte(1) == '/') {
            --depth;
            probe.advance(2);
          } else {
            probe.advance();
          }
        }
      } else {
        break;
      }
    }
    if (probe.byte() == '[') return;
    while (!s_.at_end() && s_.byte() != '\n')
      s_.advance();
  }

  bool line_comment() {
    Pos start = s_.pos();
    DocStyle style = doc_style(s_);
    // A doc marker is three characters, a plain one two. Only the marker goes: `/// hi` gives the
    // text ` hi`, leading space included.
    s_.advance(style == DocStyle::None ? 2 : 3);
    Pos text = s_.pos();
    while (!s_.at_end() && s_.byte() != '\n') {
      // lex() has already folded CRLF into LF, so a CR still here is not part of a line end.
      if (style != DocStyle::None && s_.byte() == '\r') {
        return s_.fail(s_.pos(), "bare CR not allowed in a doc comment");
      }
      s_.advance();
    }
    if (style != DocStyle::None) emit_doc(start, style, s_.text_from(text));
    return true;
  }

  bool block_comment() {
    Pos start = s_.pos();
    DocStyle style = doc_style(s_);
    s_.advance(2);
    int depth = 1;
    while (depth > 0) {
      int c = s_.byte();
      if (c == kEof) return s_.fail(start, "unterminated block comment");
      if (c == '/' && s_.byte(1) == '*') {
        ++depth;
        s_.advance(2);
      } else if (c == '*' && s_.byte(1) == '/') {
        --depth;
        s_.advance(2);
      } else if (c == '\r' && style != DocStyle::None) {
        return s_.fail(s_.pos(), "bare CR not allowed in a doc comment");
      } else {
        s_.advance();
      }
    }
    if (style != DocStyle::None) {
      // Between the three-character opener and the closing `*/`.
      size_t begin = start.offset + 3;
      emit_doc(start, style, s_.src.substr(begin, s_.off - 2 - begin));
    }
    return true;
  }

  // A doc comment reaches a macro as the attribute `#[doc = "text"]` (`#![..]` for inner ones),
  // every token carrying the comment's span.
  void emit_doc(const Pos& at, DocStyle style, std::string_view text) {
    Span span = span_of(at);
    out_.push_back(make_punct('#', Spacing::Alone, span));
    if (style == DocStyle::Inner) out_.push_back(make_punct('!', Spacing::Alone, span));
    // This group is closed a few lines down, so it never goes on `open_` and cannot be matched by
    // a bracket in the source.
    size_t group = open_group(out_, Delim::Bracket, span);
    out_.push_back(make_ident("doc", span));
    out_.push_back(make_punct('=', Spacing::Alone, span));
    // The quoted form is not a slice of the source, so its text needs a place of its own in the
    // arena.
    out_.push_back(make_literal(arena_.copy(quoted_string(text)), span));
    close_group(out_, group);
  }

  bool open(Delim d) {
    Pos at = s_.pos();
    open_.push_back(OpenDelim{open_group(out_, d, span_of(at)), d, at});
    s_.advance();
    return true;
  }

  bool close(Delim d) {
    Pos at = s_.pos();
    std::string found = quoted(delim_char(d, false));
    if (open_.empty()) return s_.fail(at, "unexpected closing delimiter " + found);
    const OpenDelim& top = open_.back();
    // Only the innermost group may close. For `(]` the error stands at the `]` and names the `(`
    // with its line and column.
    if (top.delim != d) {
      return s_.fail(at, "mismatched closing delimiter " + found + ": the " +
                             quoted(delim_char(top.delim, true)) + " opened at " +
                             std::to_string(top.at.line) + ":" + std::to_string(top.at.column) +
                             " is not closed");
    }
    // Comes before pop_back(), since `top` refers to the stack's last element.
    close_group(out_, top.index);
    open_.pop_back();
    s_.advance();
    return true;
  }

  // At `'`: a lifetime or label (`'a`, `'static`, `'r#a`) or a character literal.
  bool quote() {
    Pos start = s_.pos();
    size_t first_len = 0;
    uint32_t first = s_.cp(1, &first_len);
    // `first_len` is the character's length in bytes, so this looks just past it: in `'é'` the
    // character takes two bytes and the closing quote is byte 3. An escape is never `single`, but
    // still reaches scan_char() because `\` starts no name.
    bool single =
        first != '\\' && first != lexer_detail::kEofChar && s_.byte(1 + first_len) == '\'';
    if (single || !(is_id_start(first) || is_dec(first))) {
      return literal(start, lexer_detail::scan_char(s_, start, Quote::Char));
    }
    Scanner at_quote = s_;
    s_.advance();
    Pos name_at = s_.pos();
    bool raw = first == 'r' && s_.byte(1) == '#' && is_id_start(s_.cp(2));
    if (raw) s_.advance(2);
    Pos name = s_.pos();
    while (is_id_continue(s_.cp()))
      s_.advance();
    if (s_.byte() == '\'') {
      // `'ab'`: a character literal with too much in it; let the literal scanner say so.
      s_ = at_quote;
      return literal(start, lexer_detail::scan_char(s_, start, Quote::Char));
    }
    // Checked only after the closing quote was ruled out, so `'12'` is judged as a character
    // literal and `'1a` as a bad lifetime.
    if (is_dec(first)) return s_.fail(start, "lifetimes cannot start with a number");
    // A lifetime is two tokens, a Joint `'` and the name without its quote. `'r#a` gives `'` and
    // then `a` marked raw, located at the `r`.
    out_.push_back(make_punct('\'', Spacing::Joint, span_of(start)));
    out_.push_back(make_ident(s_.text_from(name), span_of(name_at), raw));
    return true;
  }

  // At an identifier character: an identifier, a raw identifier, or a prefixed literal.
  bool word() {
    Pos start = s_.pos();
    int c = s_.byte();
    int c1 = s_.byte(1);
    int c2 = s_.byte(2);
    bool raw_next = c2 == '"' || c2 == '#';
    // Must precede the raw string test, which also accepts `r#`: `r#abc` is a name, while
    // `r#"abc"#` has a quote where the name would start.
    if (c == 'r' && c1 == '#' && is_id_start(s_.cp(2))) return raw_ident();
    if (c == 'r' && (c1 == '#' || c1 == '"')) {
      // Only the prefix is skipped here. `start` stays before it, so the literal's text includes
      // the `r`; the `b` and `c` forms below work the same way.
      s_.advance();
      return literal(start, lexer_detail::scan_raw_string(s_, start, Quote::RawStr));
    }
    if (c == 'b' || c == 'c') {
      bool b = c == 'b';
      if (c1 == '"') {
        s_.advance();
        return literal(start,
                       lexer_detail::scan_string(s_, start, b ? Quote::ByteStr : Quote::CStr));
      }
      // Without `raw_next`, a word such as `break` would be taken for a raw byte string.
      if (c1 == 'r' && raw_next) {
        s_.advance(2);
        return literal(start, lexer_detail::scan_raw_string(
                                  s_, start, b ? Quote::RawByteStr : Quote::RawCStr));
      }
      // There is no `c` counterpart: `c'a'` becomes the identifier `c` followed by a character
      // literal.
      if (b && c1 == '\'') {
        s_.advance();
        return literal(start, lexer_detail::scan_char(s_, start, Quote::Byte));
      }
    }
    s_.advance();
    while (is_id_continue(s_.cp()))
      s_.advance();
    out_.push_back(make_ident(s_.text_from(start), span_of(start)));
    return true;
  }

  bool raw_ident() {
    Pos start = s_.pos();
    s_.advance(2);
    Pos name = s_.pos();
    while (is_id_continue(s_.cp()))
      s_.advance();
    std::string_view text = s_.text_from(name);
    // Compared as whole names, so `r#selfish` is accepted while `r#self` is refused.
    if (text == "_" || text == "crate" || text == "self" || text == "super" || text == "Self") {
      std::string message(1, '`');
      message += text;
      message += "` cannot be a raw identifier";
      return s_.fail(start, message);
    }
    out_.push_back(make_ident(text, span_of(start), true));
    return true;
  }

  // Joint when the next character starts another punctuation token: not a comment, and not a
  // `'`, which always starts a lifetime or a character literal.
  void punct() {
    // Each token is one character, and operators are runs of them: `->` followed by a space is a
    // Joint `-` and an Alone `>`, while the `+` in `+//x` is Alone.
    Pos at = s_.pos();
    char c = static_cast<char>(s_.byte());
    s_.advance();
    int next = s_.byte();
    bool comment = next == '/' && (s_.byte(1) == '/' || s_.byte(1) == '*');
    Spacing spacing = is_punct_char(next) && !comment ? Spacing::Joint : Spacing::Alone;
    out_.push_back(make_punct(c, spacing, span_of(at)));
  }

  // Appends the literal just scanned from `start`, when scanning succeeded.
  bool literal(const Pos& start, bool scanned) {
    // The scanner has already moved the cursor past the literal, so its text is everything from
    // `start` to the cursor, prefix included.
    if (!scanned) return false;
    out_.push_back(make_literal(s_.text_from(start), span_of(start)));
    return true;
  }

  Scanner s_;
  TextArena& arena_;
  TokenStream& out_;
  // Outermost first. Empty at the end of a successful run.
  std::vector<OpenDelim> open_;
};

}  // namespace

// Either pointer may be null: without `out` the source is only checked, without `error` the reason
// for a failure is dropped. Tokens are appended to `*out`, which is not cleared first.
bool lex(std::string_view source, TextArena& arena, TokenStream* out, LexError* error) {
  LexError ignored;
  if (error == nullptr) error = &ignored;
  TokenStream scratch;
  if (out == nullptr) out = &scratch;
  // Token texts and lists count in 32 bits.
  if (source.size() > UINT32_MAX) {
    *error = LexError{1, 1, "source text too large (4 GiB or more)"};
    return false;
  }
  size_t bad = lexer_detail::invalid_utf8(source);
  if (bad != std::string_view::npos) {
    LexError e{1, 1, "invalid UTF-8 in source text"};
    for (size_t i = 0; i < bad; ++i) {
      unsigned char c = static_cast<unsigned char>(source[i]);
      if (c == '\n') {
        ++e.line;
        // Columns count characters, not bytes, so continuation bytes are passed over: a bad byte
        // right after a leading `é` is at offset 2 but column 2.
        e.column = 1;
      } else if ((c & 0xc0) != 0x80) {
        ++e.column;
      }
    }
    *error = e;
    return false;
  }
  // The compiler reads CRLF line ends as LF; dropping the CR moves nothing after it.
  std::string text;
  text.reserve(source.size());
  for (size_t i = 0; i < source.size(); ++i) {
    // Only the CR directly before an LF goes. `\r\r\n` keeps its first CR, and so does a CR that
    // ends the source.
    if (source[i] == '\r' && i + 1 < source.size() && source[i + 1] == '\n') continue;
    text += source[i];
  }
  // The lexer works on slices of this text, and `text` dies on return, so the arena holds the copy
  // they point into.
  std::string_view view = std_view(arena.copy(text));
  // A byte order mark is removed before lexing starts, so a `#!` after it is still at the start of
  // the text for skip_shebang().
  if (view.substr(0, 3) == "\xef\xbb\xbf") view.remove_prefix(3);
  return Lexer(view, arena, *out, error).run();
}

}  // namespace tw
