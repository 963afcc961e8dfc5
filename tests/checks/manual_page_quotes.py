#!/usr/bin/env python3
"""Holds a manual page to the program's expected output: each text that the
page quotes must be a line of it, or part of one, and the page's count of
characters, lines and DOS bytes must be those of the output.

    manual_page_quotes.py PAGE EXPECTED_OUTPUT

The forms of the quotes and figures are tools/forms/manual_page.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, UsageError, line_at, prose, run_if_main  # noqa: E402
from forms.manual_page import BYTES, CHARACTERS, QUOTE, counts, output_lines  # noqa: E402
from forms.text import number  # noqa: E402


def check(argv):
    if len(argv) != 2:
        raise UsageError("expected PAGE EXPECTED_OUTPUT")
    page_path, expected_path = argv
    with open(page_path, encoding="ascii") as page_file:
        page = page_file.read()
    with open(expected_path, "rb") as expected_file:
        output = expected_file.read().decode("ascii")
    lines = output_lines(output)
    # Each fault with the line of the page that it is found on, or the
    # page's first line where the page lacks a text.
    faults = []

    quotes = list(QUOTE.finditer(page))
    if not quotes:
        faults.append((1, "the page quotes no text of the output"))
    for quote in quotes:
        if not any(quote[1] in line for line in lines):
            faults.append((line_at(page, quote.start()), f'the page quotes "{quote[1]}", '
                           f"which no line of {expected_path} holds"))

    expected = counts(output)
    found = {}
    match = prose(CHARACTERS).search(page)
    if match:
        found["characters"] = number(match[1]), line_at(page, match.start(1))
        found["lines"] = number(match[2]), line_at(page, match.start(2))
    match = prose(BYTES).search(page)
    if match:
        found["DOS bytes"] = number(match[1]), line_at(page, match.start(1))
    for what, value in expected.items():
        if what not in found:
            faults.append((1, f"the page gives no count of {what}"))
        elif found[what][0] != value:
            faults.append((found[what][1], f"the page gives {found[what][0]} {what}, "
                           f"the output has {value}"))

    if faults:
        raise CheckFailed("\n".join(f"{page_path}:{line}: {fault}" for line, fault in faults))
    print(f"{page_path}: each quote and count, as {expected_path} has them")


run_if_main(__name__, check)
