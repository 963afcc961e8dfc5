# What the DOSBox and QEMU wrappers share, which source this file: the
# parts of a DOS batch file that run a program as a user would type it and
# record its ERRORLEVEL, each function of which writes to standard output,
# every line ended with CR LF; and the end of a run, which passes on the
# program's output and status.

# dos_arguments [ARG...]
# Writes the arguments as a command tail: each after a single space, since
# DOS has no quoting, and each '%' doubled, since the batch file expands
# it.
dos_arguments() {
	for arg in "$@"; do
		printf ' %s' "$(printf '%s' "$arg" | sed 's/%/%%/g')"
	done
}

# dos_record_status
# Writes the lines that put the ERRORLEVEL of the command before them in
# STATUS.TXT and go on at the label END, which they write last.
# ERRORLEVEL is only ever tested as "at least N", so the status is found
# from the top down. Each path writes the file with one ECHO of its own,
# after its label: a shell may open the redirection of an IF line even
# when the condition is false.
dos_record_status() {
	status=255
	while [ $status -gt 0 ]; do
		printf 'IF ERRORLEVEL %d GOTO S%d\r\n' $status $status
		status=$((status - 1))
	done
	printf 'ECHO 0 > STATUS.TXT\r\nGOTO END\r\n'
	status=255
	while [ $status -gt 0 ]; do
		printf ':S%d\r\nECHO %d > STATUS.TXT\r\nGOTO END\r\n' $status $status
		status=$((status - 1))
	done
	printf ':END\r\n'
}

# dos_timed_out STATUS
# True where STATUS is that of timeout(1) ending the emulator: 124 after
# its TERM, 137 after the KILL that follows when TERM did not end it.
dos_timed_out() {
	[ "$1" -eq 124 ] || [ "$1" -eq 137 ]
}

# dos_exit OUT STATUS_FILE
# Passes on the program's standard output, the file OUT where it wrote
# any, and exits with the ERRORLEVEL that STATUS_FILE records.
dos_exit() {
	[ -f "$1" ] && cat "$1"
	exit "$(tr -dc '0-9' <"$2")"
}
