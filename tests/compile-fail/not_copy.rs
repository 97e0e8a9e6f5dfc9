// Fields that are neither converted nor marked are copied, so they must be `Copy`.
use tarnwick::TarnWick;

// No lifetime and no borrowing parameter: the view is a copy of the whole value.
#[derive(TarnWick)]
pub struct Plain {
    pub x: u32,
}

#[derive(TarnWick)]
pub enum Owned {
    Name(String),
    Nothing,
}

// With a lifetime, a field that borrows nothing is copied on its own.
#[derive(TarnWick)]
pub struct View<'a> {
    pub text: &'a str,
    pub owned: String,
}
