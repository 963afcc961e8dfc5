#!/usr/bin/env python3
"""Fails when a file of the commit names a folder of one particular
machine: a clone must find what it needs beside itself, or through a
setting.

    no_machine_paths.py SOURCE_DIR FOLDER...

Each FOLDER is the name of a folder at the root of the file system, such
as "home", and is searched for with a slash on each side, as a path of its
own, not as the end of a longer one. The names come without slashes, so
that this check and its registration do not name those folders.
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, UsageError, run_if_main  # noqa: E402


def check(argv):
    if len(argv) < 2:
        raise UsageError("expected SOURCE_DIR FOLDER...")
    source, *folders = argv
    files = subprocess.run(
        ["git", "-C", source, "ls-files", "-z"], capture_output=True, check=True
    ).stdout.split(b"\0")
    pattern = re.compile(
        rb"(?<![\w.~$}/-])(" + b"|".join(re.escape(f"/{f}/".encode()) for f in folders) + rb")"
    )
    faults = []
    for name in filter(None, files):
        try:
            with open(f"{source}/{name.decode()}", "rb") as text:
                lines = text.read().split(b"\n")
        except IsADirectoryError:
            continue
        for number, line in enumerate(lines, 1):
            if pattern.search(line):
                faults.append(f"{name.decode()}:{number}: {line.decode(errors='replace').strip()}")
    if faults:
        raise CheckFailed(f"{len(faults)} lines name a folder of one machine:\n"
                          + "\n".join(faults))
    print(f"{source}: no file names a folder of one machine")


run_if_main(__name__, check)
