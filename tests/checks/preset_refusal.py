#!/usr/bin/env python3
"""Runs each of CMake's commands that take a preset, with a preset that
must be refused, in a scratch copy of a project, and checks that each
fails with one error alone, and leaves the copy as it was: no build tree.

    preset_refusal.py --cmake=CMAKE --ctest=CTEST --scratch=DIR
                      --preset=NAME [--source=TOP] FILE...

Each FILE, such as CMakePresets.json, is copied into DIR, which is the
project's folder; with --source, each FILE is a path below TOP, such as
an included presets file, and keeps that path below DIR. The commands are cmake --preset, cmake --build --preset,
ctest --preset and cmake --workflow --preset.
"""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import (WORK_MARK, ArgumentParser, CheckFailed, command_line,  # noqa: E402
                      fresh_work_dir, run_if_main)


def tree(top):
    """Every path under top but the work folder's mark, relative to it."""
    paths = set()
    for folder, folders, files in os.walk(top):
        for name in folders + files:
            paths.add(os.path.relpath(os.path.join(folder, name), top))
    return paths - {WORK_MARK}


def check(argv):
    parser = ArgumentParser("preset_refusal.py")
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--ctest", required=True)
    parser.add_argument("--scratch", required=True)
    parser.add_argument("--preset", required=True)
    parser.add_argument("--source")
    parser.add_argument("files", nargs="+")
    options = parser.parse_args(argv)
    fresh_work_dir(options.scratch)
    for path in options.files:
        if options.source:
            into = os.path.join(options.scratch, os.path.dirname(path))
            os.makedirs(into, exist_ok=True)
            shutil.copy(os.path.join(options.source, path), into)
        else:
            shutil.copy(path, options.scratch)
    before = tree(options.scratch)
    faults = []
    for command in ([options.cmake, "--preset"], [options.cmake, "--build", "--preset"],
                    [options.ctest, "--preset"], [options.cmake, "--workflow", "--preset"]):
        command = command + [options.preset]
        run = subprocess.run(command, cwd=options.scratch, stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                             check=False)
        errors = run.stdout.count("Error")
        left = sorted(tree(options.scratch) - before)
        said = []
        if run.returncode == 0:
            said.append("did not fail")
        if errors != 1:
            said.append(f"gave {errors} errors, not one")
        if left:
            said.append(f"left {', '.join(left[:3])}{' ...' if len(left) > 3 else ''} behind")
        if said:
            faults.append(f"{command_line(command)} {'; '.join(said)}:\n{run.stdout}")
        # The next command starts from the copy as it was.
        for path in left:
            full = os.path.join(options.scratch, path)
            if os.path.isdir(full) and not os.path.islink(full):
                shutil.rmtree(full, ignore_errors=True)
            elif os.path.lexists(full):
                os.remove(full)
    shutil.rmtree(options.scratch)
    if faults:
        raise CheckFailed("\n".join(faults))
    print(f"each of the 4 commands refused the preset {options.preset} with one error, "
          "and left no tree")


run_if_main(__name__, check)
