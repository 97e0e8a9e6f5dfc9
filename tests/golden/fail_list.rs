// A type-level list that cannot be read is refused at its attribute.
#[derive(TarnWick)]
#[tarnwick(may_borrow(A B))]
struct Space<A, B> {
    a: A,
    b: B,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow(A))]
#[tarnwick(may_borrow(A,,B))]
#[tarnwick(may_borrow('a))]
struct DoubleComma<A, B> {
    a: A,
    b: B,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow('a))]
struct LifetimeInList<'a> {
    a: &'a u8,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow(crate))]
struct ListBeforeLifetimes<'a, 'b> {
    a: &'a u8,
    b: &'b u8,
}
