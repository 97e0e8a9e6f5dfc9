//! Builds the derive's engine, which is C++, into a static library linked into this proc macro.
//!
//! Only the standard library is available here, so the compiler discovery follows the usual
//! `CXX`/`CXXFLAGS`/`AR` conventions by hand. A proc macro always runs on the host, so every
//! variable is looked up for the host triple.

use std::env;
use std::ffi::OsString;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::Command;
use std::sync::atomic::{AtomicUsize, Ordering};
use std::sync::Mutex;
use std::thread;

/// The engine's optimisation level. Cargo builds proc macros and their build scripts with
/// `opt-level = 0` in every profile, and that says nothing about how fast the derive should run
/// inside the user's build, so the level is chosen here for debug and release alike.
/// `TARNWICK_ENGINE_OPT` overrides it.
const ENGINE_OPT_LEVEL: &str = "1";

const NO_COMPILER: &str =
    "tarnwick-derive needs a C++20 compiler: install g++ (Debian: apt-get install g++) or set CXX to one";

fn main() {
    let manifest_dir =
        PathBuf::from(env::var_os("CARGO_MANIFEST_DIR").expect("CARGO_MANIFEST_DIR"));
    let out_dir = PathBuf::from(env::var_os("OUT_DIR").expect("OUT_DIR"));
    let host = env::var("HOST").expect("HOST");

    let engine = engine_dir(&manifest_dir);
    let sources = engine_sources(&engine);

    let cxx = tool("CXX", &host).unwrap_or_else(|| "c++".to_string());
    let (cxx_program, cxx_args) = split_command(&cxx);
    check_compiler(&cxx_program, &cxx_args);

    let mut flags: Vec<String> = cxx_args;
    flags.extend(
        ["-std=c++20", "-fPIC", "-Wall", "-Wextra"]
            .iter()
            .map(|s| s.to_string()),
    );
    flags.push(format!("-O{}", opt_level()));
    flags.push(format!("-I{}", engine.display()));
    if let Some(extra) = tool("CXXFLAGS", &host) {
        flags.extend(extra.split_whitespace().map(|s| s.to_string()));
    }

    let objects = compile_all(&cxx_program, &flags, &engine, &sources, &out_dir);

    let ar = tool("AR", &host).unwrap_or_else(|| "ar".to_string());
    let (ar_program, ar_args) = split_command(&ar);
    let archive = out_dir.join("libtarnwick_engine.a");
    // `ar` adds to an existing archive, which would keep objects of deleted sources.
    let _ = fs::remove_file(&archive);
    let status = Command::new(&ar_program)
        .args(&ar_args)
        .arg("crs")
        .arg(&archive)
        .args(&objects)
        .status()
        .unwrap_or_else(|e| panic!("could not run the archiver `{}`: {}", ar_program, e));
    if !status.success() {
        panic!("the archiver `{}` failed ({})", ar_program, status);
    }

    println!("cargo:rustc-link-search=native={}", out_dir.display());
    println!("cargo:rustc-link-lib=static=tarnwick_engine");
    let target_os = env::var("CARGO_CFG_TARGET_OS").unwrap_or_default();
    let runtime = match target_os.as_str() {
        "macos" | "ios" | "freebsd" | "openbsd" => "c++",
        _ => "stdc++",
    };
    println!("cargo:rustc-link-lib=dylib={}", runtime);
}

/// The engine's sources: shipped inside the crate as `engine/` when packaged, else the
/// repository's `src/` two levels up.
fn engine_dir(manifest_dir: &Path) -> PathBuf {
    let packaged = manifest_dir.join("engine");
    let dir = if packaged.is_dir() {
        packaged
    } else {
        manifest_dir.join("..").join("..").join("src")
    };
    // Compiler messages read better without `crates/tarnwick-derive/../..` in every path.
    let dir = fs::canonicalize(&dir).unwrap_or(dir);
    if !dir.join("c_abi.h").is_file() {
        panic!(
            "tarnwick-derive: the engine's sources are missing (looked in {})",
            dir.display()
        );
    }
    dir
}

/// Every `.cpp` of the engine and its `syntax/` layer, sorted so that builds are reproducible.
/// The lexer (`syntax/lexer*.cpp`) reads source text for the expander and the tests; here the
/// compiler supplies the tokens, so it stays out.
fn engine_sources(engine: &Path) -> Vec<PathBuf> {
    let mut sources = Vec::new();
    for (dir, is_syntax) in [(engine.to_path_buf(), false), (engine.join("syntax"), true)] {
        println!("cargo:rerun-if-changed={}", dir.display());
        let entries = fs::read_dir(&dir)
            .unwrap_or_else(|e| panic!("tarnwick-derive: cannot read {}: {}", dir.display(), e));
        for entry in entries {
            let path = entry.expect("reading the engine's directory").path();
            let ext = path.extension().and_then(|e| e.to_str()).unwrap_or("");
            if ext != "cpp" && ext != "h" {
                continue;
            }
            println!("cargo:rerun-if-changed={}", path.display());
            let name = path.file_name().and_then(|n| n.to_str()).unwrap_or("");
            if ext == "cpp" && !(is_syntax && name.starts_with("lexer")) {
                sources.push(path);
            }
        }
    }
    sources.sort();
    sources
}

/// Looks a tool variable up the way the `cc` convention does for the host: `VAR_<triple>`,
/// `VAR_<triple with underscores>`, `HOST_VAR`, `VAR`.
fn tool(var: &str, host: &str) -> Option<String> {
    let names = [
        format!("{}_{}", var, host),
        format!("{}_{}", var, host.replace('-', "_")),
        format!("HOST_{}", var),
        var.to_string(),
    ];
    // All of them, found or not: setting one that was absent has to rebuild too.
    for name in &names {
        println!("cargo:rerun-if-env-changed={}", name);
    }
    names
        .iter()
        .filter_map(|name| env::var(name).ok())
        .find(|value| !value.trim().is_empty())
}

/// `CXX` may name a wrapper with arguments (`ccache g++`).
fn split_command(command: &str) -> (String, Vec<String>) {
    let mut words = command.split_whitespace().map(|s| s.to_string());
    let program = words.next().unwrap_or_default();
    (program, words.collect())
}

fn check_compiler(program: &str, args: &[String]) {
    let runs = !program.is_empty()
        && Command::new(program)
            .args(args)
            .arg("--version")
            .output()
            .map(|out| out.status.success())
            .unwrap_or(false);
    if !runs {
        panic!("{}", NO_COMPILER);
    }
}

fn opt_level() -> String {
    println!("cargo:rerun-if-env-changed=TARNWICK_ENGINE_OPT");
    // PROFILE (debug or release) is deliberately not consulted: see ENGINE_OPT_LEVEL.
    let level = match env::var("TARNWICK_ENGINE_OPT") {
        Ok(value) if !value.trim().is_empty() => value.trim().trim_start_matches("-O").to_string(),
        _ => ENGINE_OPT_LEVEL.to_string(),
    };
    match level.as_str() {
        "0" | "1" | "2" | "3" | "s" | "z" | "g" => level,
        _ => panic!(
            "TARNWICK_ENGINE_OPT must be one of 0, 1, 2, 3, s, z, g (got `{}`)",
            level
        ),
    }
}

/// Compiles the sources on as many threads as the machine offers; answers the object files in
/// the order of the sources.
fn compile_all(
    program: &str,
    flags: &[String],
    engine: &Path,
    sources: &[PathBuf],
    out_dir: &Path,
) -> Vec<PathBuf> {
    let objects: Vec<PathBuf> = sources
        .iter()
        .map(|src| out_dir.join(object_name(engine, src)))
        .collect();
    let threads = thread::available_parallelism()
        .map(|n| n.get())
        .unwrap_or(1)
        .min(sources.len().max(1));
    let next = AtomicUsize::new(0);
    let failures: Mutex<Vec<String>> = Mutex::new(Vec::new());
    let warnings: Mutex<Vec<String>> = Mutex::new(Vec::new());
    thread::scope(|scope| {
        for _ in 0..threads {
            scope.spawn(|| loop {
                let i = next.fetch_add(1, Ordering::SeqCst);
                if i >= sources.len() {
                    break;
                }
                let output = Command::new(program)
                    .args(flags)
                    .arg("-c")
                    .arg(&sources[i])
                    .arg("-o")
                    .arg(&objects[i])
                    .output();
                match output {
                    Ok(out) => {
                        let stderr = String::from_utf8_lossy(&out.stderr).into_owned();
                        if !out.status.success() {
                            failures.lock().unwrap().push(format!(
                                "compiling {} failed:\n{}",
                                sources[i].display(),
                                stderr
                            ));
                        } else if !stderr.trim().is_empty() {
                            warnings.lock().unwrap().push(stderr);
                        }
                    }
                    // It ran a moment ago for --version, so this is the machine failing us.
                    Err(e) => failures.lock().unwrap().push(format!(
                        "could not run `{}` on {}: {}",
                        program,
                        sources[i].display(),
                        e
                    )),
                }
            });
        }
    });
    for text in warnings.into_inner().unwrap() {
        for line in text.lines() {
            println!("cargo:warning={}", line);
        }
    }
    let failures = failures.into_inner().unwrap();
    if !failures.is_empty() {
        panic!(
            "tarnwick-derive: the engine did not compile\n{}",
            failures.join("\n")
        );
    }
    objects
}

/// `syntax/token.cpp` -> `syntax__token.o`: one flat directory, no collisions between layers.
fn object_name(engine: &Path, source: &Path) -> OsString {
    let relative = source.strip_prefix(engine).unwrap_or(source);
    let mut name = relative
        .with_extension("")
        .to_string_lossy()
        .replace(['/', '\\'], "__");
    name.push_str(".o");
    OsString::from(name)
}
