# A stand-in for the probe, for the faults of probe.py: each case, named
# by the first argument, prints as a faulty probe would. The good output
# is "== one", "1", "== two", "2".
case $1 in
two-differs) printf '== one\n1\n== two\n3\n' ;;
two-missing) printf '== one\n1\n' ;;
three-extra) printf '== one\n1\n== two\n2\n== three\n3\n' ;;
swapped) printf '== two\n2\n== one\n1\n' ;;
no-header) printf '1\n== one\n1\n== two\n2\n' ;;
status) printf '== one\n1\n== two\n2\n'; exit 4 ;;
*) echo "fake-probe.sh: no case $1" >&2; exit 99 ;;
esac
