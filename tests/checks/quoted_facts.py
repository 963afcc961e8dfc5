#!/usr/bin/env python3
"""Holds the texts that quote the product's facts or its programs' output,
but are not made from them, to those facts and that output.

    quoted_facts.py [--holds FILE TEXT]... [--quotes FILE EXPECTED]...

--holds: FILE must hold TEXT (a name, the rights line, the maintainer)
within one of its lines. --quotes: FILE must quote the expected output
EXPECTED whole, its lines indented by four spaces, the empty lines before
and after it left out, as the packages' README does. Each stale copy is
named by its file and the line that holds the most of what it should
say, so that it is found where it must be mended; after an intended
change of output, tools/update-expected.py mends the quotes.
"""

import argparse
import difflib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, run_main  # noqa: E402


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


def block_of(output):
    """An output as the README quotes it: its lines indented by four
    spaces, the empty ones left empty, without the empty lines before and
    after it."""
    return [f"    {line}" if line else "" for line in output.strip("\n").split("\n")]


def quoted_block(expected):
    with open(expected, encoding="ascii") as f:
        return block_of(f.read())


def nearest_block(lines, block):
    """Where the lines hold the most lines of the block in its place, and
    how many."""
    size = len(block)
    best, best_at = -1, 0
    for at in range(max(1, len(lines) - size + 1)):
        same = sum(1 for a, b in zip(lines[at:at + size], block) if a == b)
        if same > best:
            best, best_at = same, at
    return best_at, best


def mend_quote(lines, block):
    """The lines with the quote nearest to the block, the indented and
    empty lines from there to the next line of prose, made the block."""
    at, _ = nearest_block(lines, block)
    end = at
    while end < len(lines) and (lines[end].startswith("    ") or not lines[end]):
        end += 1
    while end > at and not lines[end - 1]:
        end -= 1
    return lines[:at] + block + lines[end:]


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
    parser = argparse.ArgumentParser(prog="quoted_facts.py")
    parser.add_argument("--holds", nargs=2, action="append", default=[],
                        metavar=("FILE", "TEXT"))
    parser.add_argument("--quotes", nargs=2, action="append", default=[],
                        metavar=("FILE", "EXPECTED"))
    options = parser.parse_args(argv)
    faults = []
    for path, text in options.holds:
        lines = read_lines(path)
        if not any(text in line for line in lines):
            number = nearest(lines, text)
            faults.append(f"{path}:{number}: does not say '{text}'; its nearest line:\n"
                          f"  {lines[number - 1]}")
    for path, expected in options.quotes:
        fault = block_fault(path, read_lines(path), quoted_block(expected), expected)
        if fault:
            faults.append(fault)
    if faults:
        raise CheckFailed("stale copies of the product's facts or output:\n" + "\n".join(faults))
    print(f"quoted_facts.py: {len(options.holds)} facts and {len(options.quotes)} quotes "
          "as they should be")


def main():
    run_main("quoted_facts.py", check, sys.argv[1:])


if __name__ == "__main__":
    main()
