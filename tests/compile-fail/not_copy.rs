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

// The error names the field among its neighbours, not the derive; a doc comment or an
// attribute before the field does not move it. The compiler offers no edit (one after the
// expression would land in the field's type): the way out is the field's `clone` marker.
#[derive(TarnWick)]
pub struct Entry<'a> {
    pub name: &'a str,
    pub id: u32,
    /// Free-form labels.
    #[allow(unused)]
    pub tags: Vec<String>,
    pub note: Option<&'a str>,
}

// The owned types a view usually holds beside its borrows.
#[derive(TarnWick)]
pub struct Paths<'a> {
    pub name: &'a str,
    pub label: Box<str>,
    pub root: std::path::PathBuf,
    pub shared: std::sync::Arc<str>,
}

#[derive(TarnWick)]
pub enum Token<'a> {
    Word(&'a str),
    Tagged(&'a str, u8, Vec<String>),
}
