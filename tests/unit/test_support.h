// Helpers shared by the unit tests: text to syntax through the lexer and the parser.
#pragma once

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "param_env.h"
#include "syntax/cst.h"
#include "syntax/lexer.h"
#include "syntax/parse.h"
#include "test_text.h"

namespace tw::testing_support {

// `T` borrowing with the substitute `TTWParamC` (at 9:9), `U` plain.
inline ParamEnv test_env() {
  ParamEnv env;
  EnvEntry t;
  t.name = make_ident("T");
  t.has_substitute = true;
  t.substitute = make_ident("TTWParamC", Span::file(9, 9));
  EnvEntry u;
  u.name = make_ident("U");
  env.add(t);
  env.add(u);
  return env;
}

inline TokenStream lex_text(std::string_view text) {
  TokenStream ts;
  LexError err;
  EXPECT_TRUE(lex(text, test_text(), &ts, &err))
      << err.line << ":" << err.column << ": " << err.message;
  return ts;
}

// Parses `text` with `production`; a failed parse is a test failure and gives an empty node.
inline Node parse_text(std::string_view text, Production production) {
  TokenStream ts = lex_text(text);
  Node node;
  Error err;
  SpanJoiner joiner;
  if (!parse_all(ts, production, joiner, test_text(), &node, &err)) {
    ADD_FAILURE() << "parse failed for `" << text << "`: "
                  << (err.messages.empty() ? std::string("?") : std::string(err.messages[0].text));
  }
  return node;
}

inline std::string flat(const Node& n) {
  return to_flat(print(n));
}

inline bool read_file(const std::string& path, std::string* out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
    out->append(buf, n);
  std::fclose(f);
  return true;
}

// The names of the files in `dir` ending in `suffix`, sorted.
inline std::vector<std::string> files_with_suffix(const std::string& dir, std::string_view suffix) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return names;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n.size() > suffix.size() &&
        n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0) {
      names.push_back(n);
    }
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tw::testing_support
