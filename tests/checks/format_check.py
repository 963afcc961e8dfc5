#!/usr/bin/env python3
"""Holds .ci/format to taking the C++ files that git does not track yet:

    format_check.py --format=SCRIPT --style=CLANG_FORMAT_FILE --scratch=DIR

In a scratch git work tree that holds SCRIPT as .ci/format and the style
as .clang-format, and no commit, a badly formatted new.cpp that git does
not track yet, and the same text under build/, which .gitignore leaves
out: "--check" must fail with status 1, as a check does, and name
new.cpp, and not the file in build/; then the script without --check
must format new.cpp, and leave the file in build/ as it was, after which
"--check" passes.
"""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import ArgumentParser, CheckFailed, fresh_work_dir, run_if_main  # noqa: E402

BADLY_FORMATTED = "int  main( ){return 0;}\n"


def run(tree, *arguments):
    return subprocess.run([os.path.join(tree, ".ci", "format"), *arguments], cwd=tree,
                          stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, check=False)


def check(argv):
    parser = ArgumentParser("format_check.py")
    parser.add_argument("--format", required=True)
    parser.add_argument("--style", required=True)
    parser.add_argument("--scratch", required=True)
    options = parser.parse_args(argv)
    tree = fresh_work_dir(options.scratch)
    os.makedirs(os.path.join(tree, ".ci"))
    os.makedirs(os.path.join(tree, "build"))
    shutil.copy(options.format, os.path.join(tree, ".ci", "format"))
    shutil.copy(options.style, os.path.join(tree, ".clang-format"))
    with open(os.path.join(tree, ".gitignore"), "w", encoding="ascii") as ignore:
        ignore.write("/build/\n")
    for name in ("new.cpp", "build/made.cpp"):
        with open(os.path.join(tree, name), "w", encoding="ascii") as source:
            source.write(BADLY_FORMATTED)
    subprocess.run(["git", "init", "-q"], cwd=tree, check=True)

    checked = run(tree, "--check")
    said = checked.stdout + checked.stderr
    if checked.returncode == 0 or "new.cpp" not in said:
        raise CheckFailed(f".ci/format --check passes new.cpp, which git does not track yet "
                          f"(exit status {checked.returncode}):\n{said}")
    if checked.returncode != 1:
        raise CheckFailed(f".ci/format --check fails on new.cpp with exit status "
                          f"{checked.returncode}, not 1:\n{said}")
    if "made.cpp" in said:
        raise CheckFailed(f".ci/format --check takes build/made.cpp, which .gitignore leaves "
                          f"out:\n{said}")
    formatted = run(tree)
    if formatted.returncode != 0:
        raise CheckFailed(f".ci/format failed (exit status {formatted.returncode}):\n"
                          f"{formatted.stdout}{formatted.stderr}")
    with open(os.path.join(tree, "build", "made.cpp"), encoding="ascii") as made:
        if made.read() != BADLY_FORMATTED:
            raise CheckFailed(".ci/format changed build/made.cpp, which .gitignore leaves out")
    again = run(tree, "--check")
    if again.returncode != 0:
        raise CheckFailed(f".ci/format left new.cpp badly formatted:\n{again.stderr}")
    shutil.rmtree(tree)
    print(".ci/format and its --check take new.cpp, which git does not track yet, "
          "and leave out what .gitignore does")


run_if_main(__name__, check)
