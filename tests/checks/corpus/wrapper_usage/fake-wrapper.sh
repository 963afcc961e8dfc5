# A stand-in for an emulator's wrapper, run by sh: its first argument is
# how it answers.
#   usage      its usage on standard error, status 2, as a wrapper should
#   status     its usage on standard error, status 1
#   no-usage   an error without its usage on standard error, status 2
#   stdout     its usage on standard error, and a line on standard
#              output, status 2
usage() {
	echo "usage: fake-wrapper.sh usage|status|no-usage|stdout" >&2
}
case $1 in
usage) usage; exit 2 ;;
status) usage; exit 1 ;;
no-usage) echo "fake-wrapper.sh: wrong arguments" >&2; exit 2 ;;
stdout) usage; echo "started the program"; exit 2 ;;
esac
echo "fake-wrapper.sh: no case $1" >&2
exit 2
