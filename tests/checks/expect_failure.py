#!/usr/bin/env python3
"""Runs a check on a faulty input and passes only when the check fails
for the reason given.

    expect_failure.py REASON -- COMMAND [ARG...]

COMMAND's standard output and error are shown. The run passes when
COMMAND exits with a status other than 0 and its output holds REASON,
and fails otherwise, saying which of the two was missing: a check that
exits 0 has not failed, whatever it printed.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, UsageError, run_if_main  # noqa: E402


def check(argv):
    if len(argv) < 3 or argv[1] != "--":
        raise UsageError("expected REASON -- COMMAND [ARG...]")
    reason, command = argv[0], argv[2:]
    run = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, check=False)
    text = run.stdout.decode("utf-8", "replace")
    sys.stdout.write(text)
    sys.stdout.flush()
    if run.returncode == 0:
        raise CheckFailed(f"the check passed, but should have failed with: {reason}")
    if reason not in text:
        raise CheckFailed(f"the check failed (status {run.returncode}), but not with: {reason}")
    print(f"expect_failure.py: failed as it should, with: {reason}")


run_if_main(__name__, check)
