#!/usr/bin/env python3
"""Holds the tests of a tree to declaring to ctest what their emulators
cost, so that ctest starts no more emulators at once than the machine's
processors carry, and so that a slow run under a DOS kernel ends by its
wrapper's bound, not ctest's:

    emulator_costs.py (--ctest=CTEST --build=DIR | --listing=JSON)
        --emulator-command=COMMAND...

The tests are those that "CTEST --show-only=json-v1" lists in the build
tree DIR, or those of JSON, a listing of that form. A test runs an
emulator where it starts one of the COMMANDs, the emulators' wrappers of
tools/ and the tree's own emulator: as the first word of its command, as
a check's --emulator=COMMAND, or after --run. Each such test must carry
the label of its cost, emulator or dos-kernel, and take a processor of
ctest's resources (RESOURCE_GROUPS); each test that sets
BREVIX_DOS_TIMEOUT=N must have a TIMEOUT of more than N seconds. With
--build, the tree's resources.json, which the test presets give ctest,
must hold at least one processor. Says every fault, then exits 1 if there
was one.
"""

import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import ArgumentParser, CheckFailed, command_line, run_if_main  # noqa: E402

COST_LABELS = ("emulator", "dos-kernel")


def listing_of(options):
    if options.listing:
        with open(options.listing, encoding="utf-8") as f:
            return json.load(f)
    words = [options.ctest, "--show-only=json-v1"]
    run = subprocess.run(words, cwd=options.build, stdin=subprocess.DEVNULL, capture_output=True,
                         check=False, env={**os.environ, "LC_ALL": "C"})
    if run.returncode != 0:
        raise CheckFailed(f"ctest could not list the tests ({command_line(words)} in "
                          f"{options.build}, exit status {run.returncode}):\n"
                          + run.stderr.decode("utf-8", "replace"))
    return json.loads(run.stdout)


def runs_emulator(command, emulators):
    if command and command[0] in emulators:
        return True
    for before, word in zip([None, *command], command):
        if word.startswith("--emulator=") and word[len("--emulator="):] in emulators:
            return True
        if before == "--run" and word in emulators:
            return True
    return False


def processors_taken(resource_groups):
    return sum(requirement.get("slots", 0) * group.get("count", 1)
               for group in resource_groups for requirement in group.get("requirements", [])
               if requirement.get(".type") == "processors")


def faults_of(test, emulators):
    name = test["name"]
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    labels = properties.get("LABELS", [])
    costed = any(label in COST_LABELS for label in labels)
    faults = []
    if costed or runs_emulator(test.get("command", []), emulators):
        if not costed:
            faults.append(f"{name} runs an emulator, but carries no label of its cost "
                          f"({' or '.join(COST_LABELS)}); its labels: "
                          f"{', '.join(labels) or 'none'}")
        if processors_taken(properties.get("RESOURCE_GROUPS", [])) < 1:
            faults.append(f"{name} runs an emulator, but takes no processor of ctest's resources "
                          f"(RESOURCE_GROUPS: {properties.get('RESOURCE_GROUPS', 'none')})")
    for variable in properties.get("ENVIRONMENT", []):
        if variable.startswith("BREVIX_DOS_TIMEOUT="):
            bound = float(variable.partition("=")[2])
            timeout = properties.get("TIMEOUT")
            if timeout is None or timeout <= bound:
                bound_of_test = ("by the test preset's timeout alone, with no TIMEOUT of its own"
                                 if timeout is None else f"by {timeout} seconds, not more")
                faults.append(f"{name} bounds its runs under a DOS kernel by {variable}, but ctest "
                              f"bounds the test {bound_of_test}")
    return faults


def check(argv):
    parser = ArgumentParser("emulator_costs.py")
    parser.add_argument("--ctest")
    parser.add_argument("--build")
    parser.add_argument("--listing")
    parser.add_argument("--emulator-command", action="append", required=True)
    options = parser.parse_args(argv)
    if bool(options.listing) == bool(options.ctest and options.build):
        parser.error("give either --ctest and --build, or --listing")
    tests = listing_of(options).get("tests", [])
    emulators = set(options.emulator_command)
    faults = [fault for test in tests for fault in faults_of(test, emulators)]
    if options.build:
        path = os.path.join(options.build, "resources.json")
        try:
            with open(path, encoding="utf-8") as f:
                local = json.load(f)["local"]
            slots = sum(processor.get("slots", 0)
                        for machine in local for processor in machine.get("processors", []))
            if slots < 1:
                faults.append(f"{path} gives ctest {slots} processors")
        except (OSError, ValueError, KeyError, TypeError) as error:
            faults.append(f"{path} gives ctest no processors: {error}")
    if faults:
        raise CheckFailed("\n".join(faults))
    emulated = sum(runs_emulator(test.get("command", []), emulators) for test in tests)
    print(f"{len(tests)} tests, {emulated} of them under an emulator: each of those carries the "
          "label of its cost and takes a processor, and each bound on a run under a DOS kernel "
          "is within ctest's")


run_if_main(__name__, check)
