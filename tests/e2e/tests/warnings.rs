//! The derive's warnings as a user meets them: a mistake in its attributes compiles, with one
//! warning at the mistake, and a type without mistakes compiles without a word. The full text of
//! each warning is recorded by the compile-fail case `warnings.rs` (where they are denied); here
//! the lines are checked on whatever compiler runs the suite.

use tarnwick_e2e::compile_fixture;

/// The warnings of `stderr`: for each, its first line and the line number of its `-->`.
fn warnings(stderr: &str) -> Vec<(String, usize)> {
    let mut found = Vec::new();
    let mut open: Option<String> = None;
    for line in stderr.lines() {
        if let Some(rest) = line.strip_prefix("warning: ") {
            // The closing count ("1 warning emitted") has no location.
            open = Some(rest.to_string());
            continue;
        }
        let location = line.trim_start().strip_prefix("--> ");
        if let (Some(message), Some(location)) = (open.take(), location) {
            let line_number = location
                .split(':')
                .nth(1)
                .and_then(|n| n.parse().ok())
                .unwrap_or(0);
            found.push((message, line_number));
        }
    }
    found
}

#[test]
fn each_mistake_is_one_warning_at_its_line() {
    let source = r#"
use tarnwick::TarnWick;

#[derive(TarnWick)]
pub struct Entry<'a> {
    #[tarnwick(clon)]
    pub name: &'a str,
    #[tarnwick(may_borrow)]
    pub id: u32,
}

#[derive(TarnWick)]
#[tarnwick(may_borrow(T, Missing))]
pub struct Listed<T, #[tarnwick] U> {
    pub t: T,
    pub u: U,
}

pub fn view<'a>(entry: &'a Entry<'_>) -> Entry<'a> {
    TarnWick::tarn_wick(entry)
}
"#;
    let out = compile_fixture(source);
    assert!(out.success, "warnings only, yet:\n{}", out.stderr);
    let expected = [
        (
            "use of deprecated unit struct `_::UnknownAttribute`: `#[tarnwick(clon)]`",
            6,
        ),
        (
            "use of deprecated unit struct `_::MisplacedAttribute`: `#[tarnwick(may_borrow)]`",
            8,
        ),
        (
            "use of deprecated unit struct `_::NotATypeParameter`: `Missing`",
            13,
        ),
        (
            "use of deprecated unit struct `_::MissingArgument`: `#[tarnwick]`",
            14,
        ),
    ];
    let found = warnings(&out.stderr);
    assert_eq!(found.len(), expected.len(), "{}", out.stderr);
    for (want, line) in expected {
        assert!(
            found.iter().any(|(m, l)| m.starts_with(want) && *l == line),
            "no warning `{}..` at line {}:\n{}",
            want,
            line,
            out.stderr
        );
    }
}

#[test]
fn inputs_without_mistakes_compile_without_a_word() {
    // Every form the derive reads, and attributes of other names beside them.
    let source = r#"
#![deny(warnings)]
use tarnwick::TarnWick;

#[derive(TarnWick)]
#[tarnwick(may_borrow(B,))]
#[tarnwick(may_borrow[C])]
#[tarnwick(may_borrow())]
#[allow(clippy::all)]
pub struct All<'a, #[tarnwick(may_borrow)] A, B, C, D: Copy, const N: usize> {
    /// A doc comment.
    pub a: &'a A,
    pub b: B,
    pub c: C,
    #[tarnwick(clone)]
    #[allow(unused)]
    pub owned: String,
    #[cfg_attr(all(), tarnwick(clone))]
    pub also_owned: Vec<u8>,
    pub d: [D; N],
}

#[derive(TarnWick, Clone)]
pub enum Plain {
    Named {
        #[tarnwick(clone)]
        name: String,
    },
    Empty,
}
"#;
    let out = compile_fixture(source);
    assert!(
        out.success && out.stderr.trim().is_empty(),
        "the fixture should compile without a word:\n{}",
        out.stderr
    );
}
