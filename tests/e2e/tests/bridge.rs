//! The proc macro as the compiler sees it: loaded, called, and answered.

use std::process::Command;
use tarnwick_e2e::{artifacts, compile_fixture};

/// What the compiler must make of a fixture.
enum Outcome {
    Compiles,
    /// Fails with this error code, raised by the generated impl rather than the bridge.
    FailsWith(&'static str),
}

/// Inputs that carry every kind of token through the bridge: raw identifiers, lifetimes, every
/// literal form, doc comments (which arrive as attributes), non-ASCII names and nested groups.
const FIXTURES: &[(&str, &str, Outcome)] = &[
    (
        "plain struct",
        "#[derive(tarnwick::TarnWick)]\npub struct Plain { pub x: u32 }\n",
        // The view of a type without a lifetime is `*this`, which needs `Copy`.
        Outcome::FailsWith("E0507"),
    ),
    (
        "plain Copy struct",
        "#[derive(Clone, Copy, tarnwick::TarnWick)]\npub struct Plain { pub x: u32 }\n",
        Outcome::Compiles,
    ),
    (
        "every token kind",
        r##"
/// Documented.
#[derive(tarnwick::TarnWick)]
#[allow(dead_code)]
pub enum r#Every<'a, T: ?Sized + Clone + 'a, const N: usize = 3> where T: 'a {
    Unit,
    Tuple(&'a T, [u8; 0x1f - 1]),
    Named { r#type: &'a str, größe: Option<(f64, char)> },
    Lits([u8; (b'x' as usize) + ("s".len() + r#"r"#.len() + b"b".len() + br"br".len())]),
    Chars([u8; ('c' as usize) - ('\'' as usize) + 1_000usize % 7]),
}
"##,
        Outcome::Compiles,
    ),
];

#[test]
fn the_derive_answers_every_input() {
    for (name, source, outcome) in FIXTURES {
        let out = compile_fixture(source);
        assert!(
            !out.stderr.contains("panicked") && !out.stderr.contains("internal error"),
            "{}: the bridge failed:\n{}",
            name,
            out.stderr
        );
        match outcome {
            Outcome::Compiles => assert!(
                out.success && out.stderr.trim().is_empty(),
                "{}: should compile cleanly:\n{}",
                name,
                out.stderr
            ),
            Outcome::FailsWith(code) => assert!(
                !out.success && out.stderr.contains(&format!("error[{}]", code)),
                "{}: should fail with {}:\n{}",
                name,
                code,
                out.stderr
            ),
        }
    }
}

#[test]
fn the_proc_macro_declares_itself_to_the_compiler() {
    let library = artifacts().proc_macro;
    let output = match Command::new("nm").arg("-D").arg(&library).output() {
        Ok(output) => output,
        Err(_) => {
            eprintln!("nm is not installed; skipped");
            return;
        }
    };
    assert!(
        output.status.success(),
        "nm -D {} failed",
        library.display()
    );
    let symbols = String::from_utf8_lossy(&output.stdout);
    // The compiler finds the derive through `__rustc_proc_macro_decls_<16 hex digits>__`.
    let declared = symbols.split_whitespace().any(|word| {
        word.strip_prefix("__rustc_proc_macro_decls_")
            .and_then(|rest| rest.strip_suffix("__"))
            .map_or(false, |hash| {
                hash.len() == 16 && hash.chars().all(|c| c.is_ascii_hexdigit())
            })
    });
    assert!(
        declared,
        "no proc-macro declaration in {}:\n{}",
        library.display(),
        symbols
    );
}
