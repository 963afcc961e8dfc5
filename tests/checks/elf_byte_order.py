#!/usr/bin/env python3
"""Checks the byte order that an ELF program's header gives.

    elf_byte_order.py PROGRAM little|big
"""

import sys

# EI_DATA, the sixth byte of the identification, gives the byte order.
ORDERS = {1: "little", 2: "big"}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in ORDERS.values():
        sys.exit(__doc__)
    program, expected = sys.argv[1:]
    with open(program, "rb") as file:
        ident = file.read(16)
    if len(ident) < 16 or ident[:4] != b"\x7fELF":
        sys.exit(f"{program}: not an ELF file")
    found = ORDERS.get(ident[5], f"unknown (EI_DATA {ident[5]})")
    if found != expected:
        sys.exit(f"{program}: byte order {found}, expected {expected}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
