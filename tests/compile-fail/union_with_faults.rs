// A union's refusal comes first, whatever else is wrong with it.
use tarnwick::TarnWick;

#[derive(TarnWick)]
union Two<'a, 'b> {
    a: &'a u8,
    b: &'b u8,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow(A B))]
union BadList<A: Copy> {
    a: A,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow('a))]
union Both<'a, 'b, T: Copy> {
    a: &'a T,
    b: &'b T,
}
