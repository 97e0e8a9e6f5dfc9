// Const parameters are declared on the impl and passed by name, in the input's order.
#[derive(TarnWick)]
struct Buf<const N: usize> {
    b: [u8; N],
}

#[derive(TarnWick)]
struct Mixed<A, const N: usize, B = u8, const M: bool = true> {
    a: [A; N],
    b: B,
}

#[derive(TarnWick)]
struct Slice<'a, const N: usize, T> {
    items: &'a [T; N],
}

#[derive(TarnWick)]
struct Borrowing<#[tarnwick(may_borrow)] T, const N: usize> {
    items: [T; N],
}
