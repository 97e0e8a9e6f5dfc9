// Finding items in lexed source, and the token comparison behind the round trip.
#include "roundtrip.h"

#include <string>

#include "syntax/cst.h"
#include "syntax/lexer.h"
#include "syntax/parse.h"

namespace tw::corpus {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

bool is_word(const Token& t, std::string_view w) {
  return t.kind == TokenKind::Ident && !t.raw && t.text == Str(w);
}

bool is_name(const Token& t) {
  return t.kind == TokenKind::Ident && (t.raw || !is_keyword(t.text) || t.text == "async" ||
                                        t.text == "await" || t.text == "try" || t.text == "dyn");
}

// A `$` (a macro_rules metavariable) or a `#` that is not an attribute's (a quote
// interpolation such as `#name` or `#(#fields),*`) anywhere in ts[begin, end).
bool has_template_marks(const TokenStream& ts, size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) {
    const Token& t = ts[i];
    if (t.is_punct('$')) return true;
    if (!t.is_punct('#')) continue;
    size_t next = i + 1;
    if (next < end && ts[next].is_punct('!')) ++next;
    if (next >= end || !ts[next].is_group(Delim::Bracket)) return true;
  }
  return false;
}

// A `>` that closes a generic list, as opposed to the end of `->`.
bool is_closing_angle(const TokenStream& ts, size_t i, size_t prev) {
  if (!ts[i].is_punct('>')) return false;
  return !(prev != kNone && ts[prev].is_punct('-') && ts[prev].spacing == Spacing::Joint);
}

// One past the end of the item whose name is at `name`, or kNone when the tokens that follow
// are not a struct, enum or union body. Brace groups inside `<...>` (const arguments and
// defaults) and `(...)` fields of a tuple struct do not end the item; its `;` does.
size_t find_item_end(const TokenStream& ts, size_t name, size_t end, bool is_struct) {
  size_t first = tree_end(ts, name);
  if (first >= end) return kNone;
  const Token& after = ts[first];
  bool body_start = after.is_punct('<') || is_word(after, "where") ||
                    after.is_group(Delim::Brace) ||
                    (is_struct && (after.is_group(Delim::Paren) || after.is_punct(';')));
  if (!body_start) return kNone;
  int depth = 0;
  size_t prev = kNone;
  for (size_t i = first; i < end; prev = i, i = tree_end(ts, i)) {
    const Token& t = ts[i];
    if (t.is_punct('<')) {
      ++depth;
    } else if (is_closing_angle(ts, i, prev)) {
      if (depth > 0) --depth;
    } else if (depth == 0) {
      if (t.is_group(Delim::Brace)) return tree_end(ts, i);
      if (t.is_punct(';')) return is_struct ? i + 1 : kNone;
    }
  }
  return kNone;
}

// One past the comma-separated element starting at `i` (at its `,` or at `end`). Commas inside
// `<...>` belong to the element where `angles`; in expressions `<` compares or shifts.
size_t element_end(const TokenStream& ts, size_t i, size_t end, bool angles) {
  int depth = 0;
  size_t prev = kNone;
  for (; i < end; prev = i, i = tree_end(ts, i)) {
    if (angles && ts[i].is_punct('<')) {
      ++depth;
    } else if (angles && is_closing_angle(ts, i, prev)) {
      if (depth > 0) --depth;
    } else if (depth == 0 && ts[i].is_punct(',')) {
      return i;
    }
  }
  return end;
}

bool is_single_colon(const TokenStream& ts, size_t i, size_t end) {
  if (i >= end || !ts[i].is_punct(':')) return false;
  return ts[i].spacing != Spacing::Joint || i + 1 >= end || !ts[i + 1].is_punct(':');
}

bool is_path_sep(const TokenStream& ts, size_t i, size_t end) {
  return i + 1 < end && ts[i].is_punct(':') && ts[i].spacing == Spacing::Joint &&
         ts[i + 1].is_punct(':');
}

// Past the outer attributes and visibility of a field or variant starting at `i`.
size_t skip_field_head(const TokenStream& ts, size_t i, size_t end) {
  while (i + 1 < end && ts[i].is_punct('#') && ts[i + 1].is_group(Delim::Bracket)) {
    i = tree_end(ts, i + 1);
  }
  if (i < end && is_word(ts[i], "pub")) {
    ++i;
    if (i < end && ts[i].is_group(Delim::Paren) && tree_end(ts, i) < end &&
        is_name(ts[tree_end(ts, i)])) {
      i = tree_end(ts, i);
    }
  } else if (i < end && is_word(ts[i], "crate") && !is_path_sep(ts, i + 1, end)) {
    ++i;
  }
  return i;
}

// `{ name: Type, .. }`: every field starts, past attributes and visibility, with `name:`.
bool named_fields_shaped(const TokenStream& ts, size_t group) {
  size_t end = tree_end(ts, group);
  for (size_t i = group + 1; i < end;) {
    size_t e = element_end(ts, i, end, true);
    size_t k = skip_field_head(ts, i, e);
    if (k >= e || !is_name(ts[k]) || !is_single_colon(ts, k + 1, e)) return false;
    i = e < end ? e + 1 : end;
  }
  return true;
}

// `{ A, B(..), C { .. } = 3, .. }`
bool variants_shaped(const TokenStream& ts, size_t group) {
  size_t end = tree_end(ts, group);
  for (size_t i = group + 1; i < end;) {
    size_t e = element_end(ts, i, end, false);
    size_t k = skip_field_head(ts, i, e);
    if (k >= e || !is_name(ts[k])) return false;
    ++k;
    if (k < e && ts[k].is_group(Delim::Brace) && !named_fields_shaped(ts, k)) return false;
    if (k < e && (ts[k].is_group(Delim::Brace) || ts[k].is_group(Delim::Paren))) {
      k = tree_end(ts, k);
    }
    if (k < e && !ts[k].is_punct('=')) return false;
    i = e < end ? e + 1 : end;
  }
  return true;
}

// `#[path]`, `#[path(..)]` or `#[path = ..]`, the attribute forms the compiler reads.
bool attr_shaped(const TokenStream& ts, size_t group) {
  size_t end = tree_end(ts, group);
  size_t i = group + 1;
  if (is_path_sep(ts, i, end)) i += 2;
  if (i >= end || ts[i].kind != TokenKind::Ident) return false;
  ++i;
  while (is_path_sep(ts, i, end) && i + 2 < end && ts[i + 2].kind == TokenKind::Ident)
    i += 3;
  if (i == end || ts[i].is_punct('=')) return true;
  return ts[i].kind == TokenKind::Group && !ts[i].is_group(Delim::None) && tree_end(ts, i) == end;
}

// `where A: B, C<D>: E + F`: every predicate up to the body (or `;`) has its `:`.
bool where_shaped(const TokenStream& ts, size_t where, size_t end) {
  int depth = 0;
  size_t prev = kNone;
  bool empty = true;
  bool colon = false;
  for (size_t i = where + 1; i < end; prev = i, i = tree_end(ts, i)) {
    const Token& t = ts[i];
    if (t.is_punct('<')) {
      ++depth;
    } else if (is_closing_angle(ts, i, prev)) {
      if (depth > 0) --depth;
    } else if (depth == 0 && (t.is_group(Delim::Brace) || t.is_punct(';'))) {
      break;
    } else if (depth == 0 && t.is_punct(',')) {
      if (!colon) return false;
      empty = true;
      colon = false;
      continue;
    } else if (depth == 0 && is_single_colon(ts, i, end) &&
               !(prev != kNone && ts[prev].is_punct(':'))) {
      colon = true;
    }
    empty = false;
  }
  return empty || colon;
}

// Whether the tokens of a definition found inside a macro's body have the shape of an item:
// the compiler's own attributes, fields that start with their names, variants that are names,
// where clauses made of `Type: Bounds`, nothing after a tuple struct's fields but a where clause.
// Macros that take their own language
// (`UNION!{union U { [u64; 1], a a_mut: T }}`) fail this, and their definitions are not items.
bool item_shaped(const TokenStream& ts, size_t begin, size_t keyword, size_t end) {
  for (size_t i = begin; i < keyword; i = tree_end(ts, i)) {
    if (ts[i].is_group(Delim::Bracket) && !attr_shaped(ts, i)) return false;
  }
  bool is_enum = is_word(ts[keyword], "enum");
  int depth = 0;
  size_t prev = kNone;
  // Within the parameter list right after the name, each parameter starts with a lifetime, an
  // attribute or a name (`const` included); `struct S<[<'d e>]>` is another macro's language.
  bool params = keyword + 2 < end && ts[keyword + 2].is_punct('<');
  for (size_t i = keyword + 2; i < end; prev = i, i = tree_end(ts, i)) {
    bool param_start =
        params && depth == 1 && prev != kNone && (ts[prev].is_punct('<') || ts[prev].is_punct(','));
    if (param_start && !ts[i].is_punct('\'') && !ts[i].is_punct('#') && !ts[i].is_punct('>') &&
        ts[i].kind != TokenKind::Ident) {
      return false;
    }
    if (ts[i].is_punct('<')) {
      ++depth;
    } else if (is_closing_angle(ts, i, prev)) {
      if (depth > 0) --depth;
      if (depth == 0) params = false;
    } else if (depth == 0 && is_word(ts[i], "where")) {
      if (!where_shaped(ts, i, end)) return false;
    } else if (depth == 0 && ts[i].is_group(Delim::Brace)) {
      return is_enum ? variants_shaped(ts, i) : named_fields_shaped(ts, i);
    } else if (depth == 0 && ts[i].is_group(Delim::Paren)) {
      size_t next = tree_end(ts, i);
      if (next < end && is_word(ts[next], "where")) return where_shaped(ts, next, end);
      return next < end && ts[next].is_punct(';');
    }
  }
  return true;
}

// Tries the item position at `j` (a tree of a sequence ending at `end`, inside a macro's body
// when `in_macro`): outer attributes, a visibility, then `struct` / `enum` / `union`.
void try_item(const TokenStream& ts, size_t j, size_t end, size_t depth, bool in_macro,
              Found& found) {
  size_t k = j;
  while (k + 1 < end && ts[k].is_punct('#') && ts[k + 1].is_group(Delim::Bracket)) {
    k = tree_end(ts, k + 1);
  }
  if (k < end && is_word(ts[k], "pub")) {
    ++k;
    if (k < end && ts[k].is_group(Delim::Paren)) {
      size_t after = tree_end(ts, k);
      if (after < end && (is_word(ts[after], "struct") || is_word(ts[after], "enum") ||
                          is_word(ts[after], "union"))) {
        k = after;
      }
    }
  } else if (k + 1 < end && is_word(ts[k], "crate") && !ts[k + 1].is_punct(':')) {
    ++k;
  }
  if (k >= end) return;
  const Token& kw = ts[k];
  bool is_struct = is_word(kw, "struct");
  bool is_enum = is_word(kw, "enum");
  bool is_union = is_word(kw, "union");
  if (!is_struct && !is_enum && !is_union) return;
  size_t name = k + 1;
  if (name >= end || !is_name(ts[name])) {
    // `union` is a keyword only before a name; `struct $name` is a macro template.
    if (!is_union) found.macro_only.push_back(ts[j].span.a);
    return;
  }
  size_t item_end = find_item_end(ts, name, end, is_struct);
  if (item_end == kNone) {
    if (!is_union) found.macro_only.push_back(ts[j].span.a);
    return;
  }
  if (has_template_marks(ts, j, item_end) || (in_macro && !item_shaped(ts, j, k, item_end))) {
    found.macro_only.push_back(ts[j].span.a);
    return;
  }
  found.items.push_back(ItemRange{j, item_end, k, ts[j].span.a, depth, in_macro});
}

std::string describe(const Token& t) {
  switch (t.kind) {
    case TokenKind::Ident:
      return t.raw ? "r#" + std::string(t.text.view()) : std::string(t.text.view());
    case TokenKind::Punct:
      return std::string(1, t.punct) + (t.spacing == Spacing::Joint ? " (joint)" : "");
    case TokenKind::Literal:
      return literal_text(t);
    case TokenKind::Group:
      switch (t.delim) {
        case Delim::Paren:
          return "(...)";
        case Delim::Brace:
          return "{...}";
        case Delim::Bracket:
          return "[...]";
        case Delim::None:
          return "invisible group";
      }
  }
  return "?";
}

std::string where_of(const Token& t) {
  if (t.span.kind != SpanKind::File) return "";
  return std::to_string(t.span.a) + ":" + std::to_string(t.span.b);
}

// Multi-character operators that no spelling of the grammar writes as separate characters, so
// printing their first character alone would change the tokens a compiler reads.
bool unsplittable(const Token& a, const Token& b) {
  if (a.kind != TokenKind::Punct || b.kind != TokenKind::Punct) return false;
  return (a.punct == ':' && b.punct == ':') || (a.punct == '-' && b.punct == '>') ||
         (a.punct == '=' && b.punct == '>') || (a.punct == '.' && b.punct == '.');
}

// The byte offset of a (line, column) position, columns counted in code points.
class Offsets {
 public:
  explicit Offsets(std::string_view text) : text_(text) {
    starts_.push_back(0);
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') starts_.push_back(i + 1);
    }
  }
  size_t at(uint32_t line, uint32_t column) const {
    if (line == 0 || line > starts_.size() || column == 0) return kNone;
    size_t i = starts_[line - 1];
    for (uint32_t c = 1; c < column; ++c) {
      if (i >= text_.size() || text_[i] == '\n') return kNone;
      ++i;
      while (i < text_.size() && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80)
        ++i;
    }
    return i;
  }

 private:
  std::string_view text_;
  std::vector<size_t> starts_;
};

// Past whitespace and comments (block comments nest).
size_t skip_trivia(std::string_view s, size_t i) {
  while (i < s.size()) {
    if (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r') {
      ++i;
    } else if (s.compare(i, 2, "//") == 0) {
      while (i < s.size() && s[i] != '\n')
        ++i;
    } else if (s.compare(i, 2, "/*") == 0) {
      int depth = 0;
      do {
        if (s.compare(i, 2, "/*") == 0) {
          ++depth;
          i += 2;
        } else if (s.compare(i, 2, "*/") == 0) {
          --depth;
          i += 2;
        } else {
          ++i;
        }
      } while (depth > 0 && i < s.size());
    } else {
      break;
    }
  }
  return i;
}

std::string fold_crlf(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
    out += s[i];
  }
  return out;
}

}  // namespace

Found find_items(const TokenStream& ts) {
  // One frame per open group: where it ends, whether it is (inside) a macro's body, whether its
  // next tree stands at an item position (its start, after `;`, after a brace group, after an
  // inner attribute), and its last two trees. Every entry is visited once, so nesting depth
  // costs no native stack.
  struct Frame {
    size_t end;
    bool in_macro;
    bool item_position;
    size_t prev1;
    size_t prev2;
  };
  Found found;
  std::vector<Frame> frames{Frame{ts.size(), false, true, kNone, kNone}};
  for (size_t i = 0; i < ts.size(); ++i) {
    while (frames.size() > 1 && i >= frames.back().end)
      frames.pop_back();
    Frame& f = frames.back();
    if (f.item_position) try_item(ts, i, f.end, frames.size() - 1, f.in_macro, found);
    const Token& t = ts[i];
    bool after_bang = f.prev1 != kNone && ts[f.prev1].is_punct('!');
    bool inner_attr =
        t.is_group(Delim::Bracket) && after_bang && f.prev2 != kNone && ts[f.prev2].is_punct('#');
    // `name! (..)`, and `macro_rules! name {..}`.
    bool macro_body = t.kind == TokenKind::Group && !inner_attr &&
                      ((after_bang && f.prev2 != kNone && ts[f.prev2].kind == TokenKind::Ident) ||
                       (f.prev1 != kNone && ts[f.prev1].kind == TokenKind::Ident &&
                        f.prev2 != kNone && ts[f.prev2].is_punct('!')));
    f.item_position = t.is_punct(';') || t.is_group(Delim::Brace) || inner_attr;
    f.prev2 = f.prev1;
    f.prev1 = i;
    if (t.kind == TokenKind::Group) {
      bool in_macro = f.in_macro || macro_body;
      frames.push_back(Frame{i + 1 + t.group_len, in_macro, true, kNone, kNone});
    }
  }
  return found;
}

bool same_tokens(const TokenStream& expected, const TokenStream& actual, std::string* why) {
  size_t n = expected.size() < actual.size() ? expected.size() : actual.size();
  for (size_t i = 0; i < n; ++i) {
    const Token& a = expected[i];
    const Token& b = actual[i];
    if (!same_spelling(a, b)) {
      *why = "at " + where_of(a) + " `" + describe(a) + "` printed as `" + describe(b) + "`";
      return false;
    }
    if (a.kind != TokenKind::Punct || a.spacing == b.spacing) continue;
    if (a.spacing == Spacing::Alone) {
      *why = "at " + where_of(a) + " `" + describe(a) + "` printed joint to what follows";
      return false;
    }
    if (i + 1 < expected.size() && unsplittable(a, expected[i + 1])) {
      *why = "at " + where_of(a) + " `" + std::string(1, a.punct) + expected[i + 1].punct +
             "` printed as two tokens";
      return false;
    }
  }
  if (expected.size() != actual.size()) {
    if (expected.size() > actual.size()) {
      *why = "printing stops before " + where_of(expected[n]) + " `" + describe(expected[n]) + "`";
    } else {
      *why = "printing adds `" + describe(actual[n]) + "`";
    }
    return false;
  }
  return true;
}

Outcome check_item(const TokenStream& ts, const ItemRange& item, ItemFailure* failure) {
  TokenStream input(ts.begin() + static_cast<long>(item.begin),
                    ts.begin() + static_cast<long>(item.end));
  std::string head(ts[item.keyword].text.view());
  if (item.keyword + 1 < item.end) {
    head += ' ';
    head += describe(ts[item.keyword + 1]);
  }
  failure->line = item.line;
  TextArena arena;
  Tree tree(arena);
  Error error;
  if (!parse_all(input, parse_derive_input, SpanJoiner{}, arena, &tree, &error)) {
    failure->message = head + ": does not parse: ";
    if (!error.messages.empty()) {
      const Message& m = error.messages.front();
      if (m.start.kind == SpanKind::File) {
        failure->message += std::to_string(m.start.a) + ":" + std::to_string(m.start.b) + ": ";
      }
      failure->message += m.text;
    }
    return Outcome::NoParse;
  }
  std::string why;
  if (!same_tokens(input, print(*tree.root()), &why)) {
    failure->message = head + ": does not print back: " + why;
    return Outcome::NoPrintBack;
  }
  return Outcome::RoundTrips;
}

FileResult roundtrip_source(std::string_view source) {
  FileResult r;
  TokenStream ts;
  TextArena text;
  LexError lex_error;
  if (!lex(source, text, &ts, &lex_error)) {
    r.lex_line = lex_error.line;
    r.lex_column = lex_error.column;
    r.lex_message = lex_error.message;
    return r;
  }
  r.lexed = true;
  Found found = find_items(ts);
  r.macro_only = found.macro_only;
  for (const ItemRange& item : found.items) {
    ++r.items;
    ItemFailure failure;
    switch (check_item(ts, item, &failure)) {
      case Outcome::RoundTrips:
        ++r.parsed;
        ++r.round_tripped;
        break;
      case Outcome::NoPrintBack:
        ++r.parsed;
        r.failures.push_back(std::move(failure));
        break;
      case Outcome::NoParse:
        r.failures.push_back(std::move(failure));
        break;
    }
  }
  return r;
}

std::string item_text(std::string_view source, const TokenStream& ts, const ItemRange& item) {
  if (item.begin >= item.end) return "";
  std::string text = fold_crlf(source);
  Offsets offsets(text);
  const Token& first = ts[item.begin];
  size_t begin = offsets.at(first.span.a, first.span.b);
  // The last entry of the item is a token (or an empty group) just inside the groups that
  // close with the item; past it come only trivia and those closing delimiters.
  const Token& last = ts[item.end - 1];
  size_t at = offsets.at(last.span.a, last.span.b);
  if (begin == kNone || at == kNone || last.span.kind != SpanKind::File) return "";
  std::string spelled;
  switch (last.kind) {
    case TokenKind::Ident:
      spelled = last.raw ? "r#" + std::string(last.text.view()) : std::string(last.text.view());
      break;
    case TokenKind::Punct:
      spelled = std::string(1, last.punct);
      break;
    case TokenKind::Literal:
      spelled = literal_text(last);
      break;
    case TokenKind::Group:
      if (last.delim != Delim::None) {
        spelled.push_back(last.delim == Delim::Paren     ? '('
                          : last.delim == Delim::Bracket ? '['
                                                         : '{');
      }
      break;
  }
  if (spelled.empty() || text.compare(at, spelled.size(), spelled) != 0) return "";
  size_t pos = at + spelled.size();
  // Innermost first: the groups closing here, outermost first, read backwards.
  std::vector<size_t> closing;
  for (size_t g = item.begin; g < item.end; ++g) {
    if (ts[g].kind == TokenKind::Group && g + 1 + ts[g].group_len == item.end) closing.push_back(g);
  }
  for (size_t c = closing.size(); c-- > 0;) {
    size_t g = closing[c];
    pos = skip_trivia(text, pos);
    char close = ts[g].delim == Delim::Paren ? ')' : ts[g].delim == Delim::Bracket ? ']' : '}';
    if (pos >= text.size() || text[pos] != close) return "";
    ++pos;
  }
  return text.substr(begin, pos - begin);
}

}  // namespace tw::corpus
