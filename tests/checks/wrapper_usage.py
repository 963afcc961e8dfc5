#!/usr/bin/env python3
"""Runs an emulator's wrapper with wrong arguments, each list of them a
case, and checks that it prints its usage on standard error, nothing on
standard output, and exits with the status given, running nothing.

    wrapper_usage.py STATUS SHELL WRAPPER -- ARG... [-- ARG...]...

Each "--" begins a case; an empty case runs the wrapper with no argument.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, UsageError, run_if_main  # noqa: E402


def cases(words):
    case = None
    for word in words:
        if word == "--":
            if case is not None:
                yield case
            case = []
        else:
            case.append(word)
    if case is not None:
        yield case


def check(argv):
    if len(argv) < 4 or argv[3] != "--":
        raise UsageError("expected STATUS SHELL WRAPPER -- ARG...")
    status, shell, wrapper, *rest = argv
    faults = []
    ran = 0
    for case in cases(rest):
        ran += 1
        run = subprocess.run(
            [shell, wrapper, *case], capture_output=True, text=True, timeout=60, check=False
        )
        what = f"{wrapper} {' '.join(case)}".rstrip()
        if run.returncode != int(status):
            faults.append(f"{what}: exit status {run.returncode}, not {status}")
        if not any(line.startswith("usage: ") for line in run.stderr.splitlines()):
            faults.append(f"{what}: no usage line on standard error, which was:\n{run.stderr}")
        if run.stdout:
            faults.append(f"{what}: standard output was not empty:\n{run.stdout}")
    if faults:
        raise CheckFailed("\n".join(faults))
    print(f"{wrapper}: its usage, and status {status}, in each of its {ran} cases")


run_if_main(__name__, check)
