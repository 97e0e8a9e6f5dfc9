//! Builds the derive's engine, which is C++, into a static library linked into this proc macro.
//!
//! The compiler discovery follows the usual `CXX`/`CXXFLAGS`/`AR` conventions by hand, with the
//! standard library alone everywhere but on Windows hosts, where Visual Studio is found through
//! its installation as the Rust toolchain finds it (the `cc` crate's registry lookup). A proc
//! macro always runs on the host, so every variable is looked up for the host triple, and the
//! host triple that cargo hands over (`HOST`) decides what the platform is, not the platform this
//! script was compiled for, so that each platform's path can be run anywhere.
//!
//! This script is compiled before anything else of the derive, in every clean build, so it is
//! kept plain: no threads or locks (compilers run as child processes side by side) and few
//! generic helpers, which is what a build script's own compile time is made of.

use std::env;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::{Child, Command, Stdio};

/// The compilers tried, in order, when no `CXX` is set. Clang compiles the engine in about 60 %
/// of the time g++ takes at -O0 (bench/RESULTS.md), and its -O0 is the cheapest level of all, so
/// it goes first where it is installed; `c++` is the platform's default compiler.
const COMPILERS: [&str; 2] = ["clang++", "c++"];
/// On a `windows-gnu` host the engine must be MinGW's, whose C++ runtime is linked statically:
/// a `clang++` there may well target MSVC.
const MINGW_COMPILERS: [&str; 2] = ["g++", "c++"];

/// What the host triple says about how to build and link the engine.
#[derive(Clone, Copy, PartialEq)]
enum Platform {
    /// `*-windows-msvc`: `cl` or `clang-cl`, `lib`, and the C++ runtime of the C runtime that
    /// rustc links.
    Msvc,
    /// `*-windows-gnu`: MinGW's g++, with its C++ runtime linked statically: a proc-macro DLL
    /// that needs `libstdc++-6.dll` does not load unless that DLL happens to be on PATH.
    WindowsGnu,
    /// Apple's, FreeBSD's and OpenBSD's compilers use libc++.
    LibCxx,
    /// Linux and the rest: libstdc++.
    Other,
}

impl Platform {
    fn of(host: &str) -> Platform {
        if host.ends_with("-windows-msvc") {
            Platform::Msvc
        } else if host.contains("-windows-gnu") {
            Platform::WindowsGnu
        } else if host.contains("-apple-")
            || host.ends_with("-freebsd")
            || host.ends_with("-openbsd")
        {
            Platform::LibCxx
        } else {
            Platform::Other
        }
    }

    /// The one sentence for a host with no C++ compiler at all.
    fn no_compiler(self) -> &'static str {
        match self {
            Platform::Msvc => "tarnwick-derive needs a C++20 compiler: install Visual Studio 2022 or its Build Tools with the \"Desktop development with C++\" workload, or set CXX to cl or clang-cl",
            Platform::WindowsGnu => "tarnwick-derive needs a C++20 compiler: install MinGW-w64's g++ (MSYS2: pacman -S mingw-w64-x86_64-gcc) or set CXX to one",
            Platform::LibCxx => "tarnwick-derive needs a C++20 compiler: install the system's clang++ (macOS: xcode-select --install; FreeBSD and OpenBSD have it in the base system) or set CXX to one",
            Platform::Other => "tarnwick-derive needs a C++20 compiler: install g++ (Debian: apt-get install g++) or set CXX to one",
        }
    }
}

/// The engine's optimisation level. Cargo builds proc macros and their build scripts with
/// `opt-level = 0` in every profile, and that says nothing about how fast the derive should run
/// inside the user's build, so the level is chosen here, from the figures in bench/RESULTS.md.
/// With clang, -O0 in both profiles: its -Og is an -O1 that costs six times as much to build.
/// With g++: -Og for dev (the edit-and-check loop, which expands the derive at every check; -Og
/// expands twice as fast as -O0 for 0.1-0.6 s more to build) and -O0 for release (mostly a
/// clean build done once). With cl's flags, /Od as with clang: the cheapest build (MSVC was not
/// measured here). `TARNWICK_ENGINE_OPT` overrides both.
fn default_opt_level(clang_or_cl: bool, release: bool) -> &'static str {
    if clang_or_cl || release {
        "0"
    } else {
        "g"
    }
}

/// The sources are compiled as this many unity files, each `#include`-ing a share of them, not
/// as one object per source: the standard headers and the templates that the sources share are
/// then parsed, instantiated and compiled once per unity file instead of once per source, and
/// that is most of the engine's build cost (8x less CPU with one file than with one object per
/// source). A second file saves wall time on two cores for more CPU, which other crates
/// building at the same time would rather have. Never more files than cargo runs jobs (`-j`).
/// `TARNWICK_ENGINE_UNITY` overrides the number; 0 compiles one object per source.
const UNITY_FILES: usize = 1;

struct Compiler {
    program: PathBuf,
    args: Vec<String>,
    clang: bool,
    /// Takes `cl`'s flags: `cl` itself and `clang-cl`.
    cl: bool,
    /// The environment a tool found through Visual Studio's installation runs in (its `INCLUDE`,
    /// `LIB` and `PATH`).
    #[cfg(windows)]
    env: Vec<(std::ffi::OsString, std::ffi::OsString)>,
}

fn main() {
    let manifest_dir =
        PathBuf::from(env::var_os("CARGO_MANIFEST_DIR").expect("CARGO_MANIFEST_DIR"));
    let out_dir = PathBuf::from(env::var_os("OUT_DIR").expect("OUT_DIR"));
    let host = env::var("HOST").expect("HOST");
    let platform = Platform::of(&host);

    let engine = engine_dir(&manifest_dir);
    let sources = engine_sources(&engine);
    let extra_flags = tool("CXXFLAGS", &host);

    // An explicit `CXX` is the only candidate; otherwise each installed compiler is tried in
    // turn, so that a broken or too old clang leaves the build to the default compiler. On an
    // MSVC host, as rustc finds its linker: `cl` on PATH in a developer prompt, else through
    // Visual Studio's installation (the last candidate then).
    let cxx_var = tool("CXX", &host);
    let cxx = cxx_var.as_deref();
    let commands: &[&str] = match (&cxx, platform) {
        (Some(cxx), _) => std::slice::from_ref(cxx),
        (None, Platform::Msvc) => &["cl"],
        (None, Platform::WindowsGnu) => &MINGW_COMPILERS,
        (None, _) => &COMPILERS,
    };
    let visual_studio = cxx.is_none() && platform == Platform::Msvc;
    let count = commands.len() + visual_studio as usize;
    let mut built = None;
    let mut failures = String::new();
    for n in 0..count {
        let last = n + 1 == count;
        let found = if n < commands.len() {
            probe_compiler(commands[n])
        } else {
            visual_studio_tool(&host, "cl.exe")
        };
        let compiler = match found {
            Some(compiler) => compiler,
            None => continue,
        };
        let mut flags = compile_flags(&compiler, platform, &host);
        flags.push(format!(
            "{}{}",
            if compiler.cl { "/I" } else { "-I" },
            engine.display()
        ));
        if let Some(extra) = &extra_flags {
            flags.extend(extra.split_whitespace().map(|s| s.to_string()));
        }
        let objects = compile_engine(
            &compiler,
            &flags,
            &engine,
            &sources,
            &out_dir,
            platform == Platform::Msvc,
            last,
        );
        match objects {
            Ok(objects) => {
                built = Some((compiler, objects));
                break;
            }
            Err(why) => {
                if !last {
                    let first = why
                        .lines()
                        .find(|l| l.contains("error"))
                        .or_else(|| why.lines().next())
                        .unwrap_or("");
                    println!(
                        "cargo:warning=tarnwick-derive: `{}` could not compile the engine, so the next compiler is tried: {}",
                        compiler.program.display(),
                        first.trim()
                    );
                }
                failures.push_str(&why);
                failures.push('\n');
            }
        }
    }
    let (compiler, objects) = match built {
        Some(built) => built,
        None if failures.is_empty() => panic!("{}", platform.no_compiler()),
        None => panic!("tarnwick-derive: the engine did not compile\n{}", failures),
    };

    archive_engine(platform, &host, &out_dir, &objects);
    println!("cargo:rustc-link-search=native={}", out_dir.display());
    println!("cargo:rustc-link-lib=static=tarnwick_engine");
    match platform {
        // The C++ runtime comes with the C runtime that rustc links, named in the objects.
        Platform::Msvc => {}
        Platform::WindowsGnu => {
            if let Some(dir) = runtime_dir(&compiler, "libstdc++.a") {
                println!("cargo:rustc-link-search=native={}", dir.display());
            }
            println!("cargo:rustc-link-lib=static=stdc++");
        }
        Platform::LibCxx => println!("cargo:rustc-link-lib=dylib=c++"),
        Platform::Other => println!("cargo:rustc-link-lib=dylib=stdc++"),
    }
}

/// The flags that say how the engine is compiled, in the compiler's own style.
fn compile_flags(compiler: &Compiler, platform: Platform, host: &str) -> Vec<String> {
    let level = opt_level(compiler.clang || platform == Platform::Msvc);
    // The C runtime that rustc links: the DLL one unless the host's std is linked statically.
    let features = env::var("CARGO_CFG_TARGET_FEATURE").unwrap_or_default();
    let crt_static = features.split(',').any(|f| f == "crt-static");
    let mut flags: Vec<String> = Vec::new();
    if compiler.cl {
        let crt = if crt_static { "/MT" } else { "/MD" };
        push_all(&mut flags, &["/nologo", "/std:c++20", "/EHsc", "/W3", crt]);
        match level.as_str() {
            // /Od alone inlines nothing, not even what the engine marks to be inlined always.
            "0" => push_all(&mut flags, &["/Od", "/Ob1"]),
            "2" | "3" => push_all(&mut flags, &["/O2"]),
            _ => push_all(&mut flags, &["/O1"]),
        }
    } else {
        push_all(&mut flags, &["-std=c++20", "-Wall", "-Wextra"]);
        flags.push(format!("-O{}", level));
        if platform == Platform::Msvc {
            // What clang-cl's /MD or /MT says, for a clang driven with GCC's flags.
            if crt_static {
                push_all(&mut flags, &["-D_MT", "-Xclang", "--dependent-lib=libcmt"]);
            } else {
                push_all(
                    &mut flags,
                    &["-D_MT", "-D_DLL", "-Xclang", "--dependent-lib=msvcrt"],
                );
            }
            push_all(&mut flags, &["-Xclang", "--dependent-lib=oldnames"]);
        } else if platform != Platform::WindowsGnu {
            flags.push("-fPIC".to_string());
        }
    }
    // A clang on an MSVC host writes MSVC's objects for the host's processor (`clang-cl` reads
    // `/std:c++20` only for an MSVC target).
    if platform == Platform::Msvc && compiler.clang {
        flags.push(format!("--target={}", host));
    }
    flags
}

/// Puts the objects into the static library that rustc links: `tarnwick_engine.lib` made by
/// `lib` (or `llvm-lib`) on an MSVC host, else `libtarnwick_engine.a` made by `ar`.
fn archive_engine(platform: Platform, host: &str, out_dir: &Path, objects: &[PathBuf]) {
    let msvc = platform == Platform::Msvc;
    let ar_var = tool("AR", host);
    let ar = ar_var.as_deref();
    let commands: &[&str] = match &ar {
        Some(ar) => std::slice::from_ref(ar),
        None if msvc => &["lib", "llvm-lib"],
        None => &["ar"],
    };
    let mut found = None;
    for command in commands {
        found = plain_tool(command);
        if found.is_some() {
            break;
        }
    }
    if found.is_none() && ar.is_none() && msvc {
        found = visual_studio_tool(host, "lib.exe");
    }
    let archiver = match found {
        Some(archiver) => archiver,
        None if msvc => panic!("tarnwick-derive needs an archiver: install Visual Studio 2022 or its Build Tools with the \"Desktop development with C++\" workload, or set AR to lib or llvm-lib"),
        None => panic!("tarnwick-derive needs an archiver: install binutils' ar or set AR to one"),
    };
    let archive = out_dir.join(if msvc {
        "tarnwick_engine.lib"
    } else {
        "libtarnwick_engine.a"
    });
    // `ar` adds to an existing archive, which would keep objects of deleted sources.
    let _ = fs::remove_file(&archive);
    let stem = stem(&archiver.program);
    let mut command = tool_command(&archiver);
    if stem == "lib" || stem.starts_with("llvm-lib") {
        command
            .arg("/NOLOGO")
            .arg(format!("/OUT:{}", archive.display()));
    } else {
        command.arg("crs").arg(&archive);
    }
    let program = archiver.program.display();
    let status = command
        .args(objects)
        .status()
        .unwrap_or_else(|e| panic!("could not run the archiver `{}`: {}", program, e));
    if !status.success() {
        panic!("the archiver `{}` failed ({})", program, status);
    }
}

/// The directory of the compiler's own copy of `file` (`-print-file-name`), for linking its
/// runtime statically.
fn runtime_dir(compiler: &Compiler, file: &str) -> Option<PathBuf> {
    let out = tool_command(compiler)
        .arg(format!("-print-file-name={}", file))
        .stderr(Stdio::null())
        .output()
        .ok()?;
    let path = PathBuf::from(String::from_utf8_lossy(&out.stdout).trim());
    // A compiler that has no such file answers with its bare name.
    if path.is_absolute() && path.is_file() {
        path.parent().map(Path::to_path_buf)
    } else {
        None
    }
}

/// A tool found through Visual Studio's installation, which only a build script compiled for
/// Windows can look into.
#[cfg(windows)]
fn visual_studio_tool(host: &str, name: &str) -> Option<Compiler> {
    let tool = cc::windows_registry::find_tool(host, name)?;
    Some(Compiler {
        program: tool.path().to_path_buf(),
        args: Vec::new(),
        clang: false,
        cl: name == "cl.exe",
        env: tool.env().to_vec(),
    })
}

#[cfg(not(windows))]
fn visual_studio_tool(_host: &str, _name: &str) -> Option<Compiler> {
    None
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
    // Compiler messages read better without `crates/tarnwick-derive/../..` in every path. On
    // Windows the canonical form is a `\\?\` path, which `cl` cannot take in `/I` or in an
    // `#include`: the plain path it stands for is used.
    let dir = match fs::canonicalize(&dir) {
        Ok(canonical) => match canonical.to_string_lossy().strip_prefix(r"\\?\") {
            Some(plain) if !plain.starts_with("UNC\\") => PathBuf::from(plain),
            _ => canonical.clone(),
        },
        Err(_) => dir,
    };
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
            // The lexer serves the expander and the tests: the compiler lexes for the derive.
            // So does everything in `support/`, which is not read here.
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
    for name in &names {
        if let Ok(value) = env::var(name) {
            if !value.trim().is_empty() {
                return Some(value);
            }
        }
    }
    None
}

/// `CXX` may name a wrapper with arguments (`ccache g++`).
fn split_command(command: &str) -> (String, Vec<String>) {
    let mut words = command.split_whitespace().map(|s| s.to_string());
    let program = words.next().unwrap_or_default();
    (program, words.collect())
}

/// The compiler behind `command` if its program is installed, whether it is clang, and whether
/// it takes `cl`'s flags (`cl`, `clang-cl`). A program named after clang is taken at its word,
/// since asking clang for its `--version` costs it about 50 ms of loading itself; any other that
/// is not `cl` is asked (`c++` is clang on some systems).
fn probe_compiler(command: &str) -> Option<Compiler> {
    let mut compiler = plain_tool(command)?;
    let stem = stem(&compiler.program);
    compiler.cl = stem == "cl" || stem.starts_with("clang-cl");
    compiler.clang = stem.contains("clang")
        || (!compiler.cl
            && tool_command(&compiler)
                .arg("--version")
                .stderr(Stdio::null())
                .output()
                .map_or(false, |out| {
                    String::from_utf8_lossy(&out.stdout).contains("clang")
                }));
    Some(compiler)
}

/// The program behind `command` (with its arguments) if it is installed.
fn plain_tool(command: &str) -> Option<Compiler> {
    let (program, args) = split_command(command);
    Some(Compiler {
        program: find_program(&program)?,
        args,
        clang: false,
        cl: false,
        #[cfg(windows)]
        env: Vec::new(),
    })
}

/// The tool's program with its own arguments, in its own environment.
fn tool_command(tool: &Compiler) -> Command {
    let mut command = Command::new(&tool.program);
    command.args(&tool.args);
    #[cfg(windows)]
    for (name, value) in &tool.env {
        command.env(name, value);
    }
    command
}

/// A program's name without `.exe`, in lower case.
fn stem(program: &Path) -> String {
    match program.file_stem() {
        Some(stem) => stem.to_string_lossy().to_lowercase(),
        None => String::new(),
    }
}

fn push_all(flags: &mut Vec<String>, words: &[&str]) {
    for word in words {
        flags.push(word.to_string());
    }
}

/// Where `program` is: itself when it names a path, else the first match on `PATH`.
fn find_program(program: &str) -> Option<PathBuf> {
    if program.is_empty() {
        return None;
    }
    let direct = Path::new(program);
    if direct.components().count() > 1 {
        return if direct.is_file() {
            Some(direct.to_path_buf())
        } else {
            None
        };
    }
    let paths = env::var_os("PATH")?;
    for dir in env::split_paths(&paths) {
        for candidate in [dir.join(program), dir.join(format!("{}.exe", program))] {
            if candidate.is_file() {
                return Some(candidate);
            }
        }
    }
    None
}

fn opt_level(clang_or_cl: bool) -> String {
    println!("cargo:rerun-if-env-changed=TARNWICK_ENGINE_OPT");
    let release = env::var("PROFILE").map_or(false, |p| p == "release");
    let level = match env::var("TARNWICK_ENGINE_OPT") {
        Ok(value) if !value.trim().is_empty() => value.trim().trim_start_matches("-O").to_string(),
        _ => default_opt_level(clang_or_cl, release).to_string(),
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

/// How many compilers to run at once: cargo's jobs (`NUM_JOBS`, from `-j`).
fn build_jobs() -> usize {
    env::var("NUM_JOBS")
        .ok()
        .and_then(|v| v.parse::<usize>().ok())
        .filter(|&n| n > 0)
        .unwrap_or(1)
}

/// Compiles the engine as unity files (see `UNITY_FILES`), or one object per source when none
/// are asked for or, for the `last` compiler to try, when the sources do not compile that way;
/// answers the object files (`.obj` for MSVC), or the compiler's complaints. A compiler that is
/// not the last one is not asked to compile source by source: the next compiler gets the unity
/// files first.
fn compile_engine(
    compiler: &Compiler,
    flags: &[String],
    engine: &Path,
    sources: &[PathBuf],
    out_dir: &Path,
    msvc: bool,
    last: bool,
) -> Result<Vec<PathBuf>, String> {
    let jobs = build_jobs();
    let count = unity_files().min(jobs).min(sources.len());
    let ext = if msvc { "obj" } else { "o" };
    if count > 0 {
        if let Some(units) = write_unity_files(sources, count, out_dir) {
            match compile_all(compiler, flags, out_dir, &units, out_dir, ext, jobs) {
                Ok(objects) => return Ok(objects),
                Err(why) if !last => return Err(why),
                // Two sources defining the same internal name (a `static` function, or one in
                // an anonymous namespace) cannot share a unit; one by one they still compile.
                Err(why) => {
                    let first = why.lines().find(|l| l.contains("error")).unwrap_or("");
                    println!(
                        "cargo:warning=tarnwick-derive: the engine does not compile as unity files with `{}`, so each source is compiled on its own, which is slower: {}",
                        compiler.program.display(),
                        first.trim()
                    );
                }
            }
        }
    }
    compile_all(compiler, flags, engine, sources, out_dir, ext, jobs)
}

/// Writes `count` unity files into `out_dir`, each `#include`-ing a share of the sources of about
/// the same size (largest first into the lightest), in the order of the sources within a file.
/// Answers `None` for a source path that cannot be written into an `#include`.
fn write_unity_files(sources: &[PathBuf], count: usize, out_dir: &Path) -> Option<Vec<PathBuf>> {
    let mut sizes: Vec<u64> = Vec::new();
    for src in sources {
        sizes.push(fs::metadata(src).map_or(0, |m| m.len()));
    }
    // Largest first (the earlier source of two the same size), each into the lightest unit so
    // far: a plain scan, since a few dozen sources are not worth a sort's code in this script.
    let mut unit_of = vec![usize::MAX; sources.len()];
    let mut weights = vec![0u64; count];
    for _ in 0..sources.len() {
        let mut largest = usize::MAX;
        for i in 0..sources.len() {
            if unit_of[i] == usize::MAX && (largest == usize::MAX || sizes[i] > sizes[largest]) {
                largest = i;
            }
        }
        let mut lightest = 0;
        for k in 1..count {
            if weights[k] < weights[lightest] {
                lightest = k;
            }
        }
        weights[lightest] += sizes[largest];
        unit_of[largest] = lightest;
    }
    let mut units = Vec::new();
    for k in 0..count {
        let mut text = String::from(
            "// Written by tarnwick-derive's build script: a share of the engine's sources, compiled as one unit.\n",
        );
        for i in 0..sources.len() {
            if unit_of[i] != k {
                continue;
            }
            let path = sources[i].to_str()?.replace('\\', "/");
            if path.contains(['"', '\n']) {
                return None;
            }
            text.push_str("#include \"");
            text.push_str(&path);
            text.push_str("\"\n");
        }
        let unit = out_dir.join(format!("engine_unity_{}.cpp", k));
        fs::write(&unit, text).ok()?;
        units.push(unit);
    }
    Some(units)
}

/// Compiles the sources into objects named after their paths below `base`, with at most `jobs`
/// compilers running at once; answers the object files in the order of the sources, or every
/// failure's text. Each compiler's output is read when it is waited for: the oldest running one
/// is always waited for first, and it depends on no other, so none can block the others.
fn compile_all(
    compiler: &Compiler,
    flags: &[String],
    base: &Path,
    sources: &[PathBuf],
    out_dir: &Path,
    ext: &str,
    jobs: usize,
) -> Result<Vec<PathBuf>, String> {
    let objects: Vec<PathBuf> = sources
        .iter()
        .map(|src| out_dir.join(object_name(base, src, ext)))
        .collect();
    let program = compiler.program.display();
    let mut running: Vec<(usize, Child)> = Vec::new();
    let mut failures = String::new();
    let mut warnings = String::new();
    let mut next = 0;
    while next < sources.len() || !running.is_empty() {
        if next < sources.len() && running.len() < jobs.max(1) {
            let mut command = tool_command(compiler);
            command.args(flags);
            if compiler.cl {
                let out = format!("/Fo{}", objects[next].display());
                command.arg("/c").arg(&sources[next]).arg(out);
            } else {
                command
                    .arg("-c")
                    .arg(&sources[next])
                    .arg("-o")
                    .arg(&objects[next]);
            }
            // cl writes its messages to standard output, after the name of the source.
            let spawned = command
                .stdout(Stdio::piped())
                .stderr(Stdio::piped())
                .spawn();
            match spawned {
                Ok(child) => running.push((next, child)),
                Err(e) => failures.push_str(&format!(
                    "could not run `{}` on {}: {}\n",
                    program,
                    sources[next].display(),
                    e
                )),
            }
            next += 1;
            continue;
        }
        let (i, child) = running.remove(0);
        match child.wait_with_output() {
            Ok(out) => {
                let name = sources[i]
                    .file_name()
                    .map_or(String::new(), |n| n.to_string_lossy().into_owned());
                let mut said = String::new();
                keep_messages(&out.stdout, &name, &mut said);
                keep_messages(&out.stderr, &name, &mut said);
                if !out.status.success() {
                    failures.push_str(&format!(
                        "compiling {} with `{}` failed:\n{}\n",
                        sources[i].display(),
                        program,
                        said
                    ));
                } else {
                    warnings.push_str(&said);
                }
            }
            Err(e) => failures.push_str(&format!(
                "waiting for `{}` on {}: {}\n",
                program,
                sources[i].display(),
                e
            )),
        }
    }
    if !failures.is_empty() {
        return Err(failures);
    }
    for line in warnings.lines() {
        println!("cargo:warning={}", line);
    }
    Ok(objects)
}

/// Appends a compiler's messages to `said`, less the line with the source's name alone that
/// cl writes first.
fn keep_messages(text: &[u8], name: &str, said: &mut String) {
    for line in String::from_utf8_lossy(text).lines() {
        if line.trim() != name {
            said.push_str(line);
            said.push('\n');
        }
    }
}

/// `syntax/token.cpp` -> `syntax__token.o`: one flat directory, no collisions between layers.
fn object_name(base: &Path, source: &Path, ext: &str) -> String {
    let relative = source.strip_prefix(base).unwrap_or(source);
    let mut name = relative
        .with_extension("")
        .to_string_lossy()
        .replace(['/', '\\'], "__");
    name.push('.');
    name.push_str(ext);
    name
}
