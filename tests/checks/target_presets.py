#!/usr/bin/env python3
"""Checks that the presets file gives each Linux target of the table of
targets its four presets, as the table makes them, and no target that
the table lacks.

    target_presets.py TARGETS PRESETS

TARGETS is cmake/toolchains/targets.txt, PRESETS is CMakePresets.json.
A target's presets are named linux-<name>: a configure preset that
inherits the hidden linux-target and gives BREVIX_TARGET, a build preset,
a test preset that inherits the hidden test preset linux-target, and a
workflow that configures, builds and tests. A configure preset that
inherits linux-target, and the presets that name it, are a target's.
PRESETS is held to its layout too, JSON indented by two spaces, which
the rewrite keeps. A failure names the line of PRESETS where the presets
first differ, and shows the difference. tools/update-expected.py writes them anew, through
the build target update_expected.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, UsageError, first_difference, run_if_main  # noqa: E402
from guide_targets import read_targets  # noqa: E402

BASE = "linux-target"


def made(target):
    """The four presets of one row of the table, in the order of the
    file's four lists."""
    name, triplet, qemu, link, _order, _reals = target
    preset = f"linux-{name}"
    return {
        "configurePresets": {
            "name": preset,
            "displayName": f"Linux build for {name} ({triplet}), {link}, tested under {qemu}",
            "inherits": [BASE],
            "cacheVariables": {"BREVIX_TARGET": name},
        },
        "buildPresets": {"name": preset, "configurePreset": preset},
        "testPresets": {"name": preset, "inherits": BASE, "configurePreset": preset},
        "workflowPresets": {
            "name": preset,
            "steps": [{"type": step, "name": preset} for step in ("configure", "build", "test")],
        },
    }


def targets_of(presets):
    """The names of the configure presets that are a target's."""
    return {preset["name"] for preset in presets.get("configurePresets", [])
            if preset.get("inherits") in ([BASE], BASE)}


def is_targets(kind, preset, names):
    key = "configurePreset" if kind in ("buildPresets", "testPresets") else "name"
    return preset.get(key) in names


def with_targets(targets, text):
    """The presets file's text with the targets' presets written anew
    from the table: where the old ones stood, or else after the last
    preset named linux-*, in the table's order."""
    presets = json.loads(text)
    names = targets_of(presets)
    rows = [made(target) for target in targets]
    for kind in ("configurePresets", "buildPresets", "testPresets", "workflowPresets"):
        entries = presets.get(kind, [])
        at = next((i for i, preset in enumerate(entries) if is_targets(kind, preset, names)), None)
        if at is None:
            at = 1 + max((i for i, preset in enumerate(entries)
                          if preset.get("name", "").startswith("linux-")), default=len(entries) - 1)
        kept = [preset for preset in entries[:at] if not is_targets(kind, preset, names)]
        after = [preset for preset in entries[at:] if not is_targets(kind, preset, names)]
        presets[kind] = kept + [row[kind] for row in rows] + after
    return json.dumps(presets, indent=2) + "\n"


def check(argv):
    if len(argv) != 2:
        raise UsageError("expected TARGETS PRESETS")
    targets_path, presets_path = argv
    targets = read_targets(targets_path)
    with open(presets_path, encoding="utf-8") as f:
        text = f.read()
    try:
        expected = with_targets(targets, text)
    except json.JSONDecodeError as error:
        raise CheckFailed(f"{presets_path}:{error.lineno}: not JSON: {error.msg}") from None
    if text == expected:
        print(f"{presets_path}: the presets of the {len(targets)} targets of {targets_path}")
        return
    have = targets_of(json.loads(text))
    want = {f"linux-{target[0]}" for target in targets}
    faults = [f"no preset {name} for the target {name[6:]}" for name in sorted(want - have)]
    faults += [f"the preset {name} is of no target of {targets_path}" for name in sorted(have - want)]
    old, new = text.splitlines(), expected.splitlines()
    line = next((i for i, (a, b) in enumerate(zip(old, new)) if a != b), min(len(old), len(new))) + 1
    if json.loads(text) == json.loads(expected):
        what = "the presets are as the table makes them, but not laid out as JSON of two spaces"
    else:
        what = "the presets of the targets differ from those that the table makes"
    faults.append(f"{presets_path}:{line}: {what}; cmake --build build/<preset> --target "
                  f"update_expected writes them anew")
    raise CheckFailed("\n".join(faults) + "\n" + first_difference(
        expected.encode(), text.encode(), "as the table makes it", presets_path))


run_if_main(__name__, check)
