#!/usr/bin/env python3
"""Checks the byte order that an ELF program's header gives.

    elf_byte_order.py PROGRAM little|big
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, UsageError, run_if_main  # noqa: E402

# EI_DATA, the sixth byte of the identification, gives the byte order.
ORDERS = {1: "little", 2: "big"}


def check(argv):
    if len(argv) != 2 or argv[1] not in ORDERS.values():
        raise UsageError("expected PROGRAM little|big")
    program, expected = argv
    with open(program, "rb") as file:
        ident = file.read(16)
    if len(ident) < 16 or ident[:4] != b"\x7fELF":
        raise CheckFailed(f"{program}: not an ELF file")
    found = ORDERS.get(ident[5], f"unknown (EI_DATA {ident[5]})")
    if found != expected:
        raise CheckFailed(f"{program}: byte order {found}, expected {expected}")
    print(f"{program}: byte order {found}")


run_if_main(__name__, check)
