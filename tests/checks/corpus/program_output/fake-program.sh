# A stand-in for a program, for the faults of program_output.py: each
# case, named by the first argument, writes and exits as a faulty program
# would.
case $1 in
word) printf 'Line one\nLine 2\n' ;;
lf) printf 'Line one\nLine two\n' ;;
status) printf 'Line one\nLine two\n'; exit 3 ;;
stderr) printf 'Line one\nLine two\n'; echo 'unexpected error' >&2 ;;
other-stderr) printf 'Line one\nLine two\n'; echo 'another error' >&2 ;;
# Dies of the signal that a write to a pipe without reader, or past the
# file-size limit, raises, unless it was started with that signal ignored.
writes) printf 'Line one\nLine two\n' ;;
banner) printf '\n-----\nBrevix Audio Thing v0.9\nCopyright Us\n-----\n' ;;
short) printf '\n-----\nBrevix Audio Thing v0.9\n' ;;
no-version) printf '\n-----\nBrevix Audio Thing version 0.9\nCopyright Us\n-----\n' ;;
*) echo "fake-program.sh: no case $1" >&2; exit 99 ;;
esac
