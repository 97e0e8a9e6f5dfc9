// Borrowing type parameters get substitutes in the source type.
#[derive(TarnWick)]
struct View<'a, #[tarnwick(may_borrow)] T: ?Sized> {
    name: &'a str,
    item: &'a T,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow(T))]
struct Listed<T> {
    t: T,
    v: Vec<T>,
    o: Option<(T, u8)>,
    q: <T as Tr>::Out,
    a: T::Out,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow(B, D))]
struct Several<A, B: Clone + ?Sized + Debug, C, D: ?Sized> {
    a: A,
    b: B,
    c: C,
    d: D,
}

#[derive(TarnWick)]
struct Raw<#[tarnwick(may_borrow)] r#T, r#U> {
    t: r#T,
    u: r#U,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow())]
#[tarnwick(may_borrow(A,))]
#[other(may_borrow[B])]
#[tarnwick(may_borrow)]
#[tarnwick(may_borrow(C), clone)]
struct ListForms<A, B, C, D> {
    a: A,
    b: B,
    c: C,
    d: D,
}

#[derive(TarnWick)]
struct MarkerForms<#[tarnwick(clone, may_borrow)] A, #[tarnwick(may_borrow)] B: ?Sized + Sized + core::marker::Sized + ?Send + 'static> {
    a: A,
    b: Box<B>,
}

#[derive(TarnWick)]
enum Token<'a, #[tarnwick(may_borrow)] T> {
    Word(&'a str),
    Item { item: T, ahead: Option<T> },
    End,
}
