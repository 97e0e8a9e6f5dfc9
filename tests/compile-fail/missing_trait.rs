// A field whose type has no conversion for the lifetimes at hand.
use tarnwick::TarnWick;

pub struct NotDerived<'a> {
    pub text: &'a str,
}

pub struct Counter(pub u8);

#[derive(TarnWick)]
pub struct Holds<'a> {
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
pub fn use_it<'a>(source: &'a Generic<'a, Counter>) -> Generic<'a, Counter> {
    TarnWick::tarn_wick(source)
}
