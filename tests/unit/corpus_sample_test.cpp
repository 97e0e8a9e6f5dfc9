// The corpus round trip on the fixed sample of real-world items in tests/corpus/sample/ (the
// full corpus is `make corpus`), and the item finder and token comparison behind it.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "roundtrip.h"
#include "test_support.h"

namespace tw {
namespace {

using corpus::Found;
using corpus::ItemRange;
using testing_support::lex_text;
using testing_support::read_file;

// Runs the corpus code over two kinds of input: the sample files on disk and tables of short
// sources. Each sample file is read whole and passed to corpus::roundtrip_source, and the number
// of items it reports is checked against a count taken separately from the origin comments in the
// text. The table tests call the stages behind that one by one: find_items, same_tokens and
// item_text. A found item refers to tokens by index, so it has meaning only together with the
// stream that was searched. The tests share no state and can run in any order.
std::string sample_dir() {
  return std::string(TW_SOURCE_DIR) + "/tests/corpus/sample";
}

// Runs when gtest expands the parameterized suite, before any test body. The names keep their
// `.rs` suffix, which the name generator below relies on.
std::vector<std::string> sample_files() {
  return testing_support::files_with_suffix(sample_dir(), ".rs");
}

// The sample names each item's origin in a `// path:line` comment line just above it.
size_t origin_lines(const std::string& text) {
  size_t count = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t stop = text.find('\n', start);
    // A last line without a newline ends at the end of the text; start then moves past text.size()
    // and the loop stops.
    if (stop == std::string::npos) stop = text.size();
    std::string line = text.substr(start, stop - start);
    // The last colon is the one that matters, so colons inside the path do no harm.
    size_t colon = line.rfind(':');
    // rfind with position 0 is a prefix test. `// src/lib.rs:120` counts. `/// see:5` does not, as
    // its third slash stands where the space must be; `// note:` has nothing after the colon, and
    // `// a::b` has a letter there. An indented comment inside an item fails the prefix test too,
    // so it cannot raise the count.
    if (line.rfind("// ", 0) == 0 && colon != std::string::npos && colon + 1 < line.size() &&
        line.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
      ++count;
    }
    start = stop + 1;
  }
  return count;
}

class CorpusSampleFile : public testing::TestWithParam<std::string> {};

TEST_P(CorpusSampleFile, EveryItemRoundTrips) {
  std::string text;
  ASSERT_TRUE(read_file(sample_dir() + "/" + GetParam(), &text));
  corpus::FileResult r = corpus::roundtrip_source(text);
  // Stops here on a lex error: such a file reports no items, and the count checks below would only
  // hide the real cause.
  ASSERT_TRUE(r.lexed) << r.lex_line << ":" << r.lex_column << ": " << r.lex_message;
  for (const corpus::ItemFailure& f : r.failures)
    ADD_FAILURE() << GetParam() << ":" << f.line << ": " << f.message;
  // Each copied item is found as one item: the finder neither misses nor splits any.
  EXPECT_EQ(r.items, origin_lines(text));
  // Together with the origin count this proves the whole chain: as many items as were copied in,
  // and each of them round-tripped. It would also fail if an item were lost without an entry in
  // r.failures.
  EXPECT_EQ(r.round_tripped, r.items);
}

INSTANTIATE_TEST_SUITE_P(CorpusSample, CorpusSampleFile, testing::ValuesIn(sample_files()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // Drops the three characters of `.rs`, then replaces what gtest does
                           // not allow in a test name: `a-b.rs` becomes `a_b`. Two files that
                           // differ only in such characters would get the same name, which gtest
                           // rejects.
                           std::string n = info.param.substr(0, info.param.size() - 3);
                           for (char& c : n) {
                             // The cast is needed because std::isalnum is undefined for negative
                             // values, which a plain char holding a non-ASCII byte can have.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return n;
                         });

// --- finding the items ---

struct FindRow {
  const char* name;
  const char* source;
  const char* items;  // `keyword name` of each item found, in order, joined by ", "
  // The number of entries expected in found.macro_only. Rows that leave it out demand that there
  // are none.
  size_t macro_only = 0;
};

// Relies on the name being the token right after the keyword, so attributes and visibility never
// show: `pub(crate) struct A;` gives `struct A`. No items give an empty string, which is what the
// rows with empty `items` compare against.
std::string found_names(const TokenStream& ts, const Found& found) {
  std::string out;
  for (const ItemRange& item : found.items) {
    if (!out.empty()) out += ", ";
    out += std::string(ts[item.keyword].text.view()) + " " +
           std::string(ts[item.keyword + 1].text.view());
  }
  return out;
}

class CorpusSampleFind : public testing::TestWithParam<FindRow> {};

TEST_P(CorpusSampleFind, FindsItems) {
  const FindRow& row = GetParam();
  TokenStream ts = lex_text(row.source);
  Found found = corpus::find_items(ts);
  EXPECT_EQ(found_names(ts, found), row.items);
  // Checked for every row, so a plain item that wrongly lands in the macro list fails even if the
  // names above match.
  EXPECT_EQ(found.macro_only.size(), row.macro_only);
}

// In the last two rows the macro bodies hold item keywords but no item that counts. The 4 in
// macro_templates are `struct $n`, `struct K`, `struct #name` and `enum E`: one placeholder
// anywhere in the item is enough. The 6 in macro_languages are one per macro. In
// not_at_an_item_position other words precede the keyword, so neither list may receive an entry.
// An item nested in another is listed after it, as `struct I` follows `struct O`.
INSTANTIATE_TEST_SUITE_P(
    CorpusSample, CorpusSampleFind,
    testing::Values(
        FindRow{.name = "attributes_and_visibility",
                .source = "/// doc\n#[derive(Clone)] pub(crate) struct A; pub enum B {}",
                .items = "struct A, enum B"},
        FindRow{.name = "after_inner_attribute",
                .source = "#![allow(dead_code)] struct A;",
                .items = "struct A"},
        FindRow{.name = "in_function_bodies_and_blocks",
                .source = "fn f() { let x = 1; struct B; if x > 0 { enum C {} } }\n"
                          "const _: () = { union D { a: u8 } };",
                .items = "struct B, enum C, union D"},
        FindRow{.name = "in_modules_and_impls",
                .source = "mod m { mod n { pub struct E(u8); } }\n"
                          "impl X { fn g() { struct F { a: u8 } } }",
                .items = "struct E, struct F"},
        FindRow{.name = "inside_a_field_type",
                .source = "struct O { a: [u8; { struct I; 3 }] }",
                .items = "struct O, struct I"},
        FindRow{.name = "union_as_a_name",
                .source = "fn f(a: S) { let union = a.union(b); union.len(); } union U { a: u8 }",
                .items = "union U"},
        FindRow{.name = "not_at_an_item_position",
                .source = "m!(keep struct S); serde!(map struct enum identifier);",
                .items = ""},
        FindRow{.name = "brace_default_and_where_clause_before_the_semicolon",
                .source = "struct S<const N: usize = { 1 + 2 }>(u8) where u8: Copy; struct T;",
                .items = "struct S, struct T"},
        FindRow{.name = "arrow_inside_generics",
                .source = "struct F<G: Fn() -> Vec<u8>> { g: G } struct H;",
                .items = "struct F, struct H"},
        FindRow{.name = "real_items_in_macro_bodies",
                .source = "m! { #[repr(C)] struct E { a: u8, pub(crate) b: u8 } }\n"
                          "macro_rules! n { () => { enum V { A = 1 << 2, B(u8) } } }\n"
                          "m! { struct G<'a, #[x] T: 'a + Tr<A, B>, const N: usize>(&'a [T; N])\n"
                          "     where T: Fn(u8) -> Vec<u8>; }",
                .items = "struct E, enum V, struct G"},
        FindRow{.name = "macro_templates",
                .source = "macro_rules! m { ($n:ident) => { struct $n; struct K { a: $t } } }\n"
                          "quote! { struct #name; enum E { #(#variants),* } }",
                .items = "",
                .macro_only = 4},
        FindRow{.name = "macro_languages",
                .source = "bitflags! { struct Flags: u32 { const A = 1; } }\n"
                          "UNION! { union U { [u64; 1], a a_mut: u8, } }\n"
                          "colors! { pub struct Rgb<T>([T; 3, 0]) = \"RGB\"; }\n"
                          "ids! { pub struct Id(u32) where checked = as_id; }\n"
                          "quote! { #[inert <T>] struct S; }\n"
                          "paste! { struct S<[<'d e>]> { q: &[<'d e>] str } }",
                .items = "",
                .macro_only = 6}),
    [](const testing::TestParamInfo<FindRow>& info) { return std::string(info.param.name); });

// --- comparing tokens ---

struct CompareRow {
  const char* name;
  const char* expected;
  const char* printed;
  // The relation has a direction: `&&T` may come back as `& &T`, but `& &T` must not come back as
  // `&&T`.
  bool same;
};

class CorpusSampleCompare : public testing::TestWithParam<CompareRow> {};

TEST_P(CorpusSampleCompare, Compares) {
  const CompareRow& row = GetParam();
  std::string why;
  EXPECT_EQ(corpus::same_tokens(lex_text(row.expected), lex_text(row.printed), &why), row.same)
      << why;
  // A mismatch has to explain itself, since `why` is all that a failing comparison can show.
  if (!row.same) {
    EXPECT_FALSE(why.empty());
  }
}

// Only `>>` and `&&` may come back split, as each half also has a meaning of its own in a type.
// `::`, `->` and `..` lose their meaning when split, so those rows expect a difference. The two
// tail rows make sure that neither stream may simply run out first.
INSTANTIATE_TEST_SUITE_P(
    CorpusSample, CorpusSampleCompare,
    testing::Values(
        CompareRow{
            .name = "identical", .expected = "a::b<'c>", .printed = "a :: b < 'c >", .same = true},
        CompareRow{.name = "closing_angles_split",
                   .expected = "Vec<Vec<u8>>",
                   .printed = "Vec<Vec<u8> >",
                   .same = true},
        CompareRow{
            .name = "reference_pair_split", .expected = "&&T", .printed = "& &T", .same = true},
        CompareRow{
            .name = "path_separator_split", .expected = "a::b", .printed = "a: :b", .same = false},
        CompareRow{.name = "arrow_split",
                   .expected = "Fn() -> u8",
                   .printed = "Fn() - > u8",
                   .same = false},
        CompareRow{
            .name = "range_split", .expected = "[0; 1..2]", .printed = "[0; 1. .2]", .same = false},
        CompareRow{.name = "separate_characters_glued",
                   .expected = "& &T",
                   .printed = "&&T",
                   .same = false},
        CompareRow{.name = "other_identifier", .expected = "a", .printed = "b", .same = false},
        CompareRow{
            .name = "raw_identifier", .expected = "r#type", .printed = "type", .same = false},
        CompareRow{.name = "literal_suffix", .expected = "1u8", .printed = "1", .same = false},
        CompareRow{.name = "delimiter", .expected = "(a)", .printed = "[a]", .same = false},
        CompareRow{
            .name = "group_contents", .expected = "(a) b", .printed = "(a b)", .same = false},
        CompareRow{.name = "missing_tail", .expected = "a b", .printed = "a", .same = false},
        CompareRow{.name = "extra_tail", .expected = "a", .printed = "a ,", .same = false}),
    [](const testing::TestParamInfo<CompareRow>& info) { return std::string(info.param.name); });

// --- reporting ---

TEST(CorpusSampleReport, FailuresCarryTheItemLine) {
  corpus::FileResult r = corpus::roundtrip_source("struct A;\n\nstruct B { x: }\nenum C { D }");
  ASSERT_TRUE(r.lexed);
  EXPECT_EQ(r.items, 3u);
  EXPECT_EQ(r.parsed, 2u);
  EXPECT_EQ(r.round_tripped, 2u);
  // Must be an ASSERT, as the lines below index failures[0].
  ASSERT_EQ(r.failures.size(), 1u);
  EXPECT_EQ(r.failures[0].line, 3u);
  EXPECT_NE(r.failures[0].message.find("struct B: does not parse: 3:"), std::string::npos)
      << r.failures[0].message;
}

TEST(CorpusSampleReport, UnlexableFileIsReportedNotSearched) {
  corpus::FileResult r = corpus::roundtrip_source("struct A;\nfn f() { \"open }\n");
  EXPECT_FALSE(r.lexed);
  EXPECT_EQ(r.lex_line, 2u);
  EXPECT_FALSE(r.lex_message.empty());
  EXPECT_EQ(r.items, 0u);
}

// --- cutting an item's text out of its file (how the sample was made) ---

struct TextRow {
  const char* name;
  const char* source;
  const char* text;  // of the first item found
};

class CorpusSampleText : public testing::TestWithParam<TextRow> {};

TEST_P(CorpusSampleText, CutsTheItem) {
  const TextRow& row = GetParam();
  TokenStream ts = lex_text(row.source);
  Found found = corpus::find_items(ts);
  // Must be an ASSERT: front() on an empty vector is undefined.
  ASSERT_FALSE(found.items.empty());
  EXPECT_EQ(corpus::item_text(row.source, ts, found.items.front()), row.text);
}

// The cut begins at the item's doc comment, without the indentation before it, and ends at the
// last token. Later lines keep their indentation, comments inside stay, and `// after` is dropped.
// In the multibyte row `é` takes two bytes but one column, so a column used as a byte offset would
// cut one byte early. The CRLF row expects plain `\n` in the result.
INSTANTIATE_TEST_SUITE_P(
    CorpusSample, CorpusSampleText,
    testing::Values(
        TextRow{.name = "nested_with_comments_before_the_closing_braces",
                .source =
                    "fn f() {\n    /// doc\n    struct A {\n        b: [u8; { 1 /* c */ }], // c\n"
                    "    } // after\n}",
                .text = "/// doc\n    struct A {\n        b: [u8; { 1 /* c */ }], // c\n    }"},
        TextRow{.name = "tuple_struct",
                .source = "pub struct T(pub u8) where u8: Copy;  // x",
                .text = "pub struct T(pub u8) where u8: Copy;"},
        TextRow{.name = "ends_in_an_empty_group", .source = "enum E {}", .text = "enum E {}"},
        TextRow{.name = "multibyte_text_before_it",
                .source = "const S: &str = \"héllo\"; struct Ü { a: u8 }",
                .text = "struct Ü { a: u8 }"},
        TextRow{.name = "crlf_line_ends",
                .source = "struct A {\r\n    a: u8,\r\n}\r\n",
                .text = "struct A {\n    a: u8,\n}"}),
    [](const testing::TestParamInfo<TextRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw
