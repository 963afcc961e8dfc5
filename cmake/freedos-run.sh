#!/bin/sh
# Runs a DOS program under the FreeDOS kernel in QEMU, as a user would at
# its prompt:
#
#   BREVIX_FREEDOS_IMAGE=<boot diskette> freedos-run.sh PROGRAM [ARG...]
#
# A copy of the FreeDOS boot diskette starts a PC of QEMU (Debian package
# qemu-system-x86). Its AUTOEXEC.BAT, written by mtools (package mtools),
# starts the program from a hard disk of this run's own, drive C, with its
# arguments on its command line and its standard output sent to a file.
# That file becomes this script's standard output, and the program's
# ERRORLEVEL its exit status, so that FreeDOS serves as the emulator of a
# cross build, like DOSBox, and runs are independent of one another.
#
# DOS cannot redirect standard error, but after CTTY COM1 the console is
# the first serial port, which QEMU writes to a file. What the program
# wrote there becomes this script's standard error, without the CR and
# CR LF that the shell writes first.
#
# DOS has no quoting: the arguments are joined by single spaces, and DOS
# limits the command line to 126 characters. A '%' is passed on as itself.
#
# BREVIX_FREEDOS_TIMEOUT (seconds, 120 by default) bounds each run: a
# program that never ends keeps QEMU running. When the run does not reach
# its end, the script says so and exits with status 125.
#
# Options, before PROGRAM, for a run that needs more than one program:
#   -d FILE  puts FILE on drive C too, at its top, under its name in
#            capitals; repeatable.
#   -o DIR   copies drive C's whole tree into DIR after the run, names in
#            capitals as DOS left them, so that the caller can see what
#            the run wrote and removed. DIR must exist.
# A PROGRAM whose name ends in .BAT is a batch file, which is started with
# CALL, so that the ERRORLEVEL recorded is that of its last command.
# FreeCOM does not pass the redirection of the CALL on to the commands of
# the batch: what they write goes to the console, and so to this script's
# standard error, and a batch that wants their output apart redirects each
# command itself.
set -u
. "$(dirname "$0")/dos-batch.sh"
fail() {
	echo "freedos-run.sh: $1" >&2
	exit 125
}
usage() {
	echo "usage: freedos-run.sh [-d FILE]... [-o DIR] PROGRAM [ARG...]" >&2
	exit 125
}
# Each extra file, quoted for eval, so that any name survives.
extra_files=
out_dir=
while getopts d:o: option; do
	case $option in
	d) extra_files="$extra_files '$(printf '%s' "$OPTARG" | sed "s/'/'\\\\''/g")'" ;;
	o) out_dir=$OPTARG ;;
	*) usage ;;
	esac
done
shift $((OPTIND - 1))
if [ $# -lt 1 ]; then
	usage
fi
if [ -n "$out_dir" ] && [ ! -d "$out_dir" ]; then
	fail "-o names no folder: '$out_dir'"
fi
program=$1
shift
timeout=${BREVIX_FREEDOS_TIMEOUT:-120}
image=${BREVIX_FREEDOS_IMAGE:-}
if [ -z "$image" ] || [ ! -f "$image" ]; then
	fail "BREVIX_FREEDOS_IMAGE names no FreeDOS boot diskette: '$image'"
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/brevix-freedos.XXXXXX") || exit 125
trap 'rm -rf "$dir"' EXIT
export MTOOLS_SKIP_CHECK=1
# DOS knows names of eight characters, a dot and three.
name=$(basename "$program" | tr '[:lower:]' '[:upper:]')

# Drive C: a disk of 64 cylinders of 16 heads and 63 sectors, 31.5 MiB,
# sparse on the host, with one FAT16 partition (type 06h) from the second
# track to the end. The partition table gives the BIOS the geometry.
disk=$dir/c.img
part_start=63
part_sectors=$((64 * 16 * 63 - part_start))
truncate -s $((64 * 16 * 63 * 512)) "$disk" || fail "cannot make drive C"
# Boot flag, first CHS (head 1, sector 1, cylinder 0), type, last CHS
# (head 15, sector 63, cylinder 63), first sector 63, 64449 sectors; then
# the boot signature.
printf '\000\001\001\000\006\017\077\077\077\000\000\000\301\373\000\000' |
	dd of="$disk" bs=1 seek=446 conv=notrunc 2>/dev/null || fail "cannot make drive C"
printf '\125\252' | dd of="$disk" bs=1 seek=510 conv=notrunc 2>/dev/null || fail "cannot make drive C"
drive_c=$disk@@$((part_start * 512))
if ! mformat -i "$drive_c" -T $part_sectors -h 16 -s 63 -H $part_start :: >"$dir/mtools.log" 2>&1 ||
	! mcopy -i "$drive_c" "$program" "::$name" >>"$dir/mtools.log" 2>&1; then
	cat "$dir/mtools.log" >&2
	fail "mtools could not write $name to drive C"
fi
copy_extra_files() {
	for file in "$@"; do
		if ! mcopy -i "$drive_c" "$file" "::$(basename "$file" | tr '[:lower:]' '[:upper:]')" \
			>>"$dir/mtools.log" 2>&1; then
			cat "$dir/mtools.log" >&2
			fail "mtools could not write $file to drive C"
		fi
	done
}
eval "copy_extra_files $extra_files"
case $name in
*.BAT) start="CALL $name" ;;
*) start=$name ;;
esac

# QEMU writes to the diskette it boots from, so each run has a copy.
floppy=$dir/a.img
cp "$image" "$floppy" || fail "cannot copy $image"
chmod u+w "$floppy"

# The program that ends QEMU: "mov al,0; out 0F4h,al" writes to the port of
# QEMU's isa-debug-exit device.
printf '\260\000\346\364' >"$dir/QEXIT.COM"

# The batch file runs the program from drive C with its console on the
# serial port and its standard output in OUT.TXT, records its ERRORLEVEL,
# and ends QEMU. The redirection comes before the program: FreeCOM leaves
# the space in front of a redirection at the end of the program's command
# line, which a user who types the same command without one does not give
# it.
{
	printf '@ECHO OFF\r\nC:\r\nCTTY COM1\r\n'
	printf '> OUT.TXT %s' "$start"
	dos_arguments "$@"
	printf '\r\n'
	dos_record_status
	printf 'A:\\QEXIT.COM\r\n'
} >"$dir/AUTOEXEC.BAT"
if ! mcopy -o -i "$floppy" "$dir/AUTOEXEC.BAT" "$dir/QEXIT.COM" :: >"$dir/mtools.log" 2>&1; then
	cat "$dir/mtools.log" >&2
	fail "mtools could not write AUTOEXEC.BAT to the FreeDOS diskette"
fi

# QEMU ends with status 1, (0 << 1) | 1, when QEXIT.COM has run. Both
# disks are thrown away after the run, so none of their writes has to
# reach the host's disk before QEMU ends. Drive C is a virtio disk, which
# the BIOS serves to DOS by polling memory: as an IDE disk, polled through
# the controller's ports, it kept the BIOS waiting for its whole 32-second
# timeout now and then while the host was busy.
timeout -k 5 "$timeout" qemu-system-i386 -cpu 486 -m 8 -display none -no-reboot \
	-drive "file=$floppy,format=raw,if=floppy,cache=unsafe" \
	-drive "file=$disk,format=raw,if=virtio,cache=unsafe" -boot a \
	-serial "file:$dir/com1.txt" -device isa-debug-exit,iobase=0xf4,iosize=0x04 \
	>"$dir/qemu.log" 2>&1
qemu_status=$?

mcopy -n -i "$drive_c" ::STATUS.TXT ::OUT.TXT "$dir/" >/dev/null 2>&1
if [ -n "$out_dir" ] && ! mcopy -s -n -i "$drive_c" '::*' "$out_dir/" >"$dir/mtools.log" 2>&1; then
	cat "$dir/mtools.log" >&2
	fail "mtools could not copy drive C into $out_dir"
fi
if [ $qemu_status -ne 1 ] || [ ! -s "$dir/STATUS.TXT" ]; then
	if [ $qemu_status -eq 124 ] || [ $qemu_status -eq 137 ]; then
		echo "freedos-run.sh: $name did not end within $timeout s under FreeDOS in QEMU" >&2
	else
		echo "freedos-run.sh: QEMU ended with status $qemu_status before FreeDOS had run $name to its end:" >&2
		cat "$dir/qemu.log" >&2
	fi
	exit 125
fi
[ -f "$dir/OUT.TXT" ] && cat "$dir/OUT.TXT"
# The shell's own CR and CR LF go; should they be missing, the port's
# whole text is passed on, to show what did happen.
printf '\r\r\n' >"$dir/shell.txt"
if head -c 3 "$dir/com1.txt" | cmp -s - "$dir/shell.txt"; then
	tail -c +4 "$dir/com1.txt" >&2
else
	cat "$dir/com1.txt" >&2
fi
exit "$(tr -dc '0-9' <"$dir/STATUS.TXT")"
