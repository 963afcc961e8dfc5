#!/bin/sh
# usage: side-by-side.sh [-t FOLDER] COPIES ROUNDS COMMAND [ARG...]
#
# Starts copies of one command at once, round after round, and fails unless
# every copy of every round exits with status 0. With -t, the copies run with FOLDER, emptied first, as their TMPDIR, and
# a file that they leave in it fails the run too. Windows programs under
# wine take their temporary folder from the wine prefix instead, and wine
# keeps its own files in TMPDIR, so -t is for native programs only.
#
# The output of each copy goes to a file of its own, printed when that
# copy fails. --help or -h prints the usage; wrong arguments print it on
# standard error and exit with status 2.
set -u
. "$(dirname "$0")/../../tools/usage.sh"
answer_help "$@"
tmp_folder=""
if [ "${1:-}" = "-t" ] && [ $# -ge 2 ]; then
	tmp_folder=$2
	shift 2
fi
case ${1:-}/${2:-} in
*[!0-9/]* | /* | */ | 0/* | */0)
	wrong_usage
	;;
esac
if [ $# -lt 3 ]; then
	wrong_usage
fi
copies=$1
rounds=$2
shift 2

logs=$(mktemp -d) || exit 1
trap 'rm -rf "$logs"' EXIT
if [ -n "$tmp_folder" ]; then
	rm -rf "$tmp_folder" && mkdir -p "$tmp_folder" || exit 1
	TMPDIR=$tmp_folder
	export TMPDIR
fi

failures=0
round=1
while [ "$round" -le "$rounds" ]; do
	pids=""
	copy=1
	while [ "$copy" -le "$copies" ]; do
		"$@" >"$logs/$copy.log" 2>&1 &
		pids="$pids $!"
		copy=$((copy + 1))
	done
	copy=1
	for pid in $pids; do
		wait "$pid"
		status=$?
		if [ "$status" -ne 0 ]; then
			echo "round $round, copy $copy of $copies: status $status; its output:"
			cat "$logs/$copy.log"
			failures=$((failures + 1))
		fi
		copy=$((copy + 1))
	done
	round=$((round + 1))
done

if [ -n "$tmp_folder" ] && [ -n "$(ls -A "$tmp_folder")" ]; then
	echo "files left in the temporary folder $tmp_folder:"
	ls -A "$tmp_folder"
	failures=$((failures + 1))
fi
total=$((copies * rounds))
if [ "$failures" -ne 0 ]; then
	echo "side-by-side.sh: $failures failures in $total runs of $*"
	exit 1
fi
echo "side-by-side.sh: all $total runs passed, $copies at once: $*"
