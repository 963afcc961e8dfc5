#!/usr/bin/env python3
"""Checks a built program's file: that it carries the texts of the
arithmetic module, which is built into each program although neither
calls it, and, where a limit is given, that it is no larger than that.

    program_file.py --program=PATH [--max-size=BYTES]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, run_if_main  # noqa: E402

# One message of each group of routines.
MODULE_TEXTS = [
    b"Happy 1 april! Rizud K. Zuzozirav (raruruzo)",
    b"Error! No such triangular!",
    b"One solution: %--10.2f",
    b"All real numbers",
]


def check(argv):
    parser = argparse.ArgumentParser(prog="program_file.py")
    parser.add_argument("--program", required=True)
    parser.add_argument("--max-size", type=int)
    options = parser.parse_args(argv)
    with open(options.program, "rb") as f:
        data = f.read()
    missing = [text.decode() for text in MODULE_TEXTS if text not in data]
    if missing:
        raise CheckFailed(f"{options.program} does not hold the module's texts: "
                          + ", ".join(f"'{text}'" for text in missing))
    if options.max_size is not None:
        if len(data) > options.max_size:
            raise CheckFailed(f"{options.program} is {len(data)} bytes, "
                              f"{len(data) - options.max_size} over its limit of "
                              f"{options.max_size}")
        print(f"{options.program}: {len(data)} bytes, limit {options.max_size}")


run_if_main(__name__, check)
