#!/usr/bin/env python3
"""Configures the tree afresh in a scratch folder and fails on any line in
which CMake reports a probe as "Failed" or "not found": a newcomer reads
such a line as a broken build, although the answer may be the one that the
target should give. It fails too on a message of the tree's own that
says something is "not found" and names no Debian package to install, as
"(package P)" or "(packages P, Q)", or names only packages that are
installed, where dpkg-query can tell: such a message is false, as for a
part that a preset turns off on purpose. It fails on any warning of
CMake's too, such as that a variable given on the command line or by a
preset went unused.

    quiet_configure.py CMAKE SOURCE_DIR SCRATCH_DIR [CMAKE_ARG...]

The CMake arguments name the tree's preset, or its generator, compiler
and toolchain, so that the scratch tree asks the same probes as the tree
under test.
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
from checklib import CheckFailed, UsageError, fresh_work_dir, run_if_main  # noqa: E402

# CMake's own probes end their line so; our messages say what they found in
# words of their own.
PROBE_ALARM = re.compile(r" - (Failed|not found)$")
WARNING = re.compile(r"^CMake Warning")
NOT_FOUND = re.compile(r"\bnot found\b")
PACKAGES = re.compile(r"\(packages? ([a-z0-9][a-z0-9.+-]*(?:, [a-z0-9][a-z0-9.+-]*)*)\)")


def installed(package):
    """Whether dpkg has the package installed; None where it cannot tell."""
    try:
        run = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package],
                             capture_output=True, text=True, check=False)
    except OSError:
        return None
    return run.returncode == 0 and run.stdout.endswith(" installed")


def false_not_found(line):
    """Why a message of ours that says "not found" is false, or None."""
    named = PACKAGES.search(line)
    if not named:
        return "names no package to install, as (package P)"
    packages = named.group(1).split(", ")
    answers = [installed(package) for package in packages]
    if None not in answers and all(answers):
        return f"but {', '.join(packages)} {'is' if len(packages) == 1 else 'are'} installed"
    return None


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
    lines = run.stdout.splitlines()
    alarms = [line for line in lines if PROBE_ALARM.search(line)]
    false = [(line, why) for line in lines
             if NOT_FOUND.search(line) and not PROBE_ALARM.search(line)
             for why in [false_not_found(line)] if why]
    # A warning's text runs to its first empty line after the indented one.
    warnings = []
    for number, line in enumerate(lines):
        if WARNING.match(line):
            end = number + 1
            while end < len(lines) and (lines[end].startswith(" ") or not lines[end].strip()):
                end += 1
            warnings.append("\n".join(f"  {text}" if text else "" for text in lines[number:end]).rstrip())
    faults = []
    if warnings:
        faults.append("configuration printed a warning of CMake's:\n" + "\n".join(warnings))
    if alarms:
        faults.append("configuration printed a probe's alarm for an expected answer:\n"
                      + "\n".join(f"  {line}" for line in alarms))
    if false:
        faults.append("configuration said that something is not found, falsely:\n"
                      + "\n".join(f"  {line}\n    {why}" for line, why in false))
    if faults:
        raise CheckFailed("\n".join(faults))
    shutil.rmtree(scratch)
    print(f"configuration printed no probe's alarm and no warning ({len(lines)} lines)")


run_if_main(__name__, check)
