#!/usr/bin/env python3
"""Rewrites the texts that copy a fact of the product or of its build:
those that quote the programs' expected output or give a figure of it,
the product's names, and the sizes of what the tree makes. The build
target update_expected runs it once it has written the expected output
anew (see tests/programs/CMakeLists.txt).

    update-expected.py --source-dir=DIR --product=PROGRAM=NAME...
        [--version=VERSION] [--dos-program=PATH]... [--package=PATH]...

Each job rewrites its texts from a source that the tree holds or makes:
  - manual_pages: each program's manual page template,
    <program>/<program>.1.in, from DIR/tests/golden/<program>.out: every
    quote that no line of the output holds takes the line nearest to it,
    and the counts of characters, lines and DOS bytes are counted anew;
  - user_readme_quotes: packaging/user-readme.in's quote of each output;
  - output_sizes: doc/figures.md's sizes of the output at a DOS console;
  - product_names: each program's product name in README.md, LICENSE
    and CHANGELOG's newest entry, from --product;
  - file_sizes: doc/figures.md's size of each --dos-program and
    --package that the tree made.
The presets and lists that follow from the table of Linux targets are
tools/update-targets.py's to write.
The forms that it finds and writes are those of tools/forms/, which the
checks of tests/checks/ read too. It prints each file that it rewrites,
with the lines that changed, or that the file is as it was; git diff
shows the change for review.
"""

import argparse
import difflib
import os
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)
from forms import figures, manual_page, product, user_readme  # noqa: E402
from forms.text import figure, prose, rewrite  # noqa: E402


def put(text, pattern, values):
    """The text with the groups of the pattern's first match replaced by
    the values, each written with commas between thousands."""
    match = prose(pattern).search(text)
    if not match:
        sys.exit(f"update-expected.py: no text of the form {pattern.pattern!r} to rewrite")
    out, at = [], 0
    for group, value in enumerate(values, 1):
        # A figure at the end of a clause takes the clause's comma into its
        # group, which is kept.
        end = match.start(group) + len(match.group(group).rstrip(","))
        out += [text[at:match.start(group)], figure(value)]
        at = end
    return "".join(out) + text[at:]


def read_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def write(path, text):
    rewrite(path, text.encode("utf-8"))


def expected_output(source_dir, program):
    path = os.path.join(source_dir, "tests", "golden", f"{program}.out")
    with open(path, encoding="ascii") as f:
        return f.read()


def manual_pages(source_dir, outputs):
    for program, output in outputs.items():
        path = os.path.join(source_dir, program, f"{program}.1.in")
        page = read_text(path)
        lines = manual_page.output_lines(output)
        for quote in set(manual_page.QUOTE.findall(page)):
            if not any(quote in line for line in lines):
                nearest = difflib.get_close_matches(quote, lines, 1, 0.5)
                if not nearest:
                    sys.exit(f"update-expected.py: {path} quotes \"{quote}\", and no line of "
                             "the output is near it: mend it by hand")
                page = page.replace(f'"{quote}"', f'"{nearest[0]}"')
        counts = manual_page.counts(output)
        page = put(page, manual_page.CHARACTERS, [counts["characters"], counts["lines"]])
        page = put(page, manual_page.BYTES, [counts["DOS bytes"]])
        write(path, page)


def mend_quote(lines, block):
    """The lines with the quote nearest to the block, the indented and
    empty lines from there to the next line of prose, made the block."""
    at, _ = user_readme.nearest_block(lines, block)
    end = at
    while end < len(lines) and (lines[end].startswith("    ") or not lines[end]):
        end += 1
    while end > at and not lines[end - 1]:
        end -= 1
    return lines[:at] + block + lines[end:]


def user_readme_quotes(source_dir, outputs):
    path = os.path.join(source_dir, "packaging", "user-readme.in")
    lines = read_text(path).split("\n")
    for output in outputs.values():
        lines = mend_quote(lines, user_readme.block_of(output))
    write(path, "\n".join(lines))


def output_sizes(source_dir, outputs):
    path = os.path.join(source_dir, "doc", "figures.md")
    sizes = [figures.crlf_size(output.encode("ascii")) for output in outputs.values()]
    write(path, put(read_text(path), figures.OUTPUT_SIZES, sizes))


def product_names(source_dir, products):
    for name in ("README.md", "LICENSE", "CHANGELOG"):
        path = os.path.join(source_dir, name)
        text = read_text(path)
        places = []
        for program, wanted in products.items():
            found = product.names(path, text, program)
            if not found:
                sys.exit(f"update-expected.py: {path} does not name {program}'s product in a "
                         "form of tools/forms/product.py: mend it by hand")
            places += [(start, end, wanted) for start, end, _ in found]
        for start, end, wanted in sorted(places, reverse=True):
            text = text[:start] + wanted + text[end:]
        write(path, text)


def file_sizes(source_dir, dos_programs, packages, version):
    path = os.path.join(source_dir, "doc", "figures.md")
    text = read_text(path)
    for program in dos_programs:
        pattern = figures.size_pattern(os.path.basename(program))
        text = put(text, pattern, [figures.kilobytes(os.path.getsize(program))])
    for package in packages:
        if not os.path.exists(package):
            # The tests of a tree make its packages; before they have run,
            # there is no size to give.
            print(f"{package}: not made yet (the tree's tests make it): its size in {path} "
                  "is left as it is")
            continue
        name = figures.package_name(os.path.basename(package), version)
        text = put(text, figures.size_pattern(name),
                   [figures.package_kilobytes(os.path.getsize(package))])
    write(path, text)


def parse(argv):
    parser = argparse.ArgumentParser(
        prog="update-expected.py", formatter_class=argparse.RawDescriptionHelpFormatter,
        description=__doc__.split("\n\n")[0],
        epilog="\n\n".join(__doc__.split("\n\n")[2:]))
    parser.add_argument("--source-dir", metavar="DIR",
                        help="the source tree whose texts it rewrites (needed)")
    parser.add_argument("--product", action="append", default=[], metavar="PROGRAM=NAME",
                        help="a program of the tree and the product name that its banner "
                             "line begins with, one for each program, in the order of "
                             "BREVIX_PROGRAMS (needed)")
    parser.add_argument("--version", help="the project's version, which the packages' file "
                        "names hold (needed with --package)")
    parser.add_argument("--dos-program", action="append", default=[], metavar="PATH",
                        help="a DOS program that the tree built, whose size doc/figures.md "
                             "gives")
    parser.add_argument("--package", action="append", default=[], metavar="PATH",
                        help="a package that the tree ships, whose size doc/figures.md gives")
    options = parser.parse_args(argv)
    # Checked here rather than by argparse, which would name a missing
    # option before an unknown one.
    if not options.source_dir:
        parser.error("--source-dir is needed")
    if not options.product:
        parser.error("--product is needed, once for each program")
    if options.package and not options.version:
        parser.error("--package needs --version")
    products = {}
    for given in options.product:
        program, equals, name = given.partition("=")
        if not equals or not program or not name:
            parser.error(f"--product={given}: expected PROGRAM=NAME")
        products[program] = name
    return options, products


def main():
    options, products = parse(sys.argv[1:])
    source_dir = options.source_dir
    outputs = {program: expected_output(source_dir, program) for program in products}
    manual_pages(source_dir, outputs)
    user_readme_quotes(source_dir, outputs)
    output_sizes(source_dir, outputs)
    product_names(source_dir, products)
    file_sizes(source_dir, options.dos_program, options.package, options.version)


if __name__ == "__main__":
    main()
