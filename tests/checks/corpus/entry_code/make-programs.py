#!/usr/bin/env python3
"""Writes the DOS programs, and their link maps, that entry_code.py must
refuse:

    make-programs.py OUT_DIR

Each program, <case>.exe with <case>.exe.map, is a header of two
paragraphs with the entry at FFF0h:0100h, the first byte of the image,
followed by the code of its case; the map puts dos_cpu_checked at the end
of that code, as lld would write it. Besides, no-mz.exe has no MZ header,
no-symbol.exe a map without the symbol and before-entry.exe the symbol
before the entry.
"""

import os
import struct
import sys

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


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for case, code in CASES.items():
        write(out_dir, f"{case}.exe", program(code), link_map(IP + len(code)))
    # mov ax, 4C00h, with the symbol inside it
    write(out_dir, "end-inside.exe", program(bytes.fromhex("9c b8 00 4c")), link_map(IP + 3))
    write(out_dir, "no-mz.exe", b"ZM" + program(b"\x9c")[2:], link_map(IP + 1))
    write(out_dir, "no-symbol.exe", program(b"\x9c"), link_map(IP + 1, "dos_other"))
    write(out_dir, "before-entry.exe", program(b"\x9c"), link_map(IP - 1))


if __name__ == "__main__":
    main()
