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

/// The engine's optimisation level for each cargo profile. Cargo builds proc macros and their
/// build scripts with `opt-level = 0` in every profile, and that says nothing about how fast the
/// derive should run inside the user's build, so the level is chosen here, from the figures in
/// bench/RESULTS.md: compiling the engine (one unity file) takes 3.0 s of CPU at -O0, 3.6 s at
/// -Og, 5.2 s at -O1 and 7.5 s at -O2, and a `cargo check` of 2,000 derived types spends about
/// 600 us a type in the derive at -O0, half that at -Og, -O1 or -O2 (which the measurements do
/// not tell apart). A dev build (`PROFILE=debug`) serves the edit-and-check loop, which expands
/// the derive again at every check: -Og, as fast as -O1 for 1.6 s less to build. A release build
/// is mostly a clean build done once (CI, `cargo install`) that expands once: -O0, the cheapest
/// to build, which -Og would pay back only past some 2,000 derived types.
/// `TARNWICK_ENGINE_OPT` overrides both.
const ENGINE_OPT_DEBUG: &str = "g";
const ENGINE_OPT_RELEASE: &str = "0";

/// The sources are compiled as this many unity files, each `#include`-ing a share of them, not
/// as one object per source: the standard headers and the templates that the sources share are
/// then parsed, instantiated and compiled once per unity file instead of once per source, and
/// that is most of the engine's build cost. At -O0 (bench/RESULTS.md) the engine takes 23.7 s
/// of CPU as one object per source on two cores, 3.0 s as one unity file; a second file saves
/// 0.9 s of wall on two cores for 1.4 s more CPU, which other crates building at the same time
/// would rather have. Never more files than cargo runs jobs (`-j`).
/// `TARNWICK_ENGINE_UNITY` overrides the number; 0 compiles one object per source.
const UNITY_FILES: usize = 1;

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

    let objects = compile_engine(&cxx_program, &flags, &engine, &sources, &out_dir);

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
    let default = match env::var("PROFILE").as_deref() {
        Ok("release") => ENGINE_OPT_RELEASE,
        _ => ENGINE_OPT_DEBUG,
    };
    let level = match env::var("TARNWICK_ENGINE_OPT") {
        Ok(value) if !value.trim().is_empty() => value.trim().trim_start_matches("-O").to_string(),
        _ => default.to_string(),
    };
    match level.as_str() {
        "0" | "1" | "2" | "3" | "s" | "z" | "g" => level,
        _ => panic!(
            "TARNWICK_ENGINE_OPT must be one of 0, 1, 2, 3, s, z, g (got `{}`)",
            level
        ),
    }
}

fn unity_files() -> usize {
    println!("cargo:rerun-if-env-changed=TARNWICK_ENGINE_UNITY");
    match env::var("TARNWICK_ENGINE_UNITY") {
        Ok(value) if !value.trim().is_empty() => value.trim().parse().unwrap_or_else(|_| {
            panic!(
                "TARNWICK_ENGINE_UNITY must be a number of files, 0 for none (got `{}`)",
                value
            )
        }),
        _ => UNITY_FILES,
    }
}

/// How many compilers to run at once: cargo's jobs (`NUM_JOBS`, from `-j`), at most the CPUs
/// this process may use.
fn build_jobs() -> usize {
    let cpus = thread::available_parallelism()
        .map(|n| n.get())
        .unwrap_or(1);
    env::var("NUM_JOBS")
        .ok()
        .and_then(|v| v.parse::<usize>().ok())
        .filter(|&n| n > 0)
        .map_or(cpus, |n| n.min(cpus))
}

/// Compiles the engine as unity files (see `UNITY_FILES`), or one object per source when none
/// are asked for or the sources do not compile that way; answers the object files.
fn compile_engine(
    program: &str,
    flags: &[String],
    engine: &Path,
    sources: &[PathBuf],
    out_dir: &Path,
) -> Vec<PathBuf> {
    let jobs = build_jobs();
    let count = unity_files().min(jobs).min(sources.len());
    if count > 0 {
        if let Some(units) = write_unity_files(sources, count, out_dir) {
            match compile_all(program, flags, out_dir, &units, out_dir, jobs) {
                Ok(objects) => return objects,
                // Two sources defining the same internal name (a `static` function, or one in
                // an anonymous namespace) cannot share a unit; one by one they still compile.
                Err(why) => {
                    let first = why.lines().find(|l| l.contains("error")).unwrap_or("");
                    println!(
                        "cargo:warning=tarnwick-derive: the engine does not compile as unity files, so each source is compiled on its own, which is slower: {}",
                        first.trim()
                    );
                }
            }
        }
    }
    compile_all(program, flags, engine, sources, out_dir, jobs)
        .unwrap_or_else(|why| panic!("tarnwick-derive: the engine did not compile\n{}", why))
}

/// Writes `count` unity files into `out_dir`, each `#include`-ing a share of the sources of about
/// the same size (largest first into the lightest), in the order of the sources within a file.
/// Answers `None` for a source path that cannot be written into an `#include`.
fn write_unity_files(sources: &[PathBuf], count: usize, out_dir: &Path) -> Option<Vec<PathBuf>> {
    let mut by_size: Vec<(u64, usize)> = sources
        .iter()
        .enumerate()
        .map(|(i, src)| (fs::metadata(src).map(|m| m.len()).unwrap_or(0), i))
        .collect();
    by_size.sort_by(|a, b| b.0.cmp(&a.0).then(a.1.cmp(&b.1)));
    let mut shares: Vec<(u64, Vec<usize>)> = vec![(0, Vec::new()); count];
    for (size, i) in by_size {
        let lightest = (0..count).min_by_key(|&k| (shares[k].0, k)).unwrap_or(0);
        shares[lightest].0 += size;
        shares[lightest].1.push(i);
    }
    let mut units = Vec::new();
    for (k, (_, mut members)) in shares.into_iter().enumerate() {
        members.sort();
        let mut text = String::from(
            "// Written by tarnwick-derive's build script: a share of the engine's sources, compiled as one unit.\n",
        );
        for i in members {
            let path = sources[i].to_str()?.replace('\\', "/");
            if path.contains(['"', '\n']) {
                return None;
            }
            text.push_str(&format!("#include \"{}\"\n", path));
        }
        let unit = out_dir.join(format!("engine_unity_{}.cpp", k));
        fs::write(&unit, text).ok()?;
        units.push(unit);
    }
    Some(units)
}

/// Compiles the sources, `jobs` at a time, into objects named after their paths below `base`;
/// answers the object files in the order of the sources, or every failure's text.
fn compile_all(
    program: &str,
    flags: &[String],
    base: &Path,
    sources: &[PathBuf],
    out_dir: &Path,
    jobs: usize,
) -> Result<Vec<PathBuf>, String> {
    let objects: Vec<PathBuf> = sources
        .iter()
        .map(|src| out_dir.join(object_name(base, src)))
        .collect();
    let threads = jobs.min(sources.len()).max(1);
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
    let failures = failures.into_inner().unwrap();
    if !failures.is_empty() {
        return Err(failures.join("\n"));
    }
    for text in warnings.into_inner().unwrap() {
        for line in text.lines() {
            println!("cargo:warning={}", line);
        }
    }
    Ok(objects)
}

/// `syntax/token.cpp` -> `syntax__token.o`: one flat directory, no collisions between layers.
fn object_name(base: &Path, source: &Path) -> OsString {
    let relative = source.strip_prefix(base).unwrap_or(source);
    let mut name = relative
        .with_extension("")
        .to_string_lossy()
        .replace(['/', '\\'], "__");
    name.push_str(".o");
    OsString::from(name)
}
