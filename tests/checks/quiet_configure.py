#!/usr/bin/env python3
"""Configures the tree afresh in a scratch folder and fails on any line in
which CMake reports a probe as "Failed" or "not found": a newcomer reads
such a line as a broken build, although the answer may be the one that the
target should give.

    quiet_configure.py CMAKE SOURCE_DIR SCRATCH_DIR [CMAKE_ARG...]

The CMake arguments name the tree's generator, compiler and toolchain, so
that the scratch tree asks the same probes as the tree under test.
SCRATCH_DIR is made by the check, and removed when configuration passes;
a folder there that the check did not make (one that holds files but not
the checks' mark) is refused, and left as it is.
"""

import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, UsageError, fresh_work_dir, run_main  # noqa: E402

# CMake's own probes end their line so; our messages say what they found in
# words of their own.
PROBE_ALARM = re.compile(r" - (Failed|not found)$")


def check(argv):
    if len(argv) < 3:
        raise UsageError("expected CMAKE SOURCE_DIR SCRATCH_DIR")
    cmake, source, scratch, *cmake_args = argv
    fresh_work_dir(scratch)
    run = subprocess.run(
        [cmake, "-S", source, "-B", scratch, *cmake_args],
        stdout=subprocess.PIPE,
        stderr=subprocess.STDOUT,
        text=True,
        check=False,
    )
    if run.returncode != 0:
        raise CheckFailed(f"{run.stdout}\nconfiguration failed with status {run.returncode}")
    alarms = [line for line in run.stdout.splitlines() if PROBE_ALARM.search(line)]
    if alarms:
        raise CheckFailed("configuration printed a probe's alarm for an expected answer:\n"
                          + "\n".join(f"  {line}" for line in alarms))
    shutil.rmtree(scratch)
    print(f"configuration printed no probe's alarm ({len(run.stdout.splitlines())} lines)")


def main():
    run_main("quiet_configure.py", check, sys.argv[1:])


if __name__ == "__main__":
    main()
