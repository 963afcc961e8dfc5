#!/usr/bin/env python3
"""Checks a program that is both a Windows and a DOS program (see
tools/dos-stub.py) against the two programs that it was made of.

    combined_program.py --program=COMBINED --windows=EXE --dos=EXE
        --objdump=PATH --format=FORMAT

objdump must read it as a PE program of FORMAT (pei-x86-64, pei-i386)
and find the same headers, sections and section contents as in the
Windows program alone, bar the checksum, which covers the whole file and
is checked apart: it must be the one that this check computes for the
combined file. The refusal of the old stub, which the Windows program
alone holds, must be gone. For DOS, the header's page count must give the
whole file, and the load image after the header must be the DOS
program's.
"""

import argparse
import os
import re
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, first_difference, read, run_if_main  # noqa: E402

REFUSAL = b"This program cannot be run in DOS mode"


def read_pe(objdump, path):
    """Everything objdump reads of a PE file, its name and checksum left
    out."""
    run = subprocess.run([objdump, "-p", "-h", "-s", path], stdin=subprocess.DEVNULL,
                         capture_output=True, check=False, env=dict(os.environ, LC_ALL="C"))
    errors = run.stderr.decode("utf-8", "replace")
    if run.returncode != 0 or errors:
        raise CheckFailed(f"objdump cannot read {path}:\n{errors}")
    dump = run.stdout.decode("latin-1").replace(f"{path}:", "")
    return re.sub(r"\nCheckSum[ \t]+[0-9a-f]+\n", "\n", dump)


def pe_checksum(data, checksum_at):
    """The checksum that a PE header owes its file: the file's
    little-endian 16-bit words, the checksum field's own taken as zero,
    added with each carry out of 16 bits added back at once, plus the
    file's length."""
    padded = data[:checksum_at] + bytes(4) + data[checksum_at + 4:]
    if len(padded) % 2:
        padded += b"\0"
    total = 0
    for (word,) in struct.iter_unpack("<H", padded):
        total += word
        total = (total & 0xFFFF) + (total >> 16)
    return total + len(data)


def dos_words(data):
    """The DOS header's bytes in the last page, pages, relocations and
    header paragraphs (02h to 09h)."""
    return struct.unpack_from("<4H", data, 2)


def check(argv):
    parser = argparse.ArgumentParser(prog="combined_program.py")
    for option in ("--program", "--windows", "--dos", "--objdump", "--format"):
        parser.add_argument(option, required=True)
    options = parser.parse_args(argv)
    name = os.path.basename(options.program)

    combined = read_pe(options.objdump, options.program)
    alone = read_pe(options.objdump, options.windows)
    if f"file format {options.format}\n" not in combined:
        raise CheckFailed(f"{name} is not read as a {options.format} program:\n"
                          + combined[:600])
    if combined != alone:
        raise CheckFailed(f"{name}: its PE part differs from {options.windows}:\n"
                          + first_difference(alone.encode("latin-1"), combined.encode("latin-1"),
                                             options.windows, options.program))

    data = read(options.program)
    if REFUSAL not in read(options.windows):
        raise CheckFailed(f"{options.windows} does not hold the text '{REFUSAL.decode()}', "
                          "which this test looks for")
    if REFUSAL in data:
        raise CheckFailed(f"{name} still holds the old stub's text '{REFUSAL.decode()}'")

    last_page, pages, _, paragraphs = dos_words(data)
    counted = pages * 512 - (512 - last_page if last_page else 0)
    if counted != len(data):
        raise CheckFailed(f"{name}: its DOS header counts {counted} bytes "
                          f"({pages} pages, {last_page} in the last), the file has {len(data)}")
    dos = read(options.dos)
    image_at = paragraphs * 16
    dos_image_at = dos_words(dos)[3] * 16
    if data[image_at:] != dos[dos_image_at:]:
        raise CheckFailed(f"{name}: the load image after its DOS header of {image_at} bytes "
                          f"is not that of {options.dos}")

    (pe_header,) = struct.unpack_from("<I", data, 0x3C)
    checksum_at = pe_header + 0x58
    (written,) = struct.unpack_from("<I", data, checksum_at)
    owed = pe_checksum(data, checksum_at)
    if written != owed:
        raise CheckFailed(f"{name}: its PE checksum is {written:08x}, but the file's bytes "
                          f"give {owed:08x}")
    print(f"{name}: a {options.format} program of {len(data)} bytes, its DOS image at "
          f"{image_at}, its PE checksum {written:08x}")


run_if_main(__name__, check)
