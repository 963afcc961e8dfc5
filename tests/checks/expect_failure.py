#!/usr/bin/env python3
"""Runs a check on a faulty input and passes only when the check fails
for the reason given.

    expect_failure.py REASON -- COMMAND [ARG...]

COMMAND's standard output and error are shown. The run passes when
COMMAND exits with a status other than 0 and its output holds REASON,
and fails otherwise, saying which of the two was missing.
"""

import subprocess
import sys


def main(argv):
    if len(argv) < 3 or argv[1] != "--":
        sys.exit("usage: expect_failure.py REASON -- COMMAND [ARG...]")
    reason, command = argv[0], argv[2:]
    run = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, check=False)
    text = run.stdout.decode("utf-8", "replace")
    sys.stdout.write(text)
    if run.returncode == 0:
        sys.exit(f"expect_failure.py: the check passed, but should have failed with: {reason}")
    if reason not in text:
        sys.exit(f"expect_failure.py: the check failed (status {run.returncode}), "
                 f"but not with: {reason}")
    print(f"expect_failure.py: failed as it should, with: {reason}")


if __name__ == "__main__":
    main(sys.argv[1:])
