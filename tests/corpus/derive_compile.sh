#!/usr/bin/env bash
# The derive on every type of real crates, through the compiler. Each crate's library sources
# get `#[derive(tarnwick::TarnWick)]` before every struct and enum written as one (its name
# followed by `<`, `{`, `(`, `;`, `where` or the line's end, so neither macro templates such as
# `struct $name` nor word lists inside macro calls), then `cargo check` tells per type whether
# its impl compiles: it does when no error points into the type's lines (the compiler's errors
# about an impl point at the type's tokens or at its derive). Only the types the compiler sees
# count (not those behind a `cfg` that is off): a probe run finds them.
#
# With `--base COMMIT` every crate is checked with that commit's derive too, and the types whose
# impl the two derives write differently (tarnwick-expand of each; it does not look into
# function bodies) are counted apart, with the errors left on them by code.
#
# Dependencies come from Debian's registry (/usr/share/cargo/registry: the librust-*-dev
# packages), offline; dev-dependencies are dropped and lints capped.
#
# usage: tests/corpus/derive_compile.sh [--base COMMIT] [--work DIR] CRATE_DIR...
#   e.g. tests/corpus/derive_compile.sh --base 91aef90 /usr/share/cargo/registry/serde-1.0.152
set -euo pipefail
export LC_ALL=C

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$root/build-derive-compile
base=
while [ $# -gt 0 ]; do
  case $1 in
  --base) base=$2 && shift ;;
  --work) work=$2 && shift ;;
  -*) echo "derive_compile: unknown option $1" >&2 && exit 2 ;;
  *) break ;;
  esac
  shift
done
[ $# -gt 0 ] || {
  sed -n '2,18p' "$0" >&2
  exit 2
}
mkdir -p "$work"
work=$(cd "$work" && pwd)
registry=/usr/share/cargo/registry

# The engines: this tree's, and the base commit's from `git archive`.
engines=(this)
declare -A tree=([this]=$root)
if [ -n "$base" ]; then
  engines+=(base)
  tree[base]=$work/base-src
  rm -rf "${tree[base]}" && mkdir -p "${tree[base]}"
  git -C "$root" archive "$base" | tar -x -C "${tree[base]}"
fi
for e in "${engines[@]}"; do
  if ! { cmake -S "${tree[$e]}" -B "$work/expand-$e" -DCMAKE_BUILD_TYPE=Release -DTW_TESTS=OFF &&
    cmake --build "$work/expand-$e" --target tarnwick-expand -j2; } >"$work/expand-$e.log" 2>&1; then
    echo "derive_compile: building the $e expander failed, see $work/expand-$e.log" >&2
    exit 1
  fi
done

# check DIR TARGET LOG: `cargo check` of the crate's library, its errors one a line.
check() {
  (cd "$1" && CARGO_TARGET_DIR=$2 RUSTFLAGS="--cap-lints=allow" \
    cargo check --offline --lib --message-format=short) >"$3" 2>&1 || true
}

mkdir -p "$work/.cargo"
cat >"$work/.cargo/config.toml" <<EOF
[source.crates-io]
replace-with = "debian"
[source.debian]
directory = "$registry"
EOF

# add_derives FILE: the attribute before every struct and enum item, at its indentation.
add_derives() {
  awk '{
    if (match($0, /^[[:space:]]*(pub(\([^)]*\))?[[:space:]]+)?(struct|enum)[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*([<{(;]|where|$)/)) {
      indent = $0
      sub(/[^[:space:]].*$/, "", indent)
      print indent "#[derive(tarnwick::TarnWick)]"
    }
    print
  }' "$1" >"$1.tw" && mv "$1.tw" "$1"
}

# prepare ENGINE CRATE_DIR: the crate's copy depending on that engine's tarnwick.
prepare() {
  local e=$1 src=$2 dst
  dst=$work/$1/$(basename "$2")
  rm -rf "$dst" && mkdir -p "$work/$e" && cp -r "$src" "$dst"
  chmod -R u+w "$dst"
  rm -rf "$dst/tests" "$dst/benches" "$dst/examples" "$dst/debian" "$dst/Cargo.lock"
  # Only the library: no dev-dependencies (not in the registry), no other targets.
  awk '/^\[/ { skip = ($0 ~ /dev-dependencies|^\[\[(bench|test|example|bin)\]\]/) } !skip' \
    "$dst/Cargo.toml" >"$dst/Cargo.toml.tw"
  printf '\n[dependencies.tarnwick]\npath = "%s/crates/tarnwick"\nfeatures = ["derive"]\n' \
    "${tree[$e]}" >>"$dst/Cargo.toml.tw"
  printf '\n[workspace]\n' >>"$dst/Cargo.toml.tw"
  mv "$dst/Cargo.toml.tw" "$dst/Cargo.toml"
  find "$dst/src" -name '*.rs' | while read -r f; do add_derives "$f"; done
}

# derives ENGINE CRATE: "FILE LINE" of every derive added, in order: the types.
derives() {
  (cd "$work/$1/$2" && grep -rn --include='*.rs' -F '#[derive(tarnwick::TarnWick)]' src |
    awk -F: '{ print $1 "\t" $2 }' | sort -t $'\t' -k1,1 -k2,2n)
}

# answers ENGINE CRATE: "FILE:LINE IMPL" for each type the expander finds (it does not look
# into function bodies), LINE its derive's, IMPL that engine's answer on one line.
answers() {
  local e=$1 dir=$work/$1/$2 f
  (cd "$dir" && find src -name '*.rs' | sort) | while read -r f; do
    # The expander names an item by its first line, attributes included: its derive is the
    # first one added at or below it.
    (cd "$dir" && "$work/expand-$e/tarnwick-expand" "$f" 2>/dev/null) |
      awk -v f="$f" -v derives="$work/$e-$2.types" '
        BEGIN { while ((getline l < derives) > 0) { split(l, p, "\t"); if (p[1] == f) at[++n] = p[2] } }
        function flush() {
          if (item == "") return
          for (i = 1; i <= n; i++) if (at[i] + 0 >= item + 0) break
          print f ":" at[i] "\t" text
        }
        /^\/\/ #\[derive\(TarnWick\)\] on .* \(line [0-9]+\)$/ {
          flush(); item = $NF; gsub(/[^0-9]/, "", item); text = ""; next
        }
        { text = text " " $0 }
        END { flush() }'
  done | sort
}

# compiled CRATE: "FILE:LINE" of the types the compiler sees (the others are behind a `cfg`
# that is off: a feature, tests): a copy whose added derives also name a derive that does not
# exist, which the compiler reports at each of them.
compiled() {
  local dir=$work/probe/$1
  rm -rf "$dir" && mkdir -p "$work/probe" && cp -r "$work/this/$1" "$dir"
  find "$dir/src" -name '*.rs' -exec sed -i \
    's/#\[derive(tarnwick::TarnWick)\]/#[derive(tarnwick::TarnWick, TwProbe)]/' {} +
  check "$dir" "$work/target-this" "$work/probe-$1.log"
  grep -E '^src/[^:]+:[0-9]+:[0-9]+: error: cannot find derive macro .TwProbe.' \
    "$work/probe-$1.log" | awk -F: '{ print $1 ":" $2 }' | sort -u
}

# errors ENGINE CRATE: "FILE:LINE CODE" for each error of `cargo check`, FILE:LINE the type it
# points into (the last derive added at or above the error's line; "unplaced" for none).
errors() {
  local e=$1 dir=$work/$1/$2
  check "$dir" "$work/target-$e" "$work/$e-$2.log"
  grep -E '^src/[^:]+:[0-9]+:[0-9]+: error' "$work/$e-$2.log" | awk -F: -v derives="$work/$e-$2.types" '
    BEGIN { while ((getline l < derives) > 0) { split(l, p, "\t"); n[p[1]]++; at[p[1], n[p[1]]] = p[2] } }
    { best = "unplaced"; for (i = 1; i <= n[$1]; i++) if (at[$1, i] + 0 <= $2 + 0) best = $1 ":" at[$1, i]
      code = $4; if (code == " error") code = "-"; else { sub(/^ error\[/, "", code); sub(/\].*$/, "", code) }
      print best "\t" code }' | sort -u
}

printf '%-20s %6s %8s %8s %8s %8s %8s %8s %8s\n' crate types compiled unplaced "ok base" \
  "ok this" changed "ok base" "ok this"
for src in "$@"; do
  crate=$(basename "$src")
  for e in "${engines[@]}"; do
    prepare "$e" "$src"
    derives "$e" "$crate" >"$work/$e-$crate.types"
    answers "$e" "$crate" >"$work/$e-$crate.answers"
    errors "$e" "$crate" >"$work/$e-$crate.errors"
    cut -f1 "$work/$e-$crate.errors" | sort -u >"$work/$e-$crate.failing"
  done
  compiled "$crate" >"$work/$crate.compiled"
  # ok ENGINE KEYS: how many of the types KEYS have no error pointing into them.
  ok() { grep -v '^unplaced' "$work/$1-$crate.failing" | comm -23 "$2" - | wc -l; }
  unplaced=$(grep -c '^unplaced' "$work/this-$crate.errors" || true)
  if [ -n "$base" ]; then
    # The types compiled whose impl the two derives write differently.
    join -t $'\t' "$work/this-$crate.answers" "$work/base-$crate.answers" |
      awk -F '\t' '$2 != $3 { print $1 }' | sort | comm -12 - "$work/$crate.compiled" \
      >"$work/$crate.changed"
    printf '%-20s %6d %8d %8d %8d %8d %8d %8d %8d\n' "$crate" "$(wc -l <"$work/this-$crate.types")" \
      "$(wc -l <"$work/$crate.compiled")" "$unplaced" "$(ok base "$work/$crate.compiled")" \
      "$(ok this "$work/$crate.compiled")" "$(wc -l <"$work/$crate.changed")" \
      "$(ok base "$work/$crate.changed")" "$(ok this "$work/$crate.changed")"
  else
    printf '%-20s %6d %8d %8d %8s %8d\n' "$crate" "$(wc -l <"$work/this-$crate.types")" \
      "$(wc -l <"$work/$crate.compiled")" "$unplaced" - "$(ok this "$work/$crate.compiled")"
  fi
done

# The errors of the types whose impl changed, by code: what is left once the requirements are
# carried.
if [ -n "$base" ]; then
  for e in "${engines[@]}"; do
    printf '%s: errors of the changed types, by code:' "$e"
    for src in "$@"; do
      crate=$(basename "$src")
      join -t $'\t' "$work/$crate.changed" <(sort "$work/$e-$crate.errors") | cut -f2
    done | sort | uniq -c | sort -rn | awk '{ printf " %s %d,", $2, $1 } END { print "" }'
  done
fi
