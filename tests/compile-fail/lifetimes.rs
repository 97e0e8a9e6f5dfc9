// More than one lifetime parameter is refused at the parameter list.
use tarnwick::TarnWick;

#[derive(TarnWick)]
struct Two<'a, 'b> {
    a: &'a str,
    b: &'b str,
}

#[derive(TarnWick)]
enum Bounded<'a, 'b: 'a, T> {
    A(&'a T),
    B(&'b T),
}

#[derive(TarnWick)]
struct Marked<'a, 'b, #[tarnwick(may_borrow)] T> {
    a: &'a T,
    b: &'b T,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow(T))]
struct Listed<'a, 'b, T, const N: usize>
where
    T: 'a,
{
    a: [&'a T; N],
    b: &'b T,
}

#[derive(TarnWick)]
pub struct Three<
    'a,
    'b,
    'c,
> {
    a: &'a str,
    b: &'b str,
    c: &'c str,
}
