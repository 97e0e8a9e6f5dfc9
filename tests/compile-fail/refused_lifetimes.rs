// Types that convert from themselves only, at the same lifetimes: what they hold may not be
// shortened (`Cell` and `*mut` are invariant in it, `fn(&'a str)` is contravariant), so a view
// whose lifetime is shorter than its source's is refused, at the derive, by the borrow checker.
use core::cell::Cell;
use core::marker::PhantomData;
use tarnwick::TarnWick;

#[derive(TarnWick)]
pub struct Shared<'a> {
    pub cell: Cell<&'a str>,
}

// Markers that pin a lifetime keep pinning it.
#[derive(TarnWick)]
pub struct Pinned<'a> {
    pub marker: PhantomData<Cell<&'a ()>>,
}

#[derive(TarnWick)]
pub struct Contravariant<'a> {
    pub marker: PhantomData<fn(&'a str)>,
}

#[derive(TarnWick)]
pub struct Raw<'a> {
    pub raw: *mut &'a str,
}
