// Golden tests: every tests/golden/NAME.rs is expanded and compared with NAME.out beside it.
// `BLESS=1` rewrites the expectations. Cases whose name starts with `fail_` expect errors.
#include <gtest/gtest.h>

#include <dirent.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "expand.h"
#include "test_support.h"

namespace {

using tw::testing_support::read_file;

// Turns each `.rs` file found in the golden directory into one parameterised test. The test reads
// the source, expands it, checks the results for errors and token structure, and renders them as
// text. That text is then compared with the `.out` file or, under BLESS, written over it.
std::string golden_dir() {
  return std::string(TW_SOURCE_DIR) + "/tests/golden";
}

// Returns void because `ASSERT_NE` leaves by a plain `return`; a failed open therefore ends this
// function but not the test that called it.
void write_file(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

std::vector<std::string> cases() {
  std::vector<std::string> names;
  for (const std::string& f : tw::testing_support::files_with_suffix(golden_dir(), ".rs")) {
    names.push_back(f.substr(0, f.size() - 3));
  }
  return names;
}

// What a golden file holds for one input: per derived item its flat output and its spans.
std::string render(const tw::ExpandResult& r) {
  if (!r.ok) return "lex error: " + r.error + "\n";
  std::string out;
  for (const tw::Expansion& e : r.expansions) {
    out += "== " + e.item_name + " (line " + std::to_string(e.line) + ")\n";
    out += tw::to_flat(e.output) + "\n";
    out += "spans: " + tw::to_flat_with_spans(e.output) + "\n";
  }
  return out;
}

class Golden : public testing::TestWithParam<std::string> {};

TEST_P(Golden, Expands) {
  const std::string base = golden_dir() + "/" + GetParam();
  std::string source;
  ASSERT_TRUE(read_file(base + ".rs", &source));
  tw::ExpandResult r = tw::expand_source(source);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_FALSE(r.expansions.empty()) << "no #[derive(TarnWick)] item in " << GetParam();
  std::vector<tw::RenderedError> errors;
  bool is_fail = GetParam().rfind("fail_", 0) == 0;
  for (const tw::Expansion& e : r.expansions) {
    // In a `fail_` case each expansion must hold errors, so an item that derives well belongs in
    // another file.
    EXPECT_EQ(tw::output_errors(e.output, &errors), is_fail) << e.item_name;
    EXPECT_TRUE(tw::well_formed(e.output)) << e.item_name;
  }
  std::string actual = render(r);
  // Only the presence of the variable counts, so `BLESS=0` rewrites too. Failed EXPECT checks
  // above do not stop the write.
  if (std::getenv("BLESS") != nullptr) {
    write_file(base + ".out", actual);
    return;
  }
  std::string expected;
  ASSERT_TRUE(read_file(base + ".out", &expected))
      << "missing " << base << ".out (run with BLESS=1)";
  EXPECT_EQ(expected, actual);
}

INSTANTIATE_TEST_SUITE_P(Files, Golden, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // The base name becomes part of the test name, so file names must keep
                           // to letters, digits and underscores.
                           return info.param;
                         });

}  // namespace
