// Keywords, and the identifiers that may name a declaration or a path segment.
#include <gtest/gtest.h>

#include "syntax/parse.h"
#include "test_support.h"

namespace tw {
namespace {

// Checks is_keyword on whole words and near misses, then parses short texts as complete types to
// see which first words parse_type takes. The two questions have different answers: `async` and
// `try` are keywords, yet both may start a path in a type. Each row of the second test builds its
// own stream, tree and error, so a refused row cannot affect the next.
TEST(Keywords, Table) {
  struct Row {
    const char* word;
    bool keyword;
  } rows[] = {
      {"as", true},       {"fn", true},         {"do", true},         {"box", true},
      {"try", true},      {"Self", true},       {"self", true},       {"async", true},
      {"yield", true},    {"become", true},     {"unsafe", true},     {"unsized", true},
      {"virtual", true},  {"abstract", true},   {"continue", true},   {"override", true},
      {"", false},        {"a", false},         {"_", false},         {"As", false},
      {"fnx", false},     {"selff", false},     {"str", false},       {"u32", false},
      {"structs", false}, {"continues", false}, {"abstracts", false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(is_keyword(r.word), r.keyword) << r.word;
}

// Which leading identifiers start a type path, and which are refused.
TEST(Keywords, PathSegmentsInTypes) {
  // `dyn` needs a bound after it, so it fails alone, while `dyn X` parses and `r#dyn` is an
  // ordinary name.
  struct Row {
    const char* type;
    bool ok;
  } rows[] = {
      {"r#dyn", true},    {"r#type", true},  {"async::X", true}, {"try::X", true},
      {"await", true},    {"self::X", true}, {"Self", true},     {"crate::X", true},
      {"super::X", true}, {"dyn X", true},   {"_", true},        {"struct", false},
      {"match", false},   {"dyn", false},    {"'a", false},      {"1", false},
  };
  for (const Row& r : rows) {
    TokenStream ts = testing_support::lex_text(r.type);
    Tree tree(testing_support::test_text());
    Error err;
    SpanJoiner joiner;
    EXPECT_EQ(parse_all(ts, parse_type, joiner, testing_support::test_text(), &tree, &err), r.ok)
        << r.type;
    // A refusal without a message would leave nothing to report.
    if (!r.ok) {
      EXPECT_FALSE(err.messages.empty()) << r.type;
    }
  }
}

}  // namespace
}  // namespace tw
