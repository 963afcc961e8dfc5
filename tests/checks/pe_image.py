#!/usr/bin/env python3
"""Holds Windows programs to the PE format's rules for an image: no COFF
symbol table, and no section name longer than 8 bytes.

    pe_image.py --objdump=OBJDUMP --readpe=READPE PROGRAM...

objdump, of the target's binutils, reads each program's section headers
(-h), with the name of each as the program gives it: a name longer than
the 8 bytes of its header is written in a string table after the symbol
table, and the header points to it. readpe, of Debian's package pev,
reads the COFF header, which objdump does not show: its
PointerToSymbolTable and NumberOfSymbols must be 0, since an image
carries no COFF symbol table. Both run under LC_ALL=C. Says every fault
of every program, then exits 1 if there was one.
"""

import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import ArgumentParser, CheckFailed, command_line, run_if_main  # noqa: E402


# A section of objdump -h: its index, then its name.
SECTION = re.compile(r"^ *[0-9]+ (\S+) +[0-9a-f]{8} ", re.MULTILINE)


def read(words, what):
    """The standard output of the tool's run, which must end with status 0
    and say nothing on standard error."""
    run = subprocess.run(words, stdin=subprocess.DEVNULL, capture_output=True, check=False,
                         env={**os.environ, "LC_ALL": "C"})
    if run.returncode != 0 or run.stderr:
        raise CheckFailed(f"{what} ({command_line(words)}, exit status {run.returncode}):\n"
                          + (run.stdout + run.stderr).decode("utf-8", "replace"))
    return run.stdout.decode("utf-8", "replace")


def faults_of(options, program):
    faults = []
    listing = read([options.objdump, "-h", program], f"objdump cannot read {program}")
    for name in SECTION.findall(listing):
        if len(name.encode()) > 8:
            faults.append(f"its section {name} has a name of {len(name.encode())} bytes, more than "
                          "8: it is written in a string table after a COFF symbol table")
    words = [options.readpe, "--format", "json", "--header", "coff", program]
    try:
        coff = json.loads(read(words, f"readpe cannot read {program}"))["COFF/File header"]
        fields = {field: coff[field] for field in ("Symbol Table offset", "Number of symbols")}
    except (ValueError, KeyError) as error:
        raise CheckFailed(f"{program}: readpe gave no COFF header ({command_line(words)}): "
                          f"{error}") from None
    for field, value in fields.items():
        if int(value, 0) != 0:
            faults.append(f"its COFF header's {field} is {value}, not 0: it carries a COFF symbol "
                          "table, which an image has not")
    return faults


def check(argv):
    parser = ArgumentParser("pe_image.py")
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--readpe", required=True)
    parser.add_argument("programs", nargs="+", metavar="PROGRAM")
    options = parser.parse_args(argv)
    said = []
    for program in options.programs:
        faults = faults_of(options, program)
        said += [f"{program}: {fault}" for fault in faults]
        if not faults:
            print(f"{program}: no COFF symbol table, and no section name longer than 8 bytes")
    if said:
        raise CheckFailed("\n".join(said))


run_if_main(__name__, check)
