// What the definition requires of its parameters: the where clause in both impls, and in the
// borrowing impl also the source type's own requirements, of its substitutes.
#[derive(TarnWick)]
pub struct W<'a, T>
where
    T: Clone,
{
    pub x: &'a str,
    pub t: T,
}

#[derive(TarnWick)]
pub struct S<'a, #[tarnwick(may_borrow)] T: Clone> {
    pub x: &'a str,
    pub t: T,
}

// A plain parameter whose bounds name a borrowing one, a lifetime bound that the source does
// not repeat, and associated-type predicates.
#[derive(TarnWick)]
#[tarnwick(may_borrow(I, V))]
pub struct Parts<'de, I, E, K: Copy + Has<V>, V, T: 'de + Copy>
where
    I: Iterator,
    I::Item: Pair<'de, E>,
    'de: 'static,
{
    i: I,
    e: E,
    k: K,
    v: V,
    t: T,
}

#[derive(TarnWick)]
struct Plain<A: Copy, B>
where
    A: Clone,
    u8: Copy,
{
    a: A,
    b: B,
}

#[derive(TarnWick)]
struct NoParams
where
    u8: Copy;

// Paths: only those starting with a borrowing parameter are renamed; `?` and lifetime bounds
// stay out of the source's copy, which is left out when nothing remains, as it is for
// predicates that name no borrowing parameter.
#[derive(TarnWick)]
#[tarnwick(may_borrow(T))]
struct Paths<'a, T: ?Sized + Clone + Debug, U: Tr<'a> + ?Sized>
where
    T: ?Sized + 'a + Tr<U> + Other<'a>,
    <T as Iterator>::Item: Clone,
    <Vec<T>>::Item: Clone,
    T::Item: Copy,
    Vec<T>: Sized,
    Self: Sized,
    ::T: Far,
    U: Tr<'a>,
    T: ?Sized,
    T: 'a,
    T:,
    T: (?Sized) + Tr<[u8; T::N]>,
    for<'x> &'x T: Y<'x> + 'a +,
{
    x: &'a T,
    u: &'a U,
}

// Without a lifetime parameter nothing is renamed but the parameters; raw names match raw ones.
#[derive(TarnWick)]
enum Choice<#[tarnwick(may_borrow)] r#T: Has<r#T>, r#U>
where
    r#T: Tr<'static, r#U>,
{
    One(r#T),
    Other(r#U),
}
