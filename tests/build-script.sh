#!/usr/bin/env bash
# The derive's build script picks the C++ compiler: `CXX` when set, else clang++ when installed,
# else c++; a clang++ that cannot build the engine leaves it to c++, and no compiler at all is
# one clear sentence. Each case builds tarnwick-derive in a target directory of its own and
# reads which compiler made the engine from its object's `.comment` section.
set -euo pipefail
cd "$(dirname "$0")/.."
cargo=${CARGO:-cargo}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# build NAME [VAR=VALUE...] : builds the derive with that environment; the log is $work/NAME.log.
build() {
  local name=$1
  shift
  env -u CXX -u HOST_CXX "$@" "$cargo" build --offline -q -p tarnwick-derive \
    --target-dir "$work/$name" >"$work/$name.log" 2>&1
}

# made_by NAME : the compiler named in the engine object's `.comment`, lower case.
made_by() {
  local object
  object=$(find "$work/$1" -name 'engine_unity_0.o' | head -n 1)
  readelf -p .comment "$object" 2>/dev/null | tr 'A-Z' 'a-z' | grep -o 'clang\|gcc' | head -n 1
}

check() {
  local what=$1 got=$2 want=$3
  if [ "$got" = "$want" ]; then
    echo "ok: $what"
  else
    echo "FAILED: $what: got '$got', want '$want'" >&2
    failures=$((failures + 1))
  fi
}

if build missing CXX=/nonexistent/c++; then
  check "no compiler: the build fails" "succeeded" "failed"
else
  check "no compiler: one clear sentence" \
    "$(grep -c 'tarnwick-derive needs a C++20 compiler' "$work/missing.log")" "1"
fi

if command -v readelf >/dev/null && command -v g++ >/dev/null; then
  build explicit CXX=g++ || cat "$work/explicit.log" >&2
  check "CXX decides" "$(made_by explicit)" "gcc"

  # A clang++ on PATH that cannot compile anything.
  mkdir -p "$work/bin"
  printf '#!/bin/sh\necho "broken clang" >&2\nexit 1\n' >"$work/bin/clang++"
  chmod +x "$work/bin/clang++"
  build broken "PATH=$work/bin:$PATH" || cat "$work/broken.log" >&2
  check "a broken clang++ leaves the engine to c++" "$(made_by broken)" "gcc"

  if command -v clang++ >/dev/null; then
    build default || cat "$work/default.log" >&2
    check "clang++ when installed" "$(made_by default)" "clang"
  fi
else
  echo "skipped: the compiler cases need readelf and g++"
fi

[ "$failures" -eq 0 ] || exit 1
