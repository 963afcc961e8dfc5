#!/usr/bin/env python3
"""Writes the DOS programs, and their link maps, that entry_code.py must
refuse, or pass at the edges of its rules:

    make-programs.py OUT_DIR [--table=FILE]

The programs made are those of the table of faults (--table, faults.txt
beside this script); a program of the table that this script cannot
make, or one that it makes without a row, fails the run, naming it. Each
program, <case>.exe with <case>.exe.map, is a header of two
paragraphs with the entry at FFF0h:0100h, the first byte of the image,
followed by the code of its case; the map puts dos_cpu_checked at the end
of that code, as lld would write it. Besides, no-mz.exe has no MZ header,
no-symbol.exe a map without the symbol and before-entry.exe the symbol
before the entry.
"""

import argparse
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
import checklib  # noqa: E402

# The code of each case: 8086 code, then what the 8086 cannot run there.
CASES = {
    # push eax, behind the operand-size prefix
    "operand-size-prefix": bytes.fromhex("9c 5b 66 50"),
    # push fs, a two-byte opcode
    "two-byte-opcode": bytes.fromhex("9c 0f a0"),
    # mov fs, ax: a register that the 8086 lacks, by a one-byte opcode
    "fs-register": bytes.fromhex("8c c8 8e e0"),
    # a byte that is no instruction
    "no-instruction": bytes.fromhex("9c d6"),
    # a jump far past the end
    "jump-out": bytes.fromhex("9c e9 00 10"),
    # jmp ax
    "jump-through-register": bytes.fromhex("9c ff e0"),
    "return": bytes.fromhex("9c c3"),
    # 8086 code at the edges of the rules, which must pass: jo (70h, just
    # past the 386's 60h to 6Fh) back to the entry, and je to the end.
    "jo-and-jumps-to-both-ends": bytes.fromhex("9c 70 fd 74 02 90 90"),
}
IP = 0x100


def program(code):
    size = 32 + len(code)
    header = struct.pack("<2s13H", b"MZ", size % 512, (size + 511) // 512, 0, 2,
                         0, 0xFFFF, 0, 0, 0, IP, 0xFFF0, 0x1C, 0)
    return header.ljust(32, b"\0") + code


def link_map(symbol_at, symbol="dos_cpu_checked"):
    return ("     VMA      LMA     Size Align Out     In      Symbol\n"
            f"{IP:8x} {IP:8x}        0     1                 _start\n"
            f"{symbol_at:8x} {symbol_at:8x}        0     1                 {symbol}\n")


def write(out_dir, name, data, text):
    with open(os.path.join(out_dir, name), "wb") as f:
        f.write(data)
    with open(os.path.join(out_dir, name + ".map"), "w", encoding="utf-8") as f:
        f.write(text)


def programs():
    """Each program by name: its file and its link map."""
    made = {case: (program(code), link_map(IP + len(code))) for case, code in CASES.items()}
    # mov ax, 4C00h, with the symbol inside it
    made["end-inside"] = program(bytes.fromhex("9c b8 00 4c")), link_map(IP + 3)
    made["no-mz"] = b"ZM" + program(b"\x9c")[2:], link_map(IP + 1)
    made["no-symbol"] = program(b"\x9c"), link_map(IP + 1, "dos_other")
    made["before-entry"] = program(b"\x9c"), link_map(IP - 1)
    return made


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(prog="make-programs.py")
    parser.add_argument("out_dir")
    parser.add_argument("--table", default=os.path.join(here, "faults.txt"))
    options = parser.parse_args()
    made = programs()
    wanted = checklib.table_names("make-programs.py", options.table, list(made))
    os.makedirs(options.out_dir, exist_ok=True)
    for name in wanted:
        data, text = made[name]
        write(options.out_dir, f"{name}.exe", data, text)


if __name__ == "__main__":
    main()
