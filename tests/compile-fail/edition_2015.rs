// compile-fail: edition 2015
// In a 2015-edition crate the derive's errors are its own messages too: a path written at the
// crate's own span would start at the crate root there, where `core` is not.
#[macro_use]
extern crate tarnwick;

#[derive(TarnWick)]
pub struct Two<'a, 'b> {
    pub a: &'a str,
    pub b: &'b str,
}

pub mod inner {
    #[derive(TarnWick)]
    pub union Bits {
        pub n: u32,
        pub f: f32,
    }

    // A type the derive accepts compiles here as in any edition.
    #[derive(TarnWick)]
    pub struct View<'a> {
        pub name: &'a str,
    }
}
