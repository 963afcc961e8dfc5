#!/usr/bin/env python3
"""Configures a scratch tree that must be refused, and checks that the
configuration fails with one error alone, which says MESSAGE, and no
other error after it, such as CMake's own when a toolchain gave up:

    configure_refusal.py --cmake=CMAKE --source=DIR --scratch=DIR
                         --message=TEXT [--unset=VARIABLE]... -- [CMAKE_ARG...]

MESSAGE is compared with the error's words, however CMake wrapped them.
Each VARIABLE is taken out of the environment that CMake runs in.
"""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import ArgumentParser, CheckFailed, fresh_work_dir, run_if_main  # noqa: E402


def check(argv):
    parser = ArgumentParser("configure_refusal.py")
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--scratch", required=True)
    parser.add_argument("--message", required=True)
    parser.add_argument("--unset", action="append", default=[])
    parser.add_argument("cmake_args", nargs="*")
    options = parser.parse_args(argv)
    env = {name: value for name, value in os.environ.items() if name not in options.unset}
    fresh_work_dir(options.scratch)
    run = subprocess.run([options.cmake, "-S", options.source, "-B", options.scratch,
                          *options.cmake_args], env=env, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, text=True, check=False)
    shutil.rmtree(options.scratch)
    errors = run.stdout.count("CMake Error")
    faults = []
    if run.returncode == 0:
        faults.append("the configuration did not fail")
    if errors != 1:
        faults.append(f"{errors} errors, not one")
    if options.message not in " ".join(run.stdout.split()):
        faults.append(f"no error that says: {options.message}")
    if faults:
        raise CheckFailed(run.stdout + "\n" + "; ".join(faults))
    print(f"refused with one error alone: {options.message}")


run_if_main(__name__, check)
