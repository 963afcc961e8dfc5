#!/usr/bin/env python3
"""Checks that a document (doc/figures.md) gives a program's size as the
build makes it, rounded to kB (1,000 bytes), so that the figure moves
only when the size moves by some hundred bytes. The document writes the
program's file name as code, then "about N kB": "`brxenc.exe` about 12 kB".

    figures_size.py --program=PATH --document=FILE

A failure names the document's line. The build target update_expected of
the dos tree rewrites the figure (tools/update-expected.py).
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, line_at, prose, run_main  # noqa: E402


def size_pattern(name):
    """The figure of the program's size, as the document gives it."""
    return re.compile(f"`{re.escape(name)}` about ([0-9,]+) kB")


def kilobytes(size):
    """The size rounded to kB, half a kB up."""
    return (size + 500) // 1000


def check(argv):
    parser = argparse.ArgumentParser(prog="figures_size.py")
    parser.add_argument("--program", required=True)
    parser.add_argument("--document", required=True)
    options = parser.parse_args(argv)
    name = os.path.basename(options.program)
    with open(options.document, encoding="utf-8") as f:
        text = f.read()
    found = prose(size_pattern(name)).search(text)
    if not found:
        raise CheckFailed(f'{options.document} gives no size of {name} as "`{name}` about N kB"')
    line = line_at(text, found.start())
    given = int(found.group(1).replace(",", ""))
    size = os.path.getsize(options.program)
    if kilobytes(size) != given:
        raise CheckFailed(f"{name} is {size:,} bytes, but {options.document}:{line} gives "
                          f"about {found.group(1)} kB, not {kilobytes(size):,}")
    print(f"{name}: {size:,} bytes, about {given} kB as {options.document}:{line} gives it")


def main():
    run_main("figures_size.py", check, sys.argv[1:])


if __name__ == "__main__":
    main()
