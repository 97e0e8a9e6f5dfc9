//! Valid types whose derived impl does not compile yet, each minimised. They are ignored so
//! that the suite stays green; `cargo test -p tarnwick-e2e --test known_faults -- --ignored`
//! shows the state. A fixed one moves to the compile-pass suite.

use tarnwick_e2e::compile_fixture;

/// Compiles `source` and insists on a clean result: no error and no warning.
fn compiles_cleanly(source: &str) {
    let out = compile_fixture(source);
    assert!(
        out.success && out.stderr.trim().is_empty(),
        "the fixture should compile without a word:\n{}",
        out.stderr
    );
}

macro_rules! known_faults {
    ($($(#[$doc:meta])* $name:ident: $source:expr;)*) => {$(
        $(#[$doc])*
        #[test]
        #[ignore]
        fn $name() {
            compiles_cleanly($source);
        }
    )*};
}

known_faults! {
    /// The field predicate `Vec<Tree<'tw, T>>: TarnWick<'tw, Vec<Tree<'tw_inner, T>>>` names
    /// the impl being defined, so proving it for any `T` recurses until the compiler gives up
    /// (E0275, at the first use).
    recursive_generic_type: r#"
#[derive(tarnwick::TarnWick)]
pub enum Tree<'a, T> { Leaf(&'a T), Node(Vec<Tree<'a, T>>) }
pub fn view<'a>(tree: &'a Tree<'a, u8>) -> Tree<'a, u8> {
    tarnwick::TarnWick::tarn_wick(tree)
}
"#;

    /// A bound at the type's lifetime on a parameter that does not borrow is carried for the
    /// implementing type only (`U: Text<'tw>`), so the source type `Reader<'tw_inner, U>`, which
    /// needs `U: Text<'tw_inner>`, meets the one the impl states: a lifetime mismatch (E0308).
    /// Stated at both lifetimes, it would make the impl ambiguous (E0283).
    lifetime_bound_on_a_plain_parameter: r#"
pub trait Text<'a> { fn text(&self) -> &'a str; }
#[derive(tarnwick::TarnWick)]
pub struct Reader<'a, U: Text<'a>> { pub head: &'a str, pub source: U }
"#;

    /// The arms bind fields by reference, which a packed struct only allows for fields with
    /// an alignment of 1 (E0793).
    packed_view: r#"
#[derive(tarnwick::TarnWick)]
#[repr(C, packed)]
pub struct Packed<'a> { pub tag: u8, pub text: &'a str }
"#;

    /// Doc comments on type and const parameters are repeated on the impl's parameters, where
    /// the compiler warns about them (`unused_doc_comments`) and an `allow` on the type does not
    /// reach.
    parameter_doc_comments: r#"
#[derive(tarnwick::TarnWick)]
#[allow(unused_doc_comments)]
pub struct Documented<'a, /** The item. */ T, /** Its count. */ const N: usize> {
    pub text: &'a str,
    pub items: [T; N],
}
"#;
}
