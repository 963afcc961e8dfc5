#!/usr/bin/env python3
"""Checks that a document (doc/figures.md) gives a file's size as the
build makes it, in the forms of tools/forms/figures.py: a DOS program's
rounded to kB (1,000 bytes), "`brxenc.exe` about 12 kB", and a
package's rounded to two significant figures of kB, its file name with
the version written as <version>: "`brevix-<version>-source.tar.gz`
about 240 kB". A figure so rounded moves only when the size moves by
some hundred bytes, or some per cent.

    figures_size.py (--program=PATH | --package=PATH --version=VERSION)
        --document=FILE

A failure names the document's line. The build target update_expected of
the tree that makes the file rewrites the figure
(tools/update-expected.py).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import (ArgumentParser, CheckFailed, UsageError, line_at, prose,  # noqa: E402
                      run_if_main)
from forms.figures import kilobytes, package_kilobytes, package_name, size_pattern  # noqa: E402
from forms.text import number  # noqa: E402


def check(argv):
    parser = ArgumentParser("figures_size.py")
    parser.add_argument("--program")
    parser.add_argument("--package")
    parser.add_argument("--version")
    parser.add_argument("--document", required=True)
    options = parser.parse_args(argv)
    if (options.program is None) == (options.package is None) or \
            (options.package is None) != (options.version is None):
        raise UsageError("expected --program, or --package with --version")
    path = options.program or options.package
    name = os.path.basename(path)
    size = os.path.getsize(path)
    if options.program:
        written, rounded = name, kilobytes(size)
    else:
        written, rounded = package_name(name, options.version), package_kilobytes(size)
    with open(options.document, encoding="utf-8") as f:
        text = f.read()
    found = prose(size_pattern(written)).search(text)
    if not found:
        raise CheckFailed(f"{options.document} gives no size of {name} as "
                          f'"`{written}` about N kB"')
    line = line_at(text, found.start())
    if number(found.group(1)) != rounded:
        raise CheckFailed(f"{name} is {size:,} bytes, but {options.document}:{line} gives "
                          f"about {found.group(1)} kB, not {rounded:,}")
    print(f"{name}: {size:,} bytes, about {rounded:,} kB as {options.document}:{line} gives it")


run_if_main(__name__, check)
