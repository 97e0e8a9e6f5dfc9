// Types, paths, bounds, generics, where clauses, attributes and visibility.
#include <gtest/gtest.h>

#include <string>

#include "parse_grammar_support.h"
#include "syntax/parse.h"

namespace tw {
namespace {

using grammar_test::check_errors;
using grammar_test::check_rows;
using grammar_test::ErrorRow;
using grammar_test::first_message;
using grammar_test::parse_marked;
using grammar_test::Parsed;
using grammar_test::Row;

// `parse_path` takes a `PathStyle` besides the parser and the builder, so it can't stand in a
// row's `production` directly. This wrapper fixes the style to `Expr` and has the two-parameter
// form that the tables call. The rows that use it write generic arguments as in expressions, with
// `::` before the `<`: `Vec::<u8>::new`.
bool expr_path(Parser& p, NodeBuilder& out) {
  return parse_path(p, PathStyle::Expr, out);
}
// Same adaptation with the style fixed to `Mod`. The parsed tree starts at the path itself:
// `::a::b` gives `Path(Segment Segment)`, with no `TypePath` around it as `parse_type` would add.
// The leading `::` is a token, so the shape can't show it and the flat text has to.
bool mod_path(Parser& p, NodeBuilder& out) {
  return parse_path(p, PathStyle::Mod, out);
}

// Each row goes through three checks: the canonical flat text, a token-by-token comparison with
// the input, and the tree shape. They cover different mistakes. Shapes leave tokens out, so
// `*const T` and `*mut T` have the same shape, `TypePtr(TypePath(Path(Segment)))`, and the flat
// text is what tells them apart.
TEST(ParseTypeKinds, Table) {
  // In a shape, the outer parentheses list a node's children and a second pair is a real group, so
  // `TypeParen((...))` is a node holding one parenthesised group. The comma decides between the
  // two paren forms: `(T)` is `TypeParen`, while `(T,)` and `()` are `TypeTuple`. Names leave no
  // node: `_: u32` is a `BareFnArg` with just its type, `...` is an empty `BareFnArg`, and
  // `use<'a, T>` shows its lifetime but not `T`. `&&T` must come out as two nested `TypeRef`s, and
  // the `>>` of `Vec<Vec<T>>` as two separate closers.
  const Row rows[] = {
      {.text = "[u8; 4]",
       .production = parse_type,
       .flat = "[ u8 ; 4 ]",
       .shape = "TypeArray([TypePath(Path(Segment)) ExprLit])"},
      {.text = "[T]",
       .production = parse_type,
       .flat = "[ T ]",
       .shape = "TypeSlice([TypePath(Path(Segment))])"},
      {.text = "for<'a> unsafe extern \"C\" fn(&'a u8, _: u32, #[attr] name: T, ...) -> u8",
       .production = parse_type,
       .flat = "for < 'a > unsafe extern \"C\" fn ( & 'a u8 , _ : u32 , # [ attr ] name : T , "
               "... ) -> u8",
       .shape = "TypeBareFn(ForLifetimes(LifetimeParam(Lifetime)) (BareFnArg(TypeRef(Lifetime "
                "TypePath(Path(Segment)))) BareFnArg(TypePath(Path(Segment))) "
                "BareFnArg(Attr([AttrMeta(Path(Segment))]) TypePath(Path(Segment))) BareFnArg) "
                "TypePath(Path(Segment)))"},
      {.text = "extern fn(args: ...)",
       .production = parse_type,
       .flat = "extern fn ( args : ... )",
       .shape = "TypeBareFn((BareFnArg))"},
      {.text = "fn() -> !",
       .production = parse_type,
       .flat = "fn ( ) -> !",
       .shape = "TypeBareFn(() TypeNever)"},
      {.text = "impl Tr + 'a + use<'a, T>",
       .production = parse_type,
       .flat = "impl Tr + 'a + use < 'a , T >",
       .shape =
           "TypeImplTrait(Bounds(TraitBound(Path(Segment)) Lifetime PreciseCapture(Lifetime)))"},
      {.text = "_", .production = parse_type, .flat = "_", .shape = "TypeInfer"},
      {.text = "!", .production = parse_type, .flat = "!", .shape = "TypeNever"},
      {.text = "a::m![x y]",
       .production = parse_type,
       .flat = "a :: m ! [ x y ]",
       .shape = "TypeMacro(Macro(Path(Segment Segment) [Verbatim]))"},
      {.text = "m!{}",
       .production = parse_type,
       .flat = "m ! { }",
       .shape = "TypeMacro(Macro(Path(Segment) {Verbatim}))"},
      {.text = "(T)",
       .production = parse_type,
       .flat = "( T )",
       .shape = "TypeParen((TypePath(Path(Segment))))"},
      {.text = "()", .production = parse_type, .flat = "( )", .shape = "TypeTuple(())"},
      {.text = "(T,)",
       .production = parse_type,
       .flat = "( T , )",
       .shape = "TypeTuple((TypePath(Path(Segment))))"},
      {.text = "(A, B)",
       .production = parse_type,
       .flat = "( A , B )",
       .shape = "TypeTuple((TypePath(Path(Segment)) TypePath(Path(Segment))))"},
      {.text = "*const T",
       .production = parse_type,
       .flat = "* const T",
       .shape = "TypePtr(TypePath(Path(Segment)))"},
      {.text = "*mut *const T",
       .production = parse_type,
       .flat = "* mut * const T",
       .shape = "TypePtr(TypePtr(TypePath(Path(Segment))))"},
      {.text = "&'a mut T",
       .production = parse_type,
       .flat = "& 'a mut T",
       .shape = "TypeRef(Lifetime TypePath(Path(Segment)))"},
      {.text = "&&T",
       .production = parse_type,
       .flat = "& & T",
       .shape = "TypeRef(TypeRef(TypePath(Path(Segment))))"},
      {.text = "&[u8]", .production = parse_type, .flat = "& [ u8 ]", .shape = ""},
      {.text = "Vec<Vec<T>>",
       .production = parse_type,
       .flat = "Vec < Vec < T > >",
       .shape = "TypePath(Path(Segment(GenericArgs(TypePath(Path(Segment(GenericArgs(TypePath("
                "Path(Segment))))))))))"},
  };
  // `check_rows` uses a fatal assertion for the parse itself, so the first row that fails to parse
  // ends this table and the rows after it go unchecked. A wrong flat text, token or shape is
  // recorded and the loop goes on. `std::size` takes the count from the array, so a new row needs
  // no other edit.
  check_rows(rows, std::size(rows));
}

// Covers qualified paths, leading `::`, path keywords, raw identifiers and the forms a generic
// argument can take. The production is set per row because a few rows at the end parse a bare path
// through `expr_path` or `mod_path` instead of a whole type.
TEST(ParseTypePaths, Table) {
  // For `<X as Tr<T>>::Y<Z>` the `QSelf` node holds the type `X` and the trait path, and `Y<Z>`
  // follows it as a sibling segment of the outer path. In `Foo<'a, T, 3, -1, 'c', true, N>`
  // literals become `ConstArg`, with `-1` as a unary over a literal, but the lone name `N` is
  // parsed as a type, since syntax alone can't tell it from a const. The name of a binding is a
  // token: `N = 3` shows as `AssocBinding(ConstArg(ExprLit))`, and `Item<'a> = T` has its
  // `GenericArgs` directly under the binding.
  const Row rows[] = {
      {.text = "<X as Tr<T>>::Y<Z>",
       .production = parse_type,
       .flat = "< X as Tr < T > > :: Y < Z >",
       .shape = "TypePath(Path(QSelf(TypePath(Path(Segment)) Path(Segment(GenericArgs(TypePath("
                "Path(Segment)))))) Segment(GenericArgs(TypePath(Path(Segment))))))"},
      {.text = "<X>::Y",
       .production = parse_type,
       .flat = "< X > :: Y",
       .shape = "TypePath(Path(QSelf(TypePath(Path(Segment))) Segment))"},
      {.text = "<<A as B>::C as D>::E",
       .production = parse_type,
       .flat = "< < A as B > :: C as D > :: E",
       .shape = ""},
      {.text = "::std::vec::Vec<u8>",
       .production = parse_type,
       .flat = ":: std :: vec :: Vec < u8 >",
       .shape = ""},
      {.text = "Self", .production = parse_type, .flat = "Self", .shape = ""},
      {.text = "self::A", .production = parse_type, .flat = "self :: A", .shape = ""},
      {.text = "super::super::A",
       .production = parse_type,
       .flat = "super :: super :: A",
       .shape = ""},
      {.text = "crate::A", .production = parse_type, .flat = "crate :: A", .shape = ""},
      {.text = "r#type::Vec::<u8>",
       .production = parse_type,
       .flat = "r#type :: Vec :: < u8 >",
       .shape = ""},
      {.text = "Fn(A, B) -> C",
       .production = parse_type,
       .flat = "Fn ( A , B ) -> C",
       .shape = "TypePath(Path(Segment(ParenArgs((TypePath(Path(Segment)) TypePath(Path(Segment))) "
                "TypePath(Path(Segment))))))"},
      {.text = "FnMut()",
       .production = parse_type,
       .flat = "FnMut ( )",
       .shape = "TypePath(Path(Segment(ParenArgs(()))))"},
      {.text = "Foo<'a, T, 3, -1, 'c', true, N>",
       .production = parse_type,
       .flat = "Foo < 'a , T , 3 , - 1 , 'c' , true , N >",
       .shape = "TypePath(Path(Segment(GenericArgs(Lifetime TypePath(Path(Segment)) "
                "ConstArg(ExprLit) ConstArg(ExprUnary(ExprLit)) ConstArg(ExprLit) "
                "ConstArg(ExprLit) TypePath(Path(Segment))))))"},
      {.text = "Foo<{ N + 1 }>",
       .production = parse_type,
       .flat = "Foo < { N + 1 } >",
       .shape = ""},
      {.text = "Iterator<Item = T>",
       .production = parse_type,
       .flat = "Iterator < Item = T >",
       .shape = "TypePath(Path(Segment(GenericArgs(AssocBinding(TypePath(Path(Segment)))))))"},
      {.text = "Tr<Item<'a> = T, N = 3>",
       .production = parse_type,
       .flat = "Tr < Item < 'a > = T , N = 3 >",
       .shape = "TypePath(Path(Segment(GenericArgs(AssocBinding(GenericArgs(Lifetime) "
                "TypePath(Path(Segment))) AssocBinding(ConstArg(ExprLit))))))"},
      {.text = "Tr<Item: Tr + 'a, Item<T>: Tr>",
       .production = parse_type,
       .flat = "Tr < Item : Tr + 'a , Item < T > : Tr >",
       .shape = "TypePath(Path(Segment(GenericArgs(AssocConstraint(Bounds(TraitBound(Path(Segment)"
                ") Lifetime)) AssocConstraint(GenericArgs(TypePath(Path(Segment))) "
                "Bounds(TraitBound(Path(Segment))))))))"},
      // `A<T>` first reads like a binding's name; it is a type once nothing `=` or `:` follows.
      {.text = "Tr<A<T>::B, A<T>>",
       .production = parse_type,
       .flat = "Tr < A < T > :: B , A < T > >",
       .shape = "TypePath(Path(Segment(GenericArgs(TypePath(Path(Segment(GenericArgs(TypePath("
                "Path(Segment)))) Segment)) TypePath(Path(Segment(GenericArgs(TypePath(Path("
                "Segment))))))))))"},
      {.text = "Vec::<u8>::new",
       .production = expr_path,
       .flat = "Vec :: < u8 > :: new",
       .shape = "Path(Segment(GenericArgs(TypePath(Path(Segment)))) Segment)"},
      {.text = "<T as Tr>::f", .production = expr_path, .flat = "< T as Tr > :: f", .shape = ""},
      {.text = "::a::b",
       .production = mod_path,
       .flat = ":: a :: b",
       .shape = "Path(Segment Segment)"},
  };
  check_rows(rows, std::size(rows));
}

// Checks bound lists after `dyn` and `impl`, bare lists that turn into trait objects, and
// `parse_bounds` called without a type around it. A bare path or parenthesised type is
// reinterpreted when a `+` follows, so these rows guard that change of meaning.
TEST(ParseTypeBounds, Table) {
  // The place of the parentheses changes the tree. In `&(Tr + Send)` the whole list is inside,
  // giving a `TypeParen` around a `TypeTraitObject`. In `(Tr) + Send` the object is outermost and
  // its first `TraitBound` wraps a group with another `TraitBound` inside. Modifiers such as `?`
  // are tokens without a node, so `?for<'a> Tr<'a>` has the shape of a plain higher-ranked bound
  // and the flat text must prove that the `?` survived.
  const Row rows[] = {
      {.text = "dyn Tr + Send + 'a",
       .production = parse_type,
       .flat = "dyn Tr + Send + 'a",
       .shape = "TypeTraitObject(Bounds(TraitBound(Path(Segment)) TraitBound(Path(Segment)) "
                "Lifetime))"},
      {.text = "dyn for<'a> Fn(&'a u8)",
       .production = parse_type,
       .flat = "dyn for < 'a > Fn ( & 'a u8 )",
       .shape = "TypeTraitObject(Bounds(TraitBound(ForLifetimes(LifetimeParam(Lifetime)) "
                "Path(Segment(ParenArgs((TypeRef(Lifetime TypePath(Path(Segment))))))))))"},
      // Trait objects written without `dyn`.
      {.text = "Box<Tr + Send>",
       .production = parse_type,
       .flat = "Box < Tr + Send >",
       .shape = "TypePath(Path(Segment(GenericArgs(TypeTraitObject(Bounds(TraitBound(Path("
                "Segment)) TraitBound(Path(Segment))))))))"},
      {.text = "&(Tr + Send)",
       .production = parse_type,
       .flat = "& ( Tr + Send )",
       .shape = "TypeRef(TypeParen((TypeTraitObject(Bounds(TraitBound(Path(Segment)) "
                "TraitBound(Path(Segment)))))))"},
      {.text = "(Tr) + Send",
       .production = parse_type,
       .flat = "( Tr ) + Send",
       .shape = "TypeTraitObject(Bounds(TraitBound((TraitBound(Path(Segment)))) "
                "TraitBound(Path(Segment))))"},
      {.text = "for<'a> Tr<'a> + Send",
       .production = parse_type,
       .flat = "for < 'a > Tr < 'a > + Send",
       .shape = "TypeTraitObject(Bounds(TraitBound(ForLifetimes(LifetimeParam(Lifetime)) "
                "Path(Segment(GenericArgs(Lifetime)))) TraitBound(Path(Segment))))"},
      // The return type of `Fn(..) ->` takes no `+`: `Send` bounds the trait object.
      {.text = "Box<dyn Fn(u8) -> u8 + Send>",
       .production = parse_type,
       .flat = "Box < dyn Fn ( u8 ) -> u8 + Send >",
       .shape = "TypePath(Path(Segment(GenericArgs(TypeTraitObject(Bounds(TraitBound(Path("
                "Segment(ParenArgs((TypePath(Path(Segment))) TypePath(Path(Segment)))))) "
                "TraitBound(Path(Segment))))))))"},
      {.text = "impl ~const Tr + const Tr + async Fn() + ?Sized + !Send + (Tr) + (?Sized) + "
               "for<'a> Tr<'a> +",
       .production = parse_type,
       .flat = "impl ~ const Tr + const Tr + async Fn ( ) + ? Sized + ! Send + ( Tr ) + ( ? "
               "Sized ) + for < 'a > Tr < 'a > +",
       .shape = ""},
      {.text = "?for<'a> Tr<'a> + 'static",
       .production = parse_bounds,
       .flat = "? for < 'a > Tr < 'a > + 'static",
       .shape = "Bounds(TraitBound(ForLifetimes(LifetimeParam(Lifetime)) "
                "Path(Segment(GenericArgs(Lifetime)))) Lifetime)"},
  };
  // The token comparison also covers punctuation that adds no meaning: the trailing `+` of the
  // long `impl` row has to be printed back, or the token counts differ and the row fails.
  check_rows(rows, std::size(rows));
}

// Groups without delimiters print as nothing in the flat text, so `Vec<«u8»>` reads `Vec < u8 >`.
// The shape and the token comparison are what show that the group was kept, since the latter
// compares the group tokens and their lengths too. `lex_marked` uses `@` and `^` for the markers,
// so a row's text can't contain either character with its ordinary meaning.
TEST(ParseTypeInvisibleGroups, Table) {
  // What follows a group decides its role. `«&'a u8»` on its own is a `TypeGroup`, but in
  // `«T»::Assoc` the `::` makes the group the first part of a longer path: `Path(«Path(Segment)»
  // Segment)`. As a generic argument, `«1 + 1»` is accepted as a const expression without braces,
  // because the group already marks where the expression ends; a visible `N + 1` is written in
  // braces in the paths table.
  const Row rows[] = {
      {.text = "Vec<«u8»>",
       .production = parse_type,
       .flat = "Vec < u8 >",
       .shape = "TypePath(Path(Segment(GenericArgs(TypeGroup(«TypePath(Path(Segment))»)))))"},
      {.text = "«&'a u8»",
       .production = parse_type,
       .flat = "& 'a u8",
       .shape = "TypeGroup(«TypeRef(Lifetime TypePath(Path(Segment)))»)"},
      {.text = "«T»::Assoc",
       .production = parse_type,
       .flat = "T :: Assoc",
       .shape = "TypePath(Path(«Path(Segment)» Segment))"},
      {.text = "Foo<«1 + 1»>",
       .production = parse_type,
       .flat = "Foo < 1 + 1 >",
       .shape = "TypePath(Path(Segment(GenericArgs(ConstArg(ExprGroup(«ExprBinary(ExprLit "
                "ExprLit)»))))))"},
      {.text = "dyn «a::Tr» + Send",
       .production = parse_type,
       .flat = "dyn a :: Tr + Send",
       .shape = "TypeTraitObject(Bounds(TraitBound(Path(«Path(Segment Segment)»)) "
                "TraitBound(Path(Segment))))"},
  };
  check_rows(rows, std::size(rows));
}

// Covers whole parameter lists with `parse_generics`, including an empty list and trailing commas,
// and one parameter without angle brackets with `parse_type_param`. Attributes come first within
// the parameter they belong to, as its first child.
TEST(ParseTypeGenerics, Table) {
  // Lifetime and type parameters store bounds differently. `'a: 'b + 'c` is
  // `LifetimeParam(Lifetime Lifetime Lifetime)`: the parameter first, then its bounds, with no
  // `Bounds` node. `T: 'a` is `TypeParam(Bounds(Lifetime))`, its name being a token. A default
  // follows as the last child, so `const N: usize = 3` has the type and then a `ConstArg`. A colon
  // with nothing after it, as in `<T:, 'a:>`, creates no `Bounds` node, but the colon must still
  // be printed.
  const Row rows[] = {
      {.text = "<'a: 'b + 'c, T: Tr<'a> + ?Sized = Default, const N: usize = 3, #[attr] U>",
       .production = parse_generics,
       .flat = "< 'a : 'b + 'c , T : Tr < 'a > + ? Sized = Default , const N : usize = 3 , # [ "
               "attr ] U >",
       .shape = "Generics(LifetimeParam(Lifetime Lifetime Lifetime) "
                "TypeParam(Bounds(TraitBound(Path(Segment(GenericArgs(Lifetime)))) "
                "TraitBound(Path(Segment))) TypePath(Path(Segment))) "
                "ConstParam(TypePath(Path(Segment)) ConstArg(ExprLit)) "
                "TypeParam(Attr([AttrMeta(Path(Segment))])))"},
      {.text = "<>", .production = parse_generics, .flat = "< >", .shape = "Generics"},
      {.text = "<T,>",
       .production = parse_generics,
       .flat = "< T , >",
       .shape = "Generics(TypeParam)"},
      {.text = "<#[tarnwick(may_borrow)] T: 'a, #[cfg(x)] 'b, #[a] const C: u8>",
       .production = parse_generics,
       .flat = "< # [ tarnwick ( may_borrow ) ] T : 'a , # [ cfg ( x ) ] 'b , # [ a ] const C "
               ": u8 >",
       .shape = "Generics(TypeParam(Attr([AttrMeta(Path(Segment) (Verbatim))]) Bounds(Lifetime)) "
                "LifetimeParam(Attr([AttrMeta(Path(Segment) (Verbatim))]) Lifetime) "
                "ConstParam(Attr([AttrMeta(Path(Segment))]) TypePath(Path(Segment))))"},
      {.text = "<const N: usize = { 1 + 2 }, const M: i8 = -1, const K: usize = N>",
       .production = parse_generics,
       .flat = "< const N : usize = { 1 + 2 } , const M : i8 = - 1 , const K : usize = N >",
       .shape = ""},
      {.text = "<T:, 'a:>",
       .production = parse_generics,
       .flat = "< T : , 'a : >",
       .shape = "Generics(TypeParam LifetimeParam(Lifetime))"},
      {.text = "<T=u8>", .production = parse_generics, .flat = "< T = u8 >", .shape = ""},
      // A single record, as the derive writes them back.
      {.text = "#[a] T: Copy + 'static = u8",
       .production = parse_type_param,
       .flat = "# [ a ] T : Copy + 'static = u8",
       .shape = "TypeParam(Attr([AttrMeta(Path(Segment))]) Bounds(TraitBound(Path(Segment)) "
                "Lifetime) TypePath(Path(Segment)))"},
  };
  check_rows(rows, std::size(rows));
}

// Checks the clause with its `where` keyword, and one predicate without it through
// `parse_where_predicate`. A clause may be just the keyword, which gives a `WhereClause` without
// children.
TEST(ParseTypeWhere, Table) {
  // A predicate that starts with a lifetime becomes `PredLifetime`, which lists the bounded
  // lifetime and then its bounds: three `Lifetime`s for `'a: 'b + 'c +`. Others become `PredType`,
  // with an optional `ForLifetimes` before the type. In the second row, `T:` has no bounds and so
  // no `Bounds` node, leaving `PredType(TypePath(Path(Segment)))`.
  const Row rows[] = {
      {.text = "where T: Tr, 'a: 'b, for<'x> F: Fn(&'x T), Vec<T>: Clone, <T as Tr>::Out: Sized,",
       .production = parse_where_clause,
       .flat = "where T : Tr , 'a : 'b , for < 'x > F : Fn ( & 'x T ) , Vec < T > : Clone , < T "
               "as Tr > :: Out : Sized ,",
       .shape = ""},
      {.text = "where for<'x> F: Fn(&'x T), T:",
       .production = parse_where_clause,
       .flat = "where for < 'x > F : Fn ( & 'x T ) , T :",
       .shape = "WhereClause(PredType(ForLifetimes(LifetimeParam(Lifetime)) "
                "TypePath(Path(Segment)) Bounds(TraitBound(Path(Segment(ParenArgs((TypeRef("
                "Lifetime TypePath(Path(Segment)))))))))) PredType(TypePath(Path(Segment))))"},
      {.text = "where 'a: 'b + 'c +",
       .production = parse_where_clause,
       .flat = "where 'a : 'b + 'c +",
       .shape = "WhereClause(PredLifetime(Lifetime Lifetime Lifetime))"},
      {.text = "where", .production = parse_where_clause, .flat = "where", .shape = "WhereClause"},
      {.text = "T: tarnwick::TarnWick<'tw, T>",
       .production = parse_where_predicate,
       .flat = "T : tarnwick :: TarnWick < 'tw , T >",
       .shape = ""},
  };
  check_rows(rows, std::size(rows));
}

// Checks how an attribute divides into a path and either delimited arguments or a value after `=`.
// The kind of delimiter has to survive, which the shapes show as `(Verbatim)`, `[Verbatim]` or
// `{Verbatim}`.
TEST(ParseTypeAttributes, Table) {
  // Delimited arguments aren't parsed further: `(a, b = 1)` is one `Verbatim`, and
  // `unsafe(no_mangle)` is an ordinary path with such arguments. A value after `=` is parsed as an
  // expression, so `concat!(...)` becomes an `ExprMacro`. An invisible group may hold the whole
  // content, giving a nested `AttrMeta`, or just the path, with the arguments outside it.
  // `#![inner]` has the same shape as an outer attribute; its `!` is visible in the flat text.
  const Row rows[] = {
      {.text = "#[path]",
       .production = parse_outer_attrs,
       .flat = "# [ path ]",
       .shape = "Attr([AttrMeta(Path(Segment))])"},
      {.text = "#[path = \"x\"]",
       .production = parse_outer_attrs,
       .flat = "# [ path = \"x\" ]",
       .shape = "Attr([AttrMeta(Path(Segment) ExprLit)])"},
      {.text = "#[doc = concat!(\"a\", \"b\")]",
       .production = parse_outer_attrs,
       .flat = "# [ doc = concat ! ( \"a\" , \"b\" ) ]",
       .shape = "Attr([AttrMeta(Path(Segment) ExprMacro(Macro(Path(Segment) (Verbatim))))])"},
      {.text = "#[path(a, b = 1)]",
       .production = parse_outer_attrs,
       .flat = "# [ path ( a , b = 1 ) ]",
       .shape = "Attr([AttrMeta(Path(Segment) (Verbatim))])"},
      {.text = "#[path[a]]",
       .production = parse_outer_attrs,
       .flat = "# [ path [ a ] ]",
       .shape = "Attr([AttrMeta(Path(Segment) [Verbatim])])"},
      {.text = "#[path{a}]",
       .production = parse_outer_attrs,
       .flat = "# [ path { a } ]",
       .shape = "Attr([AttrMeta(Path(Segment) {Verbatim})])"},
      {.text = "#[unsafe(no_mangle)]",
       .production = parse_outer_attrs,
       .flat = "# [ unsafe ( no_mangle ) ]",
       .shape = "Attr([AttrMeta(Path(Segment) (Verbatim))])"},
      {.text = "#[a::b]",
       .production = parse_outer_attrs,
       .flat = "# [ a :: b ]",
       .shape = "Attr([AttrMeta(Path(Segment Segment))])"},
      {.text = "#[r#raw]", .production = parse_outer_attrs, .flat = "# [ r#raw ]", .shape = ""},
      {.text = "#[«m(x)»]",
       .production = parse_outer_attrs,
       .flat = "# [ m ( x ) ]",
       .shape = "Attr([AttrMeta(«AttrMeta(Path(Segment) (Verbatim))»)])"},
      {.text = "#[«a::b»(x)]",
       .production = parse_outer_attrs,
       .flat = "# [ a :: b ( x ) ]",
       .shape = "Attr([AttrMeta(Path(«Path(Segment Segment)») (Verbatim))])"},
      {.text = "#![inner]",
       .production = parse_inner_attrs,
       .flat = "# ! [ inner ]",
       .shape = "Attr([AttrMeta(Path(Segment))])"},
  };
  check_rows(rows, std::size(rows));
}

// `pub(crate)`, `pub(self)` and `pub(super)` share the shape `Vis(())`, because the word inside is
// a token; the flat text distinguishes them. `pub(in some::path)` adds a `Path` inside the group.
// When a whole visibility arrives in an invisible group, the outer `Vis` wraps the group and the
// group has a `Vis` of its own.
TEST(ParseTypeVisibility, Table) {
  const Row rows[] = {
      {.text = "pub", .production = parse_visibility, .flat = "pub", .shape = "Vis"},
      {.text = "pub(crate)",
       .production = parse_visibility,
       .flat = "pub ( crate )",
       .shape = "Vis(())"},
      {.text = "pub(self)",
       .production = parse_visibility,
       .flat = "pub ( self )",
       .shape = "Vis(())"},
      {.text = "pub(super)",
       .production = parse_visibility,
       .flat = "pub ( super )",
       .shape = "Vis(())"},
      {.text = "pub(in some::path)",
       .production = parse_visibility,
       .flat = "pub ( in some :: path )",
       .shape = "Vis((Path(Segment Segment)))"},
      {.text = "crate", .production = parse_visibility, .flat = "crate", .shape = "Vis"},
      {.text = "", .production = parse_visibility, .flat = "", .shape = "Vis"},
      // `$vis:vis` matched as nothing still arrives as an (empty) invisible group.
      {.text = "«»", .production = parse_visibility, .flat = "", .shape = "Vis(«Vis»)"},
      {.text = "«pub(crate)»",
       .production = parse_visibility,
       .flat = "pub ( crate )",
       .shape = "Vis(«Vis(())»)"},
  };
  check_rows(rows, std::size(rows));
}

// Each row must fail, and its first message must contain the given text at the given position.
// Since the message is matched as a substring, a row can name just the part that matters.
TEST(ParseTypeErrors, Types) {
  // Lines and columns count from 1. When input runs out, the position is that of the last token:
  // `Vec<u8` reports 1:5, where `u8` starts, and `<X>` reports 1:3, its `>`. Otherwise it is the
  // offending token: in `&dyn A + B` the type ends after `A`, so the `+` at column 8 is left over
  // and unexpected. An empty invisible group has no token inside to point at, so `Vec<«»>` reports
  // the opening marker at column 5.
  const ErrorRow rows[] = {
      {.text = "Vec<u8", .message = "end of input, expected `,` or `>`", .at = "1:5"},
      {.text = "Vec<u8 u16>", .message = "expected `,` or `>`", .at = "1:8"},
      {.text = "*u8", .message = "expected `const` or `mut`", .at = "1:2"},
      {.text = "&dyn A + B", .message = "unexpected token", .at = "1:8"},
      {.text = "[u8 4]", .message = "expected `;` or `]`", .at = "1:5"},
      {.text = "(u8 u16)", .message = "expected `,` or `)`", .at = "1:5"},
      {.text = "fn u8", .message = "expected `(`", .at = "1:4"},
      {.text = "<X as>::Y", .message = "expected identifier", .at = "1:6"},
      {.text = "<X Y>::Z", .message = "expected `as` or `>`", .at = "1:4"},
      {.text = "<X>", .message = "expected `::`", .at = "1:3"},
      {.text = "m! x", .message = "expected `(`, `[` or `{`", .at = "1:4"},
      {.text = "dyn", .message = "expected bound", .at = "1:1"},
      {.text = "Foo<Item: >", .message = "expected bound", .at = "1:11"},
      {.text = "Foo<-x>", .message = "expected literal", .at = "1:6"},
      {.text = "for<T> fn()", .message = "expected lifetime", .at = "1:5"},
      {.text = "'a", .message = "expected type", .at = "1:1"},
      {.text = "{}", .message = "expected type", .at = "1:1"},
      {.text = "Vec<«»>", .message = "expected type", .at = "1:5"},
      {.text = "impl use<'a, 3>", .message = "expected lifetime or type parameter", .at = "1:14"},
  };
  // One production serves the whole table here, unlike in the row tables. A row that unexpectedly
  // parses, or fails without a message, ends the loop; a wrong text or position is recorded and
  // the next row still runs.
  check_errors(parse_type, rows, std::size(rows));
}

TEST(ParseTypeErrors, Generics) {
  // `<#[a] >` fails although `<T,>` is accepted: once an attribute has been read, a parameter must
  // follow, so the error falls on the `>` at column 7. In `<const N>` the type is mandatory, and
  // the missing `:` is reported at the `>`, column 9.
  const ErrorRow rows[] = {
      {.text = "<T U>", .message = "expected `,` or `>`", .at = "1:4"},
      {.text = "<1>", .message = "expected generic parameter", .at = "1:2"},
      {.text = "<#[a] >", .message = "expected generic parameter", .at = "1:7"},
      {.text = "<const N>", .message = "expected `:`", .at = "1:9"},
  };
  check_errors(parse_generics, rows, std::size(rows));
}

TEST(ParseTypeErrors, WhereClauses) {
  // Both rows lack the colon, which is required even when no bounds follow it. `where T` has
  // nothing left to read and points at `T`, column 7; `where 'a 'b` points at the token found
  // instead, `'b` at column 10.
  const ErrorRow rows[] = {
      {.text = "where T", .message = "expected `:`", .at = "1:7"},
      {.text = "where 'a 'b", .message = "expected `:`", .at = "1:10"},
  };
  check_errors(parse_where_clause, rows, std::size(rows));
}

TEST(ParseTypeErrors, Attributes) {
  // With empty brackets the error points at the bracket group itself, column 2. With leftover
  // tokens it points at the first one: `b` at column 5 in `#[a b]`, and `c` at column 8 in `#[a(b)
  // c]`, where the arguments already ended the attribute.
  const ErrorRow rows[] = {
      {.text = "#[]", .message = "expected identifier", .at = "1:2"},
      {.text = "#[a b]", .message = "unexpected token", .at = "1:5"},
      {.text = "#[a(b) c]", .message = "unexpected token", .at = "1:8"},
  };
  check_errors(parse_outer_attrs, rows, std::size(rows));
}

TEST(ParseTypeErrors, Visibility) {
  // Both errors are placed at the parenthesis, column 4. For `pub(crate x)` this means that the
  // group as a whole is reported, not the extra `x` at column 11.
  const ErrorRow rows[] = {
      {.text = "pub(in)", .message = "expected identifier", .at = "1:4"},
      {.text = "pub(crate x)", .message = "unexpected token", .at = "1:4"},
  };
  check_errors(parse_visibility, rows, std::size(rows));
}

// Returns `s` written `n` times in a row, or an empty string when `n` is 0. For example,
// `repeat("Vec<", 3)` gives `Vec<Vec<Vec<`.
std::string repeat(std::string_view s, size_t n) {
  std::string out;
  // The final length is known beforehand, so one allocation is enough: `dyn Fn(` repeated 100000
  // times needs 700000 bytes.
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i)
    out += s;
  return out;
}

// Nesting far beyond any real type is refused with an error, not a stack overflow.
TEST(ParseTypeDepth, DeepNestingIsAnError) {
  constexpr size_t kDeep = 100000;
  // Each input nests through a different construct: parenthesised types, references, generic
  // arguments, `Fn` arguments, qualified paths, and blocks in an array length. Openers and closers
  // match, so the refusal must come from the depth and not from a missing closer. References and
  // angle brackets form no groups in the token stream, so a limit on group nesting alone wouldn't
  // stop them.
  const std::string inputs[] = {
      repeat("(", kDeep) + "u8" + repeat(")", kDeep),
      repeat("&", kDeep) + "u8",
      repeat("Vec<", kDeep) + "u8" + repeat(">", kDeep),
      repeat("dyn Fn(", kDeep) + repeat(")", kDeep),
      repeat("<", kDeep) + "T" + repeat(">::A", kDeep),
      "[u8; " + repeat("{", kDeep) + repeat("}", kDeep) + "]",
  };
  for (const std::string& text : inputs) {
    // `lex_marked` tracks open groups in a vector rather than by recursion, so it can prepare
    // these inputs at full depth before the parser sees them.
    Parsed got = parse_marked(text, parse_type);
    // Failure output shows the first 20 characters, enough to identify the construct, since an
    // input can be 800000 characters long. The assertion is fatal, so an input that parses ends
    // the test and the rest aren't tried.
    ASSERT_FALSE(got.ok) << text.substr(0, 20);
    // The message is compared whole, not as a substring, so an ordinary syntax error can't pass
    // for the depth limit. `first_message` returns a placeholder when there is no message, which
    // would also fail here.
    EXPECT_EQ(first_message(got), "nesting too deep") << text.substr(0, 20);
  }
}

}  // namespace
}  // namespace tw
