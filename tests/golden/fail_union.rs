// A union is refused first, whatever else is wrong with it.
#[derive(TarnWick)]
union U {
    a: u32,
    b: f32,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow(A B))]
union Faulty<'a, 'b> {
    a: &'a u8,
    b: &'b u8,
}
