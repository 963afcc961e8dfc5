# What the tree's shell scripts share of their usage, which they source:
# a script's usage is the first block of its header comment, from the
# line "# usage: ..." to the first line that is "#" alone, written once,
# where a reader of the script finds it.

# usage
# Prints the usage of the script that runs, $0, without the comment's
# "# ".
usage() {
	sed -n '/^# usage: /,/^#$/{/^#$/q;s/^# \{0,1\}//;p;}' "$0"
}

# answer_help [ARG...]
# Given --help or -h first, prints the usage and exits with status 0,
# before the script does any work.
answer_help() {
	case ${1:-} in
	--help | -h)
		usage
		exit 0
		;;
	esac
}

# wrong_usage [MESSAGE]
# Prints MESSAGE after the script's name, and the usage, on standard
# error, and exits with status 2.
wrong_usage() {
	if [ $# -gt 0 ]; then
		echo "$(basename "$0"): $1" >&2
	fi
	usage >&2
	exit 2
}
