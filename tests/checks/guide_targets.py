#!/usr/bin/env python3
"""Checks that the contributor guide (HACKING.md) gives the table of
targets and the list of Debian packages as they are, and that the
changelog's newest entry names every target.

    guide_targets.py TARGETS PACKAGES GUIDE [CHANGELOG]

TARGETS is cmake/toolchains/targets.txt, PACKAGES tools/debian-packages.txt.
The guide must hold the list of targets, one row for each target of
TARGETS and for no other, their count in the sentence "<count> Linux
targets have a preset each", and the table of requirements, a row for
each line of PACKAGES and one that names each target's cross compiler,
g++-<triplet>: each as the forms of tools/forms/ write them. The
CHANGELOG's newest entry must say, in its item "Built for", "for <name>,
<name> ... and <name> Linux" for every target and for x86-64, the host's,
and for no other processor. Each failure names the file and line of the
stale copy; the build target update_expected writes the guide's anew.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, UsageError, run_if_main  # noqa: E402
from forms import requirements, targets as forms  # noqa: E402

UPDATE = "cmake --build build/dev --target update_expected writes it anew"
# The Linux processor that no target's row names: the host's.
HOST = "x86-64"


def table_at(lines, header):
    """The line number of the table's header, and its rows, each with its
    line number; the table runs to the first line that is not a row."""
    if header not in lines:
        return None, []
    at = lines.index(header)
    rows = []
    for number in range(at + 2, len(lines)):
        if not lines[number].startswith("|"):
            break
        rows.append((number + 1, lines[number]))
    return at + 1, rows


def check_targets(path, lines, targets):
    faults = []
    header, rows = table_at(lines, forms.GUIDE_HEADER[0])
    if header is None:
        return [f"{path}: no list of targets, which begins {forms.GUIDE_HEADER[0]}"]
    expected = {target.name: forms.guide_row(target) for target in targets}
    printed = {}
    for number, row in rows:
        named = re.match(r"\| `([^`]+)` \|", row)
        printed[named.group(1) if named else row] = (number, row)
    for name, row in expected.items():
        if name not in printed:
            faults.append(f"{path}:{header}: no row for {name}; expected:\n  {row}")
        elif printed[name][1] != row:
            faults.append(f"{path}:{printed[name][0]}: the row of {name} differs:\n"
                          f"  expected: {row}\n  guide:    {printed[name][1]}")
    for name, (number, row) in printed.items():
        if name not in expected:
            faults.append(f"{path}:{number}: a row for {name}, which the table does not hold:\n"
                          f"  {row}")
    if not faults and [row for _, row in rows] != list(expected.values()):
        faults.append(f"{path}:{header}: the rows are not in the table's order")
    sentence = re.compile(forms.COUNT_SENTENCE.format(r"(\w+)"))
    counted = [(number, sentence.search(line)) for number, line in enumerate(lines, 1)
               if sentence.search(line)]
    want = forms.count_sentence(targets)
    if len(counted) != 1:
        faults.append(f"{path}: not one sentence \"{forms.COUNT_SENTENCE.format('<count>')}\"")
    elif counted[0][1].group(0) != want:
        faults.append(f"{path}:{counted[0][0]}: says \"{counted[0][1].group(0)}\", "
                      f"and the table holds {len(targets)}: \"{want}\"")
    return faults


def check_requirements(path, lines, groups, targets):
    header, rows = table_at(lines, requirements.HEADER[0])
    if header is None:
        return [f"{path}: no table of requirements, which begins {requirements.HEADER[0]}"]
    faults = []
    compilers = [(number, row) for number, row in rows if row.startswith(requirements.COMPILERS)]
    if len(compilers) != 1:
        faults.append(f"{path}:{header}: no single row of requirements for the cross compilers "
                      "of the targets")
    else:
        number, row = compilers[0]
        listed = set(re.findall(r"`(g\+\+-[a-z0-9_-]+)`", row))
        wanted = {f"g++-{target.triplet}" for target in targets}
        faults += [f"{path}:{number}: the requirements do not name {package}"
                   for package in sorted(wanted - listed)]
        faults += [f"{path}:{number}: the requirements name {package}, which no target needs"
                   for package in sorted(listed - wanted)]
    expected = requirements.table(groups, targets)[2:]
    for (number, row), want in zip(rows, expected):
        if row != want and not faults:
            faults.append(f"{path}:{number}: the requirement differs from the list's:\n"
                          f"  expected: {want}\n  guide:    {row}")
            break
    if not faults and len(rows) != len(expected):
        line = rows[min(len(rows), len(expected)) - 1][0] if rows else header
        faults.append(f"{path}:{line}: the table of requirements has {len(rows)} rows, "
                      f"the list makes {len(expected)}")
    return faults


def check_changelog(path, targets):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    # The newest entry runs to the line of its signature.
    end = next((i for i, line in enumerate(lines) if line.startswith(" -- ")), len(lines))
    entry = lines[:end]
    start = next((i for i, line in enumerate(entry) if line.startswith("  * Built for ")), None)
    if start is None:
        return [f"{path}: the newest entry has no item \"Built for\""]
    stop = next((i for i in range(start + 1, len(entry))
                 if entry[i].startswith("  * ") or not entry[i].strip()), len(entry))
    item = " ".join(line.strip() for line in entry[start:stop])
    named = []
    for group in re.findall(r"\bfor ((?:[a-z0-9_-]+, )*[a-z0-9_-]+(?: and [a-z0-9_-]+)?) Linux\b",
                            item):
        named += re.split(r", | and ", group)
    wanted = [HOST] + [target.name for target in targets]
    faults = [f"{path}:{start + 1}: the newest entry does not name the target {name}"
              for name in wanted if name not in named]
    faults += [f"{path}:{start + 1}: the newest entry names {name}, which is no target"
               for name in named if name not in wanted]
    return faults


def check(argv):
    if len(argv) not in (3, 4):
        raise UsageError("expected TARGETS PACKAGES GUIDE [CHANGELOG]")
    targets_path, packages_path, guide_path = argv[:3]
    try:
        targets = forms.read(targets_path)
        groups = requirements.read(packages_path)
    except (forms.TableError, requirements.ListError) as error:
        raise CheckFailed(str(error)) from None
    with open(guide_path, encoding="utf-8") as guide:
        lines = guide.read().split("\n")
    faults = check_targets(guide_path, lines, targets)
    faults += check_requirements(guide_path, lines, groups, targets)
    if faults:
        faults.append(f"{guide_path} is stale: {UPDATE}")
    if len(argv) == 4:
        faults += check_changelog(argv[3], targets)
    if faults:
        raise CheckFailed(f"{guide_path} and {targets_path} differ:\n" + "\n".join(faults))
    print(f"{guide_path} gives the {len(targets)} targets of {targets_path} and the "
          f"requirements of {packages_path}" + (f"; {argv[3]} names them" if len(argv) == 4 else ""))


run_if_main(__name__, check)
