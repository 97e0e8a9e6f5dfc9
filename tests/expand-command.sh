#!/bin/sh
# shellcheck disable=SC2016 # the backticks in the expected texts are the expander's own
# tests/expand-command.sh EXPANDER: the expander's exit status and the lines it names, as a user
# reads them: a run fails when the derive refuses an item (as the compiler's would), and an item
# is named at the line of its `struct`, `enum` or `union` keyword, past its docs and attributes.
set -u
expand=$1
failed=0

# check NAME WANT_STATUS WANT_TEXT [FLAG]: the source on standard input through the expander;
# its status must be WANT_STATUS and its output must hold WANT_TEXT.
check() {
  name=$1 want_status=$2 want_text=$3
  shift 3
  out=$(TARNWICK_EXPAND_NO_RUSTFMT=1 "$expand" "$@" - 2>&1)
  status=$?
  if [ "$status" -ne "$want_status" ]; then
    echo "FAIL $name: status $status, expected $want_status"
    failed=1
  fi
  case $out in
  *"$want_text"*) ;;
  *)
    echo "FAIL $name: no \`$want_text\` in:"
    echo "$out"
    failed=1
    ;;
  esac
}

documented='/// A record.
/// Its second line of docs.
#[derive(Debug, TarnWick)]
#[repr(C)]
pub
struct Record<'"'"'a> {
    name: &'"'"'a str,
}
'
printf '%s' "$documented" | check "documented struct" 0 'on `Record` (line 6)'

refused='#[derive(TarnWick)]
struct Fine;

/// Not supported.
#[derive(TarnWick)]
union Bits {
    a: u8,
}
'
printf '%s' "$refused" | check "refused union: status" 1 'error: unexpected unsupported untagged union'
printf '%s' "$refused" | check "refused union: the item before it still shown" 1 'on `Fine` (line 2)'
printf '%s' "$refused" | check "refused union, flat form" 1 'compile_error' --flat

printf '#[derive(TarnWick)] enum E { A }\n' | check "enum on its attribute's line" 0 'on `E` (line 1)'

exit $failed
