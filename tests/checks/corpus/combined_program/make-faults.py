#!/usr/bin/env python3
"""Writes the faulty combined programs that combined_program.py must
refuse, each made from a good one, and the good ones at the edges of its
rules that it must pass:

    make-faults.py COMBINED OUT_DIR --golden=DIR [--table=FILE]
                   [--windows=EXE --dos=EXE --stub=DOS_STUB_PY]

The faults made are the rows of the table of faults (--table, faults.txt
beside this script), each OUT_DIR/<fault>.exe, by its function in FAULTS
below; a fault of the table without a function, a function without a
row, and a fault that leaves the program as it was fail the run, naming
the fault. "odd-size", a good program, is made by tools/dos-stub.py
(--stub) from the Windows program alone (--windows) and a DOS program
(--dos). The byte that "other-section" changes is one of the banner
line of the encoder's expected output, brxenc.out in --golden.
"""

import argparse
import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
import checklib  # noqa: E402


def checksum(data, options):
    """The PE checksum one higher."""
    at = options.pe_header + 0x58
    (value,) = struct.unpack_from("<I", data, at)
    struct.pack_into("<I", data, at, value + 1)


def short_header(data, options):
    """A DOS page count one page short of the file."""
    (pages,) = struct.unpack_from("<H", data, 4)
    struct.pack_into("<H", data, 4, pages - 1)


def other_image(data, options):
    """The DOS image's last byte changed."""
    data[-1] ^= 0xFF


def refusal(data, options):
    """The old stub's refusal put back after the header."""
    text = b"This program cannot be run in DOS mode.\r\r\n$"
    data[0x40:0x40 + len(text)] = text


def other_section(data, options):
    """A byte of the banner line changed in the PE part's data."""
    at = data.find(options.banner)
    if at < 0:
        raise ValueError(f"no banner line {options.banner.decode('latin-1')!r} to change")
    data[at + 1] ^= 0x20


def truncated(data, options):
    """The first 200 bytes alone."""
    del data[200:]


FAULTS = {"wrong-checksum": checksum, "short-header": short_header, "other-image": other_image,
          "refusal": refusal, "other-section": other_section, "truncated": truncated}


def odd_size(options):
    """A good combined program of an odd number of bytes, as dos-stub.py
    writes it from the Windows program alone and a DOS program grown by
    one byte where that makes the file odd; the DOS program, with its
    header counting that byte, is written beside it as <name>-dos.exe."""
    if not (options.windows and options.dos and options.stub):
        raise ValueError("needs --windows, --dos and --stub")
    with open(options.dos, "rb") as f:
        dos = bytearray(f.read())
    with open(options.windows, "rb") as f:
        windows = f.read()
    paragraphs = struct.unpack_from("<H", dos, 8)[0]
    # dos-stub.py pads the Windows program to a paragraph before the image.
    if ((len(windows) + 15) // 16 * 16 + len(dos) - paragraphs * 16) % 2 == 0:
        dos.append(0)
        struct.pack_into("<2H", dos, 2, len(dos) % 512, (len(dos) + 511) // 512)
    name = os.path.join(options.out_dir, "odd-size")
    with open(name + "-dos.exe", "wb") as f:
        f.write(dos)
    subprocess.run([sys.executable, options.stub, options.windows, name + "-dos.exe",
                    name + ".exe"], check=True)
    with open(name + ".exe", "rb") as f:
        size = len(f.read())
    if size % 2 == 0:
        raise ValueError(f"{name}.exe is {size} bytes, an even number")


# The good programs at the edges of the check's rules, each made by its
# function, which writes it itself.
EDGES = {"odd-size": odd_size}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(prog="make-faults.py")
    parser.add_argument("combined")
    parser.add_argument("out_dir")
    parser.add_argument("--golden", required=True)
    parser.add_argument("--table", default=os.path.join(here, "faults.txt"))
    parser.add_argument("--windows")
    parser.add_argument("--dos")
    parser.add_argument("--stub")
    options = parser.parse_args()
    with open(options.combined, "rb") as f:
        good = f.read()
    with open(os.path.join(options.golden, "brxenc.out"), "rb") as f:
        options.banner = next(line for line in f.read().splitlines() if line.strip(b"-"))
    (options.pe_header,) = struct.unpack_from("<I", good, 0x3C)
    wanted = checklib.table_names("make-faults.py", options.table, [*FAULTS, *EDGES])
    os.makedirs(options.out_dir, exist_ok=True)
    for fault in wanted:
        if fault in EDGES:
            try:
                EDGES[fault](options)
            except ValueError as error:
                sys.exit(f"make-faults.py: the program {fault}: {error}")
            continue
        data = bytearray(good)
        try:
            FAULTS[fault](data, options)
        except ValueError as error:
            sys.exit(f"make-faults.py: the fault {fault}: {error}")
        if data == good:
            sys.exit(f"make-faults.py: the fault {fault} leaves {options.combined} as it was")
        with open(os.path.join(options.out_dir, f"{fault}.exe"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
