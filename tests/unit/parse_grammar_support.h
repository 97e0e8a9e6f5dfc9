// Helpers for the grammar tables: inputs with invisible groups, tree shapes, token-exact
// round trips and error positions.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "syntax/cst.h"
#include "syntax/lexer.h"
#include "syntax/parse.h"

namespace tw::grammar_test {

// Lexes `text`, where `«` and `»` open and close a group without delimiters (as declarative
// macros pass fragments); the pieces between markers are lexed separately.
inline TokenStream lex_marked(std::string_view text) {
  TokenStream out;
  std::vector<size_t> open;
  const std::string_view kOpen = "\xC2\xAB";   // «
  const std::string_view kClose = "\xC2\xBB";  // »
  while (!text.empty()) {
    size_t a = text.find(kOpen);
    size_t b = text.find(kClose);
    size_t cut = std::min(a, b);
    TokenStream piece;
    LexError err;
    EXPECT_TRUE(lex(text.substr(0, cut), &piece, &err)) << err.message;
    append_all(out, piece);
    if (cut == std::string_view::npos) break;
    if (cut == a) {
      open.push_back(open_group(out, Delim::None));
    } else if (!open.empty()) {
      close_group(out, open.back());
      open.pop_back();
    }
    text.remove_prefix(cut + kOpen.size());
  }
  EXPECT_TRUE(open.empty()) << "unbalanced markers";
  return out;
}

struct Parsed {
  bool ok = false;
  Node node;
  Error error;
  TokenStream input;
};

inline Parsed parse_marked(std::string_view text, Production production) {
  Parsed r;
  r.input = lex_marked(text);
  SpanJoiner joiner;
  r.ok = parse_all(r.input, production, joiner, &r.node, &r.error);
  return r;
}

inline std::string first_message(const Parsed& r) {
  return r.error.messages.empty() ? std::string("(no message)") : r.error.messages[0].text;
}

// The tree as nested kind names; groups show as their delimiters, tokens are left out.
inline std::string shape(const Node& n) {
  std::string open = node_kind_name(n.kind);
  std::string close;
  if (n.kind == NodeKind::Group) {
    const char* d[] = {"(", ")", "{", "}", "[", "]", "\xC2\xAB", "\xC2\xBB"};
    size_t k = static_cast<size_t>(n.delim) * 2;
    open = d[k];
    close = d[k + 1];
  }
  std::string inner;
  for (const Elem& e : n.elems) {
    if (!e.node) continue;
    if (!inner.empty()) inner += ' ';
    inner += shape(*e.node);
  }
  if (n.kind == NodeKind::Group) return open + inner + close;
  return inner.empty() ? open : open + "(" + inner + ")";
}

// Same token trees, texts, kinds and spans; spacing is the parser's to normalise.
inline bool same_tokens(const TokenStream& a, const TokenStream& b, std::string* why) {
  if (a.size() != b.size()) {
    *why = "length " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    const Token& x = a[i];
    const Token& y = b[i];
    if (x.kind != y.kind || x.text != y.text || x.punct != y.punct || x.delim != y.delim ||
        x.group_len != y.group_len || x.raw != y.raw || !(x.span == y.span)) {
      *why = "token " + std::to_string(i) + " differs";
      return false;
    }
  }
  return true;
}

}  // namespace tw::grammar_test
