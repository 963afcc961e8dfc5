# A stand-in for a check, run by sh: its first argument is how it ends.
#   passes          says nothing of the fault, and exits 0
#   passes-saying   prints the fault's reason, as a check that shows its
#                   input may, and exits 0
#   fails-other     fails for another reason, with status 1
#   fails           fails for the reason, with status 1
reason="the input is three bytes short"
case $1 in
passes) echo "the input is as it should be" ;;
passes-saying) echo "read: $reason"; echo "the input is as it should be" ;;
fails-other) echo "fake-check: the input has no header" >&2; exit 1 ;;
fails) echo "fake-check: $reason" >&2; exit 1 ;;
*) echo "usage: fake-check.sh passes|passes-saying|fails-other|fails" >&2; exit 2 ;;
esac
