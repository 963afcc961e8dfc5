"""Holds a manual page to the program's expected output: each text that the
page quotes must be a line of it, or part of one, and the page's count of
characters, lines and DOS bytes must be those of the output.

    manual_page_quotes.py PAGE EXPECTED_OUTPUT

The page gives the figures in a sentence of the form "the same N
characters, in L lines; ... that is B bytes", B counting each line end as
carriage return and line feed.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, UsageError, run_main  # noqa: E402

QUOTE = re.compile(r'\\\(lq "([^"]*)" \\\(rq')
CHARACTERS = re.compile(r"the same ([\d,]+) characters, in ([\d,]+) lines")
BYTES = re.compile(r"that is ([\d,]+) bytes")


def number(text):
    return int(text.replace(",", ""))


def check(argv):
    if len(argv) != 2:
        raise UsageError("expected PAGE EXPECTED_OUTPUT")
    page_path, expected_path = argv
    with open(page_path, encoding="ascii") as page_file:
        page = page_file.read()
    with open(expected_path, "rb") as expected_file:
        output = expected_file.read().decode("ascii")
    lines = output.split("\n")[:-1] if output.endswith("\n") else output.split("\n")
    # A roff sentence may break anywhere between its words.
    prose = " ".join(page.split())
    faults = []

    quotes = QUOTE.findall(page)
    if not quotes:
        faults.append("the page quotes no text of the output")
    for quote in quotes:
        if not any(quote in line for line in lines):
            faults.append(f'the page quotes "{quote}", which no line of {expected_path} holds')

    expected = {
        "characters": len(output),
        "lines": len(lines),
        "DOS bytes": len(output) + output.count("\n"),
    }
    found = {}
    match = CHARACTERS.search(prose)
    if match:
        found["characters"], found["lines"] = number(match[1]), number(match[2])
    match = BYTES.search(prose)
    if match:
        found["DOS bytes"] = number(match[1])
    for what, value in expected.items():
        if what not in found:
            faults.append(f"the page gives no count of {what}")
        elif found[what] != value:
            faults.append(f"the page gives {found[what]} {what}, the output has {value}")

    if faults:
        raise CheckFailed("\n".join(f"{page_path}: {fault}" for fault in faults))
    print(f"{page_path}: each quote and count, as {expected_path} has them")


def main():
    run_main("manual_page_quotes.py", check, sys.argv[1:])


if __name__ == "__main__":
    main()
