# The parts of a DOS batch file that run a program as a user would type it
# and record its ERRORLEVEL, shared by the DOSBox and QEMU wrappers,
# which source this file. Each function writes to standard output, every
# line ended with CR LF.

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
