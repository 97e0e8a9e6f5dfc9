#!/usr/bin/env bash
# Packages tarnwick-derive and tarnwick as they would be published, then builds and runs a
# small crate that gets both from the two archives alone, with nothing of this repository in
# reach. Offline throughout: no registry is asked for anything.
#
# The derive's C++ engine lives in src/; the crate reaches it through its `engine` symlink,
# which packaging follows, so the archive carries the sources as engine/.
set -euo pipefail
cd "$(dirname "$0")/.."
cargo=${CARGO:-cargo}

version_of() {
  sed -n 's/^version = "\(.*\)"$/\1/p' "crates/$1/Cargo.toml" | head -n 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The archives, unpacked as a directory source that stands in for the registry: tarnwick's
# dependency on the derive is served from the derive's archive, both while tarnwick is packaged
# and when the user crate below is built.
mkdir "$work/vendor"
# Beside them Debian's packaged crates (the derive's build dependency for Windows hosts), which
# cargo resolves on every host.
for entry in /usr/share/cargo/registry/*; do
  [ -e "$entry" ] || continue
  ln -s "$entry" "$work/vendor/"
done
unpack() {
  local archive
  archive="${CARGO_TARGET_DIR:-target}/package/$1-$(version_of "$1").crate"
  tar -xzf "$archive" -C "$work/vendor"
  printf '{"files":{},"package":"%s"}\n' "$(sha256sum "$archive" | cut -d ' ' -f 1)" \
    >"$work/vendor/$(basename "$archive" .crate)/.cargo-checksum.json"
}
registry=(--config 'source.crates-io.replace-with="packaged"'
  --config "source.packaged.directory=\"$work/vendor\"")

# Packaging verifies each archive by building it unpacked.
echo "package: tarnwick-derive"
"$cargo" package --offline --allow-dirty -p tarnwick-derive
unpack tarnwick-derive
if [ ! -f "$work/vendor/tarnwick-derive-$(version_of tarnwick-derive)/engine/c_abi.h" ]; then
  echo "package: the derive's archive lacks the engine's sources" >&2
  exit 1
fi
echo "package: tarnwick"
"$cargo" "${registry[@]}" package --offline --allow-dirty -p tarnwick
unpack tarnwick

mkdir -p "$work/user/src"
cat >"$work/user/Cargo.toml" <<EOF
[package]
name = "tarnwick-smoke"
version = "0.0.0"
edition = "2021"
publish = false

[dependencies]
tarnwick = { version = "=$(version_of tarnwick)", features = ["derive"] }

[workspace]
EOF
cat >"$work/user/src/main.rs" <<'EOF'
use std::borrow::Cow;
use tarnwick::TarnWick;

#[derive(TarnWick)]
struct Entry<'a> {
    key: &'a str,
    value: Cow<'a, str>,
    #[tarnwick(clone)]
    note: String,
    hits: u32,
}

#[derive(Clone, Copy, Debug, PartialEq, TarnWick)]
struct Point {
    x: i32,
    y: i32,
}

fn main() {
    let owned = Entry {
        key: "key",
        value: Cow::Owned(String::from("value")),
        note: String::from("note"),
        hits: 3,
    };
    let view: Entry<'_> = TarnWick::tarn_wick(&owned);
    assert!(std::ptr::eq(view.key, owned.key));
    assert!(matches!(view.value, Cow::Borrowed(v) if std::ptr::eq(v, &*owned.value)));
    assert_eq!((view.note.as_str(), view.hits), ("note", 3));
    let point = Point { x: 1, y: -1 };
    assert_eq!(<Point as TarnWick<Point>>::tarn_wick(&point), point);
    println!("package: the packaged crates build and work");
}
EOF

echo "package: a user crate built from the archives alone"
(cd "$work/user" && CARGO_TARGET_DIR="$work/target" "$cargo" "${registry[@]}" run --offline --quiet)
