// Contextual keywords are ordinary names for a type.
#[derive(TarnWick)]
struct union<'a> {
    a: &'a u8,
}

#[derive(TarnWick)]
enum union2 {
    union,
}

#[derive(TarnWick)]
pub(crate) struct auto;

#[derive(TarnWick)]
struct r#struct {
    r#enum: u8,
}
