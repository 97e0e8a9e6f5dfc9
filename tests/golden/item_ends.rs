// An item ends where its syntax does: brace groups in the generics or the where clause are
// not its body.
#[derive(TarnWick)]
struct MacroDefault<T = m! { x }> {
    a: T,
}

#[derive(TarnWick)]
enum BlockDefault<const N: usize = { 1 }> {
    A([u8; N]),
}

#[derive(TarnWick)]
struct TupleWhere<T>(T)
where
    T: Tr<{ 1 }>;

#[derive(TarnWick)]
struct BodyAfterWhere<'a, T>
where
    T: Tr<{ 2 }>,
{
    a: &'a T,
}

#[derive(TarnWick)]
struct Next;
