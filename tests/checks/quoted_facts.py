#!/usr/bin/env python3
"""Holds the texts that quote the product's facts or its programs' output,
but are not made from them, to those facts and that output.

    quoted_facts.py [--holds FILE TEXT]... [--names FILE PROGRAM PRODUCT]...
        [--quotes FILE EXPECTED]...

--holds: FILE must hold TEXT (the rights line, the maintainer) within
one of its lines. --names: each place where FILE names PROGRAM's product
must name PRODUCT, and FILE must name it at least once, in the forms of
tools/forms/product.py ("brxenc, the NAME,", "NAME (brxenc)"; of a
CHANGELOG, its newest entry alone). --quotes: FILE must quote the
expected output EXPECTED whole, its lines indented by four spaces, the
empty lines before and after it left out, as the packages' README does
(tools/forms/user_readme.py). Each stale copy is named by its file and
the line that holds the most of what it should say, so that it is found
where it must be mended; tools/update-expected.py writes the names and
the quotes anew.
"""

import difflib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import ArgumentParser, CheckFailed, line_at, run_if_main  # noqa: E402
from forms.product import names  # noqa: E402
from forms.user_readme import block_of, nearest_block  # noqa: E402


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().split("\n")


def nearest(lines, text):
    """The number, from 1, of the line that shares the longest run of
    characters with text."""
    def shared(line):
        match = difflib.SequenceMatcher(None, line, text).find_longest_match()
        return match.size
    return max(range(len(lines)), key=lambda index: shared(lines[index])) + 1


def quoted_block(expected):
    with open(expected, encoding="ascii") as f:
        return block_of(f.read())


def block_fault(path, lines, block, expected):
    """None where the lines hold the block; else where they differ most
    nearly, as a message."""
    best_at, best = nearest_block(lines, block)
    if best == len(block):
        return None
    for offset, wanted in enumerate(block):
        index = best_at + offset
        found = lines[index] if index < len(lines) else "(the end of the file)"
        if found != wanted:
            return (f"{path}:{index + 1}: the quote of {expected} differs:\n"
                    f"  the file: {found.strip()}\n  expected:  {wanted.strip()}")
    return None


def check(argv):
    parser = ArgumentParser("quoted_facts.py")
    parser.add_argument("--holds", nargs=2, action="append", default=[])
    parser.add_argument("--names", nargs=3, action="append", default=[])
    parser.add_argument("--quotes", nargs=2, action="append", default=[])
    options = parser.parse_args(argv)
    faults = []
    for path, text in options.holds:
        lines = read_lines(path)
        if not any(text in line for line in lines):
            number = nearest(lines, text)
            faults.append(f"{path}:{number}: does not say '{text}'; its nearest line:\n"
                          f"  {lines[number - 1]}")
    for path, program, product in options.names:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        found = names(path, text, program)
        if not found:
            faults.append(f"{path}:1: does not name {program}'s product, '{product}', "
                          f"as \"{program}, the NAME,\" or \"NAME ({program})\"")
        for start, _, name in found:
            if name != product:
                faults.append(f"{path}:{line_at(text, start)}: names {program}'s product "
                              f"'{name}', not '{product}'")
    for path, expected in options.quotes:
        fault = block_fault(path, read_lines(path), quoted_block(expected), expected)
        if fault:
            faults.append(fault)
    if faults:
        raise CheckFailed("stale copies of the product's facts or output:\n" + "\n".join(faults))
    print(f"quoted_facts.py: {len(options.holds)} facts, {len(options.names)} product names "
          f"and {len(options.quotes)} quotes as they should be")


run_if_main(__name__, check)
