#!/usr/bin/env python3
"""Rewrites the texts that quote the programs' expected output, or give a
figure of it, from that output, after an intended change: the build
target update_expected runs it once it has written the expected output
anew (see tests/programs/CMakeLists.txt).

    update-expected.py --source-dir=DIR [--dos-program=PATH]...

From DIR/tests/golden/brxenc.out and brxdec.out it rewrites:
  - each manual page's template, <program>/<program>.1.in: every quote
    that no line of the output holds takes the line nearest to it, and
    the counts of characters, lines and DOS bytes are counted anew;
  - packaging/user-readme.in: its quote of each program's output;
  - doc/figures.md: the sizes of the output at a DOS console, and, for
    each --dos-program (a DOS program of the dos tree), its size in kB.
The forms that it finds are those that the checks of tests/checks/ read,
whose patterns it takes. It prints each file that it rewrites, with the
lines that changed, or that the file is as it was; git diff shows the
change for review.
"""

import argparse
import difflib
import os
import re
import sys

CHECKS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "checks")
sys.path.insert(0, CHECKS)
import checklib  # noqa: E402
import manual_page_quotes  # noqa: E402
import quoted_facts  # noqa: E402
import figures_output_sizes  # noqa: E402
import figures_size  # noqa: E402

PROGRAMS = ("brxenc", "brxdec")


def put(text, pattern, values):
    """The text with the groups of the pattern's first match replaced by
    the values, each written with commas between thousands."""
    match = checklib.prose(pattern).search(text)
    if not match:
        sys.exit(f"update-expected.py: no text of the form {pattern.pattern!r} to rewrite")
    out, at = [], 0
    for group, value in enumerate(values, 1):
        # A figure at the end of a clause takes the clause's comma into its
        # group, which is kept.
        end = match.start(group) + len(match.group(group).rstrip(","))
        out += [text[at:match.start(group)], f"{value:,}"]
        at = end
    return "".join(out) + text[at:]


def write(path, text):
    checklib.rewrite(path, text.encode("utf-8"))


def expected_output(source_dir, program):
    with open(os.path.join(source_dir, "tests", "golden", f"{program}.out"), encoding="ascii") as f:
        return f.read()


def manual_page(path, output):
    with open(path, encoding="ascii") as f:
        page = f.read()
    lines = output.split("\n")[:-1] if output.endswith("\n") else output.split("\n")
    for quote in set(manual_page_quotes.QUOTE.findall(page)):
        if not any(quote in line for line in lines):
            nearest = difflib.get_close_matches(quote, lines, 1, 0.5)
            if not nearest:
                sys.exit(f"update-expected.py: {path} quotes \"{quote}\", and no line of the "
                         "output is near it: mend it by hand")
            page = page.replace(f'"{quote}"', f'"{nearest[0]}"')
    page = put(page, manual_page_quotes.CHARACTERS, [len(output), len(lines)])
    page = put(page, manual_page_quotes.BYTES, [len(output) + output.count("\n")])
    write(path, page)


def user_readme(path, outputs):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for output in outputs:
        lines = quoted_facts.mend_quote(lines, quoted_facts.block_of(output))
    write(path, "\n".join(lines))


def figures(path, outputs, dos_programs):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    text = put(text, figures_output_sizes.SIZES,
               [len(output) + output.count("\n") for output in outputs])
    for program in dos_programs:
        pattern = figures_size.size_pattern(os.path.basename(program))
        text = put(text, pattern, [figures_size.kilobytes(os.path.getsize(program))])
    write(path, text)


def main():
    parser = argparse.ArgumentParser(prog="update-expected.py",
                                     description=__doc__.split("\n\n")[0])
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--dos-program", action="append", default=[])
    options = parser.parse_args()
    outputs = [expected_output(options.source_dir, program) for program in PROGRAMS]
    for program, output in zip(PROGRAMS, outputs):
        manual_page(os.path.join(options.source_dir, program, f"{program}.1.in"), output)
    user_readme(os.path.join(options.source_dir, "packaging", "user-readme.in"), outputs)
    figures(os.path.join(options.source_dir, "doc", "figures.md"), outputs, options.dos_program)


if __name__ == "__main__":
    main()
