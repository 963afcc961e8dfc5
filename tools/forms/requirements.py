"""The list of the Debian packages that the build needs,
tools/debian-packages.txt, and the contributor guide's table of
requirements, which is written from it and from the table of targets.

A line of the list is one or more packages, separated by spaces, a bar
and what needs them; a line that begins with # is a comment, and an
empty one is skipped. .ci/run reads it so too.
"""

from forms.text import entries

PACKAGES = "tools/debian-packages.txt"


class ListError(Exception):
    """A line of the list that is no group of packages."""


def parse(text):
    """The list's groups: (packages, what needs them)."""
    groups = []
    for line in entries(text):
        names, bar, needs = line.partition("|")
        if not bar or not names.split() or not needs.strip():
            raise ListError(f"debian-packages.txt: not packages | what needs them: {line}")
        groups.append((tuple(names.split()), needs.strip()))
    return groups


def read(path):
    with open(path, encoding="utf-8") as packages:
        return parse(packages.read())


HEADER = ("| package | needed for |", "|---|---|")
# The row of the targets' cross compilers begins so.
COMPILERS = "| the cross compilers of the targets of `cmake/toolchains/targets.txt`: "


def compilers_row(targets):
    listed = ", ".join(f"`g++-{target.triplet}`" for target in targets)
    return f"{COMPILERS}{listed} | each its target's preset, `linux-<target>` (see Linux) |"


def table(groups, targets):
    rows = [f"| {', '.join(f'`{name}`' for name in names)} | {needs} |" for names, needs in groups]
    return list(HEADER) + rows + [compilers_row(targets)]
