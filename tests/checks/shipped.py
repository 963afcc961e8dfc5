#!/usr/bin/env python3
"""Holds the packages that a tree ships to those that its package tests
checked:

    shipped.py --shipped=DIR --checked=DIR [--package=NAME]...

The tree ships the files at the top of DIR that CPack and the source
package's target make there: *.deb, *.tar.gz, *.zip and *.ZIP. Each NAME
is a package that a test checks, and that test, once the package passed,
wrote the SHA-256 of the bytes it checked to <checked DIR>/NAME.sha256.

Exits 0 when every package shipped is one of the NAMEs and holds the very
bytes that were checked; else 1, naming each package that was not
checked, whose check did not pass, or that changed since.
"""

import argparse
import hashlib
import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, run_if_main  # noqa: E402

SHIPPED = re.compile(r".*\.(deb|tar\.gz|zip|ZIP)$")


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def check(argv):
    parser = argparse.ArgumentParser(prog="shipped.py")
    parser.add_argument("--shipped", required=True)
    parser.add_argument("--checked", required=True)
    parser.add_argument("--package", action="append", default=[])
    options = parser.parse_args(argv)
    shipped = sorted(name for name in os.listdir(options.shipped)
                     if SHIPPED.fullmatch(name) and os.path.isfile(os.path.join(options.shipped, name)))
    faults = []
    for name in sorted(set(shipped) | set(options.package)):
        path = os.path.join(options.shipped, name)
        record = os.path.join(options.checked, f"{name}.sha256")
        if name not in options.package:
            faults.append(f"{name} is shipped, but no test checks it")
        elif name not in shipped:
            faults.append(f"{name} is checked, but not shipped in {options.shipped}")
        elif not os.path.isfile(record):
            faults.append(f"{name} is shipped, but its check did not pass: no {record}")
        else:
            with open(record, encoding="ascii") as f:
                checked = f.read().strip()
            now = digest(path)
            if now != checked:
                faults.append(f"{name} is not the package that its test checked: SHA-256 "
                              f"{now}, checked {checked}")
            else:
                print(f"{name}: shipped as checked, SHA-256 {now}")
    if faults:
        raise CheckFailed("\n  ".join(["the packages shipped are not those checked:"] + faults))


run_if_main(__name__, check)
