"""Configures the tree afresh in a scratch folder and fails on any line in
which CMake reports a probe as "Failed" or "not found": a newcomer reads
such a line as a broken build, although the answer may be the one that the
target should give.

    quiet_configure.py CMAKE SOURCE_DIR SCRATCH_DIR [CMAKE_ARG...]

The CMake arguments name the tree's generator, compiler and toolchain, so
that the scratch tree asks the same probes as the tree under test.
"""

import re
import shutil
import subprocess
import sys

# CMake's own probes end their line so; our messages say what they found in
# words of their own.
PROBE_ALARM = re.compile(r" - (Failed|not found)$")


def main():
    cmake, source, scratch, *cmake_args = sys.argv[1:]
    shutil.rmtree(scratch, ignore_errors=True)
    run = subprocess.run(
        [cmake, "-S", source, "-B", scratch, *cmake_args],
        stdout=subprocess.PIPE,
        stderr=subprocess.STDOUT,
        text=True,
        check=False,
    )
    alarms = [line for line in run.stdout.splitlines() if PROBE_ALARM.search(line)]
    if run.returncode != 0:
        print(run.stdout)
        print(f"configuration failed with status {run.returncode}")
        return 1
    if alarms:
        print("configuration printed a probe's alarm for an expected answer:")
        for line in alarms:
            print(f"  {line}")
        return 1
    shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
