// Marker and borrowing-list readers, and the environment step.
#include <gtest/gtest.h>

#include "analysis.h"
#include "syntax/quote.h"
#include "test_support.h"

namespace tw {
namespace {

using testing_support::flat;
using testing_support::parse_text;
using testing_support::ParsedTree;

TEST(AnalysisHasAttr, Table) {
  struct Row {
    const char* attrs;
    const char* word;
    bool expected;
  } rows[] = {
      {.attrs = "#[tarnwick(clone)]", .word = "clone", .expected = true},
      {.attrs = "#[other(clone)]", .word = "clone", .expected = true},  // the path is not read
      {.attrs = "#[tarnwick[clone]]", .word = "clone", .expected = true},
      {.attrs = "#[tarnwick{clone}]", .word = "clone", .expected = true},
      {.attrs = "#[tarnwick(may_borrow)]", .word = "clone", .expected = false},
      {.attrs = "#[tarnwick(clone, may_borrow)]", .word = "clone", .expected = false},
      {.attrs = "#[tarnwick(clone, may_borrow)]", .word = "may_borrow", .expected = false},
      {.attrs = "#[tarnwick = \"clone\"]", .word = "clone", .expected = false},
      {.attrs = "#[clone]", .word = "clone", .expected = false},
      {.attrs = "#[tarnwick(r#clone)]", .word = "clone", .expected = false},
      {.attrs = "#[tarnwick()]", .word = "clone", .expected = false},
      {.attrs = "#[tarnwick(clone())]", .word = "clone", .expected = false},
      {.attrs = "#[tarnwick(_)]", .word = "_", .expected = false},  // `_` is no identifier
      {.attrs = "#[tarnwick(_clone)]", .word = "_clone", .expected = true},
      {.attrs = "#[doc = \"x\"] #[a(b)] #[tarnwick(clone)]", .word = "clone", .expected = true},
      {.attrs = "", .word = "clone", .expected = false},
  };
  for (const Row& r : rows) {
    ParsedTree input = parse_text(std::string(r.attrs) + " struct S;", parse_derive_input);
    EXPECT_EQ(has_attr(input->children(NodeKind::Attr), r.word), r.expected)
        << r.attrs << " / " << r.word;
  }
}

TEST(AnalysisMayBorrowList, Table) {
  struct Row {
    const char* attrs;
    bool ok;
    const char* names = "";   // space separated, in first-seen order
    uint32_t error_line = 0;  // line of the failing attribute's `#`
  } rows[] = {
      {.attrs = "#[tarnwick(may_borrow(A, B))]", .ok = true, .names = "A B"},
      {.attrs = "#[tarnwick(may_borrow())]", .ok = true, .names = ""},
      {.attrs = "#[tarnwick(may_borrow(A,))]", .ok = true, .names = "A"},
      {.attrs = "#[tarnwick(may_borrow[A])]", .ok = true, .names = "A"},
      {.attrs = "#[tarnwick(may_borrow{A})]", .ok = true, .names = "A"},
      {.attrs = "#[tarnwick(may_borrow)]", .ok = true, .names = ""},
      {.attrs = "#[tarnwick(may_borrow(A), clone)]", .ok = true, .names = ""},
      {.attrs = "#[tarnwick(may_borrow(A))]\n#[tarnwick(may_borrow(B, A))]",
       .ok = true,
       .names = "A B"},
      {.attrs = "#[serde(may_borrow(A))]", .ok = true, .names = "A"},
      {.attrs = "#[tarnwick(other(A B))]", .ok = true, .names = ""},
      {.attrs = "#[tarnwick(::may_borrow(A))]", .ok = true, .names = ""},
      {.attrs = "#[tarnwick(a::may_borrow(A))]", .ok = true, .names = ""},
      {.attrs = "#[tarnwick = \"may_borrow(A)\"]", .ok = true, .names = ""},
      {.attrs = "#[tarnwick(may_borrow(A B))]", .ok = false, .error_line = 1},
      {.attrs = "#[tarnwick(may_borrow(A,,B))]", .ok = false, .error_line = 1},
      {.attrs = "#[tarnwick(may_borrow(,))]", .ok = false, .error_line = 1},
      {.attrs = "#[tarnwick(may_borrow('a))]", .ok = false, .error_line = 1},
      {.attrs = "#[tarnwick(may_borrow(a::B))]", .ok = false, .error_line = 1},
      {.attrs = "#[tarnwick(may_borrow(crate))]", .ok = false, .error_line = 1},
      {.attrs = "#[tarnwick(may_borrow(_))]", .ok = false, .error_line = 1},
      {.attrs = "#[tarnwick(may_borrow(A, _,))]", .ok = false, .error_line = 1},
      {.attrs = "#[tarnwick(may_borrow(_A, __))]", .ok = true, .names = "_A __"},
      {.attrs = "#[tarnwick(may_borrow(A))]\n#[x(may_borrow(B C))]\n#[y(may_borrow(D E))]",
       .ok = false,
       .error_line = 2},
  };
  for (const Row& r : rows) {
    ParsedTree input = parse_text(std::string(r.attrs) + " struct S;", parse_derive_input);
    TokenStream names;
    Span span;
    SpanJoiner joiner;
    bool ok = get_may_borrow_attr(input->children(NodeKind::Attr), joiner, &names, &span);
    ASSERT_EQ(ok, r.ok) << r.attrs;
    if (ok) {
      std::string got;
      for (const Token& t : names)
        got += (got.empty() ? "" : " ") + std::string(t.text.view());
      EXPECT_EQ(got, r.names) << r.attrs;
    } else {
      // Spans cannot be joined here, so the error points at the attribute's `#`.
      EXPECT_EQ(span.kind, SpanKind::File);
      EXPECT_EQ(span.a, r.error_line) << r.attrs;
      EXPECT_EQ(span.b, 1u) << r.attrs;
    }
  }
}

TEST(AnalysisEnvironmentStep, BoundsAndSubstitutes) {
  struct Row {
    const char* param;
    const char* borrow_list;  // one name or empty
    const char* record;       // the record as written into an impl
    const char* substitute;   // empty when not borrowing
  } rows[] = {
      {.param = "T: ?Sized", .borrow_list = "", .record = "T : ? Sized", .substitute = ""},
      {.param = "T: Clone +", .borrow_list = "", .record = "T : Clone +", .substitute = ""},
      {.param = "T: Clone + Send +",
       .borrow_list = "",
       .record = "T : Clone + Send +",
       .substitute = ""},
      {.param = "T: Clone + ?Sized +",
       .borrow_list = "T",
       .record = "T : Clone",
       .substitute = "TTWParamC"},
      {.param = "T: ?Sized", .borrow_list = "T", .record = "T", .substitute = "TTWParamC"},
      {.param = "T: Clone + ?Sized + Debug",
       .borrow_list = "T",
       .record = "T : Debug + Clone",
       .substitute = "TTWParamC"},
      {.param = "T: ?Sized + Clone + Debug",
       .borrow_list = "T",
       .record = "T : Debug + Clone",
       .substitute = "TTWParamC"},
      {.param = "T: (?Sized) + for<'a> Tr<'a>",
       .borrow_list = "T",
       .record = "T : for < 'a > Tr < 'a >",
       .substitute = "TTWParamC"},
      {.param = "T: Sized + core::marker::Sized + ?Send + 'static",
       .borrow_list = "T",
       .record = "T : 'static + ? Send + core :: marker :: Sized + Sized",
       .substitute = "TTWParamC"},
      {.param = "#[tarnwick(may_borrow)] Elem: Copy",
       .borrow_list = "",
       .record = "Elem : Copy",
       .substitute = "ElemTWParamC"},
      {.param = "#[tarnwick(clone, may_borrow)] Elem",
       .borrow_list = "",
       .record = "Elem",
       .substitute = ""},
      {.param = "r#T", .borrow_list = "", .record = "r#T", .substitute = ""},
      {.param = "#[tarnwick(may_borrow)] r#T",
       .borrow_list = "",
       .record = "r#T",
       .substitute = "TTWParamC"},
      {.param = "#[cfg(all())] #[tarnwick(may_borrow)] T",
       .borrow_list = "",
       .record = "# [ cfg ( all ( ) ) ] T",
       .substitute = "TTWParamC"},
  };
  for (const Row& r : rows) {
    std::string src = std::string("struct S<") + r.param + ">;";
    ParsedTree input = parse_text(src, parse_derive_input);
    Analysis a;
    TokenStream err;
    SpanJoiner joiner;
    ASSERT_TRUE(analyse(input, joiner, testing_support::test_text(), &a, &err)) << src;
    ASSERT_EQ(a.params.size(), 1u);
    NameSet list;
    if (*r.borrow_list != '\0') list.insert(make_ident(r.borrow_list));
    TypeParamRecord rec = a.params[0];
    EnvEntry e = environment_step(rec, list, testing_support::test_text());
    EXPECT_EQ(to_flat(print_record(rec)), r.record) << src;
    EXPECT_EQ(e.has_substitute, *r.substitute != '\0') << src;
    if (e.has_substitute) {
      EXPECT_EQ(e.substitute.text.view(), r.substitute);
      EXPECT_FALSE(e.substitute.raw);
      EXPECT_EQ(e.substitute.span, rec.name.span);
    }
  }
}

TEST(AnalysisParameters, CleanedListNamesAndLifetimes) {
  ParsedTree input =
      parse_text("struct S<'a, A: Copy = u8, const N: usize, B> { a: &'a A }", parse_derive_input);
  Analysis a;
  TokenStream err;
  SpanJoiner joiner;
  ASSERT_TRUE(analyse(input, joiner, testing_support::test_text(), &a, &err));
  ASSERT_EQ(a.names.size(), 2u);
  EXPECT_EQ(a.names[0].text.view(), "A");
  EXPECT_EQ(a.names[1].text.view(), "B");
  EXPECT_EQ(to_flat(print_record(a.params[0])), "A : Copy");
  EXPECT_EQ(a.lifetime_count, 1u);
  EXPECT_FALSE(a.any_borrow);
  ASSERT_EQ(a.consts.size(), 1u);
  EXPECT_EQ(to_flat(print_const_record(a.consts[0])), "const N : usize");
  EXPECT_EQ(a.listing.size(), 1u);
}

}  // namespace
}  // namespace tw
