#!/usr/bin/env python3
"""Checks the version resource of a Windows program: its version numbers
and each string of it that Windows shows in the file's properties.

    version_resource.py --program=EXE --windres=PATH --version=MAJOR.MINOR
        [--string=KEY=VALUE]...

GNU windres reads the resource back out of the program and writes it as
a resource script, in which the numbers are lines " FILEVERSION 0, 9, 0,
0" and each string a line VALUE "key", "value".
"""

import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, command_line, run_if_main  # noqa: E402


def check(argv):
    parser = argparse.ArgumentParser(prog="version_resource.py")
    parser.add_argument("--program", required=True)
    parser.add_argument("--windres", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--string", action="append", default=[])
    options = parser.parse_args(argv)
    name = os.path.basename(options.program)
    words = [options.windres, "-i", options.program, "-O", "rc"]
    run = subprocess.run(words, stdin=subprocess.DEVNULL, capture_output=True, check=False,
                         env=dict(os.environ, LC_ALL="C"))
    if run.returncode != 0:
        raise CheckFailed(f"{name}: windres could not read its resources ({command_line(words)}):\n"
                          + run.stderr.decode("utf-8", "replace"))
    script = run.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
    if "VERSIONINFO" not in script:
        raise CheckFailed(f"{name} has no version resource:\n{script}")

    # The numbers that Windows compares, as major, minor, 0, 0.
    numbers = options.version.replace(".", ", ")
    lines = script.split("\n")
    for field in ("FILEVERSION", "PRODUCTVERSION"):
        wanted = f" {field} {numbers}, 0, 0"
        if wanted not in lines:
            found = [line.strip() for line in lines if line.startswith(f" {field} ")]
            raise CheckFailed(f"{name}: the version resource has no {field} {numbers}, 0, 0; "
                              f"it has: {', '.join(found) or 'none'}\n{script}")
    for entry in options.string:
        key, _, value = entry.partition("=")
        if f'VALUE "{key}", "{value}"\n' not in script:
            found = [line.strip() for line in lines if line.strip().startswith(f'VALUE "{key}",')]
            raise CheckFailed(f'{name}: the version resource has no {key} "{value}"; '
                              f"it has: {', '.join(found) or 'none'}\n{script}")
        print(f'{name}: {key} "{value}"')


run_if_main(__name__, check)
