#!/usr/bin/env python3
"""Tests expect_failure.py, on a stand-in check that ends as each case
wants it, and without expect_failure.py's help, which is under test.

    expect_failure_test.py CASE

CASE is one of the names of CASES: each runs expect_failure.py on the
stand-in and holds it to its exit status and to the line it must print.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, UsageError, run_if_main  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REASON = "the input is three bytes short"

# case: (how the stand-in ends, expect_failure.py's status, what it prints
# after the stand-in's own output, which it shows first)
CASES = {
    "PassesWhenTheCheckFailsForTheReason":
        ("fails", 0, f"expect_failure.py: failed as it should, with: {REASON}"),
    "FailsWhenTheCheckPasses":
        ("passes", 1, f"expect_failure.py: the check passed, but should have failed with: {REASON}"),
    "FailsWhenTheCheckPassesSayingTheReason":
        ("passes-saying", 1,
         f"expect_failure.py: the check passed, but should have failed with: {REASON}"),
    "FailsWhenTheCheckFailsForAnotherReason":
        ("fails-other", 1, f"expect_failure.py: the check failed (status 1), but not with: {REASON}"),
}


def check(argv):
    if len(argv) != 1 or argv[0] not in CASES:
        raise UsageError("expected one of " + ", ".join(CASES))
    mode, status, line = CASES[argv[0]]
    run = subprocess.run(
        [sys.executable, os.path.join(HERE, "expect_failure.py"), REASON, "--",
         "sh", os.path.join(HERE, "corpus", "expect_failure", "fake-check.sh"), mode],
        stdin=subprocess.DEVNULL, capture_output=True, text=True, check=False)
    print(run.stdout + run.stderr, end="")
    if run.returncode != status:
        raise CheckFailed(f"expect_failure.py exited with status {run.returncode}, expected {status}")
    lines = (run.stdout + run.stderr).splitlines()
    if line not in lines:
        raise CheckFailed(f"expect_failure.py did not print the line: {line}")
    if len(lines) < 2 or not lines[0].startswith(("fake-check: ", "the input ", "read: ")):
        raise CheckFailed("expect_failure.py did not show the stand-in's output first")
    print(f"expect_failure_test.py: status {status}, and: {line}")


run_if_main(__name__, check)
