#!/usr/bin/env python3
"""Writes the faulty combined programs that combined_program.py must
refuse, each made from a good one:

    make-faults.py COMBINED OUT_DIR

  wrong-checksum.exe  the PE checksum one higher;
  short-header.exe    a DOS page count one page short of the file;
  other-image.exe     the DOS image's last byte changed;
  refusal.exe         the old stub's refusal put back after the header;
  other-section.exe   a byte of the module's text changed in a section;
  truncated.exe       the first 200 bytes alone.
"""

import os
import struct
import sys


def main():
    combined, out_dir = sys.argv[1:]
    with open(combined, "rb") as f:
        good = f.read()
    (pe_header,) = struct.unpack_from("<I", good, 0x3C)
    faults = {}

    data = bytearray(good)
    checksum_at = pe_header + 0x58
    (checksum,) = struct.unpack_from("<I", data, checksum_at)
    struct.pack_into("<I", data, checksum_at, checksum + 1)
    faults["wrong-checksum"] = data

    data = bytearray(good)
    (pages,) = struct.unpack_from("<H", data, 4)
    struct.pack_into("<H", data, 4, pages - 1)
    faults["short-header"] = data

    data = bytearray(good)
    data[-1] ^= 0xFF
    faults["other-image"] = data

    data = bytearray(good)
    text = b"This program cannot be run in DOS mode.\r\r\n$"
    data[0x40:0x40 + len(text)] = text
    faults["refusal"] = data

    data = bytearray(good)
    at = data.index(b"Happy 1 april!")
    data[at + 6] = ord("2")
    faults["other-section"] = data

    faults["truncated"] = good[:200]

    os.makedirs(out_dir, exist_ok=True)
    for name, data in faults.items():
        with open(os.path.join(out_dir, f"{name}.exe"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
