// Attributes of the derive that it reads past are warnings at the mistake, here errors under
// `#![deny(warnings)]`; the impls beside them are those of the same types without the mistakes.
#![deny(warnings)]
use tarnwick::TarnWick;

#[derive(TarnWick)]
pub struct Entry<'a> {
    #[tarnwick(clon)]
    pub name: &'a str,
    #[tarnwick(bogus)]
    pub id: u32,
    #[tarnwick(skip)]
    pub other: &'a str,
    #[tarnwick(clone = true)]
    pub note: &'a str,
    #[tarnwick]
    pub count: u8,
    #[tarnwick(may_borrow)]
    pub more: &'a [u8],
}

#[derive(TarnWick, Clone, Copy)]
#[tarnwick(clone)]
pub struct Pair<#[tarnwick(clone)] T> {
    pub left: T,
    pub right: T,
}

// The name that is no parameter leaves `T` unmarked, so the type gets the plain impl, which
// copies: the warning says why the copy fails.
#[derive(TarnWick)]
#[tarnwick(may_borrow(Nonexistent))]
pub struct Wrapper<T> {
    pub item: T,
}

// No mistake: no warning.
#[derive(TarnWick)]
#[tarnwick(may_borrow(T))]
pub struct Fine<'a, T> {
    pub name: &'a str,
    pub item: T,
    #[tarnwick(clone)]
    pub tag: String,
}
