#!/usr/bin/env python3
"""Runs the probe program and checks that each section of its output has
the digest that the project records, so that every target prints the
same bytes for the same cases, bar the line ends.

    probe.py --program=PATH [--emulator=WORD]... --expected=FILE
        --work-dir=DIR [--update]

FILE holds one line per section, "<SHA-256>  <section name>", as
sha256sum prints them. A section starts with a line "== <name>" and runs
to the next one; its digest covers that line too. The output is kept in
DIR as <program>.out, with line feeds alone, to compare with another
target's. With --update the script writes FILE from this run instead of
checking it (the build target update_probe_digests runs it so).
"""

import argparse
import hashlib
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, command_line, describe_status, rewrite, run_if_main  # noqa: E402

# How many lines of a section that differs are shown.
SHOWN_LINES = 8


def parse(argv):
    parser = argparse.ArgumentParser(prog="probe.py")
    parser.add_argument("--program", required=True)
    parser.add_argument("--emulator", action="append", default=[])
    parser.add_argument("--expected", required=True)
    parser.add_argument("--work-dir", required=True)
    parser.add_argument("--update", action="store_true")
    return parser.parse_args(argv)


def sections(output, path):
    """The sections of an output as (name, bytes) pairs, in order."""
    found = []
    rest = output
    while rest:
        if not rest.startswith(b"== ") or b"\n" not in rest:
            raise CheckFailed(f"{path}: expected a section header, found:\n"
                              + rest[:400].decode("latin-1"))
        header_end = rest.index(b"\n") + 1
        name = rest[3:header_end - 1].decode("latin-1")
        next_at = rest.find(b"\n== ", header_end - 1)
        end = len(rest) if next_at == -1 else next_at + 1
        found.append((name, rest[:end]))
        rest = rest[end:]
    return found


def read_digests(path):
    """The recorded digests as a list of (name, digest) pairs."""
    digests = []
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            digest, _, name = line.partition("  ")
            digests.append((name, digest))
    return digests


def check(argv):
    options = parse(argv)
    name = os.path.splitext(os.path.basename(options.program))[0]
    actual = os.path.join(options.work_dir, f"{name}.out")
    words = [*options.emulator, options.program]
    with open(os.devnull, "rb") as stdin:
        run = subprocess.run(words, stdin=stdin, stdout=subprocess.PIPE, check=False)
    output = run.stdout.replace(b"\r\n", b"\n")
    with open(actual, "wb") as f:
        f.write(output)
    if run.returncode != 0:
        raise CheckFailed(f"{command_line(words)}\n{describe_status(run.returncode)}, expected 0")

    printed = [(section, hashlib.sha256(body).hexdigest(), body)
               for section, body in sections(output, actual)]
    if options.update:
        rewrite(options.expected, "".join(f"{digest}  {section}\n"
                                          for section, digest, _ in printed).encode())
        return

    expected = read_digests(options.expected)
    if [(section, digest) for section, digest, _ in printed] == expected:
        return
    # Names each section that differs, is missing or is extra, and shows
    # the first lines of each printed one.
    recorded = dict(expected)
    reports = []
    for section, digest, body in printed:
        if section not in recorded:
            reports.append(f"section '{section}' is printed but not recorded; it begins:")
        elif recorded[section] != digest:
            reports.append(f"section '{section}' differs: digest {digest}, recorded "
                           f"{recorded[section]}; it begins:")
        else:
            continue
        lines = body.decode("latin-1").split("\n")
        reports.extend("  " + line for line in lines[:SHOWN_LINES])
    names = [section for section, _, _ in printed]
    for section, _ in expected:
        if section not in names:
            reports.append(f"section '{section}' is recorded but not printed")
    if not reports:
        reports.append("the sections are printed in another order than recorded: "
                       + ", ".join(names))
    raise CheckFailed(f"{options.program} printed other sections than {options.expected} "
                      f"records; its output is in {actual}.\n" + "\n".join(reports)
                      + "\nWhere the change is meant, rewrite the digests with "
                      "'cmake --build <tree> --target update_probe_digests'.")


run_if_main(__name__, check)
