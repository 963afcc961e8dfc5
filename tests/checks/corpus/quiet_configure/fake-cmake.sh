#!/bin/sh
# A stand-in for cmake, run as "fake-cmake.sh -S SOURCE -B BUILD MODE": it
# configures nothing, and prints what a configuration of MODE prints.
#   quiet   probes that found what they looked for, and a message of the
#           project's own that says what it did not find in words of its
#           own, naming a package that no machine has installed
#   no-package  a message of the project's own that names no package
#   installed   one that names a package installed wherever dpkg runs
#   alarm   a probe that ends its line with "not found"
#   failed  a probe that ends its line with "Failed"
#   fails   an error, and status 3
#   warning CMake's warning of a variable that the project did not use
case $5 in
quiet)
	echo "-- Looking for pthread.h - found"
	echo "-- brevix-no-such-tool not found (package brevix-no-such-package): its tests are skipped"
	;;
no-package)
	echo "-- Google Benchmark not found: arith_bench is skipped"
	;;
installed)
	echo "-- dpkg-query not found (package dpkg): the part is skipped"
	;;
alarm)
	echo "-- Looking for pthread.h - found"
	echo "-- Looking for pthread_create in pthreads - not found"
	;;
failed)
	echo "-- Performing Test HAVE_FLAG - Failed"
	;;
fails)
	echo "CMake Error at CMakeLists.txt:1 (project): no compiler"
	exit 3
	;;
warning)
	echo "-- Configuring done"
	echo "CMake Warning:"
	echo "  Manually-specified variables were not used by the project:"
	echo ""
	echo "    BREVIX_PRESET"
	echo ""
	echo ""
	echo "-- Build files have been written to: build"
	;;
*)
	echo "usage: fake-cmake.sh -S SOURCE -B BUILD quiet|no-package|installed|alarm|failed|fails|warning" >&2
	exit 2
	;;
esac
