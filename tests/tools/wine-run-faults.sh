#!/bin/sh
# usage: wine-run-faults.sh WINE_RUN
#   WINE_RUN  the wrapper to check, tools/wine-run.sh
#
# Checks which failures wine-run.sh takes for faults of wine, and so runs
# the program once more, and which it leaves to the test that ran it; and
# that wine runs with the address space laid out without randomisation,
# on which its start-up depends. A stand-in for wine, first on PATH, plays one part per start, from a
# list that each case gives: the program's own success or failure, or one
# of the ways in which wine itself fails. The prefix is a folder that only
# looks ready, so no real wine is needed. --help or -h prints the usage;
# wrong arguments print it on standard error and exit with status 2.
set -u
. "$(dirname "$0")/../../tools/usage.sh"
answer_help "$@"
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
	wrong_usage
fi
wine_run=$1

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/prefix/drive_c/windows/system32"
touch "$work/prefix/.brevix-ready" "$work/prefix/drive_c/windows/system32/kernel32.dll"

# The stand-in takes the next part from the plan and counts its starts.
cat >"$work/bin/wine" <<'EOF'
#!/bin/sh
starts=$(($(cat "$FAKE_WINE_STARTS") + 1))
echo "$starts" >"$FAKE_WINE_STARTS"
set -- $FAKE_WINE_PLAN
shift $((starts - 1))
case $1 in
ok) printf 'ok\r\n' ;;
fails) printf 'failed\r\n'; exit 1 ;;
silent) exit 1 ;;
launcher)
	printf 'Application could not be started, or no application associated with the specified file.\nShellExecuteEx failed: Internal error.\r\n\n'
	exit 1 ;;
notfound)
	printf 'Application could not be started, or no application associated with the specified file.\nShellExecuteEx failed: File not found.\r\n\n'
	exit 1 ;;
client) echo 'wine client error:1c: read: Connection reset by peer' >&2; exit 1 ;;
layout)
	# ADDR_NO_RANDOMIZE, 0x0040000, among the personality flags.
	if [ $((0x$(cat /proc/self/personality) & 0x40000)) -ne 0 ]; then
		printf 'fixed\r\n'
	else
		printf 'randomised\r\n'
	fi ;;
signal) kill -KILL $$ ;;
esac
EOF
chmod +x "$work/bin/wine"

failures=0
# check PLAN STATUS STARTS OUTPUT: wine-run.sh, with the stand-in playing
# PLAN, must exit with STATUS after STARTS starts and print OUTPUT.
check() {
	echo 0 >"$work/starts"
	PATH="$work/bin:$PATH" FAKE_WINE_PLAN=$1 FAKE_WINE_STARTS="$work/starts" \
		"$wine_run" "$work/prefix" system32 program.exe >"$work/out" 2>"$work/err"
	status=$?
	output=$(tr -d '\r' <"$work/out")
	starts=$(cat "$work/starts")
	if [ "$status" -ne "$2" ] || [ "$starts" -ne "$3" ] || [ "$output" != "$4" ]; then
		echo "plan '$1': status $status, $starts starts, output '$output';" \
			"expected status $2, $3 starts, output '$4'; its standard error:"
		cat "$work/err"
		failures=$((failures + 1))
	fi
}

launcher_text='Application could not be started, or no application associated with the specified file.
ShellExecuteEx failed: Internal error.'
notfound_text='Application could not be started, or no application associated with the specified file.
ShellExecuteEx failed: File not found.'

check "layout" 0 1 "fixed"
# The program's own results are final.
check "ok" 0 1 "ok"
check "fails ok" 1 1 "failed"
check "silent ok" 1 1 ""
# A launcher that cannot find or load the program fails the same way on
# every start: that is the program's fault.
check "notfound ok" 1 1 "$notfound_text"
# Wine's own failures: the program runs once more, and only once.
check "launcher ok" 0 2 "ok"
check "launcher launcher ok" 1 2 "$launcher_text"
check "client ok" 0 2 "ok"
check "signal ok" 0 2 "ok"
check "signal fails" 1 2 "failed"

if [ "$failures" -ne 0 ]; then
	echo "wine-run-faults.sh: $failures cases failed"
	exit 1
fi
echo "wine-run-faults.sh: every case passed"
