#!/usr/bin/env python3
"""Makes one program file that is both a Windows program and a DOS
program:

    dos-stub.py WINDOWS_PROGRAM DOS_PROGRAM OUTPUT

WINDOWS_PROGRAM is a stripped PE program, DOS_PROGRAM a DOS executable
without relocations, as the dos target links them. OUTPUT may be
WINDOWS_PROGRAM itself.

Every PE program starts with a DOS header, and Windows reads only two of
its fields: the "MZ" signature and, at 3Ch, the offset of the PE header.
DOS reads the others and ignores that offset. So the whole PE file, kept
as it is, serves DOS as the header of a DOS program whose load image, the
DOS program's own, is appended after it, padded to a paragraph. Windows
sees those bytes as an overlay after the last section, which it neither
maps nor reads. The file is written as:

  - the PE file, bar the fields below;
  - zeros up to a multiple of 16 bytes;
  - the DOS program's load image, its header left out.

In the DOS header it writes:
  02h, 04h  the bytes of the last 512-byte page and the number of pages,
            so that they count the whole file, image included;
  06h       no relocations, since the DOS program has none;
  08h       the header's size in paragraphs, which covers the whole PE
            file and its padding, so that DOS loads the image alone;
  0Ah-17h   the memory needed after the image and the most it takes, SS,
            SP, the checksum, IP and CS, copied from the DOS program's
            header, since they describe its image;
and it clears the old stub, the bytes from 40h up to the PE header: the
code that printed that the program cannot run in DOS, and that message.
The offset of the PE header (3Ch) and that of the relocation table (18h),
which still says 40h as a PE program's does, are left as they are.

The PE header's checksum, at 58h into it, covers every byte of the file,
the DOS header among them. It is written anew for the combined file, as
the linker computed it for the PE file alone; nothing else of the PE part
changes.

It exits with status 1 and a message when an input is not as above, and
then writes nothing; with --help or -h it prints its usage, and with
another number of arguments its usage on standard error and status 2.
"""

import struct
import sys


def fail(message):
    sys.exit(f"dos-stub.py: {message}")


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError as error:
        fail(f"cannot read {path}: {error.strerror}")


def word(data, at):
    return struct.unpack_from("<H", data, at)[0]


def pe_checksum(data, checksum_at):
    """The file's 16-bit words, the checksum's own counted as zero, added
    with their carries folded back, plus the file's length."""
    zeroed = data[:checksum_at] + bytes(4) + data[checksum_at + 4:]
    if len(zeroed) % 2:
        zeroed += b"\0"
    total = sum(struct.unpack(f"<{len(zeroed) // 2}H", zeroed))
    while total > 0xFFFF:
        total = (total & 0xFFFF) + (total >> 16)
    return total + len(data)


def combine(windows_path, dos_path):
    pe = bytearray(read(windows_path))
    dos = read(dos_path)

    if len(pe) < 0x40 or pe[:2] != b"MZ":
        fail(f"{windows_path} is no DOS or PE program")
    pe_header = struct.unpack_from("<I", pe, 0x3C)[0]
    if not (pe_header >= 0x40 and pe_header + 0x5C <= len(pe)
            and pe[pe_header:pe_header + 4] == b"PE\0\0"):
        fail(f"{windows_path} has no PE header after its DOS header")

    if len(dos) < 0x1C or dos[:2] != b"MZ":
        fail(f"{dos_path} is no DOS program")
    if word(dos, 0x06) != 0:
        fail(f"{dos_path} has relocations, which the combined file cannot carry")
    # The load image runs from the end of the header to the end that the
    # page count gives; a last page of 0 bytes is a full one.
    last_page = word(dos, 0x02)
    dos_size = word(dos, 0x04) * 512 - (512 - last_page if last_page else 0)
    dos_header = word(dos, 0x08) * 16
    if not dos_header <= dos_size <= len(dos):
        fail(f"{dos_path} is shorter than its header says")
    image = dos[dos_header:dos_size]

    pe[0x40:pe_header] = bytes(pe_header - 0x40)
    pe += bytes(-len(pe) % 16)
    paragraphs = len(pe) // 16
    combined = pe + image
    size = len(combined)
    if paragraphs > 0xFFFF or (size + 511) // 512 > 0xFFFF:
        fail(f"{windows_path} is too large to be a DOS program's header")

    struct.pack_into("<4H", combined, 0x02, size % 512, (size + 511) // 512, 0, paragraphs)
    combined[0x0A:0x18] = dos[0x0A:0x18]
    checksum_at = pe_header + 0x58
    struct.pack_into("<I", combined, checksum_at, pe_checksum(combined, checksum_at))
    return combined


USAGE = "usage: dos-stub.py WINDOWS_PROGRAM DOS_PROGRAM OUTPUT"


def main():
    if sys.argv[1:] in (["--help"], ["-h"]):
        print(USAGE)
        return
    if len(sys.argv) != 4:
        print(USAGE, file=sys.stderr)
        sys.exit(2)
    windows_path, dos_path, output_path = sys.argv[1:]
    combined = combine(windows_path, dos_path)
    try:
        with open(output_path, "wb") as f:
            f.write(combined)
    except OSError as error:
        fail(f"cannot write {output_path}: {error.strerror}")


if __name__ == "__main__":
    main()
