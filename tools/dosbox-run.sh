#!/bin/sh
# usage: dosbox-run.sh PROGRAM [ARG...]
#   PROGRAM  the DOS program to run, with ARG... on its command line
# for example: tools/dosbox-run.sh build/dos/bin/brxenc.exe -b 128 song.wav song.brx
#
# Runs a DOS program in DOSBox, as a user would at its prompt. The program is copied into a folder of its own, mounted as drive C, and
# started there by a batch file with its arguments on its command line and
# its standard output sent to a file. That file becomes this script's
# standard output, and the program's ERRORLEVEL its exit status, so that
# DOSBox serves as the emulator of a cross build and runs are independent
# of one another.
#
# DOS has no quoting: the arguments are joined by single spaces, and DOS
# limits the command line to 126 characters. A '%' is passed on as itself.
# DOS cannot redirect standard error, which DOSBox shows on its screen.
#
# BREVIX_DOSBOX_TIMEOUT (seconds, 120 by default) bounds each run: a
# program that never ends keeps DOSBox open.
set -u
. "$(dirname "$0")/dos-batch.sh"
. "$(dirname "$0")/usage.sh"
# --help or -h prints the usage; wrong arguments print it on standard
# error and exit with status 2.
answer_help "$@"
if [ $# -lt 1 ]; then
	wrong_usage
fi
if [ ! -f "$1" ]; then
	wrong_usage "no program '$1'"
fi
program=$1
shift
timeout=${BREVIX_DOSBOX_TIMEOUT:-120}

dir=$(mktemp -d "${TMPDIR:-/tmp}/brevix-dos.XXXXXX") || exit 125
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/c"
# DOS knows names of eight characters, a dot and three.
name=$(basename "$program" | tr '[:lower:]' '[:upper:]')
cp "$program" "$dir/c/$name" || exit 125

# The batch file runs the program with its standard output in OUT.TXT,
# then records its ERRORLEVEL.
{
	printf '@ECHO OFF\r\n'
	printf '%s' "$name"
	dos_arguments "$@"
	printf ' > OUT.TXT\r\n'
	dos_record_status
} >"$dir/c/RUN.BAT"

# A configuration of our own: no sound, no window, the fastest core, and
# no memory managers, which the programs do not use.
cat >"$dir/dosbox.conf" <<'CONF'
[sdl]
output=surface
[cpu]
core=dynamic
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
[dos]
xms=false
ems=false
umb=false
CONF

# DOSBox keeps its settings under HOME; a HOME of this run's own keeps
# parallel runs apart.
HOME="$dir" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	timeout -k 5 "$timeout" dosbox -conf "$dir/dosbox.conf" \
	-c "mount c \"$dir/c\"" -c "c:" -c "CALL RUN.BAT" -c "exit" \
	>"$dir/dosbox.log" 2>&1
dosbox_status=$?

if [ ! -f "$dir/c/STATUS.TXT" ]; then
	if dos_timed_out $dosbox_status; then
		echo "dosbox-run.sh: $name did not end within $timeout s" >&2
	else
		echo "dosbox-run.sh: DOSBox ended with status $dosbox_status before $name had run:" >&2
		cat "$dir/dosbox.log" >&2
	fi
	exit 125
fi
dos_exit "$dir/c/OUT.TXT" "$dir/c/STATUS.TXT"
