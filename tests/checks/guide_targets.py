#!/usr/bin/env python3
"""Checks that the contributor guide (HACKING.md) gives the table of
targets as it is.

    guide_targets.py TARGETS GUIDE

TARGETS is cmake/toolchains/targets.txt. The guide must hold, for each of
its targets and for no other, the row

    | `<name>` | `<triplet>` | <byte order> | <reals> | <link> |

of its list of targets, and name each target's cross compiler,
g++-<triplet>, in its table of requirements.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, UsageError, run_if_main  # noqa: E402


def read_targets(path):
    """The table's rows: (name, triplet, qemu, link, bytes, reals)."""
    rows = []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split(None, 5)
            if len(fields) != 6:
                raise CheckFailed(f"{path}:{number}: fewer than six columns: {line.rstrip()}")
            rows.append(tuple(field.strip() for field in fields))
    return rows


def check(argv):
    if len(argv) != 2:
        raise UsageError("expected TARGETS GUIDE")
    targets_path, readme_path = argv
    targets = read_targets(targets_path)
    with open(readme_path, encoding="utf-8") as readme:
        text = readme.read()

    expected = {
        name: f"| `{name}` | `{triplet}` | {order} | {reals} | {link} |"
        for name, triplet, _qemu, link, order, reals in targets
    }
    # A row of the list of targets names a target and its triplet.
    printed = {
        match.group(1): match.group(0)
        for match in re.finditer(r"^\| `([a-z0-9]+)` \| `[a-z0-9_-]+-linux-[a-z0-9]+` \|.*$",
                                 text, re.MULTILINE)
    }
    faults = []
    for name, row in expected.items():
        if name not in printed:
            faults.append(f"no row for {name}; expected:\n  {row}")
        elif printed[name] != row:
            faults.append(f"the row of {name} differs:\n  expected: {row}\n  guide:    {printed[name]}")
    for name, row in printed.items():
        if name not in expected:
            faults.append(f"a row for {name}, which the table does not hold:\n  {row}")

    requirements = [line for line in text.splitlines() if "| the cross compilers of the `linux-<target>` presets" in line]
    if len(requirements) != 1:
        faults.append("no single row of requirements for the cross compilers of the `linux-<target>` presets")
    else:
        listed = set(re.findall(r"`(g\+\+-[a-z0-9_-]+)`", requirements[0]))
        wanted = {f"g++-{triplet}" for _name, triplet, *_rest in targets}
        for package in sorted(wanted - listed):
            faults.append(f"the requirements do not name {package}")
        for package in sorted(listed - wanted):
            faults.append(f"the requirements name {package}, which no target needs")

    if faults:
        raise CheckFailed(f"{readme_path} and {targets_path} differ:\n" + "\n".join(faults))
    print(f"{readme_path} gives the {len(targets)} targets of {targets_path}")


run_if_main(__name__, check)
