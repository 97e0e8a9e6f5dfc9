// Every form of the type-level list that is not identifiers separated by commas; each error
// points at its attribute.
use tarnwick::TarnWick;

#[derive(TarnWick)]
#[tarnwick(may_borrow(A B))]
struct Space<A> {
    a: A,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow(A,,B))]
struct DoubleComma<A, B> {
    a: A,
    b: B,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow(,))]
struct OnlyComma<A> {
    a: A,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow(A,,))]
struct TwoTrailing<A> {
    a: A,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow('a))]
struct Lifetime<'a> {
    a: &'a str,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow(self::A))]
struct Path<A> {
    a: A,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow(Vec<A>))]
struct Generic<A> {
    a: Vec<A>,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow(A: Clone))]
struct Bound<A: Clone> {
    a: A,
}

// `_` is punctuation, not a name.
#[derive(TarnWick)]
#[tarnwick(may_borrow(A, _))]
struct Underscore<A> {
    a: A,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow("A"))]
struct Literal<A> {
    a: A,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow((A)))]
struct Nested<A> {
    a: A,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow[A; B])]
struct Brackets<A, B> {
    a: A,
    b: B,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow{A = B})]
struct Braces<A, B> {
    a: A,
    b: B,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow(A), clone)]
#[tarnwick(may_borrow(&A))]
struct SecondAttribute<A> {
    a: A,
}

// Only the first malformed list is reported.
#[derive(TarnWick)]
#[tarnwick(may_borrow(A))]
#[tarnwick(may_borrow(A B))]
#[tarnwick(may_borrow(,))]
struct FirstOfTwo<A> {
    a: A,
}

// The list is read before the lifetimes are counted.
#[derive(TarnWick)]
#[tarnwick(may_borrow(T U))]
enum AlsoTwoLifetimes<'a, 'b, T, U> {
    A(&'a T),
    B(&'b U),
}
