#!/usr/bin/env python3
"""Writes what follows from the table of Linux targets and from the list
of the Debian packages that the build needs: the targets' presets, and
the contributor guide's list of targets, its count of them and its table
of requirements. The build target update_expected runs it.

    update-targets.py --source-dir=DIR

From DIR/cmake/toolchains/targets.txt and DIR/tools/debian-packages.txt
it writes DIR/cmake/presets/linux-targets.json whole, and in DIR/HACKING.md
the table that follows the header of the list of targets, the sentence
"<count> Linux targets have a preset each", and the table that follows
the header of the requirements. It prints each file that it rewrites, or
that the file is as it was; git diff shows the change for review.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from forms import requirements, targets as forms  # noqa: E402
from forms.text import rewrite  # noqa: E402


def write(path, text):
    rewrite(path, text.encode("utf-8"))


def with_table(path, lines, header, table):
    """The lines with the table that begins with the header's line
    replaced by the given one: the old table runs to the first line that
    does not begin with a bar."""
    if header not in lines:
        sys.exit(f"update-targets.py: {path} has no line {header!r} to write its table after")
    at = lines.index(header)
    end = at
    while end < len(lines) and lines[end].startswith("|"):
        end += 1
    return lines[:at] + table + lines[end:]


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().split("\n")


def guide_targets(path, targets):
    """The guide's list of targets, and their count."""
    lines = with_table(path, read_lines(path), forms.GUIDE_HEADER[0], forms.guide_table(targets))
    text = "\n".join(lines)
    pattern = re.compile(forms.COUNT_SENTENCE.format(r"\w+"))
    if not pattern.search(text):
        sys.exit(f"update-targets.py: {path} has no sentence "
                 f"{forms.COUNT_SENTENCE.format('<count>')!r} to write the count in")
    write(path, pattern.sub(forms.count_sentence(targets), text, count=1))


def guide_requirements(path, groups, targets):
    """The guide's table of requirements: the list's packages, and the
    targets' cross compilers."""
    lines = with_table(path, read_lines(path), requirements.HEADER[0],
                       requirements.table(groups, targets))
    write(path, "\n".join(lines))


def main():
    parser = argparse.ArgumentParser(prog="update-targets.py",
                                     description=__doc__.split("\n\n")[0])
    parser.add_argument("--source-dir", required=True, metavar="DIR",
                        help="the source tree, whose files it reads and rewrites")
    options = parser.parse_args()
    source = options.source_dir
    try:
        targets = forms.read(os.path.join(source, "cmake", "toolchains", "targets.txt"))
        groups = requirements.read(os.path.join(source, requirements.PACKAGES))
    except (forms.TableError, requirements.ListError) as error:
        sys.exit(f"update-targets.py: {error}")
    guide = os.path.join(source, "HACKING.md")
    write(os.path.join(source, forms.PRESETS), forms.presets(targets))
    guide_targets(guide, targets)
    guide_requirements(guide, groups, targets)


if __name__ == "__main__":
    main()
