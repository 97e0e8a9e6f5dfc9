#!/usr/bin/env bash
# `make corpus`: the real-world round trip. Installs the Debian packages of packages.txt (crate
# sources under /usr/share/cargo/registry/), builds corpus-roundtrip and runs it over the crate of
# each package: every struct, enum and union must parse as a derive input and print back as its
# own tokens. Fails on any failure that exclusions.txt does not list. RESULTS.md records a run.
#
# usage: tests/corpus/run.sh [--no-install] [corpus-roundtrip options...]
#   --no-install   use the packages as installed (fails if one is missing)
#   CORPUS_BUILD   the build directory (default build-corpus-run, a Release build)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${CORPUS_BUILD:-$root/build-corpus-run}

install=1
if [ "${1:-}" = "--no-install" ]; then
  install=0
  shift
fi

mapfile -t packages < <(grep -v '^[[:space:]]*\(#\|$\)' "$here/packages.txt")

installed() {
  [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ $install -eq 0 ]; then
    echo "corpus: not installed: ${missing[*]}" >&2
    exit 1
  fi
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  echo "== installing ${#missing[@]} packages"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

# Each package's crate directory, not those of the dependencies it pulled in.
dirs=()
for p in "${packages[@]}"; do
  d=$(dpkg -L "$p" | grep -E '^/usr/share/cargo/registry/[^/]+$' | head -n 1 || true)
  if [ -z "$d" ]; then
    echo "corpus: $p holds no crate sources" >&2
    exit 1
  fi
  dirs+=("$d")
done

echo "== building corpus-roundtrip in $build"
mkdir -p "$build"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTW_TESTS=OFF &&
  cmake --build "$build" --target corpus-roundtrip -j"$(nproc 2>/dev/null || echo 2)"; } \
  >"$build/corpus-build.log" 2>&1; then
  cat "$build/corpus-build.log" >&2
  exit 1
fi

echo "== round trip over ${#dirs[@]} crates"
"$build/corpus-roundtrip" --exclusions "$here/exclusions.txt" "$@" "${dirs[@]}"
