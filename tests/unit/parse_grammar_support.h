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
#include "test_support.h"
#include "test_text.h"

namespace tw::grammar_test {

// Lexes `text`, where `«` and `»` open and close a group without delimiters (as declarative
// macros pass fragments). The markers become `@` and `^` for the lexer (one character each, so
// columns stay put) and are then turned into groups spanning the marker.
inline TokenStream lex_marked(std::string_view text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\xC2\xAB") == 0 || text.compare(i, 2, "\xC2\xBB") == 0) {
      plain += text[i + 1] == '\xAB' ? '@' : '^';
      ++i;
    } else {
      plain += text[i];
    }
  }
  TokenStream lexed;
  LexError err;
  EXPECT_TRUE(lex(plain, testing_support::test_text(), &lexed, &err))
      << err.line << ":" << err.column << ": " << err.message;
  TokenStream out;
  struct Open {
    size_t out_index;
    size_t input_end;  // for a lexed group; 0 for a marker group
  };
  std::vector<Open> open;
  for (size_t i = 0; i <= lexed.size(); ++i) {
    while (!open.empty() && open.back().input_end == i) {
      close_group(out, open.back().out_index);
      open.pop_back();
    }
    if (i == lexed.size()) break;
    const Token& t = lexed[i];
    if (t.is_punct('@')) {
      open.push_back({open_group(out, Delim::None, t.span), 0});
    } else if (t.is_punct('^')) {
      EXPECT_TRUE(!open.empty() && open.back().input_end == 0) << "unbalanced markers";
      if (open.empty()) break;
      close_group(out, open.back().out_index);
      open.pop_back();
    } else if (t.kind == TokenKind::Group) {
      open.push_back({open_group(out, t.delim, t.span), i + 1 + t.group_len});
    } else {
      out.push_back(t);
    }
  }
  EXPECT_TRUE(open.empty()) << "unbalanced markers";
  return out;
}

struct Parsed {
  bool ok = false;
  testing_support::ParsedTree node;
  Error error;
  TokenStream input;
};

inline Parsed parse_marked(std::string_view text, Production production) {
  Parsed r;
  r.input = lex_marked(text);
  SpanJoiner joiner;
  r.ok = parse_all(r.input, production, joiner, testing_support::test_text(), &r.node.tree(),
                   &r.error);
  return r;
}

inline std::string first_message(const Parsed& r) {
  return r.error.messages.empty() ? std::string("(no message)")
                                  : std::string(r.error.messages[0].text);
}

// The tree as nested kind names; groups show as their delimiters, tokens are left out.
inline std::string shape(const Node& n) {
  std::string open = node_kind_name(n.kind);
  std::string close;
  if (n.kind == NodeKind::Group) {
    const char* d[] = {"(", ")", "{", "}", "[", "]", "\xC2\xAB", "\xC2\xBB"};
    size_t k = static_cast<size_t>(n.delim()) * 2;
    open = d[k];
    close = d[k + 1];
  }
  std::string inner;
  for (Elem e : n.elems()) {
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

struct Row {
  const char* text;  // `«` `»` mark a group without delimiters
  Production production;
  const char* flat;   // the canonical flat printing
  const char* shape;  // the tree's node kinds; empty when the row checks the printing only
};

// Each row parses, prints canonically, prints back exactly its input tokens (texts, spans and
// groups), and where given has the expected tree.
inline void check_rows(const Row* rows, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const Row& r = rows[i];
    Parsed got = parse_marked(r.text, r.production);
    ASSERT_TRUE(got.ok) << r.text << ": " << first_message(got);
    TokenStream printed = print(got.node);
    EXPECT_EQ(to_flat(printed), r.flat) << r.text;
    std::string why;
    EXPECT_TRUE(same_tokens(printed, got.input, &why)) << r.text << ": " << why;
    if (*r.shape != '\0') {
      EXPECT_EQ(shape(got.node), r.shape) << r.text;
    }
  }
}

struct ErrorRow {
  const char* text;
  const char* message;  // a substring of the first message
  const char* at;       // line:column of the message's span
};

inline void check_errors(Production production, const ErrorRow* rows, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const ErrorRow& r = rows[i];
    Parsed got = parse_marked(r.text, production);
    ASSERT_FALSE(got.ok) << r.text;
    ASSERT_FALSE(got.error.messages.empty()) << r.text;
    const Message& m = got.error.messages[0];
    EXPECT_NE(std_view(m.text).find(r.message), std::string::npos) << r.text << ": " << m.text;
    EXPECT_EQ(std::to_string(m.start.a) + ":" + std::to_string(m.start.b), r.at)
        << r.text << ": " << m.text;
  }
}

}  // namespace tw::grammar_test
