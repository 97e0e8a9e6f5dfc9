//! The compile-fail suite: every `tests/compile-fail/NAME.rs` must fail to compile with what
//! `NAME.stderr` beside it records. `BLESS=1` rewrites the records from the compiler at hand.
//!
//! The records are the full output of the compiler named in `tests/compile-fail/BLESSED_WITH`,
//! carets and notes included, because where the carets point is what a user sees. Other
//! compilers word, order and place their own messages differently, so with them only what must
//! hold is compared: each of the derive's errors (the errors without a code) with its message
//! and its `-->` location, and the codes of the compiler's errors, which older compilers may
//! report at the derive rather than at the field. The cases avoid the compiler's own errors
//! without a code, whose wording drifts.
//!
//! A case that only the blessing compiler can parse says so on a line of its own:
//! `// compile-fail: blessing compiler only`; other compilers skip it. Cases are compiled in the
//! 2021 edition, unless a line of their own says `// compile-fail: edition 2015` (or another).

use std::env;
use std::fmt::Write as _;
use std::fs;
use std::path::{Path, PathBuf};
use tarnwick_e2e::{compile_file_in_edition, compiler_sysroot, compiler_version};

const BLESSING_ONLY: &str = "// compile-fail: blessing compiler only";
const EDITION: &str = "// compile-fail: edition ";

#[test]
fn compile_fail_cases_match_their_records() {
    let dir = cases_dir();
    let version = compiler_version();
    let bless = env::var_os("BLESS").map_or(false, |v| v == "1");
    let blessed_with = fs::read_to_string(dir.join("BLESSED_WITH"))
        .map(|text| text.trim().to_string())
        .unwrap_or_default();
    let full = bless || blessed_with == version;
    eprintln!(
        "compile-fail: rustc {} ({})",
        version,
        if bless {
            "blessing"
        } else if full {
            "full comparison"
        } else {
            "comparing the derive's errors and the compiler's error codes"
        }
    );

    let normaliser = Normaliser::new(&version);
    let mut failures = String::new();
    let cases = cases(&dir);
    assert!(!cases.is_empty(), "no cases in {}", dir.display());
    for case in &cases {
        let name = case.file_name().unwrap().to_string_lossy().into_owned();
        let source = fs::read_to_string(case).expect("reading a case");
        if !full && source.lines().any(|line| line.trim() == BLESSING_ONLY) {
            eprintln!("compile-fail: {} skipped on this compiler", name);
            continue;
        }
        let edition = source
            .lines()
            .find_map(|line| line.trim().strip_prefix(EDITION))
            .unwrap_or("2021");
        let out = compile_file_in_edition(&name, &source, edition);
        let actual = normaliser.apply(&out.stderr);
        let record = case.with_extension("stderr");
        if out.success {
            let _ = writeln!(failures, "{}: compiled, but must not:\n{}", name, actual);
            continue;
        }
        if actual.contains("panicked") || actual.contains("internal error") {
            let _ = writeln!(failures, "{}: the derive failed inside:\n{}", name, actual);
            continue;
        }
        if bless {
            fs::write(&record, &actual).expect("writing a record");
            continue;
        }
        let expected = fs::read_to_string(&record).unwrap_or_default();
        let (want, got) = if full {
            (expected.clone(), actual.clone())
        } else {
            (essentials(&expected), essentials(&actual))
        };
        if want != got {
            let _ = writeln!(
                failures,
                "{}: the compiler's output differs from {}\n{}\n--- the whole output:\n{}",
                name,
                record.display(),
                first_difference(&want, &got),
                actual
            );
        }
    }
    if bless {
        fs::write(dir.join("BLESSED_WITH"), format!("{}\n", version)).expect("writing the version");
    }
    assert!(failures.is_empty(), "{}", failures);
}

#[test]
fn the_essentials_are_the_derive_s_errors_and_the_compiler_s_codes() {
    let stderr = "\
error[E0507]: cannot move out of a shared reference
 --> plain.rs:1:10
  |
1 | #[derive(TarnWick)]
  |          ^^^^^^^^

error: derive(TarnWick) cannot have multiple lifetime parameters
 --> lifetimes.rs:4:11
note: required by a bound
 --> x.rs:1:1

warning: unused variable
 --> w.rs:2:2

error[E0277]: the trait bound `X: Y` is not satisfied
 --> plain.rs:9:9

error: aborting due to 3 previous errors
";
    assert_eq!(
        essentials(stderr),
        "E0277\nE0507\n\
         derive(TarnWick) cannot have multiple lifetime parameters @ lifetimes.rs:4:11\n"
    );
}

fn cases_dir() -> PathBuf {
    Path::new(env!("CARGO_MANIFEST_DIR"))
        .join("..")
        .join("compile-fail")
}

fn cases(dir: &Path) -> Vec<PathBuf> {
    let mut cases: Vec<PathBuf> = fs::read_dir(dir)
        .unwrap_or_else(|e| panic!("reading {}: {}", dir.display(), e))
        .map(|entry| entry.expect("reading the cases").path())
        .filter(|path| path.extension().map_or(false, |ext| ext == "rs"))
        .collect();
    cases.sort();
    cases
}

/// Rewrites what depends on the machine: where the workspace and the compiler's own sources
/// lie, and the compiler's version where it names it.
struct Normaliser {
    replacements: Vec<(String, &'static str)>,
}

impl Normaliser {
    fn new(version: &str) -> Normaliser {
        let mut replacements = Vec::new();
        let workspace = Path::new(env!("CARGO_MANIFEST_DIR")).join("..").join("..");
        if let Ok(workspace) = fs::canonicalize(workspace) {
            replacements.push((workspace.display().to_string(), "$WORKSPACE"));
        }
        if let Some(sysroot) = compiler_sysroot() {
            let src = sysroot.join("lib").join("rustlib").join("src").join("rust");
            replacements.push((src.display().to_string(), "$RUST"));
        }
        // Last, so that a path naming the version is rewritten whole first.
        replacements.push((version.to_string(), "$RUSTC_VERSION"));
        Normaliser { replacements }
    }

    fn apply(&self, stderr: &str) -> String {
        let mut text = stderr.replace("\r\n", "\n");
        for (from, to) in &self.replacements {
            text = text.replace(from.as_str(), to);
        }
        // Compilers built without their sources installed name them by commit.
        let mut out = String::with_capacity(text.len());
        let mut rest = text.as_str();
        while let Some(at) = rest.find("/rustc/") {
            out.push_str(&rest[..at]);
            let after = &rest[at + "/rustc/".len()..];
            let hash_len = after.bytes().take_while(u8::is_ascii_hexdigit).count();
            if hash_len == 40 && after[hash_len..].starts_with('/') {
                out.push_str("$RUST");
                rest = &after[hash_len..];
            } else {
                out.push_str("/rustc/");
                rest = after;
            }
        }
        out.push_str(rest);
        out.lines()
            .map(|line| format!("{}\n", stable_line(line)))
            .collect()
    }
}

/// `line` without what changes when nothing the user sees does: the line and column of a place
/// in the runtime crate's sources (the compiler names its impls there, and an edit elsewhere in
/// the file moves them), how many more impls a list of them leaves out, and the temporary file
/// where the compiler writes a long type's name.
fn stable_line(line: &str) -> String {
    const LONG_TYPE: &str = "the full name for the type has been written to '";
    if let Some(at) = line.find(LONG_TYPE) {
        return format!("{}{}$LONG_TYPE_FILE'", &line[..at], LONG_TYPE);
    }
    let trimmed = line.trim_start();
    if let Some(count) = trimmed
        .strip_prefix("and ")
        .and_then(|rest| rest.strip_suffix(" others"))
    {
        if !count.is_empty() && count.bytes().all(|b| b.is_ascii_digit()) {
            return format!("{}and $N others", &line[..line.len() - trimmed.len()]);
        }
    }
    const RUNTIME: &str = "crates/tarnwick/src/";
    let at = match line.find(RUNTIME) {
        Some(at) => at,
        None => return line.to_string(),
    };
    let after = &line[at + RUNTIME.len()..];
    match after.find(".rs:") {
        Some(end)
            if after[end + 4..]
                .bytes()
                .all(|b| b.is_ascii_digit() || b == b':') =>
        {
            format!("{}{}.rs:LL:CC", &line[..at + RUNTIME.len()], &after[..end])
        }
        _ => line.to_string(),
    }
}

/// The errors of `stderr`, sorted, one per line: an error without a code as `MESSAGE @
/// LOCATION` (the location of its first `-->` line), an error with a code as the code alone.
/// Warnings, notes and the closing summary are left out.
fn essentials(stderr: &str) -> String {
    let mut errors: Vec<String> = Vec::new();
    let mut open: Option<String> = None;
    for line in stderr.lines() {
        let location = line.trim_start().strip_prefix("--> ");
        if let (Some(message), Some(location)) = (open.as_ref(), location) {
            errors.push(format!("{} @ {}", message, location.trim()));
            open = None;
            continue;
        }
        if let Some(rest) = line.strip_prefix("error") {
            if let Some(coded) = rest.strip_prefix('[') {
                errors.push(coded.split(']').next().unwrap_or("").to_string());
            } else {
                let message = rest.trim_start_matches(':').trim();
                if !message.starts_with("aborting due to") {
                    open = Some(message.to_string());
                }
            }
        }
    }
    errors.extend(open);
    errors.sort();
    errors.iter().map(|e| format!("{}\n", e)).collect()
}

fn first_difference(want: &str, got: &str) -> String {
    let (want_lines, got_lines): (Vec<&str>, Vec<&str>) =
        (want.lines().collect(), got.lines().collect());
    let n = want_lines.len().max(got_lines.len());
    for i in 0..n {
        let (w, g) = (want_lines.get(i), got_lines.get(i));
        if w != g {
            return format!(
                "first difference at line {}:\n  expected: {}\n  actual:   {}",
                i + 1,
                w.unwrap_or(&"<end>"),
                g.unwrap_or(&"<end>")
            );
        }
    }
    "the outputs differ only in their line endings".to_string()
}
