// The token builder: templates read like the code they produce.
#include "syntax/quote.h"

namespace tw {

namespace {

// Character classes of template text, looked up rather than tested range by range: templates are
// read on every call.
enum CharClass : uint8_t {
  kOther = 0,
  kIdentStart = 1,  // letters and `_`
  kDigit = 2,
  kSpace = 4,
  kOpen = 8,
  kClose = 16,
  kNotJoinable = 32,  // cannot join the punctuation before it
};

struct CharClasses {
  uint8_t of[256] = {};
};

constexpr CharClasses make_char_classes() {
  CharClasses table;
  uint8_t* classes = table.of;
  for (int c = 'a'; c <= 'z'; ++c)
    classes[c] = kIdentStart;
  for (int c = 'A'; c <= 'Z'; ++c)
    classes[c] = kIdentStart;
  classes[static_cast<uint8_t>('_')] = kIdentStart;
  for (int c = '0'; c <= '9'; ++c)
    classes[c] = kDigit;
  for (char c : {' ', '\n', '\t'})
    classes[static_cast<uint8_t>(c)] = kSpace;
  for (char c : {'(', '[', '{'})
    classes[static_cast<uint8_t>(c)] = kOpen;
  for (char c : {')', ']', '}'})
    classes[static_cast<uint8_t>(c)] = kClose;
  for (int c = 0; c < 256; ++c) {
    if (classes[c] != kOther) classes[c] |= kNotJoinable;
  }
  for (char c : {'\'', '$', '"', '\0'})
    classes[static_cast<uint8_t>(c)] |= kNotJoinable;
  return table;
}

constexpr CharClasses kCharClasses = make_char_classes();

// Template text is read through a plain pointer: at -O0 every string_view subscript is a call.
TW_HOT size_t scan_word(const char* s, size_t n, size_t i) {
  while (i < n && (kCharClasses.of[static_cast<uint8_t>(s[i])] & (kIdentStart | kDigit)) != 0)
    ++i;
  return i;
}

const QuoteArg* find_arg(std::initializer_list<QuoteArg> args, std::string_view name) {
  for (const QuoteArg& a : args) {
    if (same_text(a.name, name)) return &a;
  }
  return nullptr;
}

void fill(TokenStream& out, const QuoteArg& arg) {
  if (arg.tokens != nullptr) {
    append_all(out, *arg.tokens);
  } else if (arg.token != nullptr) {
    out.push_back(*arg.token);
  } else if (arg.writer != nullptr) {
    arg.writer->write(out);
  }
}

Delim delim_of(char c) {
  switch (c) {
    case '(':
    case ')':
      return Delim::Paren;
    case '[':
    case ']':
      return Delim::Bracket;
    default:
      return Delim::Brace;
  }
}

// Template tokens are made in place in the output rather than built and moved in.
TW_HOT void push_ident(TokenStream& out, std::string_view name, Span span) {
  Token& t = out.emplace_back();
  t.kind = TokenKind::Ident;
  t.span = span;
  t.text = name;
}

TW_HOT void push_punct(TokenStream& out, char c, Spacing spacing, Span span) {
  Token& t = out.emplace_back();
  t.kind = TokenKind::Punct;
  t.punct = c;
  t.spacing = spacing;
  t.span = span;
}

// Templates are the generator's own text and nest only a few groups deep; the open groups are
// kept on the stack rather than in vectors allocated per call.
constexpr size_t kMaxTemplateDepth = 16;

struct OpenTemplateGroup {
  size_t index;  // of the group token in the output
  char c;
};

// Walks the template; calls back through `out` when given, and checks holes and nesting.
bool run(TokenStream* out, std::string_view t, std::initializer_list<QuoteArg> args,
         std::initializer_list<std::string_view> holes, Span span) {
  OpenTemplateGroup open[kMaxTemplateDepth];
  size_t depth = 0;
  size_t i = 0;
  const char* s = t.data();
  const size_t n = t.size();
  while (i < n) {
    char c = s[i];
    uint8_t cls = kCharClasses.of[static_cast<uint8_t>(c)];
    if ((cls & kSpace) != 0) {
      ++i;
    } else if (c == '$') {
      size_t j = scan_word(s, n, i + 1);
      std::string_view name(s + i + 1, j - i - 1);
      if (out != nullptr) {
        const QuoteArg* arg = find_arg(args, name);
        if (arg == nullptr) return false;
        fill(*out, *arg);
      } else {
        bool known = false;
        for (std::string_view h : holes)
          known = known || h == name;
        if (!known || name.empty()) return false;
      }
      i = j;
    } else if (c == '\'') {
      size_t j = scan_word(s, n, i + 1);
      if (j == i + 1) return false;
      if (out != nullptr) {
        push_punct(*out, '\'', Spacing::Joint, span);
        push_ident(*out, std::string_view(s + i + 1, j - i - 1), span);
      }
      i = j;
    } else if ((cls & kIdentStart) != 0) {
      size_t j = scan_word(s, n, i);
      if (out != nullptr) push_ident(*out, std::string_view(s + i, j - i), span);
      i = j;
    } else if ((cls & kDigit) != 0) {
      size_t j = scan_word(s, n, i);
      if (out != nullptr) out->push_back(make_literal(std::string_view(s + i, j - i), span));
      i = j;
    } else if ((cls & kOpen) != 0) {
      if (depth == kMaxTemplateDepth) return false;
      open[depth++] = {out != nullptr ? open_group(*out, delim_of(c), span) : 0, c};
      ++i;
    } else if ((cls & kClose) != 0) {
      if (depth == 0 || delim_of(open[depth - 1].c) != delim_of(c)) return false;
      --depth;
      if (out != nullptr) close_group(*out, open[depth].index);
      ++i;
    } else if (c == '"') {
      return false;  // generated code writes no string literals through templates
    } else {
      bool joint =
          i + 1 < n && (kCharClasses.of[static_cast<uint8_t>(s[i + 1])] & kNotJoinable) == 0;
      if (out != nullptr) push_punct(*out, c, joint ? Spacing::Joint : Spacing::Alone, span);
      ++i;
    }
  }
  return depth == 0;
}

}  // namespace

void quote(TokenStream& out, std::string_view tmpl, std::initializer_list<QuoteArg> args,
           Span span) {
  run(&out, tmpl, args, {}, span);
}

TokenStream quote(std::string_view tmpl, std::initializer_list<QuoteArg> args, Span span) {
  TokenStream out;
  run(&out, tmpl, args, {}, span);
  return out;
}

bool quote_ok(std::string_view tmpl, std::initializer_list<std::string_view> holes) {
  return run(nullptr, tmpl, {}, holes, Span::call_site());
}

void append_separated(TokenStream& out, const FlatList<TokenStream>& items, char sep) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out.push_back(make_punct(sep, Spacing::Alone));
    append_all(out, items[i]);
  }
}

void append_terminated(TokenStream& out, const FlatList<TokenStream>& items, char sep) {
  for (const TokenStream& item : items) {
    append_all(out, item);
    out.push_back(make_punct(sep, Spacing::Alone));
  }
}

TokenStream separated(const FlatList<TokenStream>& items, char sep) {
  TokenStream out;
  append_separated(out, items, sep);
  return out;
}

TokenStream terminated(const FlatList<TokenStream>& items, char sep) {
  TokenStream out;
  append_terminated(out, items, sep);
  return out;
}

}  // namespace tw
