// Helpers shared by the unit tests: text to syntax through the lexer and the parser.
#pragma once

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "param_env.h"
#include "support/str_std.h"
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

// A parsed tree with its root: the tree stays where it was made (its nodes refer to it), so it is
// held by pointer and the value can be returned. It reads as its root node.
class ParsedTree {
 public:
  ParsedTree() : tree_(std::make_unique<Tree>(test_text())) {}
  Tree& tree() { return *tree_; }
  // The root, or an empty node where nothing was parsed.
  const Node& node() const {
    if (tree_->root() == nullptr) {
      Node& empty = tree_->nodes.emplace_back();
      empty.tree = tree_.get();
    }
    return *tree_->root();
  }
  operator const Node&() const { return node(); }
  const Node* operator->() const { return &node(); }

 private:
  std::unique_ptr<Tree> tree_;
};

// Parses `ts` with `production` into `out`'s tree (a new one).
inline bool parse_into(const TokenStream& ts, Production production, ParsedTree& out, Error* err) {
  SpanJoiner joiner;
  return parse_all(ts, production, joiner, test_text(), &out.tree(), err);
}

// Parses `text` with `production`; a failed parse is a test failure and gives an empty node.
inline ParsedTree parse_text(std::string_view text, Production production) {
  TokenStream ts = lex_text(text);
  ParsedTree parsed;
  Error err;
  if (!parse_into(ts, production, parsed, &err)) {
    ADD_FAILURE() << "parse failed for `" << text << "`: "
                  << (err.messages.empty() ? std::string("?") : std::string(err.messages[0].text));
  }
  return parsed;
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
