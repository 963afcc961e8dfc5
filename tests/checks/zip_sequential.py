#!/usr/bin/env python3
"""Reads a ZIP as a sequential reader does, and fails where such a reader
would go wrong or disagree with one that reads the central directory.

    zip_sequential.py ZIP [--holds NAME]...

A sequential reader, such as FreeDOS's package tools, walks the local
headers from the start of the file, skips each entry by the compressed
size that its local header gives and checks the data against the CRC-32
there. So every entry must have bit 3 of its flags clear (no data
descriptor), and its local header's CRC-32, compressed size and size must
be those of its data and those of its entry in the central directory; the
entries must follow one another with nothing between them, and the central
directory must begin right after the last. Each NAME that --holds gives
must be an entry of the ZIP, and is itself read the same way, as a ZIP
inside the ZIP.

Prints a line for each ZIP read, and exits 0 when every one passes; else
prints each fault found, naming the entry and its offset, and exits 1.
"""

import argparse
import io
import os
import struct
import sys
import zipfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, run_if_main  # noqa: E402

LOCAL = struct.Struct("<4sHHHHHIIIHH")
END = struct.Struct("<4sHHHHIIH")
LOCAL_SIGNATURE = b"PK\x03\x04"
SIGNATURES = {
    b"PK\x01\x02": "a central directory entry",
    b"PK\x05\x06": "the end of the central directory",
    b"PK\x07\x08": "a data descriptor",
}


def central_directory_offset(data):
    """Returns the offset where the end record says the central directory
    begins, or None when there is no end record."""
    at = data.rfind(b"PK\x05\x06", max(0, len(data) - END.size - 0xFFFF))
    if at < 0 or at + END.size > len(data):
        return None
    return END.unpack_from(data, at)[6]


def inflate(method, payload):
    """Returns the data of an entry stored (0) or deflated (8), and whether
    the compressed data ended exactly where its size says."""
    if method == 0:
        return payload, True
    inflater = zlib.decompressobj(-15)
    data = inflater.decompress(payload) + inflater.flush()
    return data, inflater.eof and not inflater.unused_data


def check(label, data, holds):
    """Returns the faults of the ZIP data, each a line naming label, and
    reads the entries that holds names as ZIPs of their own."""
    faults = []
    try:
        central = {info.header_offset: info for info in zipfile.ZipFile(io.BytesIO(data)).infolist()}
    except zipfile.BadZipFile as error:
        return [f"{label}: its central directory cannot be read: {error}"]
    cd_offset = central_directory_offset(data)
    entries = {}
    offset = 0
    while offset < len(data) and data[offset:offset + 4] == LOCAL_SIGNATURE:
        if offset + LOCAL.size > len(data):
            faults.append(f"{label}: a local header cut short at offset {offset}")
            break
        (_, _, flags, method, _, _, crc, compressed, size,
         name_length, extra_length) = LOCAL.unpack_from(data, offset)
        start = offset + LOCAL.size
        name = data[start:start + name_length].decode("utf-8" if flags & 0x0800 else "cp437")
        where = f"{label}: {name} (local header at offset {offset})"
        body = start + name_length + extra_length
        payload = data[body:body + compressed]
        if flags & 0x0008:
            faults.append(f"{where}: bit 3 is set; its sizes come after the data, in a data descriptor")
        if method not in (0, 8):
            faults.append(f"{where}: compression method {method}, neither stored nor Deflate")
        elif len(payload) < compressed:
            faults.append(f"{where}: {compressed} compressed bytes, but the file ends after {len(payload)}")
        else:
            try:
                content, exact = inflate(method, payload)
            except zlib.error as error:
                content, exact = None, True
                faults.append(f"{where}: its data does not inflate: {error}")
            if content is not None:
                if not exact:
                    faults.append(f"{where}: its compressed data does not end after the {compressed} "
                                  "bytes that its local header gives")
                if len(content) != size:
                    faults.append(f"{where}: local size {size}, but its data holds {len(content)} bytes")
                if zlib.crc32(content) != crc:
                    faults.append(f"{where}: local CRC-32 {crc:08x}, but its data's is "
                                  f"{zlib.crc32(content):08x}")
                entries[name] = content
        info = central.pop(offset, None)
        if info is None:
            faults.append(f"{where}: no entry of the central directory begins here")
        else:
            local_fields = (name, flags, method, crc, compressed, size)
            central_fields = (info.orig_filename, info.flag_bits, info.compress_type, info.CRC,
                              info.compress_size, info.file_size)
            for field, here, there in zip(("name", "flags", "method", "CRC-32", "compressed size", "size"),
                                          local_fields, central_fields):
                if here != there:
                    if field == "CRC-32":
                        here, there = f"{here:08x}", f"{there:08x}"
                    faults.append(f"{where}: local {field} {here}, but {there} in the central directory")
        offset = body + compressed
    if offset != cd_offset:
        found = SIGNATURES.get(data[offset:offset + 4], "bytes " + data[offset:offset + 4].hex())
        faults.append(f"{label}: after the last entry, at offset {offset}, comes {found}, "
                      f"not the central directory, which begins at offset {cd_offset}")
    for info in central.values():
        faults.append(f"{label}: {info.filename}, at offset {info.header_offset} in the central directory, "
                      "is not reached by walking the local headers")
    for name in holds:
        if name not in entries:
            faults.append(f"{label}: holds no {name} that a sequential reader finds")
        else:
            faults += check(f"{label}/{name}", entries[name], [])
    if not faults:
        print(f"{label}: {len(entries)} entries, each read through its local header")
    return faults


def main_check(argv):
    parser = argparse.ArgumentParser(prog="zip_sequential.py",
                                     description="Reads a ZIP as a sequential reader does.")
    parser.add_argument("zip", help="the ZIP to read")
    parser.add_argument("--holds", action="append", default=[], metavar="NAME",
                        help="an entry that must be there, read as a ZIP of its own; repeatable")
    args = parser.parse_args(argv)
    try:
        with open(args.zip, "rb") as f:
            data = f.read()
    except OSError as error:
        raise CheckFailed(str(error)) from error
    faults = check(args.zip, data, args.holds)
    if faults:
        raise CheckFailed("\n".join(faults))


run_if_main(__name__, main_check)
