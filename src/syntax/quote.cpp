// The token builder: templates read like the code they produce.
#include "syntax/quote.h"

namespace tw {

namespace {

bool is_ident_start(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool is_ident_char(char c) {
  return is_ident_start(c) || (c >= '0' && c <= '9');
}
bool is_open(char c) {
  return c == '(' || c == '[' || c == '{';
}
bool is_close(char c) {
  return c == ')' || c == ']' || c == '}';
}
bool is_space(char c) {
  return c == ' ' || c == '\n' || c == '\t';
}
// A punctuation character that can join the one before it.
bool is_joinable_punct(char c) {
  return c != '\'' && c != '$' && c != '"' && !is_open(c) && !is_close(c) && !is_space(c) &&
         !is_ident_char(c) && c != '\0';
}

size_t scan_word(std::string_view s, size_t i) {
  while (i < s.size() && is_ident_char(s[i]))
    ++i;
  return i;
}

const TokenStream* find_arg(std::initializer_list<QuoteArg> args, std::string_view name) {
  for (const QuoteArg& a : args) {
    if (a.name == name) return a.tokens;
  }
  return nullptr;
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

// Walks the template; calls back through `out` when given, and checks holes and nesting.
bool run(TokenStream* out, std::string_view t, std::initializer_list<QuoteArg> args,
         std::initializer_list<std::string_view> holes, Span span) {
  std::vector<size_t> open;
  std::vector<char> open_chars;
  size_t i = 0;
  while (i < t.size()) {
    char c = t[i];
    if (is_space(c)) {
      ++i;
    } else if (c == '$') {
      size_t j = scan_word(t, i + 1);
      std::string_view name = t.substr(i + 1, j - i - 1);
      if (out != nullptr) {
        const TokenStream* arg = find_arg(args, name);
        if (arg == nullptr) return false;
        append_all(*out, *arg);
      } else {
        bool known = false;
        for (std::string_view h : holes)
          known = known || h == name;
        if (!known || name.empty()) return false;
      }
      i = j;
    } else if (c == '\'') {
      size_t j = scan_word(t, i + 1);
      if (j == i + 1) return false;
      if (out != nullptr) {
        out->push_back(make_punct('\'', Spacing::Joint, span));
        out->push_back(make_ident(t.substr(i + 1, j - i - 1), span));
      }
      i = j;
    } else if (is_ident_start(c)) {
      size_t j = scan_word(t, i);
      if (out != nullptr) out->push_back(make_ident(t.substr(i, j - i), span));
      i = j;
    } else if (c >= '0' && c <= '9') {
      size_t j = scan_word(t, i);
      if (out != nullptr) out->push_back(make_literal(t.substr(i, j - i), span));
      i = j;
    } else if (is_open(c)) {
      if (out != nullptr) open.push_back(open_group(*out, delim_of(c), span));
      open_chars.push_back(c);
      ++i;
    } else if (is_close(c)) {
      if (open_chars.empty() || delim_of(open_chars.back()) != delim_of(c)) return false;
      open_chars.pop_back();
      if (out != nullptr) {
        close_group(*out, open.back());
        open.pop_back();
      }
      ++i;
    } else if (c == '"') {
      return false;  // generated code writes no string literals through templates
    } else {
      bool joint = i + 1 < t.size() && is_joinable_punct(t[i + 1]);
      if (out != nullptr)
        out->push_back(make_punct(c, joint ? Spacing::Joint : Spacing::Alone, span));
      ++i;
    }
  }
  return open_chars.empty();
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

void append_separated(TokenStream& out, const std::vector<TokenStream>& items, char sep) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out.push_back(make_punct(sep, Spacing::Alone));
    append_all(out, items[i]);
  }
}

void append_terminated(TokenStream& out, const std::vector<TokenStream>& items, char sep) {
  for (const TokenStream& item : items) {
    append_all(out, item);
    out.push_back(make_punct(sep, Spacing::Alone));
  }
}

TokenStream separated(const std::vector<TokenStream>& items, char sep) {
  TokenStream out;
  append_separated(out, items, sep);
  return out;
}

TokenStream terminated(const std::vector<TokenStream>& items, char sep) {
  TokenStream out;
  append_terminated(out, items, sep);
  return out;
}

TokenStream tokens_of(const Token& t) {
  return TokenStream{t};
}

TokenStream tokens_of(const Node& n) {
  return print(n);
}

}  // namespace tw
