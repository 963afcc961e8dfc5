#!/usr/bin/env python3
"""Checks that a DOS program's code from its entry up to a symbol is code
that the 8086 runs: the processor check that must come before any 386
instruction.

    entry_code.py --program=EXE --map=FILE --objdump=PATH [--end=SYMBOL]

The entry is the CS:IP of the program's DOS header; SYMBOL
(dos_cpu_checked by default) is looked up in the link map that lld
wrote. GNU objdump disassembles the bytes between the two as 8086 code,
and the check fails on any instruction whose opcode or prefix the 8086
lacks: 0Fh (the two-byte opcodes), 60h to 6Fh (among them the FS and GS
prefixes and the operand- and address-size prefixes), C0h, C1h, C8h and
C9h, and on any instruction that names a register the 8086 lacks. It
also fails on bytes that are no instruction at all, on a jump or call
that leaves the range or goes through a register or memory, and on a
return, since any of these could run unchecked code first. SYMBOL must
fall on an instruction's boundary.
"""

import argparse
import os
import re
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, run_if_main  # noqa: E402

# The bytes that may come before an opcode on the 8086: the segment
# prefixes ES, CS, SS and DS, LOCK, REPNE and REP.
PREFIXES = {0x26, 0x2E, 0x36, 0x3E, 0xF0, 0xF2, 0xF3}
LINE = re.compile(r"^ *([0-9a-f]+):\t([0-9a-f ]+)\t?(.*)$")


def entry_and_end(options, header):
    """The file offsets of the entry and of the end symbol."""
    if header[:2] != b"MZ" or len(header) < 0x18:
        raise CheckFailed(f"{options.program} is no DOS executable: no MZ header")
    paragraphs = struct.unpack_from("<H", header, 8)[0]
    ip, cs = struct.unpack_from("<2H", header, 20)
    # CS is relative to the image, which follows the header in the file;
    # the 20-bit address wraps, so that a CS of FFF0h lies 256 bytes
    # before it.
    entry = paragraphs * 16 + ((cs * 16 + ip) & 0xFFFFF)
    with open(options.map, encoding="utf-8", errors="replace") as f:
        link_map = f.read()
    # A symbol's line in lld's map: VMA, LMA, size, alignment and its name.
    found = re.search(r"\n *([0-9a-f]+) +[0-9a-f]+ +[0-9a-f]+ +[0-9]+ +"
                      + re.escape(options.end) + r"\n", link_map)
    if not found:
        raise CheckFailed(f"{options.map} does not name the symbol {options.end}")
    # The map's addresses are offsets in the segment of CS, as IP is.
    address = int(found.group(1), 16)
    end = entry + address - ip
    if end <= entry:
        raise CheckFailed(f"{options.end} (0x{found.group(1)}) does not lie after the entry "
                          f"(IP 0x{ip:x})")
    return entry, end


def judge(line, entry, end):
    """The fault of one line of the listing, or None; and the bytes that
    it covers."""
    found = LINE.match(line)
    if not found:
        return None, 0
    address, text, instruction = found.group(1), found.group(2).strip(), found.group(3).strip()
    codes = [int(byte, 16) for byte in text.split()]
    opcode = next((byte for byte in codes if byte not in PREFIXES), None)
    where = f"at 0x{address}: {text}  {instruction}"
    if opcode is not None and (opcode == 0x0F or 0x60 <= opcode <= 0x6F
                               or opcode in (0xC0, 0xC1, 0xC8, 0xC9)):
        return f"{where}: the 8086 has no opcode or prefix {opcode:02x}h", len(codes)
    if "(bad)" in instruction or opcode is None:
        return f"{where}: no instruction", len(codes)
    register = re.search(r"%([fg]s|e[a-z][a-z]|[cdt]r[0-9])", instruction)
    if register:
        # MOV to or from a segment register reaches FS and GS by its
        # register field alone, with no opcode of the 386's own.
        return f"{where}: the 8086 has no register %{register.group(1)}", len(codes)
    direct = re.match(r"^(j[a-z]*|call|loop[a-z]*)[ \t]+0x([0-9a-f]+)$", instruction)
    if direct:
        target = int(direct.group(2), 16)
        if target < entry or target > end:
            return f"{where}: leaves the checked code", len(codes)
    elif re.match(r"^(j[a-z]*|call[a-z]*|l?ret[a-z]*|iret[a-z]*)([ \t]|$)", instruction):
        return f"{where}: goes where the check cannot follow", len(codes)
    return None, len(codes)


def disassemble(options, start, stop):
    """objdump's listing of the program's bytes from start to stop, as
    8086 code."""
    run = subprocess.run([options.objdump, "-D", "-b", "binary", "-m", "i8086",
                          "--insn-width=16", f"--start-address={start}",
                          f"--stop-address={stop}", options.program],
                         stdin=subprocess.DEVNULL, capture_output=True, check=False,
                         env=dict(os.environ, LC_ALL="C"))
    if run.returncode != 0:
        raise CheckFailed(f"{options.objdump} could not disassemble {options.program}:\n"
                          + run.stderr.decode("utf-8", "replace"))
    return run.stdout.decode("latin-1")


def check(argv):
    parser = argparse.ArgumentParser(prog="entry_code.py")
    parser.add_argument("--program", required=True)
    parser.add_argument("--map", required=True)
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--end", default="dos_cpu_checked")
    options = parser.parse_args(argv)
    with open(options.program, "rb") as f:
        header = f.read(32)
    entry, end = entry_and_end(options, header)

    listing = disassemble(options, entry, end)
    print(listing)

    faults = []
    covered = 0
    count = 0
    for line in listing.split("\n"):
        fault, size = judge(line, entry, end)
        if size:
            covered += size
            count += 1
        if fault:
            faults.append(fault)
    length = end - entry
    # objdump cuts an instruction at the stop address short, so whether
    # the symbol falls on a boundary shows only past it.
    size = os.path.getsize(options.program)
    if end < size:
        starts = {int(found.group(1), 16) for found in map(LINE.match, disassemble(
            options, entry, min(end + 16, size)).split("\n")) if found}
        if end not in starts:
            inside = max(start for start in starts if start < end)
            faults.append(f"{options.end} falls inside the instruction at 0x{inside:x}")
    if covered != length:
        faults.append(f"the instructions take {covered} bytes, but {options.end} lies "
                      f"{length} bytes after the entry")
    if faults:
        raise CheckFailed(f"{options.program}: the code before {options.end} is not 8086 code:\n  "
                          + "\n  ".join(faults))
    print(f"{options.program}: {count} instructions, {length} bytes from the entry to "
          f"{options.end}, all 8086 code")


run_if_main(__name__, check)
