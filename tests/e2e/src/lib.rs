//! A harness that compiles fixture crates with the real compiler, against the `tarnwick` runtime
//! and the `tarnwick-derive` proc macro that Cargo built for this package, and hands back what
//! the compiler said. Compile-fail tests match its diagnostics; other tests check that a fixture
//! is accepted.
//!
//! The artifacts are found beside the running test binary (`target/<profile>/deps`), where Cargo
//! puts every dependency of this package.

use std::env;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::{self, Command};
use std::sync::atomic::{AtomicUsize, Ordering};
use std::time::SystemTime;

/// What the compiler made of a fixture.
#[derive(Debug)]
pub struct Compiled {
    pub success: bool,
    pub stderr: String,
}

/// The built crates a fixture is compiled against.
#[derive(Debug)]
pub struct Artifacts {
    /// The directory holding every dependency, searched for the proc macro.
    pub deps: PathBuf,
    /// `libtarnwick-*.rlib`, built with the `derive` feature.
    pub runtime: PathBuf,
    /// `libtarnwick_derive-*.so` (or the platform's equivalent).
    pub proc_macro: PathBuf,
}

/// Finds the artifacts. Stale builds with other settings may lie beside the current ones, so the
/// newest candidate wins; for the runtime, only builds that re-export the derive are candidates.
pub fn artifacts() -> Artifacts {
    let exe = env::current_exe().expect("the test binary's path");
    let deps = exe
        .parent()
        .expect("the test binary's directory")
        .to_path_buf();
    let runtime = newest(&deps, "libtarnwick-", ".rlib", |path| {
        fs::read(path)
            .map(|bytes| contains(&bytes, b"tarnwick_derive"))
            .unwrap_or(false)
    });
    let proc_macro = newest(
        &deps,
        &format!("{}tarnwick_derive-", env::consts::DLL_PREFIX),
        env::consts::DLL_SUFFIX,
        |_| true,
    );
    Artifacts {
        deps,
        runtime: runtime
            .unwrap_or_else(|| panic!("no tarnwick rlib with the derive in {}", exe.display())),
        proc_macro: proc_macro
            .unwrap_or_else(|| panic!("no built tarnwick-derive beside {}", exe.display())),
    }
}

/// Compiles `source` as a library crate named `fixture` (edition 2021) that depends on
/// `tarnwick`, up to type checking: enough for every diagnostic the derive's output can cause.
pub fn compile_fixture(source: &str) -> Compiled {
    compile_file("fixture.rs", source)
}

/// Like [`compile_fixture`], with the source saved as `file_name` in a directory of its own and
/// compiled from there, so that the compiler names it `file_name` alone in its messages.
pub fn compile_file(file_name: &str, source: &str) -> Compiled {
    compile_file_in_edition(file_name, source, "2021")
}

/// Like [`compile_file`], in the given edition (`2015`, `2018`, `2021`).
pub fn compile_file_in_edition(file_name: &str, source: &str, edition: &str) -> Compiled {
    assert!(
        !file_name.is_empty() && !file_name.contains(['/', '\\']) && !file_name.starts_with('.'),
        "a fixture's file name is a plain name: {:?}",
        file_name
    );
    let found = artifacts();
    let dir = TempDir::new();
    fs::write(dir.path.join(file_name), source).expect("writing the fixture");
    let output = Command::new(env!("TARNWICK_E2E_RUSTC"))
        .current_dir(&dir.path)
        .arg(format!("--edition={}", edition))
        .arg("--crate-type=lib")
        .arg("--crate-name=fixture")
        .arg("--emit=metadata")
        .arg("--color=never")
        .arg("--out-dir")
        .arg(&dir.path)
        .arg("--extern")
        .arg(format!("tarnwick={}", found.runtime.display()))
        .arg("-L")
        .arg(format!("dependency={}", found.deps.display()))
        .arg(file_name)
        .output()
        .expect("running rustc");
    Compiled {
        success: output.status.success(),
        stderr: String::from_utf8_lossy(&output.stderr).into_owned(),
    }
}

/// The version of the compiler that the fixtures are compiled with, as `1.63.0`.
pub fn compiler_version() -> String {
    let output = Command::new(env!("TARNWICK_E2E_RUSTC"))
        .arg("--version")
        .output()
        .expect("running rustc --version");
    let text = String::from_utf8_lossy(&output.stdout).into_owned();
    // `rustc 1.95.0 (59807616e 2026-04-14)`
    text.split_whitespace()
        .nth(1)
        .unwrap_or_else(|| panic!("unexpected `rustc --version`: {:?}", text))
        .to_string()
}

/// The compiler's sysroot, under which the sources of its standard library may be installed.
pub fn compiler_sysroot() -> Option<PathBuf> {
    let output = Command::new(env!("TARNWICK_E2E_RUSTC"))
        .arg("--print")
        .arg("sysroot")
        .output()
        .ok()?;
    let text = String::from_utf8_lossy(&output.stdout).trim().to_string();
    if output.status.success() && !text.is_empty() {
        Some(PathBuf::from(text))
    } else {
        None
    }
}

fn newest(
    dir: &Path,
    prefix: &str,
    suffix: &str,
    accept: impl Fn(&Path) -> bool,
) -> Option<PathBuf> {
    let mut best: Option<(SystemTime, PathBuf)> = None;
    for entry in fs::read_dir(dir).ok()?.flatten() {
        let path = entry.path();
        let name = entry.file_name().to_string_lossy().into_owned();
        if !name.starts_with(prefix) || !name.ends_with(suffix) || !accept(&path) {
            continue;
        }
        let modified = entry
            .metadata()
            .and_then(|m| m.modified())
            .unwrap_or(SystemTime::UNIX_EPOCH);
        if best.as_ref().map_or(true, |(time, _)| modified > *time) {
            best = Some((modified, path));
        }
    }
    best.map(|(_, path)| path)
}

fn contains(haystack: &[u8], needle: &[u8]) -> bool {
    haystack
        .windows(needle.len())
        .any(|window| window == needle)
}

/// A directory of its own for one fixture, removed afterwards. Tests run in parallel threads,
/// hence the counter beside the process id.
struct TempDir {
    path: PathBuf,
}

impl TempDir {
    fn new() -> TempDir {
        static NEXT: AtomicUsize = AtomicUsize::new(0);
        let n = NEXT.fetch_add(1, Ordering::SeqCst);
        let path = env::temp_dir().join(format!("tarnwick-e2e-{}-{}", process::id(), n));
        let _ = fs::remove_dir_all(&path);
        fs::create_dir(&path).expect("creating the fixture's directory");
        TempDir { path }
    }
}

impl Drop for TempDir {
    fn drop(&mut self) {
        let _ = fs::remove_dir_all(&self.path);
    }
}
