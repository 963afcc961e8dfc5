#!/bin/sh
# usage: [BREVIX_DOS_KERNEL=freedos|msdos] BREVIX_FREEDOS_IMAGE|BREVIX_MSDOS_IMAGE=<boot diskette> \
#          qemu-dos-run.sh [-d FILE]... [-o DIR] PROGRAM [ARG...]
#   PROGRAM  the DOS program to run, with ARG... on its command line
#   -d FILE  another file for drive C; -o DIR  where drive C is copied after the run
# for example: BREVIX_FREEDOS_IMAGE=boot-1.44M.img tools/qemu-dos-run.sh build/dos/bin/brxenc.exe
#
# Runs a DOS program under a DOS kernel in QEMU, FreeDOS or MS-DOS, as a
# user would at its prompt. BREVIX_DOS_KERNEL, freedos by default, names the kernel; its diskette is
# a boot diskette of that DOS and nothing else. A copy of it starts a PC
# of QEMU (Debian package qemu-system-x86). Its AUTOEXEC.BAT, written by
# mtools (package mtools), starts the program from a hard disk of this
# run's own, drive C, with its arguments on its command line and its
# standard output sent to a file. That file becomes this script's
# standard output, and the program's ERRORLEVEL its exit status, so that
# the kernel serves as the emulator of a cross build, like DOSBox, and
# runs are independent of one another.
#
# DOS cannot redirect standard error, but after CTTY COM1 the console is
# the first serial port, which QEMU writes to a file. What the program
# wrote there becomes this script's standard error, without the line end
# that the shell writes first.
#
# DOS has no quoting: the arguments are joined by single spaces, and DOS
# limits the command line to 126 characters. A '%' is passed on as itself.
#
# BREVIX_DOS_TIMEOUT (seconds, 120 by default) bounds each run: a program
# that never ends keeps QEMU running. When the run does not reach its end,
# the script says so, naming QEMU and the kernel, and exits with status
# 125.
#
# Options, before PROGRAM, for a run that needs more than one program:
#   -d FILE  puts FILE on drive C too, at its top, under its name in
#            capitals; repeatable.
#   -o DIR   copies drive C's whole tree into DIR after the run, names in
#            capitals as DOS left them, so that the caller can see what
#            the run wrote and removed. DIR must exist.
# A PROGRAM whose name ends in .BAT is a batch file, which is started with
# CALL, so that the ERRORLEVEL recorded is that of its last command.
# FreeDOS's shell does not pass the redirection of the CALL on to the
# commands of the batch: what they write goes to the console, and so to
# this script's standard error, and a batch that wants their output apart
# redirects each command itself.
set -u
. "$(dirname "$0")/dos-batch.sh"
fail() {
	echo "qemu-dos-run.sh: $1" >&2
	exit 125
}
. "$(dirname "$0")/usage.sh"
# --help or -h prints the usage; wrong arguments print it on standard
# error and exit with status 2.
answer_help "$@"
case ${1:-} in
--?*) wrong_usage "no option '$1'" ;;
esac
# Each extra file, quoted for eval, so that any name survives.
extra_files=
out_dir=
# A leading colon: the script, not getopts, tells of a wrong option.
while getopts :d:o: option; do
	case $option in
	d) extra_files="$extra_files '$(printf '%s' "$OPTARG" | sed "s/'/'\\\\''/g")'" ;;
	o) out_dir=$OPTARG ;;
	:) wrong_usage "-$OPTARG needs a value" ;;
	*) wrong_usage "no option -$OPTARG" ;;
	esac
done
shift $((OPTIND - 1))
if [ $# -lt 1 ]; then
	wrong_usage "no program"
fi
if [ ! -f "$1" ]; then
	wrong_usage "no program '$1'"
fi
if [ -n "$out_dir" ] && [ ! -d "$out_dir" ]; then
	wrong_usage "-o names no folder: '$out_dir'"
fi
program=$1
shift
timeout=${BREVIX_DOS_TIMEOUT:-120}

# What sets the kernels apart, all of it here:
# - oem_name: MS-DOS reads a FAT partition only if its boot sector's OEM
#   name, bytes 3 to 10, begins "MSDOS", "IBM  " or "OS 2"; mformat writes
#   "MTOO4032", which FreeDOS takes as it is.
# - shell_prefix: after CTTY COM1 the shell writes a line end to the port
#   before the program's own output, CR and CR LF from FreeDOS's shell, CR
#   LF from MS-DOS's COMMAND.COM.
kernel=${BREVIX_DOS_KERNEL:-freedos}
case $kernel in
freedos)
	kernel_name=FreeDOS
	image_variable=BREVIX_FREEDOS_IMAGE
	image=${BREVIX_FREEDOS_IMAGE:-}
	oem_name=
	shell_prefix='\r\r\n'
	;;
msdos)
	kernel_name=MS-DOS
	image_variable=BREVIX_MSDOS_IMAGE
	image=${BREVIX_MSDOS_IMAGE:-}
	oem_name=MSDOS4.0
	shell_prefix='\r\n'
	;;
*)
	fail "BREVIX_DOS_KERNEL is '$kernel', neither freedos nor msdos"
	;;
esac
if [ -z "$image" ] || [ ! -f "$image" ]; then
	fail "$image_variable names no $kernel_name boot diskette: '$image'"
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/brevix-qemu-dos.XXXXXX") || exit 125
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
if [ -n "$oem_name" ]; then
	printf '%-8.8s' "$oem_name" |
		dd of="$disk" bs=1 seek=$((part_start * 512 + 3)) conv=notrunc 2>/dev/null ||
		fail "cannot write the OEM name of drive C"
fi

# QEMU writes to the diskette it boots from, so each run has a copy.
floppy=$dir/a.img
cp "$image" "$floppy" || fail "cannot copy $image"
chmod u+w "$floppy"

# The program that ends QEMU: "mov al,0; out 0F4h,al" writes to the port of
# QEMU's isa-debug-exit device.
printf '\260\000\346\364' >"$dir/QEXIT.COM"

# The batch file runs the program from drive C with its console on the
# serial port and its standard output in OUT.TXT, records its ERRORLEVEL,
# and ends QEMU. The redirection comes before the program: the shells of
# both kernels leave the space in front of a redirection at the end of the
# program's command line, which a user who types the same command without
# one does not give it.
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
	fail "mtools could not write AUTOEXEC.BAT to the $kernel_name diskette"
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
	if dos_timed_out $qemu_status; then
		echo "qemu-dos-run.sh: $name did not end within $timeout s under $kernel_name in QEMU" >&2
	elif [ $qemu_status -eq 1 ]; then
		# The batch file ran to its end, but its ERRORLEVEL never reached
		# drive C: what the shell said on the port tells why.
		echo "qemu-dos-run.sh: $kernel_name in QEMU ended without running $name from drive C; the port read:" >&2
		cat "$dir/com1.txt" >&2
	else
		echo "qemu-dos-run.sh: QEMU ended with status $qemu_status before $kernel_name had run $name to its end:" >&2
		cat "$dir/qemu.log" >&2
	fi
	exit 125
fi
# The program's standard error, which the shell sent to the serial port,
# goes first. The shell's own line end goes; should it be missing, the
# port's whole text is passed on, to show what did happen.
printf '%b' "$shell_prefix" >"$dir/shell.txt"
prefix_length=$(wc -c <"$dir/shell.txt")
if head -c "$prefix_length" "$dir/com1.txt" | cmp -s - "$dir/shell.txt"; then
	tail -c +$((prefix_length + 1)) "$dir/com1.txt" >&2
else
	cat "$dir/com1.txt" >&2
fi
dos_exit "$dir/OUT.TXT" "$dir/STATUS.TXT"
