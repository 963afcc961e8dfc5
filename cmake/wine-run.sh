#!/bin/sh
# Runs a Windows program under wine:
#
#   wine-run.sh PREFIX SYSTEM_DIR PROGRAM [ARG...]
#
# SYSTEM_DIR is the prefix's folder of system libraries for the program's
# kind: system32 for 64-bit programs, syswow64 for 32-bit ones.
#
# The program's standard output and error go to files that are printed
# once it has ended. Wine's helper processes keep whatever the program was
# given open for a while, and a pipe held so would keep the caller
# waiting for its end.
set -u
prefix=$1
system_dir=$2
shift 2

export WINEDEBUG=-all
# No prompt to install the .NET or HTML engines while a prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="

# A prefix is ready once it has been made whole, which its mark records,
# and holds the core system library of the program's kind. A prefix made
# before wine could run 32-bit programs lacks the 32-bit one.
ready() {
	[ -f "$1/.brevix-ready" ] && [ -f "$1/drive_c/windows/$system_dir/kernel32.dll" ]
}

# Makes the prefix in a folder of its own and moves it into place only
# once wine has finished with it, so that a run killed half-way leaves no
# prefix that looks usable. Anything unusable in its place is removed.
make_prefix() {
	ready "$prefix" && return 0
	rm -rf "$prefix" "$prefix.new"
	WINEPREFIX="$prefix.new" wineboot --init >/dev/null 2>&1 || return 1
	WINEPREFIX="$prefix.new" wineserver --wait || return 1
	touch "$prefix.new/.brevix-ready"
	ready "$prefix.new" && mv "$prefix.new" "$prefix"
}

if ! ready "$prefix"; then
	mkdir -p "$(dirname "$prefix")"
	# Tests start in parallel; only one of them makes the prefix. The lock
	# is not passed on to wine's processes, which outlive this script.
	if ! (
		exec 9>"$prefix.lock"
		flock 9 && make_prefix 9>&-
	); then
		echo "wine-run.sh: could not make the wine prefix $prefix" >&2
		exit 125
	fi
fi

export WINEPREFIX="$prefix"
out=$(mktemp) && err=$(mktemp) || exit 125
trap 'rm -f "$out" "$err"' EXIT
wine "$@" >"$out" 2>"$err"
status=$?
cat "$out"
cat "$err" >&2
exit "$status"
