#!/usr/bin/env bash
# The derive on the hosts that this machine is not, each as near to the real thing as Debian's
# packages take it:
#   msvc-mode   every source the build script compiles, compiled by Clang for MSVC (the Microsoft
#               layout, with the GNU and then the MSVC spellings of syntax/compiler.h; 64- and
#               32-bit), warnings as errors
#   hosts       the derive's build script run as cargo runs it on each kind of host (HOST set):
#               the compiler, the flags, the archive and the link lines each host gets
#   wine        the build script compiled for Windows by Debian's rustc, run under Wine as on an
#               MSVC host: without Visual Studio, and with cl.exe and lib.exe on PATH
#   mingw       the expander built by MinGW-w64 and run under Wine: the Linux expander's output
#               on every golden input, and rustfmt run through CreateProcess
#   m32         the expander built for a 32-bit host: the same output on every golden input
#   cross       the demo crate cross-built for x86_64-pc-windows-gnu by Debian's cargo and rustc,
#               run under Wine: what it prints on Linux
# Each part runs where its tools are installed and otherwise says what to install, and is
# skipped; PLATFORMS_REQUIRED=1 (CI) makes a skip a failure. BUILD names the build directory
# of the Linux expander (`make engine`).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
build=${BUILD:-build}
cargo=${CARGO:-cargo}
native=$repo/$build/tarnwick-expand
[ -x "$native" ] || { echo "platforms: $native is missing: make engine first" >&2; exit 1; }

work=$(mktemp -d)
failures=0
# Wine, in a prefix of its own. Its server and services are started once, apart from any
# program's output: started by the first program, they would hold its pipe open for seconds
# after it ends. They are stopped with the rest.
wine=$(dpkg -L wine64 2>/dev/null | grep -m 1 '/wine64$' || true)
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine_started=0
start_wine() {
  [ "$wine_started" = 0 ] || return 0
  echo "wine: starting Wine in a prefix of its own (the first start takes a while)" >&2
  mkdir -p "$WINEPREFIX"
  "$(dirname "$wine")/wineserver" -p >/dev/null 2>&1
  "$wine" wineboot >/dev/null 2>&1 || true
  wine_started=1
}
run_wine() { "$wine" "$@"; }
cleanup() {
  if [ "$wine_started" = 1 ]; then
    "$(dirname "$wine")/wineserver" -k >/dev/null 2>&1 || true
    "$(dirname "$wine")/wineserver" -w >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

ok() { echo "ok: $1"; }
fail() {
  echo "FAILED: $1" >&2
  failures=$((failures + 1))
}
check() {
  if [ "$2" = "$3" ]; then ok "$1"; else fail "$1: got '$2', want '$3'"; fi
}
# skip PART PACKAGES : the part cannot run here.
skip() {
  if [ "${PLATFORMS_REQUIRED:-0}" = 1 ]; then
    fail "$1: needs apt-get install $2 (PLATFORMS_REQUIRED=1)"
  else
    echo "skipped: $1 (apt-get install $2)"
  fi
}
have() { command -v "$1" >/dev/null; }

# The MinGW-w64 compiler and its C++ headers, for the parts that build for Windows.
mingw_cxx=x86_64-w64-mingw32-g++-posix
mingw_inc=$(compgen -G "/usr/lib/gcc/x86_64-w64-mingw32/*-posix/include/c++" | head -n 1 || true)
mingw_headers=()
if [ -n "$mingw_inc" ]; then
  for dir in "$mingw_inc" "$mingw_inc/x86_64-w64-mingw32" /usr/x86_64-w64-mingw32/include; do
    mingw_headers+=("$dir")
  done
fi
have_mingw() { have "$mingw_cxx" && [ ${#mingw_headers[@]} -gt 0 ]; }
# The sources the build script compiles (crates/tarnwick-derive/build.rs: engine_sources).
engine_sources=()
for f in src/*.cpp src/syntax/*.cpp; do
  case $(basename "$f") in lexer*) ;; *) engine_sources+=("$f") ;; esac
done

# --- msvc-mode -----------------------------------------------------------------------------
# MinGW's headers stand in for MSVC's: they need `__restrict__` spelt as MSVC does, and their
# stdio.h does not parse for an MSVC target (which is why no engine source includes <cstdio>).
if have clang++ && have_mingw; then
  msvc=(clang++ -fms-compatibility -std=c++20 -fsyntax-only -Wall -Wextra -Werror
    -Wshorten-64-to-32 -D__restrict__=__restrict -D__STRICT_ANSI__ -Isrc)
  for dir in "${mingw_headers[@]}"; do msvc+=(-isystem "$dir"); done
  log=$work/msvc-mode.log
  if printf '%s\0' "${engine_sources[@]}" |
    xargs -0 -n 1 -P 2 "${msvc[@]}" --target=x86_64-pc-windows-msvc >"$log" 2>&1; then
    ok "msvc-mode: each of the ${#engine_sources[@]} engine sources, x86_64-pc-windows-msvc"
  else
    fail "msvc-mode: x86_64-pc-windows-msvc: $(grep -m 3 'error' "$log" | tr '\n' ' ')"
  fi
  # All at once, as the build script's unity file has them.
  printf '#include "%s"\n' "${engine_sources[@]/#/$repo/}" >"$work/unity.cpp"
  for variant in "x86_64-pc-windows-msvc -DTW_MSVC_SPELLINGS" "i686-pc-windows-msvc" \
    "i686-pc-windows-msvc -DTW_MSVC_SPELLINGS"; do
    read -r target define <<<"$variant"
    if "${msvc[@]}" --target="$target" ${define:+"$define"} "$work/unity.cpp" >"$log" 2>&1; then
      ok "msvc-mode: the engine, $target${define:+ with the MSVC spellings}"
    else
      fail "msvc-mode: $target $define: $(grep -m 3 'error' "$log" | tr '\n' ' ')"
    fi
  done
else
  skip "msvc-mode: Clang in MSVC mode over MinGW-w64's headers" "clang g++-mingw-w64-x86-64-posix"
fi

# --- hosts ---------------------------------------------------------------------------------
# The build script binary, run with the environment cargo gives it on each host. Compilers are
# wrapped, under the name that decides how the script drives them, to record their arguments.
echo "hosts: building the derive's build script" >&2
"$cargo" build --offline -q -p tarnwick-derive --target-dir "$work/target"
script=$(ls -t "$work"/target/debug/build/tarnwick-derive-*/build-script-build | head -n 1)

# wrap NAME REAL : $work/bin-NAME/NAME runs REAL, its arguments recorded in $work/NAME.args.
wrap() {
  mkdir -p "$work/bin-$1"
  printf '#!/bin/sh\necho "$*" >>"%s"\nexec %s "$@"\n' "$work/$1.args" "$2" >"$work/bin-$1/$1"
  chmod +x "$work/bin-$1/$1"
  echo "$work/bin-$1/$1"
}
# run_script CASE VAR=VALUE... : the build script in an environment of only these variables
# (and PATH, unless one is given); its output in $work/CASE.out, its objects in $work/CASE.
run_script() {
  local case=$1
  shift
  mkdir -p "$work/$case"
  env -i "PATH=$PATH" "CARGO_MANIFEST_DIR=$repo/crates/tarnwick-derive" \
    "OUT_DIR=$work/$case" PROFILE=debug NUM_JOBS=2 RUST_BACKTRACE=0 "$@" "$script" \
    >"$work/$case.out" 2>&1
}
# coff FILE : whether FILE is an x86-64 COFF object (machine 0x8664).
coff() { [ "$(od -An -tx1 -N2 "$1" | tr -d ' ')" = "6486" ]; }
exists() { if [ -f "$1" ]; then echo 1; else echo 0; fi; }
# lines CASE PATTERN : how many lines of the script's output match.
lines() { grep -c -- "$2" "$work/$1.out" || true; }

# One sentence naming what to install, for each kind of host without a compiler.
while read -r host words; do
  if run_script "none-$host" "HOST=$host" "PATH=$work/empty-path"; then
    fail "hosts: $host without a compiler: the build succeeded"
  else
    check "hosts: $host without a compiler: one sentence naming $words" \
      "$(lines "none-$host" "tarnwick-derive needs a C++20 compiler: install $words")" 1
  fi
done <<'EOF'
x86_64-pc-windows-msvc Visual Studio 2022
x86_64-pc-windows-gnu MinGW-w64's g++
aarch64-apple-darwin the system's clang++
x86_64-unknown-freebsd the system's clang++
x86_64-unknown-linux-gnu g++
EOF

llvm_lib=$(command -v llvm-lib-14 || command -v llvm-lib || true)
if have clang-cl-14 && [ -n "$llvm_lib" ] && have_mingw; then
  cl=$(wrap clang-cl-14 "$(command -v clang-cl-14)")
  flags="-D__restrict__=__restrict -D__STRICT_ANSI__"
  for dir in "${mingw_headers[@]}"; do flags+=" /imsvc $dir"; done
  for crt in /MD /MT; do
    rm -f "$work/clang-cl-14.args"
    features=sse2
    [ "$crt" = /MD ] || features="crt-static,sse2"
    if run_script "msvc$crt" HOST=x86_64-pc-windows-msvc "CXX=$cl" "CXXFLAGS=$flags" \
      "AR=$llvm_lib" "CARGO_CFG_TARGET_FEATURE=$features"; then
      dir=$work/msvc$crt
      args=$(cat "$work/clang-cl-14.args")
      check "hosts: msvc, $crt: cl's flags" \
        "$(grep -c -- "/nologo /std:c++20 /EHsc /W3 $crt /Od /Ob1 " <<<"$args")" 1
      check "hosts: msvc, $crt: the host's MSVC target kept" \
        "$(grep -c -- "--target=x86_64-pc-windows-msvc" <<<"$args")" 1
      check "hosts: msvc, $crt: no GCC flags" "$(grep -c -- " -fPIC\| -std=" <<<"$args")" 0
      if coff "$dir/engine_unity_0.obj"; then ok "hosts: msvc, $crt: a COFF object"; else
        fail "hosts: msvc, $crt: engine_unity_0.obj is not an x86-64 COFF object"
      fi
      check "hosts: msvc, $crt: tarnwick_engine.lib, an archive" \
        "$(head -c 8 "$dir/tarnwick_engine.lib" 2>/dev/null | tr -d '\n')" '!<arch>'
      check "hosts: msvc, $crt: linked as tarnwick_engine" \
        "$(lines "msvc$crt" '^cargo:rustc-link-lib=static=tarnwick_engine$')" 1
      check "hosts: msvc, $crt: no C++ runtime linked" "$(lines "msvc$crt" 'stdc++\|=c++')" 0
    else
      fail "hosts: msvc, $crt: the build script failed: $(grep -m 3 -v rerun "$work/msvc$crt.out" | tr '\n' ' ')"
    fi
  done
else
  skip "hosts: msvc: clang-cl and llvm-lib over MinGW-w64's headers" \
    "clang-tools-14 llvm-14 g++-mingw-w64-x86-64-posix"
fi

if have_mingw; then
  gxx=$(wrap g++ "$(command -v "$mingw_cxx")")
  if run_script gnu HOST=x86_64-pc-windows-gnu "CXX=$gxx" AR=x86_64-w64-mingw32-ar; then
    runtime=$("$mingw_cxx" -print-file-name=libstdc++.a)
    check "hosts: windows-gnu: GCC's flags without -fPIC" \
      "$(grep -c -- "-std=c++20 -Wall -Wextra -Og -I" "$work/g++.args")/$(grep -c -- "-fPIC" "$work/g++.args")" "1/0"
    if coff "$work/gnu/engine_unity_0.o"; then ok "hosts: windows-gnu: a COFF object"; else
      fail "hosts: windows-gnu: engine_unity_0.o is not an x86-64 COFF object"
    fi
    check "hosts: windows-gnu: the C++ runtime linked statically, from the compiler's own copy" \
      "$(lines gnu '^cargo:rustc-link-lib=static=stdc++$')/$(lines gnu "^cargo:rustc-link-search=native=$(dirname "$runtime")$")" "1/1"
    check "hosts: windows-gnu: libtarnwick_engine.a" "$(exists "$work/gnu/libtarnwick_engine.a")" 1
  else
    fail "hosts: windows-gnu: the build script failed: $(grep -m 3 -v rerun "$work/gnu.out" | tr '\n' ' ')"
  fi
else
  skip "hosts: windows-gnu: MinGW-w64's g++" "g++-mingw-w64-x86-64-posix"
fi

# Apple's and the BSDs' paths differ from Linux's in the runtime alone; the engine is built by
# this machine's compiler.
cxx=$(wrap c++ "$(command -v c++)")
while read -r host runtime; do
  rm -f "$work/c++.args"
  if run_script "$host" "HOST=$host" "CXX=$cxx"; then
    check "hosts: $host: GCC's flags with -fPIC" \
      "$(grep -c -- "-std=c++20 -Wall -Wextra -O[0g] -fPIC -I" "$work/c++.args")" 1
    check "hosts: $host: libtarnwick_engine.a, linked with $runtime" \
      "$(exists "$work/$host/libtarnwick_engine.a")/$(lines "$host" "^cargo:rustc-link-lib=dylib=$runtime\$")" "1/1"
  else
    fail "hosts: $host: the build script failed: $(grep -m 3 -v rerun "$work/$host.out" | tr '\n' ' ')"
  fi
done <<'EOF'
aarch64-apple-darwin c++
x86_64-unknown-freebsd c++
x86_64-unknown-netbsd stdc++
x86_64-unknown-linux-gnu stdc++
EOF

# --- wine ----------------------------------------------------------------------------------
rustc_163=/usr/bin/rustc
cc_crate=$(compgen -G "/usr/share/cargo/registry/cc-1.*" | head -n 1 || true)
if [ -n "$wine" ] && [ -x "$rustc_163" ] && [ -d /usr/lib/rustlib/x86_64-pc-windows-gnu ] &&
  [ -n "$cc_crate" ] && have x86_64-w64-mingw32-gcc && have_mingw; then
  start_wine
  mkdir -p "$work/win-script" "$work/win-script/out"
  win=(--target x86_64-pc-windows-gnu --out-dir "$work/win-script" --cap-lints allow)
  if "$rustc_163" --edition 2018 --crate-type lib --crate-name cc "${win[@]}" \
    "$cc_crate/src/lib.rs" >"$work/win-script.log" 2>&1 &&
    "$rustc_163" --edition 2021 --crate-type bin --crate-name build_script_build "${win[@]}" \
      --extern "cc=$work/win-script/libcc.rlib" crates/tarnwick-derive/build.rs \
      >>"$work/win-script.log" 2>&1; then
    # Wine reads Unix paths as paths on its Z: drive; its own PATH has no cl.exe.
    HOST=x86_64-pc-windows-msvc CARGO_MANIFEST_DIR=$repo/crates/tarnwick-derive \
      OUT_DIR=$work/win-script/out PROFILE=debug RUST_BACKTRACE=0 \
      run_wine "$work/win-script/build_script_build.exe" >"$work/win-script.out" 2>&1 || true
    check "wine: the build script, compiled for Windows, looks for Visual Studio and names it" \
      "$(grep -c "tarnwick-derive needs a C++20 compiler: install Visual Studio 2022" "$work/win-script.out")" 1
    # A developer prompt: cl.exe and lib.exe on PATH, here stand-ins that record their
    # arguments and write the files they are asked for.
    mkdir -p "$work/vs" "$work/win-script/vs-out"
    cat >"$work/vs.cpp" <<'EOF'
#include <cstdio>
#include <cstdlib>
#include <cstring>
int main(int argc, char** argv) {
  std::FILE* log = std::fopen(std::getenv("STANDIN_LOG"), "a");
  std::fputs(std::strstr(argv[0], "lib") != nullptr ? "lib:" : "cl:", log);
  for (int i = 1; i < argc; ++i) {
    std::fprintf(log, " %s", argv[i]);
    const char* out = nullptr;
    if (std::strncmp(argv[i], "/Fo", 3) == 0) out = argv[i] + 3;
    if (std::strncmp(argv[i], "/OUT:", 5) == 0) out = argv[i] + 5;
    if (out != nullptr) std::fclose(std::fopen(out, "wb"));
  }
  std::fputs("\n", log);
  std::fclose(log);
  return 0;
}
EOF
    "$mingw_cxx" -static -O1 -o "$work/vs/cl.exe" "$work/vs.cpp"
    cp "$work/vs/cl.exe" "$work/vs/lib.exe"
    HOST=x86_64-pc-windows-msvc CARGO_MANIFEST_DIR=$repo/crates/tarnwick-derive \
      OUT_DIR=$work/win-script/vs-out PROFILE=debug NUM_JOBS=2 RUST_BACKTRACE=0 \
      WINEPATH="Z:${work//\//\\}\\vs" STANDIN_LOG=$work/vs.log \
      run_wine "$work/win-script/build_script_build.exe" >"$work/win-script-vs.out" 2>&1 || true
    tr -d '\r' <"$work/win-script-vs.out" >"$work/win-script-vs.txt"
    tr -d '\r' <"$work/vs.log" >"$work/vs.txt"
    log=$work/vs.txt
    check "wine: with cl.exe on PATH, cl's flags and a Windows path for the engine" \
      "$(grep -c '^cl: /nologo /std:c++20 /EHsc /W3 /MD /Od /Ob1 /IZ:\\.*\\src /c .*engine_unity_0.cpp /Fo.*engine_unity_0.obj$' "$log")" 1
    check "wine: with lib.exe on PATH, tarnwick_engine.lib" \
      "$(grep -c '^lib: /NOLOGO /OUT:.*tarnwick_engine.lib .*engine_unity_0.obj$' "$log")" 1
    check "wine: linked as tarnwick_engine, with no C++ runtime" \
      "$(grep -c '^cargo:rustc-link-lib=static=tarnwick_engine$' "$work/win-script-vs.txt")/$(grep -c 'stdc++\|=c++' "$work/win-script-vs.txt")" "1/0"
  else
    fail "wine: the build script does not compile for Windows: $(grep -m 3 error "$work/win-script.log" | tr '\n' ' ')"
  fi
else
  skip "wine: the build script compiled for Windows, under Wine" \
    "wine64 rustc libstd-rust-dev-windows librust-cc-dev g++-mingw-w64-x86-64-posix"
fi

# --- the golden inputs ---------------------------------------------------------------------
# Linux's answers: --flat, and the text without rustfmt (which a Windows build finds no copy
# of here).
mkdir -p "$work/linux"
for input in tests/golden/*.rs; do
  name=$(basename "$input" .rs)
  "$native" --flat "$input" >"$work/linux/$name.flat" 2>&1 || true
  TARNWICK_EXPAND_NO_RUSTFMT=1 "$native" "$input" >"$work/linux/$name.text" 2>&1 || true
done
# same_outputs LABEL RUNNER... : the expander run by RUNNER over every golden input answers as
# Linux's does (a Windows program writes lines ending in CR LF).
same_outputs() {
  local label=$1 differ=() input name
  shift
  mkdir -p "$work/$label"
  for input in tests/golden/*.rs; do
    name=$(basename "$input" .rs)
    { "$@" --flat "$input" 2>&1 || true; } | tr -d '\r' >"$work/$label/$name.flat"
    { TARNWICK_EXPAND_NO_RUSTFMT=1 "$@" "$input" 2>&1 || true; } | tr -d '\r' >"$work/$label/$name.text"
    for form in flat text; do
      cmp -s "$work/linux/$name.$form" "$work/$label/$name.$form" || differ+=("$name.$form")
    done
  done
  check "$label: the expander answers as on Linux for every golden input" "${differ[*]:-}" ""
}

# cmake_expander DIR FLAGS... : the expander alone, built into DIR.
cmake_expander() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DTW_TESTS=OFF "$@" >"$dir.log" 2>&1 &&
    cmake --build "$dir" -j2 --target tarnwick-expand >>"$dir.log" 2>&1
}

# --- mingw ---------------------------------------------------------------------------------
if [ -n "$wine" ] && have_mingw; then
  echo "mingw: building the expander with MinGW-w64" >&2
  if cmake_expander "$work/mingw" -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_CXX_COMPILER="$mingw_cxx"; then
    start_wine
    exe=$work/mingw/tarnwick-expand.exe
    check "mingw: the expander needs no DLL beside it" \
      "$(x86_64-w64-mingw32-objdump -p "$exe" | grep 'DLL Name' | grep -vic 'kernel32\|msvcrt')" 0
    same_outputs mingw run_wine "$exe"
    # rustfmt through CreateProcess, found on PATH only, against posix_spawnp on Linux: a
    # stand-in on each side that marks what it formats with the arguments it was given, and
    # exits with STANDIN_STATUS; one copy on PATH, one in the current directory only.
    mkdir -p "$work/standin-linux" "$work/standin-windows" "$work/cwd" "$work/empty-path"
    printf '#!/bin/sh\necho "// formatted: $*"\n/bin/cat\nexit "${STANDIN_STATUS:-0}"\n' \
      >"$work/standin-linux/rustfmt"
    chmod +x "$work/standin-linux/rustfmt"
    cat >"$work/standin.cpp" <<'EOF'
#include <cstdio>
#include <cstdlib>
int main(int argc, char** argv) {
  std::printf("// formatted:");
  for (int i = 1; i < argc; ++i) std::printf(" %s", argv[i]);
  std::printf("\n");
  int c;
  while ((c = std::getchar()) != EOF) std::putchar(c);
  const char* status = std::getenv("STANDIN_STATUS");
  return status != nullptr ? std::atoi(status) : 0;
}
EOF
    "$mingw_cxx" -static -O1 -o "$work/standin-windows/rustfmt.exe" "$work/standin.cpp"
    cp "$work/standin-linux/rustfmt" "$work/standin-windows/rustfmt.exe" "$work/cwd/"
    while read -r where status marks what; do
      linux_path=$work/empty-path windows_path='C:\nowhere'
      if [ "$where" = path ]; then
        linux_path=$work/standin-linux windows_path="Z:${work//\//\\}\\standin-windows"
      fi
      (cd "$work/cwd" && PATH=$linux_path STANDIN_STATUS=$status "$native" "$repo/examples/demo.rs") \
        >"$work/rustfmt-linux.out" 2>&1 || true
      (cd "$work/cwd" && WINEPATH=$windows_path STANDIN_STATUS=$status run_wine "$exe" "$repo/examples/demo.rs") 2>&1 |
        tr -d '\r' >"$work/rustfmt-windows.out" || true
      got=$(grep -c -- '^// formatted: --edition 2021$' "$work/rustfmt-windows.out" || true)
      # "some": at least one item formatted.
      want=0
      [ "$marks" = none ] || want=$((got > 0 ? got : 1))
      check "mingw: rustfmt $what, as on Linux" \
        "$(cmp -s "$work/rustfmt-linux.out" "$work/rustfmt-windows.out" && echo same)/$got" "same/$want"
    done <<'EOF'
path 0 some on PATH formats every item
path 1 none failing leaves the text as it is
cwd 0 none in the current directory only is not run
EOF
  else
    fail "mingw: the expander does not build: $(grep -m 3 -i error "$work/mingw.log" | tr '\n' ' ')"
  fi
else
  skip "mingw: the expander built by MinGW-w64, under Wine" "g++-mingw-w64-x86-64-posix wine64"
fi

# --- m32 -----------------------------------------------------------------------------------
if echo 'int main() {}' | g++ -m32 -x c++ -include string - -o "$work/m32-probe" 2>/dev/null; then
  echo "m32: building the expander for a 32-bit host" >&2
  if cmake_expander "$work/m32" -DCMAKE_CXX_FLAGS=-m32 -DCMAKE_CXX_COMPILER=g++; then
    check "m32: the expander is a 32-bit program" \
      "$(od -An -tx1 -j4 -N1 "$work/m32/tarnwick-expand" | tr -d ' ')" "01"
    same_outputs m32 "$work/m32/tarnwick-expand"
  else
    fail "m32: the expander does not build: $(grep -m 3 -i error "$work/m32.log" | tr '\n' ' ')"
  fi
else
  skip "m32: the expander for a 32-bit host" "g++-multilib"
fi

# --- cross ---------------------------------------------------------------------------------
cargo_163=/usr/bin/cargo
if [ -n "$wine" ] && [ -x "$rustc_163" ] && [ -x "$cargo_163" ] &&
  [ -d /usr/lib/rustlib/x86_64-pc-windows-gnu ] && have x86_64-w64-mingw32-gcc; then
  echo "cross: the demo crate for x86_64-pc-windows-gnu, with Debian's cargo and rustc" >&2
  export RUSTC=$rustc_163 CARGO_TARGET_DIR=$work/cross
  start_wine
  if "$cargo_163" build --offline -q -p tarnwick-demo --target x86_64-pc-windows-gnu \
    >"$work/cross.log" 2>&1 &&
    "$cargo_163" run --offline -q -p tarnwick-demo >"$work/cross-linux.out" 2>>"$work/cross.log"; then
    run_wine "$work/cross/x86_64-pc-windows-gnu/debug/demo.exe" 2>&1 | tr -d '\r' >"$work/cross-windows.out" || true
    check "cross: the demo, built for windows-gnu, prints under Wine what it prints on Linux" \
      "$(cmp -s "$work/cross-linux.out" "$work/cross-windows.out" && echo same || diff "$work/cross-linux.out" "$work/cross-windows.out" | head -n 3 | tr '\n' ' ')" same
  else
    fail "cross: the demo does not build: $(grep -m 3 error "$work/cross.log" | tr '\n' ' ')"
  fi
  unset RUSTC CARGO_TARGET_DIR
else
  skip "cross: the demo cross-built for Windows, under Wine" \
    "wine64 rustc cargo libstd-rust-dev-windows gcc-mingw-w64-x86-64"
fi

[ "$failures" -eq 0 ] || { echo "platforms: $failures failed" >&2; exit 1; }
echo "platforms: passed"
