// The derive input, and items as they stand inside blocks and item bodies.
#include <gtest/gtest.h>

#include <string>

#include "parse_grammar_support.h"
#include "syntax/parse.h"

namespace tw {
namespace {

using grammar_test::check_errors;
using grammar_test::check_rows;
using grammar_test::ErrorRow;
using grammar_test::lex_marked;
using grammar_test::parse_marked;
using grammar_test::Parsed;
using grammar_test::Row;

// In the expected shapes a Vis node stands even where no visibility is written, so `struct S;`
// gives `DeriveInput(Vis)`. Since shape() leaves tokens out, a plain `pub` also shows as bare
// `Vis`, while `pub(crate)` shows its group as `Vis(())`. Doubled parentheses as in
// `FieldsUnnamed((Field(...)))` are two things: the outer pair lists the children of the node, the
// inner pair is the delimiter group itself. The where clause comes after the fields of a tuple
// struct but before those of a struct with named fields, and the shapes pin that order.
TEST(ParseItemDeriveInput, Table) {
  // An empty `.shape` skips the tree check for that row. The member must still be given, because
  // check_rows dereferences the pointer to look for the terminator, and an omitted member would be
  // null. Designated initialisers also have to follow the declaration order of Row: text,
  // production, flat, shape.
  const Row rows[] = {
      {.text = "struct S;",
       .production = parse_derive_input,
       .flat = "struct S ;",
       .shape = "DeriveInput(Vis)"},
      {.text = "struct S<T>(T) where T: Tr;",
       .production = parse_derive_input,
       .flat = "struct S < T > ( T ) where T : Tr ;",
       .shape = "DeriveInput(Vis Generics(TypeParam) FieldsUnnamed((Field(Vis "
                "TypePath(Path(Segment))))) WhereClause(PredType(TypePath(Path(Segment)) "
                "Bounds(TraitBound(Path(Segment))))))"},
      {.text = "struct S<T> where T: Tr { a: T }",
       .production = parse_derive_input,
       .flat = "struct S < T > where T : Tr { a : T }",
       .shape = "DeriveInput(Vis Generics(TypeParam) WhereClause(PredType(TypePath(Path(Segment)) "
                "Bounds(TraitBound(Path(Segment))))) FieldsNamed({Field(Vis "
                "TypePath(Path(Segment)))}))"},
      {.text = "struct S<T> where T: Tr;",
       .production = parse_derive_input,
       .flat = "struct S < T > where T : Tr ;",
       .shape = ""},
      {.text = "pub struct S { pub a: u8, pub(crate) b: Vec<u8>, r#type: u8, }",
       .production = parse_derive_input,
       .flat = "pub struct S { pub a : u8 , pub ( crate ) b : Vec < u8 > , r#type : u8 , }",
       .shape = ""},
      {.text = "struct S {}",
       .production = parse_derive_input,
       .flat = "struct S { }",
       .shape = "DeriveInput(Vis FieldsNamed({}))"},
      {.text = "struct S();",
       .production = parse_derive_input,
       .flat = "struct S ( ) ;",
       .shape = "DeriveInput(Vis FieldsUnnamed(()))"},
      // `pub (A, B)` is a public field of tuple type; `pub(crate)` restricts.
      {.text = "struct S(pub (A, B), pub(crate) u8, crate::T);",
       .production = parse_derive_input,
       .flat = "struct S ( pub ( A , B ) , pub ( crate ) u8 , crate :: T ) ;",
       .shape = "DeriveInput(Vis FieldsUnnamed((Field(Vis TypeTuple((TypePath(Path(Segment)) "
                "TypePath(Path(Segment))))) Field(Vis(()) TypePath(Path(Segment))) Field(Vis "
                "TypePath(Path(Segment Segment))))))"},
      {.text = "enum E { A, B(u8), C { x: u8 }, D = 1, #[doc = \"x\"] E, pub F, }",
       .production = parse_derive_input,
       .flat = "enum E { A , B ( u8 ) , C { x : u8 } , D = 1 , # [ doc = \"x\" ] E , pub F , }",
       .shape = "DeriveInput(Vis {Variant(Vis) Variant(Vis FieldsUnnamed((Field(Vis "
                "TypePath(Path(Segment)))))) Variant(Vis FieldsNamed({Field(Vis "
                "TypePath(Path(Segment)))})) Variant(Vis ExprLit) "
                "Variant(Attr([AttrMeta(Path(Segment) ExprLit)]) Vis) Variant(Vis)})"},
      {.text = "enum E<T> where T: Tr {}",
       .production = parse_derive_input,
       .flat = "enum E < T > where T : Tr { }",
       .shape = ""},
      {.text = "union U { a: u8, b: u16 }",
       .production = parse_derive_input,
       .flat = "union U { a : u8 , b : u16 }",
       .shape = "DeriveInput(Vis FieldsNamed({Field(Vis TypePath(Path(Segment))) Field(Vis "
                "TypePath(Path(Segment)))}))"},
      {.text = "/// Docs.\n#[derive(TarnWick)]\nstruct S {\n    /// Field docs.\n    a: u8,\n}",
       .production = parse_derive_input,
       .flat = "# [ doc = \" Docs.\" ] # [ derive ( TarnWick ) ] struct S { # [ doc = \" Field "
               "docs.\" ] a : u8 , }",
       .shape = ""},
      {.text = "struct S<'a, #[tarnwick(may_borrow)] T: 'a + ?Sized, const N: usize = 3> where "
               "T: Tr { a: &'a [T; N], b: Box<dyn Fn(&T) -> u8 + 'a>, c: <T as Tr>::Out }",
       .production = parse_derive_input,
       .flat = "struct S < 'a , # [ tarnwick ( may_borrow ) ] T : 'a + ? Sized , const N : usize "
               "= 3 > where T : Tr { a : & 'a [ T ; N ] , b : Box < dyn Fn ( & T ) -> u8 + 'a > "
               ", c : < T as Tr > :: Out }",
       .shape = ""},
      // Words that are keywords only from the 2018 edition on are names in older crates.
      {.text = "struct S { try: u8, async: u8, await: u8, dyn: u8 }",
       .production = parse_derive_input,
       .flat = "struct S { try : u8 , async : u8 , await : u8 , dyn : u8 }",
       .shape = ""},
      // Through declarative macros: a visibility, a type.
      {.text = "«pub» struct S { «» a: «u8» }",
       .production = parse_derive_input,
       .flat = "pub struct S { a : u8 }",
       .shape = "DeriveInput(Vis(«Vis») FieldsNamed({Field(Vis(«Vis») "
                "TypeGroup(«TypePath(Path(Segment))»))}))"},
  };
  // A row that fails to parse ends the table, since the ASSERT inside check_rows returns from that
  // helper; a wrong printing or shape is recorded and the next row still runs. In the last row the
  // three invisible groups leave no trace in the flat text, so it is the token comparison and the
  // shape that prove they were kept.
  check_rows(rows, std::size(rows));
}

// A definition passed whole through a declarative macro (`$i:item`) is the definition inside
// the invisible group; the group itself, which prints as nothing, is not kept.
TEST(ParseItemDeriveInput, WholeInputInInvisibleGroup) {
  // Two nested groups check that unwrapping repeats until the definition is reached, and the
  // attribute inside shows that it is read after the unwrapping. This input can't be a row of the
  // table above: the printed tokens lack the two group tokens of the input, so same_tokens would
  // report a length of 8 against 10.
  Parsed got = parse_marked("««#[a] struct S(u8);»»", parse_derive_input);
  // Stop here on failure, as the checks below read a node that is meaningful only after a
  // successful parse.
  ASSERT_TRUE(got.ok) << grammar_test::first_message(got);
  // No `«»` may appear around or inside the expected tree. parse_item differs here: its row for
  // `«fn f() {}»` keeps the group, as an Item holding a group that holds the real Item.
  EXPECT_EQ(grammar_test::shape(got.node),
            "DeriveInput(Attr([AttrMeta(Path(Segment))]) Vis FieldsUnnamed((Field(Vis "
            "TypePath(Path(Segment))))))");
  // Invisible groups add nothing to the flat text, so this line would pass with or without them.
  // It checks that the definition's own tokens survive the unwrapping; the shape above is what
  // shows the groups are gone.
  EXPECT_EQ(to_flat(print(got.node)), "# [ a ] struct S ( u8 ) ;");
}

// Functions, constants, impls, modules and macros share the node kind Item, so the shapes tell
// them apart by their children. A struct is an Item around a whole DeriveInput, hence the two Vis
// nodes in its shape. Verbatim marks tokens kept without a finer tree: the use tree, macro bodies
// and the contents of an extern block. A module body, in contrast, is parsed into Items, with its
// inner attribute as the first element of the brace group.
TEST(ParseItemItems, Table) {
  // Several rows turn on how a bracket or operator is read. In `Vec<u8>= Vec::new()` the `>`
  // closes the arguments and prints apart from `=`, whereas `x as u32 <= 3` must keep `<=` as a
  // comparison and not open generic arguments after `u32`. After `impl`, `<T>` starts generics but
  // `<T as Tr>::X` is a qualified self type. Likewise `!Send` is a negated trait, while a `!`
  // directly before the body is the never type.
  const Row rows[] = {
      {.text = "fn f<T>(x: T) -> T { x }",
       .production = parse_item,
       .flat = "fn f < T > ( x : T ) -> T { x }",
       .shape = "Item(Vis FnSig(Generics(TypeParam) (FnParam(PatIdent TypePath(Path(Segment)))) "
                "TypePath(Path(Segment))) Block({StmtExpr(ExprPath(Path(Segment)))}))"},
      {.text = "pub(crate) async unsafe fn f(&'a mut self, #[a] (x, y): (u8, u8)) where T: Tr {}",
       .production = parse_item,
       .flat = "pub ( crate ) async unsafe fn f ( & 'a mut self , # [ a ] ( x , y ) : ( u8 , u8 "
               ") ) where T : Tr { }",
       .shape = ""},
      {.text = "const extern \"C\" fn f(self: Box<Self>, mut self) -> impl Tr + Send;",
       .production = parse_item,
       .flat = "const extern \"C\" fn f ( self : Box < Self > , mut self ) -> impl Tr + Send ;",
       .shape = "Item(Vis FnSig((FnParam(SelfParam(TypePath(Path(Segment(GenericArgs(TypePath("
                "Path(Segment)))))))) FnParam(SelfParam)) TypeImplTrait(Bounds(TraitBound(Path("
                "Segment)) TraitBound(Path(Segment))))))"},
      {.text = "const N: usize = 3;",
       .production = parse_item,
       .flat = "const N : usize = 3 ;",
       .shape = "Item(Vis TypePath(Path(Segment)) ExprLit)"},
      {.text = "const _: () = ();",
       .production = parse_item,
       .flat = "const _ : ( ) = ( ) ;",
       .shape = ""},
      {.text = "static mut X: Vec<u8>= Vec::new();",
       .production = parse_item,
       .flat = "static mut X : Vec < u8 > = Vec :: new ( ) ;",
       .shape = ""},
      {.text = "type A<T> where T: Tr = Vec<T>;",
       .production = parse_item,
       .flat = "type A < T > where T : Tr = Vec < T > ;",
       .shape = ""},
      {.text = "use a::{b, c as d, *};",
       .production = parse_item,
       .flat = "use a :: { b , c as d , * } ;",
       .shape = "Item(Vis Verbatim)"},
      {.text = "pub struct S<'a>(&'a u8);",
       .production = parse_item,
       .flat = "pub struct S < 'a > ( & 'a u8 ) ;",
       .shape = "Item(Vis DeriveInput(Vis Generics(LifetimeParam(Lifetime)) "
                "FieldsUnnamed((Field(Vis TypeRef(Lifetime TypePath(Path(Segment))))))))"},
      {.text = "impl<T> Tr<T> for S<T> where T: Copy { fn f(&self) {} type A = u8; }",
       .production = parse_item,
       .flat = "impl < T > Tr < T > for S < T > where T : Copy { fn f ( & self ) { } type A = u8 "
               "; }",
       .shape = "Item(Vis Generics(TypeParam) Path(Segment(GenericArgs(TypePath(Path(Segment))))) "
                "TypePath(Path(Segment(GenericArgs(TypePath(Path(Segment)))))) "
                "WhereClause(PredType(TypePath(Path(Segment)) Bounds(TraitBound(Path(Segment))))) "
                "{Item(Vis FnSig((FnParam(SelfParam))) Block({})) Item(Vis "
                "TypePath(Path(Segment)))})"},
      {.text = "unsafe impl<T> !Send for S<T> {}",
       .production = parse_item,
       .flat = "unsafe impl < T > ! Send for S < T > { }",
       .shape = ""},
      {.text = "impl <T as Tr>::X { #![allow(x)] const X: u8 = 1; }",
       .production = parse_item,
       .flat = "impl < T as Tr > :: X { # ! [ allow ( x ) ] const X : u8 = 1 ; }",
       .shape = ""},
      {.text = "impl<T> dyn Tr<T> + Send {}",
       .production = parse_item,
       .flat = "impl < T > dyn Tr < T > + Send { }",
       .shape = ""},
      {.text = "pub unsafe trait Tr<T>: Sized where T: Copy { type A: Tr<T> = u8; fn f(&mut "
               "self, x: u8) -> u8; const C: u8; m!(); }",
       .production = parse_item,
       .flat = "pub unsafe trait Tr < T > : Sized where T : Copy { type A : Tr < T > = u8 ; fn f "
               "( & mut self , x : u8 ) -> u8 ; const C : u8 ; m ! ( ) ; }",
       .shape = ""},
      {.text = "impl<T> Tr for T { default fn f() {} default type A = u8; }",
       .production = parse_item,
       .flat = "impl < T > Tr for T { default fn f ( ) { } default type A = u8 ; }",
       .shape = ""},
      {.text = "impl ! {}",
       .production = parse_item,
       .flat = "impl ! { }",
       .shape = "Item(Vis TypeNever {})"},
      {.text = "mod try;", .production = parse_item, .flat = "mod try ;", .shape = ""},
      {.text = "const B: bool = x as u32 <= 3;",
       .production = parse_item,
       .flat = "const B : bool = x as u32 <= 3 ;",
       .shape = ""},
      {.text = "auto trait A {}",
       .production = parse_item,
       .flat = "auto trait A { }",
       .shape = ""},
      {.text = "trait A = B + C where Self: D;",
       .production = parse_item,
       .flat = "trait A = B + C where Self : D ;",
       .shape = ""},
      {.text = "mod m;", .production = parse_item, .flat = "mod m ;", .shape = "Item(Vis)"},
      {.text = "mod m { #![allow(x)] fn f() {} }",
       .production = parse_item,
       .flat = "mod m { # ! [ allow ( x ) ] fn f ( ) { } }",
       .shape = "Item(Vis {Attr([AttrMeta(Path(Segment) (Verbatim))]) Item(Vis FnSig(()) "
                "Block({}))})"},
      {.text = "extern crate alloc as a;",
       .production = parse_item,
       .flat = "extern crate alloc as a ;",
       .shape = "Item(Vis)"},
      {.text = "unsafe extern \"C\" { fn f(x: u8, ...); }",
       .production = parse_item,
       .flat = "unsafe extern \"C\" { fn f ( x : u8 , ... ) ; }",
       .shape = "Item(Vis {Verbatim})"},
      {.text = "#[macro_export] macro_rules! m { () => {} }",
       .production = parse_item,
       .flat = "# [ macro_export ] macro_rules ! m { ( ) => { } }",
       .shape = "Item(Attr([AttrMeta(Path(Segment))]) Vis {Verbatim})"},
      {.text = "macro_rules! m (() => {});",
       .production = parse_item,
       .flat = "macro_rules ! m ( ( ) => { } ) ;",
       .shape = ""},
      {.text = "a::m!(x);",
       .production = parse_item,
       .flat = "a :: m ! ( x ) ;",
       .shape = "Item(Vis Macro(Path(Segment Segment) (Verbatim)))"},
      {.text = "m! { x }", .production = parse_item, .flat = "m ! { x }", .shape = ""},
      {.text = "macro m($x:expr) { $x }",
       .production = parse_item,
       .flat = "macro m ( $ x : expr ) { $ x }",
       .shape = "Item(Vis (Verbatim) {Verbatim})"},
      {.text = "«fn f() {}»",
       .production = parse_item,
       .flat = "fn f ( ) { }",
       .shape = "Item(«Item(Vis FnSig(()) Block({}))»)"},
  };
  check_rows(rows, std::size(rows));
}

// Blocks in array lengths and const arguments hold items; the walks reach the types in them.
TEST(ParseItemInBlocks, Table) {
  // Both rows enter through parse_type, so the items are reached by way of a type, then a block in
  // expression position. Each block ends in a tail expression, `N` or `1`, right after an item
  // closed by a brace with no semicolon; the parser has to end the item there and read the rest as
  // an expression. The shapes are empty, so these rows check acceptance and exact printing but not
  // the tree.
  const Row rows[] = {
      {.text = "[u8; { const N: usize = 3; struct S<'a>(&'a u8); fn f<T>(x: T) -> T { x } N }]",
       .production = parse_type,
       .flat = "[ u8 ; { const N : usize = 3 ; struct S < 'a > ( & 'a u8 ) ; fn f < T > ( x : T "
               ") -> T { x } N } ]",
       .shape = ""},
      {.text = "Foo<{ impl S { fn g(&self) {} } 1 }>",
       .production = parse_type,
       .flat = "Foo < { impl S { fn g ( & self ) { } } 1 } >",
       .shape = ""},
  };
  check_rows(rows, std::size(rows));
}

// The rows come in pairs where one word can start either an item or an expression: `const X`
// against `const { 1 }`, `static X` against `static || 1`, `async fn` against `async move`.
// `union` and `auto` are ordinary names unless what follows makes them a definition. A plain macro
// call such as `m!()` is not reported as an item, although parse_item accepts `a::m!(x);`, so
// peek_item is narrower than parse_item and the two can't be swapped.
TEST(ParseItemPeek, Table) {
  struct PeekRow {
    const char* text;
    // The answer rests on the leading tokens, not on a complete item: `pub x` is true because of
    // its visibility alone. Invisible groups are looked into, so `«fn f() {}»` is true and `«x»`
    // false, and an empty group before `fn` doesn't hide the function.
    bool item;
  } rows[] = {
      {.text = "fn f() {}", .item = true},
      {.text = "#[a] #[b] struct S;", .item = true},
      {.text = "pub x", .item = true},
      {.text = "const X: u8 = 1;", .item = true},
      {.text = "const _: () = ();", .item = true},
      {.text = "const fn f() {}", .item = true},
      {.text = "const { 1 }", .item = false},
      {.text = "unsafe fn f() {}", .item = true},
      {.text = "unsafe impl Send for S {}", .item = true},
      {.text = "unsafe { x }", .item = false},
      {.text = "static X: u8 = 1;", .item = true},
      {.text = "static mut X: u8 = 1;", .item = true},
      {.text = "static || 1", .item = false},
      {.text = "async fn f() {}", .item = true},
      {.text = "async move {}", .item = false},
      {.text = "extern \"C\" {}", .item = true},
      {.text = "union U { a: u8 }", .item = true},
      {.text = "union.x", .item = false},
      {.text = "auto trait T {}", .item = true},
      {.text = "auto", .item = false},
      {.text = "macro_rules! m {}", .item = true},
      {.text = "m!()", .item = false},
      {.text = "x + 1", .item = false},
      {.text = "«pub» fn f() {}", .item = true},
      {.text = "«» fn f() {}", .item = true},
      {.text = "«fn f() {}»", .item = true},
      {.text = "«x»", .item = false},
      {.text = "", .item = false},
  };
  for (const PeekRow& r : rows) {
    TokenStream ts = lex_marked(r.text);
    // A new state for each row, so nothing recorded while peeking at one input can affect the
    // next.
    ParseState st;
    // The parser covers the half-open range from 0 to the stream's size. For the empty text both
    // ends are 0, so peek_item has to answer false at the end of input without reading a token.
    Parser p(ts, 0, ts.size(), st, Span{});
    EXPECT_EQ(peek_item(p), r.item) << r.text;
  }
}

// Columns count from 1. Where input runs out inside a group, the error points at the group's
// opening delimiter: `struct S { a }` reports 1:10, the brace, not the `a` at column 12. Where it
// runs out at the top level, the error points at the start of the last token, and a group counts
// as one token, so `struct S(u8)` reports 1:9, its parenthesis. Otherwise the position is that of
// the unexpected token, such as the second field name at 1:18.
TEST(ParseItemErrors, DeriveInput) {
  // The message is matched as a substring of the first error message, so a row may give only the
  // part that matters. In the last row the trailing `x` means the group is not the whole input; it
  // is then not unwrapped, and the error falls on the group itself at 1:1.
  const ErrorRow rows[] = {
      {.text = "struct", .message = "expected identifier", .at = "1:1"},
      {.text = "fn f() {}", .message = "expected `struct`, `enum` or `union`", .at = "1:1"},
      {.text = "struct S { a }", .message = "end of input, expected `:`", .at = "1:10"},
      {.text = "struct S { a: u8 b: u8 }", .message = "expected `,` or `}`", .at = "1:18"},
      {.text = "struct S(u8)", .message = "expected `;`", .at = "1:9"},
      {.text = "struct S(u8 u16);", .message = "expected `,` or `)`", .at = "1:13"},
      {.text = "struct S x", .message = "expected `where`, `{`, `(` or `;`", .at = "1:10"},
      {.text = "struct S<T> where T: Tr [u8];", .message = "expected `{` or `;`", .at = "1:25"},
      {.text = "struct S; struct T;", .message = "unexpected token", .at = "1:11"},
      {.text = "enum E;", .message = "expected `{`", .at = "1:7"},
      {.text = "enum E { A B }", .message = "expected `,` or `}`", .at = "1:12"},
      {.text = "enum E { 1 }", .message = "expected identifier", .at = "1:10"},
      {.text = "union U(u8);", .message = "expected `{`", .at = "1:8"},
      {.text = "#![inner] struct S;",
       .message = "expected `struct`, `enum` or `union`",
       .at = "1:1"},
      {.text = "«struct S;» x", .message = "expected `struct`, `enum` or `union`", .at = "1:1"},
  };
  // One production serves the whole table, as ErrorRow has no field for it. A row that
  // unexpectedly parses ends the table, while a wrong message or position lets the later rows run.
  check_errors(parse_derive_input, rows, std::size(rows));
}

// The end-of-input rule is the same as for the derive input: `fn f()` reports its parenthesis at
// 1:5 and `impl X` the `X` at 1:6. When no item can be recognised the column varies: `unsafe x` is
// refused at its first word, but `m x` at 1:3, because `m` could still begin a macro path and it
// is the `x` that rules this out.
TEST(ParseItemErrors, Items) {
  // `impl &X for Y {}` fails at `for`, not at `&`: a reference is a valid self type but not a
  // trait path, so `&X` is taken as the type being implemented and only a body may follow it.
  const ErrorRow rows[] = {
      {.text = "fn f()", .message = "end of input, expected `{` or `;`", .at = "1:5"},
      {.text = "fn f -> u8 {}", .message = "expected `(`", .at = "1:6"},
      {.text = "impl X", .message = "end of input, expected `{`", .at = "1:6"},
      {.text = "impl &X for Y {}", .message = "expected `{`", .at = "1:9"},
      {.text = "m!(x)", .message = "end of input, expected `;`", .at = "1:3"},
      {.text = "m x", .message = "expected item", .at = "1:3"},
      {.text = "const X = 1;", .message = "expected `:`", .at = "1:9"},
      {.text = "use;", .message = "expected use tree", .at = "1:4"},
      {.text = "mod", .message = "expected identifier", .at = "1:1"},
      {.text = "unsafe x", .message = "expected item", .at = "1:1"},
      {.text = "1", .message = "expected item", .at = "1:1"},
  };
  check_errors(parse_item, rows, std::size(rows));
}

// A definition nested far beyond any real one is refused with an error, not a stack overflow.
TEST(ParseItemDepth, DeepNestingIsAnError) {
  // The limit has to come from the parser: lex_marked expects the lexer to accept the same text,
  // and it tracks open groups in a vector instead of recursing, so it copes with this depth.
  constexpr size_t kDeep = 100000;
  std::string open;
  std::string close;
  // Both strings grow by one character per pass, which keeps every input balanced; otherwise the
  // lexer's or a marker's complaint could hide the depth error.
  for (size_t i = 0; i < kDeep; ++i) {
    open += "(";
    close += ")";
  }
  // The inputs reach the depth limit by three routes: the type of a field, a generic argument in a
  // where clause, and the expression of an enum discriminant. In the second nothing is written
  // between the halves, so the innermost pair is the empty tuple type.
  const std::string inputs[] = {
      "struct S { a: " + open + "u8" + close + " }",
      "struct S<T> where T: Tr<" + open + close + "> ;",
      "enum E { A = " + open + "1" + close + " }",
  };
  for (const std::string& text : inputs) {
    Parsed got = parse_marked(text, parse_derive_input);
    // Each text is over 200000 characters long, so a failure shows its first 30, which is enough
    // to include the prefix that tells the three inputs apart.
    ASSERT_FALSE(got.ok) << text.substr(0, 30);
    // The whole message is compared here, not a substring. first_message returns a placeholder
    // when the list is empty, so a failure without any message shows up as a mismatch instead of
    // an access past the end.
    EXPECT_EQ(grammar_test::first_message(got), "nesting too deep") << text.substr(0, 30);
  }
}

}  // namespace
}  // namespace tw
