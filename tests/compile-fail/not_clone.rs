// A `clone` marker clones the field through the reference the arm holds: where the field's type
// is not `Clone`, the reference itself is cloned, which is a type mismatch at the field.
use tarnwick::TarnWick;

pub struct Handle(pub u32);

#[derive(TarnWick)]
pub struct Marked<'a, T> {
    pub name: &'a str,
    #[tarnwick(clone)]
    pub item: T,
    #[tarnwick(clone)]
    pub handle: Handle,
}

#[derive(TarnWick)]
pub enum Either<'a, T> {
    Left(&'a str),
    Right(u8, #[tarnwick(clone)] T),
}
