// Several lifetime parameters are refused at the parameter list.
#[derive(TarnWick)]
struct Two<'a, 'b> {
    a: &'a str,
    b: &'b str,
}

#[derive(TarnWick)]
struct TwoWithBorrowing<'a, 'b, #[tarnwick(may_borrow)] T> {
    a: &'a T,
    b: &'b T,
}
