// The resource-bound inputs, built directly as tokens: a million tokens, 100,000 fields,
// 100,000 variants, nesting 100,000 deep in a type, in an expression and in plain token groups,
// and chains of 100,000 links (which nest in the tree only). Shared by the bounds tests (which
// check that each one ends with an impl or a clear compile error) and the bounds driver (which
// measures time and memory for the same inputs).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/token.h"

namespace tw::bounds {

// Tokens with the spans the bridge gives them: each the host span of its own index.
class Builder {
 public:
  Builder& id(std::string_view name) {
    push(make_ident(text_.copy(name)));
    return *this;
  }
  // Punctuation; several characters make one operator (joint inside).
  Builder& op(std::string_view chars) {
    for (size_t k = 0; k < chars.size(); ++k) {
      push(make_punct(chars[k], k + 1 < chars.size() ? Spacing::Joint : Spacing::Alone));
    }
    return *this;
  }
  Builder& lit(std::string_view text) {
    push(make_literal(text_.copy(text)));
    return *this;
  }
  Builder& lifetime(std::string_view name) {
    push(make_punct('\'', Spacing::Joint));
    return id(name);
  }
  size_t open(Delim d) {
    size_t g = open_group(ts_, d, Span::host(static_cast<uint32_t>(ts_.size())));
    return g;
  }
  Builder& close(size_t g) {
    close_group(ts_, g);
    return *this;
  }
  size_t size() const { return ts_.size(); }
  TokenStream take() { return std::move(ts_); }
  TextArena take_text() { return std::move(text_); }

 private:
  void push(Token t) {
    t.span = Span::host(static_cast<uint32_t>(ts_.size()));
    ts_.push_back(std::move(t));
  }
  TokenStream ts_;
  TextArena text_;
};

inline void no_tail(Builder&) {}

// `n` groups one inside the other, the k-th from the outside delimited by `delim_at(k)`, around
// what `inner` writes; `tail` writes the end of each group's contents, innermost first.
template <class DelimAt, class Inner, class Tail = void (*)(Builder&)>
void nest_with(Builder& b, size_t n, DelimAt delim_at, Inner inner, Tail tail = no_tail) {
  std::vector<size_t> open;
  for (size_t i = 0; i < n; ++i)
    open.push_back(b.open(delim_at(i)));
  inner(b);
  while (!open.empty()) {
    tail(b);
    b.close(open.back());
    open.pop_back();
  }
}

// The same with one delimiter throughout.
template <class Inner, class Tail = void (*)(Builder&)>
void nest(Builder& b, size_t n, Delim d, Inner inner, Tail tail = no_tail) {
  nest_with(
      b, n, [d](size_t) { return d; }, inner, tail);
}

struct Case {
  std::string name;
  TokenStream tokens;
  TextArena text;  // the tokens' texts
};

inline constexpr size_t kMillion = 1000000;
inline constexpr size_t kWide = 100000;  // fields, variants
inline constexpr size_t kDeep = 100000;  // nesting

// `struct S { #[doc(x x x ...)] f: u8 }`: a million tokens kept as given.
inline Case million_in_attribute(size_t n = kMillion) {
  Builder b;
  b.id("struct").id("S");
  size_t body = b.open(Delim::Brace);
  b.op("#");
  size_t attr = b.open(Delim::Bracket);
  b.id("doc");
  size_t args = b.open(Delim::Paren);
  while (b.size() < n)
    b.id("x");
  b.close(args).close(attr);
  b.id("f").op(":").id("u8");
  b.close(body);
  return Case{"a million tokens in an attribute", b.take(), b.take_text()};
}

// `struct S<'a> { f: [&'a u8; LENGTH] }`, LENGTH written by `length`: a field the borrowing
// impl writes twice, with its lifetime replaced, so LENGTH is parsed, inspected and printed.
template <class Length>
void borrowed_length(Builder& b, Length length) {
  b.id("struct").id("S").op("<").lifetime("a").op(">");
  size_t body = b.open(Delim::Brace);
  b.id("f").op(":");
  size_t array = b.open(Delim::Bracket);
  b.op("&").lifetime("a").id("u8").op(";");
  length(b);
  b.close(array).close(body);
}

// `struct S<'a> { f: [&'a u8; { 0; 0; ... 0 }] }`: a million tokens the parser reads as
// statements, on the borrowing path.
inline Case million_in_expression(size_t n = kMillion) {
  Builder b;
  borrowed_length(b, [n](Builder& b) {
    size_t block = b.open(Delim::Brace);
    while (b.size() < n)
      b.lit("0").op(";");
    b.lit("0");
    b.close(block);
  });
  return Case{"a million tokens in an array length", b.take(), b.take_text()};
}

// `struct S<'a, T> { f0: &'a T, f1: u8, ... }` with 100,000 named fields.
inline Case wide_struct(size_t n = kWide) {
  Builder b;
  b.id("struct").id("S").op("<").lifetime("a").op(",").id("T").op(">");
  size_t body = b.open(Delim::Brace);
  for (size_t i = 0; i < n; ++i) {
    b.id("f" + std::to_string(i)).op(":");
    if (i % 2 == 0) {
      b.op("&").lifetime("a").id("T");
    } else {
      b.id("u8");
    }
    b.op(",");
  }
  b.close(body);
  return Case{"100,000 fields", b.take(), b.take_text()};
}

// `struct S(u8, u8, ...);` with 100,000 positional fields, on the plain path.
inline Case wide_tuple(size_t n = kWide) {
  Builder b;
  b.id("struct").id("S");
  size_t body = b.open(Delim::Paren);
  for (size_t i = 0; i < n; ++i)
    b.id("u8").op(",");
  b.close(body);
  b.op(";");
  return Case{"100,000 positional fields", b.take(), b.take_text()};
}

// `enum E<'a> { V0, V1(&'a str), V2 { x: u8 }, ... }` with 100,000 variants.
inline Case wide_enum(size_t n = kWide) {
  Builder b;
  b.id("enum").id("E").op("<").lifetime("a").op(">");
  size_t body = b.open(Delim::Brace);
  for (size_t i = 0; i < n; ++i) {
    b.id("V" + std::to_string(i));
    if (i % 3 == 1) {
      size_t g = b.open(Delim::Paren);
      b.op("&").lifetime("a").id("str");
      b.close(g);
    } else if (i % 3 == 2) {
      size_t g = b.open(Delim::Brace);
      b.id("x").op(":").id("u8");
      b.close(g);
    }
    b.op(",");
  }
  b.close(body);
  return Case{"100,000 variants", b.take(), b.take_text()};
}

// `enum E { V0 = 0, V1 = 1, ... }`: 100,000 unit variants with discriminants, on the plain path.
inline Case wide_enum_discriminants(size_t n = kWide) {
  Builder b;
  b.id("enum").id("E");
  size_t body = b.open(Delim::Brace);
  for (size_t i = 0; i < n; ++i)
    b.id("V" + std::to_string(i)).op("=").lit(std::to_string(i)).op(",");
  b.close(body);
  return Case{"100,000 variants with discriminants", b.take(), b.take_text()};
}

// `struct S { f: TYPE }` where TYPE is `open`^n u8 `close`^n, written by `wrap`.
template <class Wrap>
Case deep_field(std::string name, Wrap wrap) {
  Builder b;
  b.id("struct").id("S");
  size_t body = b.open(Delim::Brace);
  b.id("f").op(":");
  wrap(b);
  b.close(body);
  return Case{std::move(name), b.take(), b.take_text()};
}

// `Vec<Vec<...<u8>...>>`: the closing angles come as joint `>` runs, as the compiler gives them.
inline Case deep_generic_type(size_t n = kDeep) {
  return deep_field("a type 100,000 generic arguments deep", [n](Builder& b) {
    for (size_t i = 0; i < n; ++i)
      b.id("Vec").op("<");
    b.id("u8");
    std::string closes(n, '>');
    b.op(closes);
  });
}

// `&&&...&u8`, the `&`s joint.
inline Case deep_reference_type(size_t n = kDeep) {
  return deep_field("a type 100,000 references deep", [n](Builder& b) {
    b.op(std::string(n, '&'));
    b.id("u8");
  });
}

// `((((u8))))` and `[[[u8; 1]; 1]; 1]`.
inline Case deep_paren_type(size_t n = kDeep) {
  return deep_field("a type in 100,000 parentheses",
                    [n](Builder& b) { nest(b, n, Delim::Paren, [](Builder& b) { b.id("u8"); }); });
}

inline Case deep_array_type(size_t n = kDeep) {
  return deep_field("a type 100,000 arrays deep", [n](Builder& b) {
    nest(
        b, n, Delim::Bracket, [](Builder& b) { b.id("u8"); },
        [](Builder& b) { b.op(";").lit("1"); });
  });
}

// `$t:ty` passed through 100,000 declarative macros: groups without delimiters.
inline Case deep_invisible_type(size_t n = kDeep) {
  return deep_field("a type in 100,000 groups without delimiters",
                    [n](Builder& b) { nest(b, n, Delim::None, [](Builder& b) { b.id("u8"); }); });
}

// `struct S { f: [u8; EXPR] }` with EXPR written by `expr`.
template <class Expr>
Case deep_length(std::string name, Expr expr) {
  return deep_field(std::move(name), [&](Builder& b) {
    size_t array = b.open(Delim::Bracket);
    b.id("u8").op(";");
    expr(b);
    b.close(array);
  });
}

inline Case deep_paren_expression(size_t n = kDeep) {
  return deep_length("an expression in 100,000 parentheses",
                     [n](Builder& b) { nest(b, n, Delim::Paren, [](Builder& b) { b.lit("1"); }); });
}

inline Case deep_block_expression(size_t n = kDeep) {
  return deep_length("an expression in 100,000 blocks",
                     [n](Builder& b) { nest(b, n, Delim::Brace, [](Builder& b) { b.lit("1"); }); });
}

// `- - - ... 1`: prefix operators nest on the right.
inline Case deep_unary_expression(size_t n = kDeep) {
  return deep_length("an expression under 100,000 prefix operators", [n](Builder& b) {
    for (size_t i = 0; i < n; ++i)
      b.op("-");
    b.lit("1");
  });
}

// `struct S<'a> { f: [&'a u8; FIRST LINK LINK ...] }` with `n` links.
template <class First, class Link>
Case long_chain(std::string name, size_t n, First first, Link link) {
  Builder b;
  borrowed_length(b, [&](Builder& b) {
    first(b);
    for (size_t i = 0; i < n; ++i)
      link(b);
  });
  return Case{std::move(name), b.take(), b.take_text()};
}

inline void one(Builder& b) {
  b.lit("1");
}
inline void ident_x(Builder& b) {
  b.id("x");
}

// `1 + 1 + ... + 1`: no nesting in the tokens, a tree 100,000 deep once parsed.
inline Case long_binary_chain(size_t n = kDeep) {
  return long_chain("a chain of 100,000 binary operators", n, one,
                    [](Builder& b) { b.op("+").lit("1"); });
}

// `x.f().f()...`: a postfix chain, also a deep tree once parsed.
inline Case long_method_chain(size_t n = kDeep) {
  return long_chain("a chain of 100,000 method calls", n, ident_x, [](Builder& b) {
    b.op(".").id("f");
    b.close(b.open(Delim::Paren));
  });
}

// `1 as u8 as u8 ...`: a type path in each link.
inline Case long_cast_chain(size_t n = kDeep) {
  return long_chain("a chain of 100,000 casts", n, one, [](Builder& b) { b.id("as").id("u8"); });
}

// `x.f.f...`, `x[0][0]...` and `x???...`.
inline Case long_field_chain(size_t n = kDeep) {
  return long_chain("a chain of 100,000 fields", n, ident_x, [](Builder& b) { b.op(".").id("f"); });
}

inline Case long_index_chain(size_t n = kDeep) {
  return long_chain("a chain of 100,000 indexes", n, ident_x, [](Builder& b) {
    size_t g = b.open(Delim::Bracket);
    b.lit("0");
    b.close(g);
  });
}

inline Case long_try_chain(size_t n = kDeep) {
  return long_chain("a chain of 100,000 `?` operators", n, ident_x, [](Builder& b) { b.op("?"); });
}

// `x.f::<&'a u8>(1)[0]?.g.0 ...`: every kind of postfix link, with a lifetime in each.
inline Case long_mixed_chain(size_t n = kDeep) {
  return long_chain("a chain of 100,000 mixed postfix links", n, ident_x, [](Builder& b) {
    b.op(".").id("f").op("::").op("<").op("&").lifetime("a").id("u8").op(">");
    size_t args = b.open(Delim::Paren);
    b.lit("1");
    b.close(args);
    size_t index = b.open(Delim::Bracket);
    b.lit("0");
    b.close(index);
    b.op("?").op(".").id("g").op(".").lit("0");
  });
}

// `a::a::...::T`: a type path of 100,000 segments.
inline Case long_type_path(size_t n = kDeep) {
  Builder b;
  b.id("struct").id("S").op("<").lifetime("a").op(">");
  size_t body = b.open(Delim::Brace);
  b.id("f").op(":").op("&").lifetime("a");
  for (size_t i = 0; i < n; ++i)
    b.id("a").op("::");
  b.id("T");
  b.close(body);
  return Case{"a type path of 100,000 segments", b.take(), b.take_text()};
}

// `$e:expr` through 100,000 macros.
inline Case deep_invisible_expression(size_t n = kDeep) {
  return deep_length("an expression in 100,000 groups without delimiters",
                     [n](Builder& b) { nest(b, n, Delim::None, [](Builder& b) { b.lit("1"); }); });
}

// 100,000 nested groups, the three delimiters in turn, around one identifier.
inline void nested_groups(Builder& b, size_t n) {
  static constexpr Delim kDelims[] = {Delim::Paren, Delim::Bracket, Delim::Brace};
  nest_with(
      b, n, [](size_t i) { return kDelims[i % 3]; }, [](Builder& b) { b.id("x"); });
}

// `#[doc(((([{...}]))))] struct S;`: plain token groups kept as given.
inline Case deep_groups_in_attribute(size_t n = kDeep) {
  Builder b;
  b.op("#");
  size_t attr = b.open(Delim::Bracket);
  b.id("doc");
  nested_groups(b, n);
  b.close(attr);
  b.id("struct").id("S").op(";");
  return Case{"100,000 nested groups in an attribute", b.take(), b.take_text()};
}

// `struct S<'a> { f: m!(((([{...}])))) }`: plain token groups in a macro type, borrowing path.
inline Case deep_groups_in_macro(size_t n = kDeep) {
  Builder b;
  b.id("struct").id("S").op("<").lifetime("a").op(">");
  size_t body = b.open(Delim::Brace);
  b.id("f").op(":").id("m").op("!");
  nested_groups(b, n);
  b.op(",").id("g").op(":").op("&").lifetime("a").id("u8");
  b.close(body);
  return Case{"100,000 nested groups in a macro type", b.take(), b.take_text()};
}

// The whole definition inside 100,000 groups without delimiters.
inline Case deep_invisible_definition(size_t n = kDeep) {
  Builder b;
  nest(b, n, Delim::None, [](Builder& b) { b.id("struct").id("S").op(";"); });
  return Case{"a definition in 100,000 groups without delimiters", b.take(), b.take_text()};
}

// Every case, built one at a time by index so that only one is in memory at once; `divisor`
// shrinks every size, to see how time and memory grow.
inline constexpr size_t kCaseCount = 26;
inline Case make_case(size_t i, size_t divisor = 1) {
  const size_t m = kMillion / divisor;
  const size_t w = kWide / divisor;
  const size_t d = kDeep / divisor;
  switch (i) {
    case 0:
      return million_in_attribute(m);
    case 1:
      return million_in_expression(m);
    case 2:
      return wide_struct(w);
    case 3:
      return wide_tuple(w);
    case 4:
      return wide_enum(w);
    case 5:
      return wide_enum_discriminants(w);
    case 6:
      return deep_generic_type(d);
    case 7:
      return deep_reference_type(d);
    case 8:
      return deep_paren_type(d);
    case 9:
      return deep_array_type(d);
    case 10:
      return deep_invisible_type(d);
    case 11:
      return deep_paren_expression(d);
    case 12:
      return deep_block_expression(d);
    case 13:
      return deep_unary_expression(d);
    case 14:
      return long_binary_chain(d);
    case 15:
      return long_method_chain(d);
    case 16:
      return long_cast_chain(d);
    case 17:
      return long_field_chain(d);
    case 18:
      return long_index_chain(d);
    case 19:
      return long_try_chain(d);
    case 20:
      return long_mixed_chain(d);
    case 21:
      return long_type_path(d);
    case 22:
      return deep_invisible_expression(d);
    case 23:
      return deep_groups_in_attribute(d);
    case 24:
      return deep_groups_in_macro(d);
    case 25:
      return deep_invisible_definition(d);
    default:
      return Case{"", {}, {}};
  }
}

}  // namespace tw::bounds
