#!/bin/sh
# Runs a Windows program under wine: wine-run.sh PREFIX PROGRAM [ARG...]
#
# The program's standard output and error go to files that are printed
# once it has ended. Wine's helper processes keep whatever the program was
# given open for a while, and a pipe held so would keep the caller
# waiting for its end.
set -u
prefix=$1
shift

export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No prompt to install the .NET or HTML engines while a prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="

mkdir -p "$(dirname "$prefix")"
# Tests start in parallel; only one of them makes the prefix.
if [ ! -f "$prefix/system.reg" ]; then
	flock "$prefix.lock" sh -c '[ -f "$WINEPREFIX/system.reg" ] || wineboot --init >/dev/null 2>&1; wineserver --wait'
fi

out=$(mktemp) && err=$(mktemp) || exit 125
trap 'rm -f "$out" "$err"' EXIT
wine "$@" >"$out" 2>"$err"
status=$?
cat "$out"
cat "$err" >&2
exit "$status"
