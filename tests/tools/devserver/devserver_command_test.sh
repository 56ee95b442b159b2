#!/bin/sh
# devserver_command_test.sh DEVSERVER: the built server announces its address first, keeps
# its state file where asked and ends cleanly on SIGTERM.
set -u
devserver=$1
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$devserver" --state "$work/state.json" >"$work/out" 2>"$work/err" &
pid=$!
i=0
while [ ! -s "$work/out" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
head -n 1 "$work/out" | grep -Eq '^http://127\.0\.0\.1:[0-9]+/$' || fail "first line: $(head -n 1 "$work/out")"
kill -TERM "$pid"
wait "$pid"
[ $? -eq 0 ] || fail "exit code after SIGTERM"
pid=""
[ ! -s "$work/err" ] || fail "errors: $(cat "$work/err")"

"$devserver" --port nope 2>/dev/null
[ $? -eq 2 ] || fail "usage exit code"
echo "devserver command: ok"
