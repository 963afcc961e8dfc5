#!/usr/bin/env python3
"""Checks that the presets file of the Linux targets is, byte for byte,
the one that the table of targets makes: each target's configure, build,
test and workflow presets, linux-<name>, in the table's order, and
nothing else.

    target_presets.py TARGETS PRESETS

TARGETS is cmake/toolchains/targets.txt, PRESETS the file that
CMakePresets.json includes, cmake/presets/linux-targets.json, which
tools/update-targets.py writes whole through the build target
update_expected. A failure names PRESETS and the line where it first
differs, says which targets' presets are missing, differ or are of no
target, and shows the difference.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, UsageError, first_difference, run_if_main  # noqa: E402
from forms import targets as forms  # noqa: E402


def by_name(text):
    """Each preset of the text, by its kind and name; None where the text
    is not JSON of presets."""
    try:
        document = json.loads(text)
    except json.JSONDecodeError:
        return None
    if not isinstance(document, dict):
        return None
    return {(kind, preset.get("name")): preset for kind, presets in document.items()
            if isinstance(presets, list) for preset in presets if isinstance(preset, dict)}


def check(argv):
    if len(argv) != 2:
        raise UsageError("expected TARGETS PRESETS")
    targets_path, presets_path = argv
    try:
        targets = forms.read(targets_path)
    except forms.TableError as error:
        raise CheckFailed(str(error)) from None
    expected = forms.presets(targets)
    try:
        with open(presets_path, encoding="utf-8") as f:
            text = f.read()
    except FileNotFoundError:
        text = ""
    if text == expected:
        print(f"{presets_path}: the presets of the {len(targets)} targets of {targets_path}")
        return
    old, new = text.splitlines(), expected.splitlines()
    line = next((i for i, (a, b) in enumerate(zip(old, new)) if a != b), min(len(old), len(new))) + 1
    faults = [f"{presets_path}:{line}: stale: not the file that {targets_path} makes; "
              "cmake --build build/dev --target update_expected writes it anew"]
    have, want = by_name(text), by_name(expected)
    if have is None:
        faults.append(f"{presets_path} is not JSON of presets")
    else:
        names = {name for _, name in have}
        for target in targets:
            name = f"linux-{target.name}"
            if name not in names:
                faults.append(f"no preset {name} for the target {target.name}")
            elif any(have.get(key) != preset for key, preset in want.items() if key[1] == name):
                faults.append(f"the presets {name} differ from those that its row makes")
        rows = {f"linux-{target.name}" for target in targets}
        faults += [f"the preset {name} is of no target of {targets_path}"
                   for name in sorted(names - rows, key=str)]
    raise CheckFailed("\n".join(faults) + "\n" + first_difference(
        expected.encode(), text.encode(), "as the table makes it", presets_path))


run_if_main(__name__, check)
