#!/usr/bin/env python3
"""Runs the consumer, the project of tests/project/consumer/ that takes
this tree in, and checks that the options with which the tree builds its
module stayed out of the consumer's own compile lines and link.

    consumer.py --consumer=PROGRAM --build-dir=DIR --source-dir=DIR

DIR of the build holds compile_commands.json, whose entries for files
under the consumer's source folder are the consumer's own, and
module_link_options.txt, what the module hands on to the link of every
program that takes it.
"""

import argparse
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, describe_status, run_if_main  # noqa: E402

# Each would change how the consumer's own code works its reals, or which
# printf it calls.
MODULE_OPTIONS = ["-ffp-contract=off", "-msse2", "-mfpmath=sse", "__USE_MINGW_ANSI_STDIO"]


def check(argv):
    parser = argparse.ArgumentParser(prog="consumer.py")
    parser.add_argument("--consumer", required=True)
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--source-dir", required=True)
    options = parser.parse_args(argv)

    status = subprocess.run([options.consumer], stdin=subprocess.DEVNULL,
                            check=False).returncode
    if status != 0:
        raise CheckFailed(f"the consumer's round trip through the module failed: "
                          f"{describe_status(status)}")

    source_dir = os.path.realpath(options.source_dir)
    with open(os.path.join(options.build_dir, "compile_commands.json"), encoding="utf-8") as f:
        commands = json.load(f)
    checked = 0
    for entry in commands:
        folder = os.path.join(options.build_dir, entry.get("directory", ""))
        path = os.path.realpath(os.path.join(folder, entry["file"]))
        if os.path.commonpath([source_dir, path]) != source_dir:
            continue
        command = entry.get("command") or " ".join(entry.get("arguments", []))
        for option in MODULE_OPTIONS:
            if option in command:
                raise CheckFailed(f"the consumer's {entry['file']} is compiled with {option}:\n"
                                  f"{command}")
        checked += 1
    if checked == 0:
        raise CheckFailed(f"no compile line of the consumer's own files in {options.build_dir}")

    # Linking as needed is the programs' choice, not the consumer's.
    with open(os.path.join(options.build_dir, "module_link_options.txt"), encoding="utf-8") as f:
        link_options = f.read()
    if "as-needed" in link_options:
        raise CheckFailed(f"brevix::arith hands on to its consumers' link: {link_options}")
    print(f"The consumer's {checked} files compile and link without the module's options")


run_if_main(__name__, check)
