#!/bin/sh
# amfdump_command_test.sh AMFDUMP: runs the built amfdump on standard input and on files and
# checks what it prints and how it exits.
set -u
amfdump=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# {a: 1} as a dynamic anonymous object.
printf '\012\013\001\003a\004\001\001' >"$work/object.amf"
[ "$("$amfdump" "$work/object.amf")" = '{"a":1}' ] || fail "file"
[ "$("$amfdump" - <"$work/object.amf")" = '{"a":1}' ] || fail "standard input"

printf '\012\013\001\003a' >"$work/truncated.amf"
"$amfdump" "$work/truncated.amf" >"$work/out" 2>"$work/err"
[ $? -eq 1 ] || fail "truncated input exit code"
[ ! -s "$work/out" ] || fail "truncated input printed on stdout"
grep -q "truncated value marker at offset 5" "$work/err" || fail "truncated input error"

"$amfdump" "$work/missing.amf" 2>/dev/null
[ $? -eq 1 ] || fail "missing file exit code"
"$amfdump" 2>/dev/null
[ $? -eq 2 ] || fail "usage exit code"
echo "amfdump command: ok"
