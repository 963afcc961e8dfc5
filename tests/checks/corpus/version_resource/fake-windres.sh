#!/bin/sh
# A stand-in for windres -i FILE -O rc: it prints FILE, a resource script,
# or fails as windres does on a file that it cannot read.
if [ ! -f "$2" ]; then
	echo "fake-windres.sh: $2: no such file" >&2
	exit 1
fi
cat "$2"
