// Helpers shared by the unit tests: text to syntax through the lexer and the parser.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "syntax/cst.h"
#include "syntax/lexer.h"
#include "syntax/parse.h"

namespace tw::testing_support {

inline TokenStream lex_text(std::string_view text) {
  TokenStream ts;
  LexError err;
  EXPECT_TRUE(lex(text, &ts, &err)) << err.line << ":" << err.column << ": " << err.message;
  return ts;
}

// Parses `text` with `production`; a failed parse is a test failure and gives an empty node.
inline Node parse_text(std::string_view text, Production production) {
  TokenStream ts = lex_text(text);
  Node node;
  Error err;
  SpanJoiner joiner;
  if (!parse_all(ts, production, joiner, &node, &err)) {
    ADD_FAILURE() << "parse failed for `" << text
                  << "`: " << (err.messages.empty() ? std::string("?") : err.messages[0].text);
  }
  return node;
}

inline std::string flat(const Node& n) {
  return to_flat(print(n));
}

}  // namespace tw::testing_support
