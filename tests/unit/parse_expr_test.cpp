// Expressions, statements, blocks and patterns: tree shapes (precedence and associativity made
// visible), canonical spacing, exact round trips, invisible groups, errors and deep nesting.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "syntax/cst.h"
#include "syntax/lexer.h"
#include "syntax/parse.h"
#include "test_support.h"

namespace tw {
namespace {

using testing_support::lex_text;

// The tree as nested kinds, e.g. `ExprBinary(a + ExprBinary(b * c))`. Literals, paths, types
// and other leaves print as their flat text (in backticks when it has spaces); a delimited group
// prints its delimiters around its contents; a group without delimiters prints as `$(...)`.
bool is_leaf(NodeKind k) {
  // Leaf kinds end the recursion: sexpr_into prints them as flat source text and never shows what
  // they are built from. That keeps expected shapes short, so a whole path such as `Vec :: < u8 >
  // :: new` is one item inside `ExprCall(...)`. The price is that a wrong tree inside a path,
  // macro, attribute or item goes unnoticed by the shape rows as long as its tokens print the
  // same.
  switch (k) {
    case NodeKind::ExprLit:
    case NodeKind::ExprPath:
    case NodeKind::Lifetime:
    case NodeKind::Path:
    case NodeKind::Macro:
    case NodeKind::Attr:
    case NodeKind::Verbatim:
    case NodeKind::Item:
      return true;
    // Kinds not listed are judged by the name node_kind_name gives. A new kind whose name begins
    // with `Type` becomes a leaf without any change here, while any other new kind is expanded as
    // `Name(...)` until it gets a case above.
    default: {
      std::string name = node_kind_name(k);
      // `rfind("Type", 0) == 0` is a prefix test: the search may only match at position 0, so a
      // name holding `Type` further along does not count.
      return name.rfind("Type", 0) == 0 || name == "GenericArgs";
    }
  }
}

// Declared ahead because the two functions call each other: sexpr_elems descends into child nodes
// through sexpr_into, which comes back to sexpr_elems for the children of a node or group.
void sexpr_into(const Node& n, std::string& out);

// Writes a node's elements in order with one space between them, except after a joint punctuation
// character, so operators come out as they were assembled. For `a..=b + 1` the elements are `a`,
// `.` joint, `.` joint, `=` alone and a node, which gives `a ..= ExprBinary(b + 1)`. Commas are
// elements too, hence the space before them in shapes like `(a , b ,)`. A node without elements
// writes nothing.
void sexpr_elems(const Node& n, std::string& out) {
  bool glue = false;
  size_t i = 0;
  for (Elem e : n.elems()) {
    // The increment sits in the left operand, so it runs for each element whatever `glue` holds.
    // Moving it behind the `&&` would stop the count from advancing after a joint character.
    if (i++ > 0 && !glue) out += ' ';
    // Jointness reaches only the very next element. Without this reset, one joint character would
    // swallow the space before everything that follows a node or a word.
    glue = false;
    // An element is either a child node or a single token; `tok` is read only when `node` is null.
    if (e.node) {
      sexpr_into(*e.node, out);
    } else if (e.tok.kind == TokenKind::Punct) {
      out += e.tok.punct;
      glue = e.tok.spacing == Spacing::Joint;
    } else {
      // Passing the token through to_flat as a stream of one keeps its source spelling, so a raw
      // identifier shows its prefix, as in `ExprField(x . r#type)`, and literals keep their
      // quotes.
      out += to_flat(TokenStream{e.tok});
    }
  }
}

// Appends one node in one of three forms: flat text for a leaf, bare delimiters for a group, and
// `Kind(...)` for the rest. It recurses once per tree level, so it suits the short inputs of the
// shape and error rows; the tests with very long or very deep input must not call it and compare
// printed tokens or messages instead.
void sexpr_into(const Node& n, std::string& out) {
  if (is_leaf(n.kind)) {
    std::string text = to_flat(print(n));
    // Backticks mark where a leaf of several tokens begins and ends. `u8` stays bare, while the
    // type in `x as &'a T` becomes `& 'a T` in backticks and can't be mistaken for separate
    // elements of the cast.
    out += text.find(' ') == std::string::npos ? text : "`" + text + "`";
    return;
  }
  // A group prints no kind name, only its delimiters, which is why shapes show doubled brackets:
  // in `ExprTuple(())` the outer pair belongs to the kind and the inner pair is the group itself.
  // In `Block({})` the braces are an empty group.
  if (n.kind == NodeKind::Group) {
    const char* open = n.delim() == Delim::Paren     ? "("
                       : n.delim() == Delim::Bracket ? "["
                       : n.delim() == Delim::Brace   ? "{"
                                                     : "$(";
    // Parentheses and the group without delimiters share `)` as their end, matching the `(` and
    // `$(` chosen above.
    const char* close = n.delim() == Delim::Bracket ? "]" : n.delim() == Delim::Brace ? "}" : ")";
    out += open;
    sexpr_elems(n, out);
    out += close;
    return;
  }
  // Any remaining kind shows its name, so two trees that print the same tokens still differ here.
  // `a - b - c` must give `ExprBinary(ExprBinary(a - b) - c)`, and grouping it to the right would
  // change the string.
  out += node_kind_name(n.kind);
  out += '(';
  sexpr_elems(n, out);
  out += ')';
}

std::string sexpr(const Node& n) {
  std::string out;
  sexpr_into(n, out);
  return out;
}

// `$( ... )` in test input stands for a group without delimiters holding `...`, as a
// declarative macro hands over `$e:expr` and friends; the lexer cannot write one.
TokenStream with_none_groups(const TokenStream& in) {
  // Rebuilds the stream instead of editing it in place. A group token is followed by its contents
  // and counts them in `group_len`, so dropping a `$` changes the length of every group around it.
  // In `{ $({ a }) b }` the outer brace holds five tokens on the way in (`$`, the parenthesis, the
  // inner brace, `a`, `b`) and four on the way out.
  TokenStream out;
  // The explicit stack replaces recursion, so the deep-nesting rows can pass 100000 nested groups
  // through here. The two indexes refer to different streams and drift apart by one for each `$`
  // dropped, so neither can stand in for the other.
  std::vector<std::pair<size_t, size_t>> open;  // (group index in `out`, end index in `in`)
  // Runs one step past the last token so that groups ending exactly at the end of the input are
  // closed as well.
  for (size_t i = 0; i <= in.size(); ++i) {
    // Several groups can end at the same index, as in `((a))`, and the innermost is on top, so
    // they close from the inside out. This must happen before the token at `i` is copied, or that
    // token would be counted into a group that has already ended.
    while (!open.empty() && open.back().second == i) {
      close_group(out, open.back().first);
      open.pop_back();
    }
    // Leaves after the closing step and before `in[i]` is read, since at this point `i` is one
    // past the last token.
    if (i == in.size()) break;
    const Token& t = in[i];
    // Only a `$` directly followed by a parenthesised group is rewritten; any other `$` falls
    // through and is copied. The bounds test has to come before `in[i + 1]`.
    if (t.is_punct('$') && i + 1 < in.size() && in[i + 1].is_group(Delim::Paren)) {
      // The contents begin two tokens on, after `$` and the parenthesis, so the end is `i + 2`
      // plus their count. For `$(a).b` that is 0 + 2 + 1 = 3, the index of the `.`. The new group
      // takes the span of the `$`, which is why the error row for `$()` expects column 1 and not
      // the parenthesis's column 2.
      open.emplace_back(open_group(out, Delim::None, t.span), i + 2 + in[i + 1].group_len);
      // Skips the parenthesis token, since the group just opened takes its place. Its contents are
      // then handled by the following rounds, so a `$(...)` nested inside is rewritten too. For
      // `$()` the next round starts at the end index and closes the empty group at once.
      ++i;
    } else if (t.kind == TokenKind::Group) {
      // Ordinary groups are opened anew as well, rather than copied with their old `group_len`,
      // because a `$` dropped anywhere inside makes them shorter.
      open.emplace_back(open_group(out, t.delim, t.span), i + 1 + t.group_len);
    } else {
      out.push_back(t);
    }
  }
  return out;
}

// Outcome of one parse. `ok` tells a test which of the other two to look at: the tree after
// success, the messages after a refusal.
struct Parsed {
  bool ok = false;
  testing_support::ParsedTree node;
  Error error;
};

// Parses the tokens exactly as given, without the `$(...)` rewriting. The round-trip test relies
// on this, since it compares the printed tokens with the very stream it passed in.
Parsed parse_tokens(const TokenStream& ts, Production production) {
  Parsed r;
  r.ok = testing_support::parse_into(ts, production, r.node, &r.error);
  return r;
}

// The usual way from a row's text to a result: lex, turn `$(...)` into groups without delimiters,
// parse. Any row that goes through here may use `$(...)`.
Parsed parse_source(std::string_view text, Production production) {
  return parse_tokens(with_none_groups(lex_text(text)), production);
}

// Gives the first message, or an empty string when there is none, so it can be streamed into an
// assertion whatever the outcome was.
std::string error_text(const Parsed& r) {
  return r.error.messages.empty() ? "" : std::string(r.error.messages[0].text);
}

// Names the parser entry point a row is meant for. A value added here also needs a case in
// production(), which otherwise falls back to parse_expr.
enum class Prod : uint8_t { Expr, ExprNoStruct, Block, Pattern, PatternNoAlt };

// Turns a row's Prod into the parser function to call. The switch has no default case, so a
// compiler that warns about unhandled enumerators can point out a missing one.
Production production(Prod p) {
  switch (p) {
    case Prod::Expr:
      return parse_expr;
    case Prod::ExprNoStruct:
      return parse_expr_no_struct;
    case Prod::Block:
      return parse_block;
    case Prod::Pattern:
      return parse_pattern;
    case Prod::PatternNoAlt:
      return parse_pattern_no_alt;
  }
  // Reached only for a value that no case handles; without it, control would run off the end of a
  // function that must return a value.
  return parse_expr;
}

// One input and the tree expected from it, written in the notation of sexpr(). The comparison is
// exact, so spaces and backticks in `shape` matter.
struct ShapeRow {
  Prod prod;
  const char* input;
  const char* shape;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as the row type. With it, a failing row is reported by its source text; otherwise the
// struct's raw bytes would be dumped.
void PrintTo(const ShapeRow& row, std::ostream* os) {
  *os << row.input;
}

// Carries no state of its own; it ties the single test body below to the row lists. Each list
// registers under its own prefix and numbers its rows from 0, so a row inserted in the middle
// renumbers those after it and changes which test a filter by number selects.
class ParseExprShape : public testing::TestWithParam<ShapeRow> {};

TEST_P(ParseExprShape, Tree) {
  const ShapeRow& row = GetParam();
  Parsed r = parse_source(row.input, production(row.prod));
  // Stops here on a refused input and reports the parser's message, so the shape comparison only
  // ever sees the tree of a successful parse.
  ASSERT_TRUE(r.ok) << error_text(r);
  EXPECT_EQ(sexpr(r.node), row.shape);
}

// Each row pins one decision about grouping. Most binary operators group to the left, assignments
// to the right. `|` binds tighter than `==`, unlike in C, so `a | b == c` compares `a | b` with
// `c`. Postfix binds tighter than prefix, and prefix tighter than `as`: `-x as u8` casts `-x`. A
// range is looser than `||` but tighter than `=`. The rows `&raw` and `&raw const x` show that
// `raw` is an ordinary name unless `const` or `mut` follows.
INSTANTIATE_TEST_SUITE_P(
    ParseExprOperators, ParseExprShape,
    testing::Values(
        ShapeRow{
            .prod = Prod::Expr, .input = "a + b * c", .shape = "ExprBinary(a + ExprBinary(b * c))"},
        ShapeRow{
            .prod = Prod::Expr, .input = "a * b + c", .shape = "ExprBinary(ExprBinary(a * b) + c)"},
        ShapeRow{
            .prod = Prod::Expr, .input = "a - b - c", .shape = "ExprBinary(ExprBinary(a - b) - c)"},
        ShapeRow{
            .prod = Prod::Expr, .input = "a / b % c", .shape = "ExprBinary(ExprBinary(a / b) % c)"},
        ShapeRow{
            .prod = Prod::Expr, .input = "a = b = c", .shape = "ExprBinary(a = ExprBinary(b = c))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "a += b <<= c",
                 .shape = "ExprBinary(a += ExprBinary(b <<= c))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "a<<=b>>=c",
                 .shape = "ExprBinary(a <<= ExprBinary(b >>= c))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "a << b + c",
                 .shape = "ExprBinary(a << ExprBinary(b + c))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "a >> b << c",
                 .shape = "ExprBinary(ExprBinary(a >> b) << c)"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "a & b ^ c | d",
                 .shape = "ExprBinary(ExprBinary(ExprBinary(a & b) ^ c) | d)"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "a | b ^ c & d",
                 .shape = "ExprBinary(a | ExprBinary(b ^ ExprBinary(c & d)))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "a | b == c",
                 .shape = "ExprBinary(ExprBinary(a | b) == c)"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "a == b && c || d",
                 .shape = "ExprBinary(ExprBinary(ExprBinary(a == b) && c) || d)"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "a || b && c",
                 .shape = "ExprBinary(a || ExprBinary(b && c))"},
        ShapeRow{.prod = Prod::Expr, .input = "a <= b", .shape = "ExprBinary(a <= b)"},
        ShapeRow{.prod = Prod::Expr, .input = "a < -b", .shape = "ExprBinary(a < ExprUnary(- b))"},
        ShapeRow{.prod = Prod::Expr, .input = "a&&b", .shape = "ExprBinary(a && b)"},
        ShapeRow{.prod = Prod::Expr, .input = "a & &b", .shape = "ExprBinary(a & ExprRef(& b))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "a& &&b",
                 .shape = "ExprBinary(a & ExprRef(& ExprRef(& b)))"},
        ShapeRow{
            .prod = Prod::Expr, .input = "a != !b", .shape = "ExprBinary(a != ExprUnary(! b))"},
        ShapeRow{.prod = Prod::Expr, .input = "&&x", .shape = "ExprRef(& ExprRef(& x))"},
        ShapeRow{.prod = Prod::Expr, .input = "&mut *x", .shape = "ExprRef(& mut ExprUnary(* x))"},
        ShapeRow{.prod = Prod::Expr, .input = "&raw const x", .shape = "ExprRef(& raw const x)"},
        ShapeRow{.prod = Prod::Expr, .input = "&raw mut x", .shape = "ExprRef(& raw mut x)"},
        ShapeRow{.prod = Prod::Expr, .input = "&raw", .shape = "ExprRef(& raw)"},
        ShapeRow{.prod = Prod::Expr, .input = "- -x", .shape = "ExprUnary(- ExprUnary(- x))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "-x.y()",
                 .shape = "ExprUnary(- ExprMethodCall(x . y ()))"},
        ShapeRow{.prod = Prod::Expr, .input = "!a?", .shape = "ExprUnary(! ExprTry(a ?))"},
        ShapeRow{
            .prod = Prod::Expr, .input = "-x as u8", .shape = "ExprCast(ExprUnary(- x) as u8)"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "x as u8 as u32",
                 .shape = "ExprCast(ExprCast(x as u8) as u32)"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "a * b as u8",
                 .shape = "ExprBinary(a * ExprCast(b as u8))"},
        ShapeRow{.prod = Prod::Expr, .input = "x as &'a T", .shape = "ExprCast(x as `& 'a T`)"},
        ShapeRow{.prod = Prod::Expr, .input = "a..b", .shape = "ExprRange(a .. b)"},
        ShapeRow{.prod = Prod::Expr, .input = "a..", .shape = "ExprRange(a ..)"},
        ShapeRow{.prod = Prod::Expr, .input = "..b", .shape = "ExprRange(.. b)"},
        ShapeRow{.prod = Prod::Expr, .input = "..", .shape = "ExprRange(..)"},
        ShapeRow{.prod = Prod::Expr, .input = "..=b", .shape = "ExprRange(..= b)"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "a..=b + 1",
                 .shape = "ExprRange(a ..= ExprBinary(b + 1))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "a || b..c",
                 .shape = "ExprRange(ExprBinary(a || b) .. c)"},
        ShapeRow{
            .prod = Prod::Expr, .input = "x = a..b", .shape = "ExprBinary(x = ExprRange(a .. b))"},
        ShapeRow{.prod = Prod::Expr, .input = "x = ..", .shape = "ExprBinary(x = ExprRange(..))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "f(a.., ..)",
                 .shape = "ExprCall(f (ExprRange(a ..) , ExprRange(..)))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "_ = f()",
                 .shape = "ExprBinary(ExprUnderscore(_) = ExprCall(f ()))"}));

// Postfix forms wrap what stands to their left, so the first operation ends up innermost:
// `f(x)[i]?` is a try around an index around a call. Numbers need care: in `x.0.1` the text `0.1`
// reads as one literal and must become two field accesses, whereas `1.max(2)` is a method call on
// the literal `1`. The argument list decides between ExprField and ExprMethodCall, and a trailing
// comma stays in the group as a token.
INSTANTIATE_TEST_SUITE_P(
    ParseExprPostfix, ParseExprShape,
    testing::Values(
        ShapeRow{.prod = Prod::Expr,
                 .input = "a.b.c()",
                 .shape = "ExprMethodCall(ExprField(a . b) . c ())"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "f(x)[i]?",
                 .shape = "ExprTry(ExprIndex(ExprCall(f (x)) [i]) ?)"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "x.await?.y",
                 .shape = "ExprField(ExprTry(ExprAwait(x . await) ?) . y)"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "x.f(a + b)[i]?.g(c)",
                 .shape = "ExprMethodCall(ExprTry(ExprIndex(ExprMethodCall(x . f (ExprBinary(a + "
                          "b))) [i]) ?) . g (c))"},
        ShapeRow{.prod = Prod::Expr, .input = "x.0", .shape = "ExprField(x . 0)"},
        ShapeRow{.prod = Prod::Expr, .input = "x.0.1", .shape = "ExprField(ExprField(x . 0) . 1)"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "x.0.1.2",
                 .shape = "ExprField(ExprField(ExprField(x . 0) . 1) . 2)"},
        ShapeRow{.prod = Prod::Expr, .input = "x.r#type", .shape = "ExprField(x . r#type)"},
        ShapeRow{.prod = Prod::Expr, .input = "1.max(2)", .shape = "ExprMethodCall(1 . max (2))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "x.f::<T, 3>(a, b,)",
                 .shape = "ExprMethodCall(x . f :: `< T , 3 >` (a , b ,))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "Vec::<u8>::new()",
                 .shape = "ExprCall(`Vec :: < u8 > :: new` ())"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "<T as Tr>::f()",
                 .shape = "ExprCall(`< T as Tr > :: f` ())"},
        ShapeRow{.prod = Prod::Expr, .input = "<T>::f", .shape = "`< T > :: f`"},
        ShapeRow{.prod = Prod::Expr, .input = "::std::f", .shape = "`:: std :: f`"},
        ShapeRow{.prod = Prod::Expr, .input = "self.x", .shape = "ExprField(self . x)"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "{ a }.b",
                 .shape = "ExprField(ExprBlock(Block({StmtExpr(a)})) . b)"},
        ShapeRow{
            .prod = Prod::Expr, .input = "a[b][c]", .shape = "ExprIndex(ExprIndex(a [b]) [c])"}));

// Small differences choose the kind. A comma turns `(a)` from ExprParen into ExprTuple, and `()`
// is a tuple without one. A name followed by `!` starts a macro call, but `a != b` must remain a
// comparison. A struct field written without a colon is a FieldValue of just the name. The
// struct's `..` may stand with or without a base expression after it, and in both cases it stays a
// run of plain tokens in the group.
INSTANTIATE_TEST_SUITE_P(
    ParseExprAtoms, ParseExprShape,
    testing::Values(
        ShapeRow{.prod = Prod::Expr, .input = "true", .shape = "true"},
        ShapeRow{.prod = Prod::Expr, .input = "b'x'", .shape = "b'x'"},
        ShapeRow{.prod = Prod::Expr, .input = "()", .shape = "ExprTuple(())"},
        ShapeRow{.prod = Prod::Expr, .input = "(a)", .shape = "ExprParen((a))"},
        ShapeRow{.prod = Prod::Expr, .input = "(a,)", .shape = "ExprTuple((a ,))"},
        ShapeRow{.prod = Prod::Expr, .input = "(a, b)", .shape = "ExprTuple((a , b))"},
        ShapeRow{.prod = Prod::Expr, .input = "[]", .shape = "ExprArray([])"},
        ShapeRow{.prod = Prod::Expr, .input = "[a, b,]", .shape = "ExprArray([a , b ,])"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "[0u8; N * 2]",
                 .shape = "ExprArray([0u8 ; ExprBinary(N * 2)])"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "S { a, b: 1, ..base }",
                 .shape = "ExprStruct(S {FieldValue(a) , FieldValue(b : 1) , .. base})"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "S { 0: x, }",
                 .shape = "ExprStruct(S {FieldValue(0 : x) ,})"},
        ShapeRow{.prod = Prod::Expr, .input = "S { .. }", .shape = "ExprStruct(S {..})"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "a::S::<T> {}",
                 .shape = "ExprStruct(`a :: S :: < T >` {})"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "<S as Tr>::Assoc { x }",
                 .shape = "ExprStruct(`< S as Tr > :: Assoc` {FieldValue(x)})"},
        ShapeRow{.prod = Prod::Expr, .input = "m!(a, b)", .shape = "ExprMacro(`m ! ( a , b )`)"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "a::m![x] + 1",
                 .shape = "ExprBinary(ExprMacro(`a :: m ! [ x ]`) + 1)"},
        ShapeRow{.prod = Prod::Expr, .input = "m! {}", .shape = "ExprMacro(`m ! { }`)"},
        ShapeRow{.prod = Prod::Expr, .input = "a != b", .shape = "ExprBinary(a != b)"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "unsafe { f() }",
                 .shape = "ExprBlock(unsafe Block({StmtExpr(ExprCall(f ()))}))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "const { 1 }",
                 .shape = "ExprBlock(const Block({StmtExpr(1)}))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "async move { x }",
                 .shape = "ExprBlock(async move Block({StmtExpr(x)}))"},
        ShapeRow{
            .prod = Prod::Expr, .input = "'a: {}", .shape = "ExprBlock(Label('a :) Block({}))"}));

// An empty parameter list may arrive as a joint `||` or as two separate bars, and each is kept as
// written. The body takes as much as it can: in `|| a || b` the second `||` is an operator inside
// the body, and in `x = |a| a = 1` the body includes the inner assignment. A comma ends it, so
// `f(|x| x, y)` has two arguments. A body after `-> T` is a Block directly, without an ExprBlock
// around it.
INSTANTIATE_TEST_SUITE_P(
    ParseExprClosures, ParseExprShape,
    testing::Values(
        ShapeRow{.prod = Prod::Expr,
                 .input = "|a, b: u8| a + b",
                 .shape = "ExprClosure(| ClosureParam(PatIdent(a)) , ClosureParam(PatIdent(b) : "
                          "u8) | ExprBinary(a + b))"},
        ShapeRow{.prod = Prod::Expr, .input = "move || x", .shape = "ExprClosure(move || x)"},
        ShapeRow{.prod = Prod::Expr, .input = "| | x", .shape = "ExprClosure(| | x)"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "|| a || b",
                 .shape = "ExprClosure(|| ExprBinary(a || b))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "|x| -> T { x }",
                 .shape = "ExprClosure(| ClosureParam(PatIdent(x)) | -> T Block({StmtExpr(x)}))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "async move |x| x",
                 .shape = "ExprClosure(async move | ClosureParam(PatIdent(x)) | x)"},
        ShapeRow{.prod = Prod::Expr, .input = "static || 1", .shape = "ExprClosure(static || 1)"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "|(a, _): (u8, u8), &b| a",
                 .shape = "ExprClosure(| ClosureParam(PatTuple((PatIdent(a) , PatWild(_))) : `( u8 "
                          ", u8 )`) , "
                          "ClosureParam(PatRef(& PatIdent(b))) | a)"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "f(|x| x, y)",
                 .shape = "ExprCall(f (ExprClosure(| ClosureParam(PatIdent(x)) | x) , y))"},
        ShapeRow{
            .prod = Prod::Expr,
            .input = "x = |a| a = 1",
            .shape =
                "ExprBinary(x = ExprClosure(| ClosureParam(PatIdent(a)) | ExprBinary(a = 1)))"}));

// The operand of a jump is optional, so the parser has to tell whether an expression follows:
// `return` at the end or before a comma stands alone. If there is an operand it extends as far as
// possible, so `1 + return 2 * 3` returns the product and adds that jump to 1. After `break`, a
// lifetime is the label and what follows it is the value.
INSTANTIATE_TEST_SUITE_P(
    ParseExprJumps, ParseExprShape,
    testing::Values(
        ShapeRow{.prod = Prod::Expr,
                 .input = "return a + b",
                 .shape = "ExprReturn(return ExprBinary(a + b))"},
        ShapeRow{.prod = Prod::Expr, .input = "return", .shape = "ExprReturn(return)"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "(return, 1)",
                 .shape = "ExprTuple((ExprReturn(return) , 1))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "a || return",
                 .shape = "ExprBinary(a || ExprReturn(return))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "1 + return 2 * 3",
                 .shape = "ExprBinary(1 + ExprReturn(return ExprBinary(2 * 3)))"},
        ShapeRow{.prod = Prod::Expr, .input = "break 'a x", .shape = "ExprBreak(break 'a x)"},
        ShapeRow{.prod = Prod::Expr, .input = "break 'a", .shape = "ExprBreak(break 'a)"},
        ShapeRow{.prod = Prod::Expr, .input = "break", .shape = "ExprBreak(break)"},
        ShapeRow{.prod = Prod::Expr, .input = "continue 'a", .shape = "ExprContinue(continue 'a)"},
        ShapeRow{.prod = Prod::Expr, .input = "yield x", .shape = "ExprYield(yield x)"}));

// In a condition or scrutinee, `{` opens the body and not a struct literal: `if x == S {}`
// compares with the path `S`, while `if (S {}) {}` allows the literal because of the parentheses.
// The value of a `let` stops before `&&` but includes `==`. A match arm whose body is a block
// needs no comma, so in `B => {} -1 => 2` the `-1` is the next arm's pattern and not a
// subtraction. `else {` holds an ExprBlock, whereas the `if` body is a bare Block.
INSTANTIATE_TEST_SUITE_P(
    ParseExprControlFlow, ParseExprShape,
    testing::Values(
        ShapeRow{
            .prod = Prod::Expr,
            .input = "if a { b } else if c { d } else { e }",
            .shape = "ExprIf(if a Block({StmtExpr(b)}) else ExprIf(if c Block({StmtExpr(d)}) else "
                     "ExprBlock(Block({StmtExpr(e)}))))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "if x == S {}",
                 .shape = "ExprIf(if ExprBinary(x == S) Block({}))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "if (S {}) {}",
                 .shape = "ExprIf(if ExprParen((ExprStruct(S {}))) Block({}))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "if let Some(x) = y && z {}",
                 .shape = "ExprIf(if ExprBinary(ExprLet(let PatTupleStruct(Some (PatIdent(x))) = "
                          "y) && z) Block({}))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "if let A | B = x == y {}",
                 .shape = "ExprIf(if ExprLet(let PatOr(PatIdent(A) | PatIdent(B)) = ExprBinary(x "
                          "== y)) Block({}))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "while let Some(x) = it.next() {}",
                 .shape = "ExprWhile(while ExprLet(let PatTupleStruct(Some (PatIdent(x))) = "
                          "ExprMethodCall(it . next ())) Block({}))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "'a: loop { break 'a 1; }",
                 .shape = "ExprLoop(Label('a :) loop Block({StmtExpr(ExprBreak(break 'a 1) ;)}))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "for (i, x) in v.iter() {}",
                 .shape = "ExprFor(for PatTuple((PatIdent(i) , PatIdent(x))) in ExprMethodCall(v . "
                          "iter ()) Block({}))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "'o: for i in 0.. {}",
                 .shape = "ExprFor(Label('o :) for PatIdent(i) in ExprRange(0 ..) Block({}))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "while x < S {}",
                 .shape = "ExprWhile(while ExprBinary(x < S) Block({}))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "match x { A | B if c => 1, _ => {} C => d }",
                 .shape = "ExprMatch(match x {Arm(PatOr(PatIdent(A) | PatIdent(B)) if c => 1 ,) "
                          "Arm(PatWild(_) => ExprBlock(Block({}))) Arm(PatIdent(C) => d)})"},
        ShapeRow{
            .prod = Prod::Expr,
            .input = "match x { | A => if a {} else {}, B => {} -1 => 2 }",
            .shape = "ExprMatch(match x {Arm(PatOr(| PatIdent(A)) => ExprIf(if a Block({}) else "
                     "ExprBlock(Block({}))) ,) Arm(PatIdent(B) => ExprBlock(Block({}))) "
                     "Arm(PatLit(- 1) => 2)})"},
        ShapeRow{.prod = Prod::Expr, .input = "match S {}", .shape = "ExprMatch(match S {})"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "x = if a { 1 } else { 2 } + 3",
                 .shape = "ExprBinary(x = ExprBinary(ExprIf(if a Block({StmtExpr(1)}) else "
                          "ExprBlock(Block({StmtExpr(2)}))) + 3))"},
        ShapeRow{.prod = Prod::ExprNoStruct, .input = "a == S", .shape = "ExprBinary(a == S)"}));

// An expression ending in a block can end its statement without `;`, so `{ { 1 } - 1 }` is two
// statements and the second is the unary `- 1`. A following `.` or `?` continues it instead, and
// then operators may follow too, as in `match x {}.len() + 1`. A `;` belongs to the statement
// before it, so `x = 1;;` gives one StmtExpr and one StmtEmpty. `const`, `static` and
// `macro_rules` need a look further ahead to tell items from expressions.
INSTANTIATE_TEST_SUITE_P(
    ParseExprStatements, ParseExprShape,
    testing::Values(
        ShapeRow{.prod = Prod::Block, .input = "{}", .shape = "Block({})"},
        ShapeRow{.prod = Prod::Block,
                 .input = "{ let x: u8 = 1; x }",
                 .shape = "Block({StmtLet(let PatIdent(x) : u8 = 1 ;) StmtExpr(x)})"},
        ShapeRow{.prod = Prod::Block,
                 .input = "{ let (a, b); }",
                 .shape = "Block({StmtLet(let PatTuple((PatIdent(a) , PatIdent(b))) ;)})"},
        ShapeRow{.prod = Prod::Block,
                 .input = "{ let Some(x) = y else { return }; }",
                 .shape = "Block({StmtLet(let PatTupleStruct(Some (PatIdent(x))) = y else "
                          "Block({StmtExpr(ExprReturn(return))}) ;)})"},
        ShapeRow{
            .prod = Prod::Block,
            .input = "{ { 1 } - 1 }",
            .shape = "Block({StmtExpr(ExprBlock(Block({StmtExpr(1)}))) StmtExpr(ExprUnary(- 1))})"},
        ShapeRow{.prod = Prod::Block,
                 .input = "{ if a {} (b) }",
                 .shape = "Block({StmtExpr(ExprIf(if a Block({}))) StmtExpr(ExprParen((b)))})"},
        ShapeRow{.prod = Prod::Block,
                 .input = "{ match x {}.len() + 1 }",
                 .shape = "Block({StmtExpr(ExprBinary(ExprMethodCall(ExprMatch(match x {}) . len "
                          "()) + 1))})"},
        ShapeRow{.prod = Prod::Block,
                 .input = "{ unsafe { a }?; }",
                 .shape = "Block({StmtExpr(ExprTry(ExprBlock(unsafe Block({StmtExpr(a)})) ?) ;)})"},
        ShapeRow{.prod = Prod::Block,
                 .input = "{ loop {} x }",
                 .shape = "Block({StmtExpr(ExprLoop(loop Block({}))) StmtExpr(x)})"},
        ShapeRow{.prod = Prod::Block,
                 .input = "{ while a {}; }",
                 .shape = "Block({StmtExpr(ExprWhile(while a Block({})) ;)})"},
        ShapeRow{.prod = Prod::Block,
                 .input = "{ async {}; 'a: {} }",
                 .shape = "Block({StmtExpr(ExprBlock(async Block({})) ;) "
                          "StmtExpr(ExprBlock(Label('a :) Block({})))})"},
        ShapeRow{
            .prod = Prod::Block,
            .input = "{ m!{} n!(x); a::o![y] }",
            .shape = "Block({StmtExpr(ExprMacro(`m ! { }`)) StmtExpr(ExprMacro(`n ! ( x )`) ;) "
                     "StmtExpr(ExprMacro(`a :: o ! [ y ]`))})"},
        ShapeRow{.prod = Prod::Block,
                 .input = "{ m!(x).f() }",
                 .shape = "Block({StmtExpr(ExprMethodCall(ExprMacro(`m ! ( x )`) . f ()))})"},
        ShapeRow{.prod = Prod::Block,
                 .input = "{ ; x = 1;; }",
                 .shape = "Block({StmtEmpty(;) StmtExpr(ExprBinary(x = 1) ;) StmtEmpty(;)})"},
        ShapeRow{
            .prod = Prod::Block,
            .input = "{ #![allow(x)] #[cfg(a)] f(); #[a] let x; }",
            .shape = "Block({`# ! [ allow ( x ) ]` StmtExpr(`# [ cfg ( a ) ]` ExprCall(f ()) ;) "
                     "StmtLet(`# [ a ]` let PatIdent(x) ;)})"},
        ShapeRow{.prod = Prod::Block,
                 .input = "{ fn f() {} #[a] struct S; const { 1 } }",
                 .shape = "Block({StmtItem(`fn f ( ) { }`) StmtItem(`# [ a ] struct S ;`) "
                          "StmtExpr(ExprBlock(const Block({StmtExpr(1)})))})"},
        ShapeRow{.prod = Prod::Block,
                 .input = "{ static || 1; unsafe {} }",
                 .shape = "Block({StmtExpr(ExprClosure(static || 1) ;) StmtExpr(ExprBlock(unsafe "
                          "Block({})))})"},
        ShapeRow{.prod = Prod::Block,
                 .input = "{ macro_rules! m { () => {} } m!() }",
                 .shape = "Block({StmtItem(`macro_rules ! m { ( ) => { } }`) StmtExpr(ExprMacro(`m "
                          "! ( )`))})"},
        ShapeRow{.prod = Prod::Block,
                 .input = "{ S { a } }",
                 .shape = "Block({StmtExpr(ExprStruct(S {FieldValue(a)}))})"}));

// A lone name is PatIdent even when it looks like a constant, as with `A`, because syntax alone
// can't tell a binding from a constant; a path of several segments, or a name at the end of a
// range, is PatPath. The sign belongs to the literal, so `-1` is one PatLit. `(a)` is PatParen,
// but `(..)` is a tuple even without a comma. `&&mut p` makes two nested PatRef nodes from one
// joint `&&`. A leading `|` is kept and forces a PatOr.
INSTANTIATE_TEST_SUITE_P(
    ParseExprPatterns, ParseExprShape,
    testing::Values(
        ShapeRow{.prod = Prod::Pattern, .input = "_", .shape = "PatWild(_)"},
        ShapeRow{.prod = Prod::Pattern, .input = "-1", .shape = "PatLit(- 1)"},
        ShapeRow{.prod = Prod::Pattern, .input = "b\"ab\"", .shape = "PatLit(b\"ab\")"},
        ShapeRow{
            .prod = Prod::Pattern, .input = "1..=5", .shape = "PatRange(PatLit(1) ..= PatLit(5))"},
        ShapeRow{.prod = Prod::Pattern,
                 .input = "'a'..='z'",
                 .shape = "PatRange(PatLit('a') ..= PatLit('z'))"},
        ShapeRow{.prod = Prod::Pattern,
                 .input = "-5...-1",
                 .shape = "PatRange(PatLit(- 5) ... PatLit(- 1))"},
        ShapeRow{.prod = Prod::Pattern, .input = "..=5", .shape = "PatRange(..= PatLit(5))"},
        ShapeRow{.prod = Prod::Pattern, .input = "..5", .shape = "PatRange(.. PatLit(5))"},
        ShapeRow{.prod = Prod::Pattern, .input = "5..", .shape = "PatRange(PatLit(5) ..)"},
        ShapeRow{.prod = Prod::Pattern,
                 .input = "MIN..=u8::MAX",
                 .shape = "PatRange(PatPath(MIN) ..= PatPath(`u8 :: MAX`))"},
        ShapeRow{.prod = Prod::Pattern,
                 .input = "ref mut x @ Some(_)",
                 .shape = "PatIdent(ref mut x @ PatTupleStruct(Some (PatWild(_))))"},
        ShapeRow{.prod = Prod::Pattern,
                 .input = "x @ 1..=5",
                 .shape = "PatIdent(x @ PatRange(PatLit(1) ..= PatLit(5)))"},
        ShapeRow{.prod = Prod::Pattern, .input = "a::B", .shape = "PatPath(`a :: B`)"},
        ShapeRow{
            .prod = Prod::Pattern, .input = "<T as Tr>::C", .shape = "PatPath(`< T as Tr > :: C`)"},
        ShapeRow{.prod = Prod::Pattern,
                 .input = "Some(x, ..)",
                 .shape = "PatTupleStruct(Some (PatIdent(x) , PatRest(..)))"},
        ShapeRow{.prod = Prod::Pattern,
                 .input = "S { a, b: (p | q), ref c, mut d, 0: e, .. }",
                 .shape = "PatStruct(S {FieldPat(a) , FieldPat(b : PatParen((PatOr(PatIdent(p) | "
                          "PatIdent(q))))) , "
                          "FieldPat(ref c) , FieldPat(mut d) , FieldPat(0 : PatIdent(e)) , ..})"},
        ShapeRow{
            .prod = Prod::Pattern, .input = "Self { x }", .shape = "PatStruct(Self {FieldPat(x)})"},
        ShapeRow{.prod = Prod::Pattern, .input = "()", .shape = "PatTuple(())"},
        ShapeRow{.prod = Prod::Pattern, .input = "(a)", .shape = "PatParen((PatIdent(a)))"},
        ShapeRow{.prod = Prod::Pattern, .input = "(a,)", .shape = "PatTuple((PatIdent(a) ,))"},
        ShapeRow{.prod = Prod::Pattern, .input = "(..)", .shape = "PatTuple((PatRest(..)))"},
        ShapeRow{.prod = Prod::Pattern,
                 .input = "[a, .., b]",
                 .shape = "PatSlice([PatIdent(a) , PatRest(..) , PatIdent(b)])"},
        ShapeRow{.prod = Prod::Pattern,
                 .input = "[first, rest @ ..]",
                 .shape = "PatSlice([PatIdent(first) , PatIdent(rest @ PatRest(..))])"},
        ShapeRow{.prod = Prod::Pattern,
                 .input = "[5.., x]",
                 .shape = "PatSlice([PatRange(PatLit(5) ..) , PatIdent(x)])"},
        ShapeRow{.prod = Prod::Pattern,
                 .input = "&&mut p",
                 .shape = "PatRef(& PatRef(& mut PatIdent(p)))"},
        ShapeRow{.prod = Prod::Pattern,
                 .input = "&(1..=2)",
                 .shape = "PatRef(& PatParen((PatRange(PatLit(1) ..= PatLit(2)))))"},
        ShapeRow{.prod = Prod::Pattern,
                 .input = "A | B(x) | C",
                 .shape = "PatOr(PatIdent(A) | PatTupleStruct(B (PatIdent(x))) | PatIdent(C))"},
        ShapeRow{.prod = Prod::Pattern,
                 .input = "| A | B",
                 .shape = "PatOr(| PatIdent(A) | PatIdent(B))"},
        ShapeRow{.prod = Prod::Pattern, .input = "m!(x)", .shape = "PatMacro(`m ! ( x )`)"},
        ShapeRow{.prod = Prod::Pattern, .input = "r#type", .shape = "PatIdent(r#type)"},
        ShapeRow{.prod = Prod::PatternNoAlt,
                 .input = "(A | B)",
                 .shape = "PatParen((PatOr(PatIdent(A) | PatIdent(B))))"}));

// The group has to survive as a node of its own: `$(1 + 1) * 2` is the sum times 2, whereas the
// same tokens without a group would read as 1 + 2. As a statement, a group around a block ends the
// statement just as the block would, so `b` can follow without `;`. An item in a group is the
// exception: `$(struct S;)` becomes a plain StmtItem with no group left around it.
INSTANTIATE_TEST_SUITE_P(
    ParseExprInvisibleGroups, ParseExprShape,
    testing::Values(
        ShapeRow{.prod = Prod::Expr,
                 .input = "$(1 + 1) * 2",
                 .shape = "ExprBinary(ExprGroup($(ExprBinary(1 + 1))) * 2)"},
        ShapeRow{.prod = Prod::Expr, .input = "$(a).b", .shape = "ExprField(ExprGroup($(a)) . b)"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "if $(a) {}",
                 .shape = "ExprIf(if ExprGroup($(a)) Block({}))"},
        ShapeRow{.prod = Prod::Expr,
                 .input = "S { a: $(1) }",
                 .shape = "ExprStruct(S {FieldValue(a : ExprGroup($(1)))})"},
        ShapeRow{
            .prod = Prod::Block,
            .input = "{ $({ a }) b }",
            .shape =
                "Block({StmtExpr(ExprGroup($(ExprBlock(Block({StmtExpr(a)}))))) StmtExpr(b)})"},
        ShapeRow{.prod = Prod::Block,
                 .input = "{ $(struct S;) $(x) }",
                 .shape = "Block({StmtItem(`struct S ;`) StmtExpr(ExprGroup($(x)))})"},
        ShapeRow{
            .prod = Prod::Pattern,
            .input = "$(Some(x)) | None",
            .shape = "PatOr(PatGroup($(PatTupleStruct(Some (PatIdent(x))))) | PatIdent(None))"}));

// Canonical spacing: a composite operator is joint inside and alone at its end; a character
// taken alone from a longer joint run stands alone.
struct FlatRow {
  Prod prod;
  const char* input;
  // Expected output of to_flat for the whole tree, with no kind names or backticks. Spaces fall
  // between tokens, and only the characters of one joint operator touch.
  const char* flat;
};

void PrintTo(const FlatRow& row, std::ostream* os) {
  *os << row.input;
}

class ParseExprFlat : public testing::TestWithParam<FlatRow> {};

TEST_P(ParseExprFlat, Prints) {
  const FlatRow& row = GetParam();
  Parsed r = parse_source(row.input, production(row.prod));
  ASSERT_TRUE(r.ok) << error_text(r);
  // Looks at the spacing the printed tokens carry, not at how they were written. `&&x` arrives as
  // a joint pair, but each `&` belongs to its own reference, so the result is `& & x`.
  EXPECT_EQ(to_flat(print(r.node)), row.flat);
}

// In most rows the input runs punctuation together that belongs to different constructs. The lexer
// marks the `<` of `a<-b` as joint with `-`, yet the comparison must print a `<` standing alone.
// Likewise the `>>` closing two argument lists separates into `> >`, and in `x..=-1` only the
// three characters of `..=` stay together. Real compound operators such as `<<=` must come through
// unbroken.
INSTANTIATE_TEST_SUITE_P(
    ParseExprSpacing, ParseExprFlat,
    testing::Values(
        FlatRow{.prod = Prod::Expr, .input = "a&&b||c", .flat = "a && b || c"},
        FlatRow{.prod = Prod::Expr, .input = "&&x", .flat = "& & x"},
        FlatRow{.prod = Prod::Expr, .input = "a<-b", .flat = "a < - b"},
        FlatRow{.prod = Prod::Expr, .input = "a<<=b", .flat = "a <<= b"},
        FlatRow{.prod = Prod::Expr, .input = "x..=-1", .flat = "x ..= - 1"},
        FlatRow{.prod = Prod::Expr, .input = "!-*x", .flat = "! - * x"},
        FlatRow{.prod = Prod::Expr, .input = "|x|-1", .flat = "| x | - 1"},
        FlatRow{.prod = Prod::Expr, .input = "x?.y", .flat = "x ? . y"},
        FlatRow{.prod = Prod::Expr,
                .input = "Vec::<Vec<u8>>::new()",
                .flat = "Vec :: < Vec < u8 > > :: new ( )"},
        FlatRow{.prod = Prod::Expr, .input = "x.0.1", .flat = "x . 0 . 1"},
        FlatRow{.prod = Prod::Expr, .input = "'a:loop{}", .flat = "'a : loop { }"},
        FlatRow{.prod = Prod::Expr, .input = "match x{_=>{}}", .flat = "match x { _ => { } }"},
        FlatRow{.prod = Prod::Pattern, .input = "&&x", .flat = "& & x"},
        FlatRow{.prod = Prod::Pattern, .input = "1..=2|3", .flat = "1 ..= 2 | 3"}));

// Printing gives back the input's own tokens: texts, spans and group structure (spacing is
// normalised and compared above).
struct RoundTripRow {
  Prod prod;
  // There is no expected output to fill in: the lexed input is the expectation. New rows can't use
  // `$(...)`, because this test feeds the lexer's tokens to the parser unchanged.
  const char* input;
};

void PrintTo(const RoundTripRow& row, std::ostream* os) {
  *os << row.input;
}

class ParseExprRoundTrip : public testing::TestWithParam<RoundTripRow> {};

// Stricter than the shape and flat tests, which see text only: here each printed token must match
// its source token field by field, span included, so a diagnostic raised on printed code still
// points at the source.
TEST_P(ParseExprRoundTrip, SameTokens) {
  const RoundTripRow& row = GetParam();
  TokenStream in = lex_text(row.input);
  Parsed r = parse_tokens(in, production(row.prod));
  ASSERT_TRUE(r.ok) << error_text(r);
  TokenStream out = print(r.node);
  // Asserted before the loop so that `out[i]` stays in range. On a mismatch the printed text is
  // shown, since a bare pair of sizes says little about which token was lost or added.
  ASSERT_EQ(out.size(), in.size()) << to_flat(out);
  for (size_t i = 0; i < in.size(); ++i) {
    // Adds the token's index to any failure below, which otherwise wouldn't tell which round of
    // the loop it came from.
    SCOPED_TRACE(i);
    EXPECT_EQ(out[i].kind, in[i].kind);
    EXPECT_EQ(out[i].text.view(), in[i].text);
    EXPECT_EQ(out[i].punct, in[i].punct);
    EXPECT_EQ(out[i].raw, in[i].raw);
    EXPECT_EQ(out[i].delim, in[i].delim);
    // Equal lengths at equal positions mean that the same tokens sit inside the same groups, so
    // nesting needs no separate check.
    EXPECT_EQ(out[i].group_len, in[i].group_len);
    // Catches a token that was made afresh with the right text but another position.
    EXPECT_TRUE(out[i].span == in[i].span);
  }
}

// The inputs are dense mixtures, so that one row crosses many node kinds. Tuple fields appear
// singly, as in `?.0[i]`: a run like `x.0.1` would print more tokens than it was read from, since
// its one literal comes back as two numbers with a dot between, and the size check would refuse
// it. That case is covered by the flat rows and the long chains.
INSTANTIATE_TEST_SUITE_P(
    ParseExprConstructs, ParseExprRoundTrip,
    testing::Values(
        RoundTripRow{.prod = Prod::Expr, .input = "a + b * -c as u8 - 2 & d ^ e | f"},
        RoundTripRow{.prod = Prod::Expr, .input = "x <<= y >>= z != w"},
        RoundTripRow{.prod = Prod::Expr, .input = "a..=b || c && d"},
        RoundTripRow{.prod = Prod::Expr, .input = "&raw const *&mut x"},
        RoundTripRow{.prod = Prod::Expr, .input = "x.f::<Vec<T>>(1, 2).await?.0[i]"},
        RoundTripRow{.prod = Prod::Expr, .input = "<T as Tr<'a>>::f(<T>::g)"},
        RoundTripRow{.prod = Prod::Expr, .input = "S { a, b: 1, ..Default::default() }"},
        RoundTripRow{.prod = Prod::Expr,
                     .input = "[(1, 2.5e3, 'c', \"s\", r#\"r\"#, b'x', c\"z\"); 3]"},
        RoundTripRow{.prod = Prod::Expr, .input = "async move |x: &'a u8, (y, _)| -> u8 { *x }"},
        RoundTripRow{.prod = Prod::Expr,
                     .input = "'l: for (i, x) in xs.iter().enumerate() { if i > 2 { break 'l; } "
                              "continue 'l }"},
        RoundTripRow{
            .prod = Prod::Expr,
            .input = "match v { Some(0 | 1) | None => {} Some(n @ 2..=9) if n % 2 == 0 => n, "
                     "Some(ref m) => { *m } }"},
        RoundTripRow{.prod = Prod::Expr,
                     .input = "if let [first, .., last] = s && first == last { a } else if b { c } "
                              "else { d }"},
        RoundTripRow{.prod = Prod::Expr, .input = "while let Some(&x) = it.next() { v.push(x) }"},
        RoundTripRow{.prod = Prod::Expr, .input = "format!(\"{}\", x) + &vec![1, 2][..]"},
        RoundTripRow{.prod = Prod::Expr, .input = "unsafe { f() } as usize"},
        RoundTripRow{
            .prod = Prod::Block,
            .input = "{ #![allow(unused)] let Ok(x) = f() else { return; }; let y: Vec<_> = "
                     "x.into(); #[cfg(t)] g(y); m! { a b } ; h() }"},
        RoundTripRow{
            .prod = Prod::Block,
            .input = "{ const N: usize = 3; struct S<'a>(&'a u8); fn f<T>(x: T) -> T { x } N }"},
        RoundTripRow{
            .prod = Prod::Pattern,
            .input = "| S { a: (1 | 2), ref mut b, .. } | T(-1..=1, [x, y @ .., z]) | &mut _"}));

// Inputs that must be refused, with the message and where it points (line:column).
struct ErrorRow {
  Prod prod;
  const char* input;
  // Part of the expected message; the test searches for it, so a row may leave out wording that
  // doesn't matter to it.
  const char* message;
  // Line and column both count from 1: the row `fn` fails on its first character and expects 1 and
  // 1.
  uint32_t line;
  uint32_t column;
};

void PrintTo(const ErrorRow& row, std::ostream* os) {
  *os << row.input;
}

class ParseExprError : public testing::TestWithParam<ErrorRow> {};

TEST_P(ParseExprError, Refused) {
  const ErrorRow& row = GetParam();
  Parsed r = parse_source(row.input, production(row.prod));
  // The streamed part is evaluated only when the assertion fails, that is when the input was
  // accepted by mistake, and then the tree shows how it was understood.
  ASSERT_FALSE(r.ok) << sexpr(r.node);
  // Guards the `messages[0]` below. Only that first message is compared; further ones would go
  // unnoticed.
  ASSERT_FALSE(r.error.messages.empty());
  const Message& m = r.error.messages[0];
  EXPECT_NE(std_view(m.text).find(row.message), std::string::npos) << m.text;
  // For a span of kind File, `a` holds the line and `b` the column, which is how the next two
  // checks read them.
  EXPECT_EQ(m.start.kind, SpanKind::File);
  EXPECT_EQ(m.start.a, row.line) << m.text;
  EXPECT_EQ(m.start.b, row.column) << m.text;
}

INSTANTIATE_TEST_SUITE_P(
    ParseExprRows, ParseExprError,
    testing::Values(
        ErrorRow{.prod = Prod::Expr,
                 .input = "a < b < c",
                 .message = "comparison operators cannot be chained",
                 .line = 1,
                 .column = 7},
        ErrorRow{.prod = Prod::Expr,
                 .input = "a == b != c",
                 .message = "comparison operators cannot be chained",
                 .line = 1,
                 .column = 8},
        ErrorRow{.prod = Prod::Expr,
                 .input = "a..b..c",
                 .message = "a range needs parentheses",
                 .line = 1,
                 .column = 5},
        ErrorRow{.prod = Prod::Expr,
                 .input = "a.. + 1",
                 .message = "a range needs parentheses",
                 .line = 1,
                 .column = 5},
        ErrorRow{.prod = Prod::Expr,
                 .input = "1 +",
                 .message = "unexpected end of input, expected expression",
                 .line = 1,
                 .column = 3},
        ErrorRow{.prod = Prod::Expr,
                 .input = "(1 2)",
                 .message = "expected `,`",
                 .line = 1,
                 .column = 4},
        ErrorRow{.prod = Prod::Expr,
                 .input = "f(,)",
                 .message = "expected expression",
                 .line = 1,
                 .column = 3},
        ErrorRow{.prod = Prod::Expr,
                 .input = "x.",
                 .message = "expected field or method name",
                 .line = 1,
                 .column = 2},
        ErrorRow{.prod = Prod::Expr,
                 .input = "x.0u8",
                 .message = "expected field or method name",
                 .line = 1,
                 .column = 3},
        ErrorRow{.prod = Prod::Expr,
                 .input = "x.f::<T>",
                 .message = "expected `(`",
                 .line = 1,
                 .column = 8},
        ErrorRow{.prod = Prod::Expr,
                 .input = "x..=",
                 .message = "expected expression after `..=`",
                 .line = 1,
                 .column = 4},
        ErrorRow{.prod = Prod::Expr,
                 .input = "a...b",
                 .message = "unexpected token",
                 .line = 1,
                 .column = 2},
        ErrorRow{.prod = Prod::Expr,
                 .input = "let x = y",
                 .message = "`let` is only allowed in",
                 .line = 1,
                 .column = 1},
        ErrorRow{.prod = Prod::Expr,
                 .input = "if (let x = y) {}",
                 .message = "`let` is only allowed in",
                 .line = 1,
                 .column = 5},
        ErrorRow{.prod = Prod::Expr,
                 .input = "if a == let x = y {}",
                 .message = "`let` is only allowed in",
                 .line = 1,
                 .column = 9},
        ErrorRow{.prod = Prod::Expr,
                 .input = "if a {} else b",
                 .message = "expected `{` or `if` after `else`",
                 .line = 1,
                 .column = 14},
        ErrorRow{.prod = Prod::Expr,
                 .input = "if a b",
                 .message = "expected `{`",
                 .line = 1,
                 .column = 6},
        ErrorRow{.prod = Prod::Expr,
                 .input = "match x { A => 1\n B => 2 }",
                 .message = "expected `,`",
                 .line = 2,
                 .column = 2},
        ErrorRow{.prod = Prod::Expr,
                 .input = "match x { A if => 1 }",
                 .message = "expected expression",
                 .line = 1,
                 .column = 16},
        ErrorRow{.prod = Prod::Expr,
                 .input = "match x { A = 1 }",
                 .message = "expected `=>`",
                 .line = 1,
                 .column = 13},
        ErrorRow{.prod = Prod::Expr,
                 .input = "'a: x",
                 .message = "expected `loop`, `while`, `for` or a block",
                 .line = 1,
                 .column = 5},
        ErrorRow{.prod = Prod::Expr,
                 .input = "S { 0 }",
                 .message = "expected `:`",
                 .line = 1,
                 .column = 3},
        ErrorRow{.prod = Prod::Expr,
                 .input = "S { a b }",
                 .message = "expected `,`",
                 .line = 1,
                 .column = 7},
        ErrorRow{.prod = Prod::Expr,
                 .input = "S { ..a, b }",
                 .message = "unexpected token",
                 .line = 1,
                 .column = 8},
        ErrorRow{.prod = Prod::Expr,
                 .input = "|a b| a",
                 .message = "expected `,` or `|`",
                 .line = 1,
                 .column = 4},
        ErrorRow{.prod = Prod::Expr,
                 .input = "|x| -> T x",
                 .message = "expected `{`",
                 .line = 1,
                 .column = 10},
        ErrorRow{.prod = Prod::Expr,
                 .input = "unsafe x",
                 .message = "expected `{`",
                 .line = 1,
                 .column = 8},
        ErrorRow{.prod = Prod::Expr,
                 .input = "a -> b",
                 .message = "unexpected token",
                 .line = 1,
                 .column = 3},
        ErrorRow{.prod = Prod::Expr,
                 .input = "fn",
                 .message = "expected expression",
                 .line = 1,
                 .column = 1},
        ErrorRow{.prod = Prod::Expr,
                 .input = "$()",
                 .message = "expected expression",
                 .line = 1,
                 .column = 1},
        ErrorRow{.prod = Prod::Expr,
                 .input = "x as u8 < y",
                 .message = "expected",
                 .line = 1,
                 .column = 11},
        ErrorRow{.prod = Prod::Block,
                 .input = "{ a b }",
                 .message = "expected `;`",
                 .line = 1,
                 .column = 5},
        ErrorRow{.prod = Prod::Block,
                 .input = "{\n  let x = 1\n}",
                 .message = "expected `;`",
                 .line = 1,
                 .column = 1},
        ErrorRow{.prod = Prod::Block,
                 .input = "{ x; #![a] }",
                 .message = "inner attributes must come before",
                 .line = 1,
                 .column = 6},
        ErrorRow{.prod = Prod::Block,
                 .input = "{ async {} x }",
                 .message = "expected `;`",
                 .line = 1,
                 .column = 12},
        ErrorRow{.prod = Prod::Block,
                 .input = "{ let x == 1; }",
                 .message = "expected `;`",
                 .line = 1,
                 .column = 9},
        ErrorRow{
            .prod = Prod::Block, .input = "x", .message = "expected `{`", .line = 1, .column = 1},
        ErrorRow{.prod = Prod::Pattern,
                 .input = "&1..=2",
                 .message = "a range pattern here needs parentheses",
                 .line = 1,
                 .column = 3},
        ErrorRow{.prod = Prod::Pattern,
                 .input = "1..=",
                 .message = "expected the end of the range",
                 .line = 1,
                 .column = 4},
        ErrorRow{.prod = Prod::Pattern,
                 .input = "S { .., a }",
                 .message = "`..` must come last",
                 .line = 1,
                 .column = 7},
        ErrorRow{.prod = Prod::Pattern,
                 .input = "-x",
                 .message = "expected number after `-`",
                 .line = 1,
                 .column = 2},
        ErrorRow{.prod = Prod::Pattern,
                 .input = "ref 1",
                 .message = "expected identifier",
                 .line = 1,
                 .column = 5},
        ErrorRow{.prod = Prod::Pattern,
                 .input = "{}",
                 .message = "expected pattern",
                 .line = 1,
                 .column = 1},
        ErrorRow{.prod = Prod::Pattern,
                 .input = "A |",
                 .message = "unexpected end of input, expected pattern",
                 .line = 1,
                 .column = 3},
        ErrorRow{.prod = Prod::Pattern,
                 .input = "(a b)",
                 .message = "expected `,`",
                 .line = 1,
                 .column = 4},
        ErrorRow{.prod = Prod::PatternNoAlt,
                 .input = "A | B",
                 .message = "unexpected token",
                 .line = 1,
                 .column = 3}));

// Deeply nested input is refused with an error; neither parsing nor destroying the partial tree
// may exhaust the stack.
struct DeepRow {
  // Shown in place of the input, which runs to at least 100000 characters.
  const char* name;
  Prod prod;
  const char* open;  // repeated, then `middle`, then `close` repeated
  const char* middle;
  const char* close;
};

void PrintTo(const DeepRow& row, std::ostream* os) {
  *os << row.name;
}

class ParseExprDeep : public testing::TestWithParam<DeepRow> {};

// Builds `open` 100000 times, then `middle`, then `close` 100000 times. The partial tree in `r` is
// destroyed when the test returns, so a destructor that recursed per level would crash here even
// after the error had been reported correctly.
TEST_P(ParseExprDeep, NestingTooDeep) {
  const DeepRow& row = GetParam();
  // Far beyond the limit, which lies somewhere between the 200 and 300 groups tried by
  // ChainsAroundGroupsCountTheGroups, and deep enough that unbounded recursion would be likely to
  // overflow the stack.
  constexpr int kDepth = 100000;
  std::string text;
  for (int i = 0; i < kDepth; ++i)
    text += row.open;
  text += row.middle;
  for (int i = 0; i < kDepth; ++i)
    text += row.close;
  Parsed r = parse_source(text, production(row.prod));
  // Doesn't print the tree on failure as the error rows do: sexpr() recurses once per level and
  // could itself run out of stack on a tree this deep.
  ASSERT_FALSE(r.ok);
  // Checks the reason as well, because a row with a slip in its text would also be refused, only
  // with another message.
  EXPECT_NE(error_text(r).find("nesting too deep"), std::string::npos) << error_text(r);
}

// There is one row for each way the grammar can nest. Brackets, blocks, matches and tuple structs
// nest through groups. Prefix operators, `return`, closures, assignments, `else if` and `x @` nest
// to the right with no group added per level, or none that encloses the next one, so counting
// group depth in the tokens alone would miss them. `chains_in_parens` mixes both by adding four
// field accesses at each level.
INSTANTIATE_TEST_SUITE_P(
    ParseExprRows, ParseExprDeep,
    testing::Values(
        DeepRow{.name = "parens", .prod = Prod::Expr, .open = "(", .middle = "x", .close = ")"},
        DeepRow{.name = "arrays", .prod = Prod::Expr, .open = "[", .middle = "", .close = "]"},
        DeepRow{.name = "blocks", .prod = Prod::Block, .open = "{", .middle = "", .close = "}"},
        DeepRow{.name = "unary", .prod = Prod::Expr, .open = "-", .middle = "x", .close = ""},
        DeepRow{.name = "refs", .prod = Prod::Expr, .open = "&", .middle = "x", .close = ""},
        DeepRow{.name = "assigns", .prod = Prod::Expr, .open = "a=", .middle = "b", .close = ""},
        DeepRow{.name = "closures", .prod = Prod::Expr, .open = "||", .middle = "x", .close = ""},
        DeepRow{
            .name = "returns", .prod = Prod::Expr, .open = "return ", .middle = "", .close = ""},
        DeepRow{.name = "else_if",
                .prod = Prod::Expr,
                .open = "if a {} else ",
                .middle = "{}",
                .close = ""},
        DeepRow{.name = "matches",
                .prod = Prod::Expr,
                .open = "match x { _ => ",
                .middle = "x",
                .close = "}"},
        DeepRow{.name = "chains_in_parens",
                .prod = Prod::Expr,
                .open = "(",
                .middle = "x",
                .close = ").f.f.f.f"},
        DeepRow{.name = "pattern_parens",
                .prod = Prod::Pattern,
                .open = "(",
                .middle = "x",
                .close = ")"},
        DeepRow{
            .name = "pattern_refs", .prod = Prod::Pattern, .open = "&", .middle = "x", .close = ""},
        DeepRow{.name = "pattern_bindings",
                .prod = Prod::Pattern,
                .open = "x @ ",
                .middle = "y",
                .close = ""},
        DeepRow{.name = "tuple_structs",
                .prod = Prod::Pattern,
                .open = "S(",
                .middle = "x",
                .close = ")"}));

// Left-nested chains parse at any length, as rustc reads them, and print back their tokens: they
// are built by loops, and their trees, as deep as they are long, are walked without recursion.
struct ChainRow {
  const char* name;
  Prod prod;
  const char* first;
  const char* link;  // repeated after `first`
  // Closes whatever `first` left open, as the `statement` row does with `; }`; empty when the
  // chain stands alone.
  const char* last;
};

void PrintTo(const ChainRow& row, std::ostream* os) {
  *os << row.name;
}

// The tokens' spellings run together: what printing must give back, whatever the spacing and
// however `x.0.1`'s literal is split.
std::string spelled(const TokenStream& ts) {
  // A copy, because the spacing is overwritten. With each token set to Alone, the flat text no
  // longer depends on how operators were joined, and removing the spaces then hides where tokens
  // begin. So the single literal `0.1` and the three tokens `0`, `.`, `1` both come out as `0.1`.
  // Token boundaries are lost on purpose of this comparison, which makes it weaker than
  // SameTokens: `a b` and `ab` would look alike.
  TokenStream alone = ts;
  for (Token& t : alone)
    t.spacing = Spacing::Alone;
  std::string out;
  for (char c : to_flat(alone)) {
    if (c != ' ') out += c;
  }
  return out;
}

class ParseExprLongChain : public testing::TestWithParam<ChainRow> {};

// Compares printed text and not a shape, since sexpr() would recurse as deep as the chain is long.
// The expected side goes through the same lexing and `$(...)` rewriting as the parsed side, so
// both are spelled from equivalent tokens.
TEST_P(ParseExprLongChain, ParsesAndPrintsBack) {
  const ChainRow& row = GetParam();
  // Links, not operators: a `precedences` link holds six operators, so that row has 120000 of
  // them.
  constexpr int kLinks = 20000;
  std::string text = row.first;
  for (int i = 0; i < kLinks; ++i)
    text += row.link;
  text += row.last;
  Parsed r = parse_source(text, production(row.prod));
  ASSERT_TRUE(r.ok) << error_text(r);
  std::string printed = spelled(print(r.node));
  // A plain truth check keeps a failure readable: the two strings can run to hundreds of thousands
  // of characters, and only the first 200 of the printed one are shown.
  EXPECT_TRUE(printed == spelled(with_none_groups(lex_text(text)))) << printed.substr(0, 200);
}

// Each row repeats one construct that grows to the left. In `precedences` the last `x` of a link
// is the left operand of the next link's `*`, so the parser drops from the tightest operator to
// the loosest and back again, ending with one `||` chain of 20001 operands. In `mixed` the next
// link hangs on the `1` in the same way. `statement` starts with a block-like expression, so it
// takes the separate route by which a statement continues after its closing brace.
// `pattern_alternatives` gives a wide node, one PatOr holding all alternatives.
INSTANTIATE_TEST_SUITE_P(
    ParseExprRows, ParseExprLongChain,
    testing::Values(
        ChainRow{.name = "sums", .prod = Prod::Expr, .first = "1", .link = " + 1", .last = ""},
        ChainRow{.name = "precedences",
                 .prod = Prod::Expr,
                 .first = "x",
                 .link = " * x + x << x | x && x || x",
                 .last = ""},
        ChainRow{.name = "casts", .prod = Prod::Expr, .first = "1", .link = " as u8", .last = ""},
        ChainRow{.name = "fields", .prod = Prod::Expr, .first = "x", .link = ".f", .last = ""},
        ChainRow{
            .name = "tuple_fields", .prod = Prod::Expr, .first = "x", .link = ".0.1", .last = ""},
        ChainRow{.name = "methods", .prod = Prod::Expr, .first = "x", .link = ".f(1)", .last = ""},
        ChainRow{.name = "turbofish_methods",
                 .prod = Prod::Expr,
                 .first = "x",
                 .link = ".f::<u8>()",
                 .last = ""},
        ChainRow{.name = "calls", .prod = Prod::Expr, .first = "f", .link = "()", .last = ""},
        ChainRow{.name = "indexes", .prod = Prod::Expr, .first = "x", .link = "[0]", .last = ""},
        ChainRow{.name = "tries", .prod = Prod::Expr, .first = "x", .link = "?", .last = ""},
        ChainRow{.name = "awaits", .prod = Prod::Expr, .first = "x", .link = ".await", .last = ""},
        ChainRow{.name = "paths", .prod = Prod::Expr, .first = "a", .link = "::b", .last = ""},
        ChainRow{.name = "mixed",
                 .prod = Prod::Expr,
                 .first = "x",
                 .link = ".f(a + b)[i]?.g as u8 - 1",
                 .last = ""},
        ChainRow{.name = "statement",
                 .prod = Prod::Block,
                 .first = "{ match x {}",
                 .link = ".f()",
                 .last = "; }"},
        ChainRow{.name = "pattern_alternatives",
                 .prod = Prod::Pattern,
                 .first = "A",
                 .link = " | B::C",
                 .last = ""}));

// Only groups count towards the depth limit: a chain inside a group inside a chain is as deep as
// its groups.
TEST(ParseExprLongChains, ChainsAroundGroupsCountTheGroups) {
  // Number of nested parentheses, and whether the parser should accept that many.
  struct Case {
    int levels;
    bool ok;
  };
  // The two cases bracket the limit without fixing its exact value. With 200 levels the text also
  // has 200 * 200 = 40000 field accesses, so it could not pass if each link counted as a level.
  // With 300 levels the groups alone are too many. A change of the limit to a value outside this
  // range needs new numbers here.
  for (Case c : {Case{200, true}, Case{300, false}}) {
    std::string text = "x";
    for (int level = 0; level < c.levels; ++level) {
      // Builds from the inside out: the text so far becomes the contents of a new group, and the
      // chain added next hangs on that group. One level gives `(x)` followed by 200 times `.f`.
      text = "(" + text + ")";
      for (int i = 0; i < 200; ++i)
        text += ".f";
    }
    Parsed r = parse_source(text, parse_expr);
    // An EXPECT, so the second case still runs if the first goes wrong. The message names the
    // number of levels and any parser error.
    EXPECT_EQ(r.ok, c.ok) << c.levels << ": " << error_text(r);
    if (!c.ok) {
      // Compares the whole message, where the deep-nesting rows only search for these words.
      EXPECT_EQ(error_text(r), "nesting too deep");
    }
  }
}

}  // namespace
}  // namespace tw
