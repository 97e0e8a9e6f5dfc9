// Types that borrow nothing get the copying (or cloning) impl.
#[derive(Clone, Copy, TarnWick)]
struct Pair<A, B: Ord> {
    a: A,
    b: B,
}

#[derive(TarnWick)]
struct Unit;

#[derive(TarnWick)]
struct NoParams {
    x: u32,
}

#[derive(TarnWick)]
enum Fieldless {
    A,
    B = 3,
}

#[derive(TarnWick)]
enum Empty {}

#[derive(TarnWick)]
pub struct Defaults<T: Copy = u8, U = ()> {
    t: T,
    u: U,
}

/// Doc comments and other attributes on the type are not copied.
#[derive(Debug, tarnwick::TarnWick)]
#[repr(C)]
pub(crate) struct WithWhere<T>
where
    T: Default,
{
    t: T,
}

#[derive(TarnWick)]
struct Marked<#[tarnwick(clone)] #[cfg(all())] T, #[tarnwick(whatever)] U> {
    t: T,
    u: U,
}

// A `+` after the last bound is kept.
#[derive(TarnWick)]
struct TrailingPlus<T: Copy +, U: Clone + Send +> {
    t: T,
    u: U,
}
