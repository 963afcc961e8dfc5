#!/bin/sh
# usage: wine-run.sh PREFIX SYSTEM_DIR [PROGRAM [ARG...]]
#   PREFIX      the wine prefix, made when it is not there yet
#   SYSTEM_DIR  system32 for a 64-bit program, syswow64 for a 32-bit one
#   PROGRAM     the program to run; without it the prefix is made alone
# for example: tools/wine-run.sh build/wineprefix system32 build/mingw/bin/brxenc.exe
#
# Runs a Windows program under wine. SYSTEM_DIR is the prefix's folder of system libraries for the program's
# kind: system32 for 64-bit programs, syswow64 for 32-bit ones. PREFIX may
# be relative to the current folder; wine is given it whole, since wine
# takes no relative prefix. A prefix that is not there, or not whole, is
# made first, with a message on standard error, since that takes a while
# and much disk. Without a PROGRAM the script makes the prefix and ends.
# --help or -h prints the usage; wrong arguments print it on standard
# error and exit with status 2.
#
# The program's standard output and error go to files that are printed
# once it has ended. Wine's helper processes keep whatever the program was
# given open for a while, and a pipe held so would keep the caller
# waiting for its end. Python 3 runs wine, to tell a death of wine by a
# signal from the program's exit status.
set -u
. "$(dirname "$0")/usage.sh"
answer_help "$@"
if [ "$#" -lt 2 ]; then
	wrong_usage
fi
case $2 in
system32 | syswow64) ;;
*) wrong_usage "no system folder '$2'" ;;
esac
case $1 in
/*) prefix=$1 ;;
*) prefix=$PWD/$1 ;;
esac
system_dir=$2
shift 2

export WINEDEBUG=-all
# No prompt to install the .NET or HTML engines while a prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="

# Wine runs with its address space laid out without randomisation
# (setarch -R, of util-linux, which Debian always installs), and every
# process that it starts inherits that. Each new wine process must map
# the shared user data at the fixed address 7FFE0000h; when a randomly
# placed mapping of its own start-up took that address first, the process
# died before the program's first instruction ("failed to map the shared
# user data", an error that WINEDEBUG=-all hides). That happened to 2 of
# 36,000 starts here, and 3 more died at one moment with no such error;
# none of 48,000 starts without randomisation died.
no_randomisation="setarch -R"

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
	echo "wine-run.sh: making the wine prefix $prefix, about 1.3 GB, which takes some 10 to 20 seconds" >&2
	rm -rf "$prefix" "$prefix.new"
	WINEPREFIX="$prefix.new" $no_randomisation wineboot --init >/dev/null 2>&1 || return 1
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

if [ "$#" -eq 0 ]; then
	exit 0
fi

export WINEPREFIX="$prefix"
out=$(mktemp) && err=$(mktemp) && signal_file=$(mktemp) || exit 125
trap 'rm -f "$out" "$err" "$signal_file"' EXIT

# Runs the program once. status is wine's exit status, and signal_file
# holds the number of the signal that killed wine, if one did. The shell
# gives 128 plus n both for a death by signal n and for a program that
# exits with that status, so Python, which reads the whole wait status,
# runs wine.
run() {
	python3 -c '
import subprocess, sys
try:
    status = subprocess.run(sys.argv[2:], check=False).returncode
except OSError:
    sys.exit(127)
if status >= 0:
    sys.exit(status)
with open(sys.argv[1], "w", encoding="ascii") as signal_file:
    signal_file.write(str(-status))
sys.exit(128 - status)
	' "$signal_file" $no_randomisation wine "$@" >"$out" 2>"$err"
	status=$?
}

# Whether wine itself failed rather than the program, and why, in
# wine_fault: wine was killed by a signal, its client library printed an
# error of its own, such as a lost connection to the wine server, or wine
# could not start the program at all. A Windows program that crashes is
# no such case: wine reports its exception and ends with the exception
# code's low byte.
#
# Wine starts every program from its own launcher, start.exe. When the
# new process dies inside wine's start-up, before wine has handed it over
# to the program and with no exit status of its own, the launcher prints
# the text below on standard output and exits with status 1: the
# program's first instruction never ran. The address of the shared user
# data was such a death, and the layout above ends it; any other is a
# fault of wine too. A program that wine cannot load for a reason of its
# own, such as a missing library or a bad header, gets another error
# text, and the same one on every run.
launcher_failure='Application could not be started, or no application associated with the specified file.
ShellExecuteEx failed: Internal error.'
wine_failed() {
	wine_fault=""
	if [ -s "$signal_file" ]; then
		signal=$(cat "$signal_file")
		wine_fault="wine was killed by signal $signal ($(kill -l "$signal" 2>/dev/null))"
	elif grep -q '^wine client error' "$err"; then
		wine_fault="wine printed an error of its own: $(grep -m 1 '^wine client error' "$err")"
	elif [ "$status" -eq 1 ] && [ "$(tr -d '\r' <"$out")" = "$launcher_failure" ]; then
		wine_fault="wine's launcher could not start the program (ShellExecuteEx failed: Internal error.)"
	fi
	[ -n "$wine_fault" ]
}

run "$@"
# A program that ran and failed is never run again. When wine failed
# instead, the program is run once more, and each failure of wine is told.
if wine_failed; then
	echo "wine-run.sh: $wine_fault, a fault of wine and not of the program; its output follows, and the program runs once more" >&2
	cat "$out" "$err" >&2
	: >"$signal_file"
	run "$@"
	if wine_failed; then
		echo "wine-run.sh: $wine_fault again, on the second run" >&2
	fi
fi
cat "$out"
cat "$err" >&2
exit "$status"
