// Rewriting field types and inspecting them for parameters and lifetimes.
#include <gtest/gtest.h>

#include "rewrite.h"
#include "syntax/walk.h"
#include "test_support.h"
#include "visitor.h"

namespace tw {
namespace {

using testing_support::flat;
using testing_support::parse_text;
using testing_support::ParsedTree;
using testing_support::test_env;

// Each type is parsed once and printed two ways. Bare `T` and the `T` in `<T as Tr>::Out` are
// substituted, but the path `T::Out` is left as it stands. Tokens inside a macro call such as
// `m!(&'a T)` stay untouched, a reference without a lifetime gains none, and a loop label is
// renamed like a lifetime.
TEST(TypeRewrite, Table) {
  struct Row {
    const char* type;
    const char* target;  // every lifetime 'tw
    const char* source;  // every lifetime 'tw_inner, T replaced
  } rows[] = {
      {"&'a str", "& 'tw str", "& 'tw_inner str"},
      {"&'static str", "& 'tw str", "& 'tw_inner str"},
      {"Cow<'a, [u8]>", "Cow < 'tw , [ u8 ] >", "Cow < 'tw_inner , [ u8 ] >"},
      {"&'a T", "& 'tw T", "& 'tw_inner TTWParamC"},
      {"T", "T", "TTWParamC"},
      {"U", "U", "U"},
      {"Vec<T>", "Vec < T >", "Vec < TTWParamC >"},
      {"Option<(T, &'a U)>", "Option < ( T , & 'tw U ) >",
       "Option < ( TTWParamC , & 'tw_inner U ) >"},
      {"<T as Tr>::Out", "< T as Tr > :: Out", "< TTWParamC as Tr > :: Out"},
      {"T::Out", "T :: Out", "T :: Out"},
      {"Box<dyn Tr<'a> + 'a>", "Box < dyn Tr < 'tw > + 'tw >",
       "Box < dyn Tr < 'tw_inner > + 'tw_inner >"},
      {"for<'b> fn(&'b u8) -> &'b u8", "for < 'tw > fn ( & 'tw u8 ) -> & 'tw u8",
       "for < 'tw_inner > fn ( & 'tw_inner u8 ) -> & 'tw_inner u8"},
      {"m!(&'a T)", "m ! ( & 'a T )", "m ! ( & 'a T )"},
      {"[T; 4]", "[ T ; 4 ]", "[ TTWParamC ; 4 ]"},
      {"u32", "u32", "u32"},
      {"&'a &'b str", "& 'tw & 'tw str", "& 'tw_inner & 'tw_inner str"},
      {"&T", "& T", "& TTWParamC"},
      {"<Vec<T>>::Item", "< Vec < T > > :: Item", "< Vec < TTWParamC > > :: Item"},
      {"impl Iterator<Item = T> + use<'a, T>", "impl Iterator < Item = T > + use < 'tw , T >",
       "impl Iterator < Item = TTWParamC > + use < 'tw_inner , T >"},
      {"Box<dyn for<'x> Fn(&'x T) -> T + 'a>", "Box < dyn for < 'tw > Fn ( & 'tw T ) -> T + 'tw >",
       "Box < dyn for < 'tw_inner > Fn ( & 'tw_inner TTWParamC ) -> TTWParamC + 'tw_inner >"},
      {"Wrap<{ let x: &'a T = y; 3 }>", "Wrap < { let x : & 'tw T = y ; 3 } >",
       "Wrap < { let x : & 'tw_inner TTWParamC = y ; 3 } >"},
      {"[u8; { 'l: loop { break 'l 4 as usize } }]",
       "[ u8 ; { 'tw : loop { break 'tw 4 as usize } } ]",
       "[ u8 ; { 'tw_inner : loop { break 'tw_inner 4 as usize } } ]"},
      {"[u8; size_of::<T>()]", "[ u8 ; size_of :: < T > ( ) ]",
       "[ u8 ; size_of :: < TTWParamC > ( ) ]"},
      {"dyn Iterator<Item: Tr<T>>", "dyn Iterator < Item : Tr < T > >",
       "dyn Iterator < Item : Tr < TTWParamC > >"},
      {"*const T", "* const T", "* const TTWParamC"},
      {"&'a mut T", "& 'tw mut T", "& 'tw_inner mut TTWParamC"},
      {"fn(T) -> [&'a T; 2]", "fn ( T ) -> [ & 'tw T ; 2 ]",
       "fn ( TTWParamC ) -> [ & 'tw_inner TTWParamC ; 2 ]"},
      {"(T,)", "( T , )", "( TTWParamC , )"},
      {"()", "( )", "( )"},
      {"Wrap<{ m!(T) }>", "Wrap < { m ! ( T ) } >", "Wrap < { m ! ( T ) } >"},
      {"m!{ &'a T }", "m ! { & 'a T }", "m ! { & 'a T }"},
      {"<T as Tr<'a>>::Out", "< T as Tr < 'tw > > :: Out",
       "< TTWParamC as Tr < 'tw_inner > > :: Out"},
      {"[T; { let x: &'a T = y; 3 }]", "[ T ; { let x : & 'tw T = y ; 3 } ]",
       "[ TTWParamC ; { let x : & 'tw_inner TTWParamC = y ; 3 } ]"},
  };
  // One environment serves every row: it gives `T` the substitute `TTWParamC`, while `U` prints
  // unchanged.
  ParamEnv env = test_env();
  for (const Row& r : rows) {
    ParsedTree type = parse_text(r.type, parse_type);
    // Taken before either print, so a change made to the tree by one of them shows up in the last
    // check.
    std::string before = flat(type);
    TokenStream target;
    // With a null environment only lifetimes change: `&'a T` prints as `& 'tw T`.
    print_replaced(type, kTargetLifetime, nullptr, target);
    TokenStream source;
    // The same call with the environment also substitutes parameters: `&'a T` prints as `&
    // 'tw_inner TTWParamC`.
    print_replaced(type, kSourceLifetime, &env, source);
    EXPECT_EQ(to_flat(target), r.target) << r.type;
    EXPECT_EQ(to_flat(source), r.source) << r.type;
    EXPECT_TRUE(well_formed(target) && well_formed(source)) << r.type;
    EXPECT_EQ(flat(type), before) << "input changed: " << r.type;
  }
}

// The source type's requirements: the input's lifetime `'a` renamed, and every type path that
// starts with a borrowing parameter; whether one is renamed decides if a copy is written.
TEST(TypeRewrite, SourcedTable) {
  // Unlike the table above, `T::Item` is renamed here and lifetimes other than `'a` are kept. A
  // leading `::` makes `::T` a different path, and `T::N` as an array length is an expression, not
  // a type, so neither is renamed.
  struct Row {
    const char* type;
    const char* sourced;
    // True exactly where `TTWParamC` appears in the expected text. A renamed lifetime alone does
    // not count: `Cow<'a, str>` changes but is false.
    bool names;
  } rows[] = {
      {"T", "TTWParamC", true},
      {"T::Item", "TTWParamC :: Item", true},
      {"T::Item::Inner", "TTWParamC :: Item :: Inner", true},
      {"<T as Iterator>::Item", "< TTWParamC as Iterator > :: Item", true},
      {"<T>::Item", "< TTWParamC > :: Item", true},
      {"::T", ":: T", false},
      {"::T::Item", ":: T :: Item", false},
      {"Self", "Self", false},
      {"Self::Item", "Self :: Item", false},
      {"U::Item", "U :: Item", false},
      {"Vec<T::Item>", "Vec < TTWParamC :: Item >", true},
      {"&'a T", "& 'tw_inner TTWParamC", true},
      {"&'b &'static U", "& 'b & 'static U", false},
      {"Cow<'a, str>", "Cow < 'tw_inner , str >", false},
      {"dyn Tr<T> + 'a", "dyn Tr < TTWParamC > + 'tw_inner", true},
      {"m!(T)", "m ! ( T )", false},
      {"[u8; T::N]", "[ u8 ; T :: N ]", false},
      {"[u8; <T as Tr>::N]", "[ u8 ; < TTWParamC as Tr > :: N ]", true},
      {"Tr::T", "Tr :: T", false},
  };
  ParamEnv env = test_env();
  for (const Row& r : rows) {
    ParsedTree type = parse_text(r.type, parse_type);
    TokenStream out;
    // The lifetime to rename is passed without its apostrophe; `'b` and `'static` in `&'b &'static
    // U` therefore survive.
    print_sourced(type, "a", kSourceLifetime, env, out);
    EXPECT_EQ(to_flat(out), r.sourced) << r.type;
    EXPECT_TRUE(well_formed(out)) << r.type;
    // Asked of the parsed input, not of the printed output, so the predicate must agree with the
    // printer about which paths count.
    EXPECT_EQ(names_borrowing_parameter(type, env), r.names) << r.type;
  }
}

// Checks where each printed token claims to come from. A lifetime is two tokens, an apostrophe and
// an identifier, so the output indexes run from `Pair` at 0 to the closing `>` at 8.
TEST(TypeRewrite, Spans) {
  ParsedTree type = parse_text("Pair<&'a T, U>", parse_type);
  TokenStream out;
  ParamEnv env = test_env();
  print_replaced(type, kSourceLifetime, &env, out);
  // Pair < & ' tw_inner TTWParamC , U >
  ASSERT_EQ(out.size(), 9u);
  EXPECT_EQ(out[0].span, Span::file(1, 1));   // copied from the input
  EXPECT_EQ(out[3].span, Span::call_site());  // the rewritten lifetime
  EXPECT_EQ(out[4].span, Span::call_site());
  // The apostrophe has to be joint with the identifier after it for the pair to read as one
  // lifetime.
  EXPECT_EQ(out[3].spacing, Spacing::Joint);
  EXPECT_EQ(out[5].text.view(), "TTWParamC");
  EXPECT_EQ(out[5].span, Span::file(9, 9));  // the substitute's own span
  // `U` is the 13th character of `Pair<&'a T, U>`: tokens after a replacement keep their input
  // position.
  EXPECT_EQ(out[7].span, Span::file(1, 13));
}

// `T` sets both flags even in `&'static T`, while `U` sets only the first. A path such as `U::Out`
// sets neither, though `<U as Tr>::Out` counts because `U` is a type of its own there.
TEST(TypeInspect, Table) {
  struct Row {
    const char* type;
    bool type_param;
    // Set by every lifetime in these rows except `'static`, including `'_`, one bound by `for<'b>`
    // and a loop label.
    bool lifetime;
  } rows[] = {
      {"u32", false, false},
      {"&'a str", false, true},
      {"&'static str", false, false},
      {"Cow<'static, str>", false, false},
      {"&'_ str", false, true},
      {"U", true, false},
      {"Vec<U>", true, false},
      {"PhantomData<&'static U>", true, false},
      {"&'a U", true, true},
      {"T", true, true},
      {"Option<T>", true, true},
      {"&'static T", true, true},
      {"<U as Tr>::Out", true, false},
      {"<T as Tr>::Out", true, true},
      {"U::Out", false, false},
      {"T::Out", false, false},
      {"Box<dyn Tr + 'static>", false, false},
      {"Box<dyn Tr + 'a>", false, true},
      {"for<'b> fn(&'b u8)", false, true},
      {"m!(U, 'a)", false, false},
      {"[u8; N]", false, false},
      {"[U; 4]", true, false},
      {"S", false, false},
      {"Vec<S>", false, false},
      {"[u8; { let x: U = y; 0 }]", true, false},
      {"[u8; { 'l: loop {} }]", false, true},
      {"impl Tr + use<'a>", false, true},
      {"Wrap<{ m!(T) }>", false, false},
  };
  ParamEnv env = test_env();
  for (const Row& r : rows) {
    ParsedTree type = parse_text(r.type, parse_type);
    TypeFlags f = check_type_for_parameters(type, env);
    EXPECT_EQ(f.type_param, r.type_param) << r.type;
    EXPECT_EQ(f.lifetime, r.lifetime) << r.type;
  }
}

// Counts what a visitor is handed, declarations as well as uses: `for<'a: 'b>` followed by `&'a F`
// gives three lifetimes. Trait names in bounds are not type paths, so `Tr` and `Send` add nothing.
TEST(TypeWalk, ReachesEveryLifetimeAndTypePath) {
  struct Counter : Visitor {
    int lifetimes = 0;
    int paths = 0;
    void visit_lifetime(const Node&) override { ++lifetimes; }
    void visit_type_path(const Node& t) override {
      ++paths;
      // Overriding this hook takes over the descent, so nested paths are reached only through this
      // call. Without it `Vec<Vec<M>>` would count 1 instead of 3.
      visit_children(*this, t);
    }
  };
  struct Row {
    const char* type;
    int lifetimes;
    int paths;
  } rows[] = {
      {"&'a [(*const A, [B; 3])]", 1, 2},
      {"<X<'a> as Tr<'b, Y>>::Z", 2, 3},  // the whole path, X, Y
      {"Box<dyn for<'b> Tr<'b, Item = C> + Send + 'c>", 3, 2},
      {"impl Fn(&'a D) -> E + use<'a>", 2, 2},
      {"for<'a: 'b> unsafe extern \"C\" fn(x: &'a F, ...) -> G", 3, 2},
      {"[H; { struct L<'l>(&'l I); const K: J = 1; 2 }]", 2, 3},
      {"m!(&'a T)", 0, 0},
      {"(K, (L,), ())", 0, 2},
      {"Vec<Vec<M>>", 0, 3},
      {"Wrap<{ |x: &'q N| -> O { x as P } }>", 1, 4},
  };
  for (const Row& r : rows) {
    ParsedTree type = parse_text(r.type, parse_type);
    // A fresh counter for each row, since the counts only grow.
    Counter c;
    // Starts at the type itself, so an outermost path is counted too: `Wrap`, `N`, `O` and `P`
    // make the 4 of the last row.
    visit(c, type);
    EXPECT_EQ(c.lifetimes, r.lifetimes) << r.type;
    EXPECT_EQ(c.paths, r.paths) << r.type;
  }
}

}  // namespace
}  // namespace tw
