// A field whose type has no conversion for the lifetimes at hand.
use std::cell::Cell;
use tarnwick::TarnWick;

pub struct NotDerived<'a> {
    pub text: &'a str,
}

#[derive(TarnWick)]
pub struct Holds<'a> {
    pub cell: Cell<&'a str>,
    pub other: NotDerived<'a>,
}

// A field among others, in a variant.
#[derive(TarnWick)]
pub enum Slot<'a> {
    Empty,
    Full(&'a str, u8, NotDerived<'a>),
}

#[derive(TarnWick)]
pub struct Generic<'a, T> {
    pub text: &'a str,
    pub item: T,
}

// The impl exists, but asks `T: TarnWick<'tw, T>` of the parameter.
pub fn use_it<'a>(source: &'a Generic<'a, Cell<u8>>) -> Generic<'a, Cell<u8>> {
    TarnWick::tarn_wick(source)
}
