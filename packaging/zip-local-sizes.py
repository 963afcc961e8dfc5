#!/usr/bin/env python3
"""Rewrites a ZIP so that every local header carries its entry's CRC-32,
compressed size and size, with bit 3 of the flags clear and no data
descriptor after the data.

    zip-local-sizes.py ZIP...

Each ZIP is rewritten in place. A reader that walks the local headers one
after another, as DOS's package tools and unzips of that era do, skips each
entry by the compressed size in its local header, which CPack's ZIP writer
leaves at 0 and gives in a data descriptor after the data instead. The
values are taken from the central directory; every entry's name, extra
field, time and compressed data stay as they are, in their order, so the
result is a function of the input alone and as reproducible as it is.

Exits 0 when every ZIP was rewritten (or already had its sizes in its
local headers), 1 with a message on standard error when one is not a ZIP
that this script knows how to read: ZIP64, encryption, a split archive,
bytes between the entries that are neither data nor a descriptor agreeing
with the central directory, or a local header that disagrees with it.
"""

import struct
import sys

LOCAL = struct.Struct("<4sHHHHHIIIHH")
CENTRAL = struct.Struct("<4sHHHHHHIIIHHHHHII")
END = struct.Struct("<4sHHHHIIH")
DESCRIPTOR_SIGNATURE = b"PK\x07\x08"
DATA_DESCRIPTOR_FLAG = 0x0008


class ZipError(Exception):
    pass


def read_central_directory(data):
    """Returns (end record fields, [central entries]) of the ZIP data, each
    central entry a dict of its fields and its name, extra and comment."""
    at = data.rfind(b"PK\x05\x06", max(0, len(data) - END.size - 0xFFFF))
    if at < 0 or at + END.size > len(data):
        raise ZipError("no end of central directory record")
    end = list(END.unpack_from(data, at))
    _, disk, cd_disk, disk_entries, entries, cd_size, cd_offset, comment_length = end
    if disk != 0 or cd_disk != 0 or disk_entries != entries:
        raise ZipError("a split archive")
    if entries == 0xFFFF or cd_size == 0xFFFFFFFF or cd_offset == 0xFFFFFFFF:
        raise ZipError("a ZIP64 archive")
    if at + END.size + comment_length != len(data) or cd_offset + cd_size != at:
        raise ZipError("bytes after the end record, or between the central directory and it")
    central = []
    offset = cd_offset
    for _ in range(entries):
        fields = list(CENTRAL.unpack_from(data, offset))
        if fields[0] != b"PK\x01\x02":
            raise ZipError(f"no central directory entry at offset {offset}")
        name_length, extra_length, comment_length = fields[10:13]
        start = offset + CENTRAL.size
        name = data[start:start + name_length]
        extra = data[start + name_length:start + name_length + extra_length]
        comment = data[start + name_length + extra_length:
                       start + name_length + extra_length + comment_length]
        central.append({"fields": fields, "name": name, "extra": extra, "comment": comment})
        offset = start + name_length + extra_length + comment_length
    if offset != at:
        raise ZipError("the central directory's size disagrees with its entries")
    return end, central


def rewrite(data):
    """Returns the ZIP data with the sizes and CRC-32 of every entry in its
    local header, bit 3 clear and the data descriptors gone."""
    end, central = read_central_directory(data)
    out = bytearray()
    offset = 0
    for entry in sorted(central, key=lambda e: e["fields"][16]):
        fields = entry["fields"]
        flags, crc, compressed, size, local_offset = fields[3], fields[7], fields[8], fields[9], fields[16]
        name = entry["name"].decode("cp437")
        if flags & 0x0001:
            raise ZipError(f"{name} is encrypted")
        if 0xFFFFFFFF in (compressed, size, local_offset):
            raise ZipError(f"{name} needs ZIP64")
        if local_offset != offset:
            raise ZipError(f"the entry before {name} does not end where {name} begins")
        local = list(LOCAL.unpack_from(data, offset))
        if local[0] != b"PK\x03\x04":
            raise ZipError(f"no local header of {name} at offset {offset}")
        name_length, extra_length = local[9], local[10]
        start = offset + LOCAL.size
        if data[start:start + name_length] != entry["name"]:
            raise ZipError(f"the local header at offset {offset} names another entry than {name}")
        if local[2] & ~DATA_DESCRIPTOR_FLAG != flags & ~DATA_DESCRIPTOR_FLAG or local[3] != fields[4]:
            raise ZipError(f"the local header of {name} has other flags or method than its central entry")
        body = start + name_length + extra_length
        payload = data[body:body + compressed]
        offset = body + compressed
        if local[2] & DATA_DESCRIPTOR_FLAG:
            # The signature is optional; the three values must be the
            # central directory's.
            if data[offset:offset + 4] == DESCRIPTOR_SIGNATURE:
                offset += 4
            if struct.unpack_from("<III", data, offset) != (crc, compressed, size):
                raise ZipError(f"the data descriptor of {name} disagrees with its central entry")
            offset += 12
        elif (local[6], local[7], local[8]) != (crc, compressed, size):
            raise ZipError(f"the local header of {name} disagrees with its central entry")
        local[2] &= ~DATA_DESCRIPTOR_FLAG
        local[6:9] = [crc, compressed, size]
        fields[3] &= ~DATA_DESCRIPTOR_FLAG
        fields[16] = len(out)
        out += LOCAL.pack(*local)
        out += data[start:body]
        out += payload
    if offset != end[6]:
        raise ZipError(f"{end[6] - offset} bytes between the last entry and the central directory")
    cd_offset = len(out)
    for entry in central:
        out += CENTRAL.pack(*entry["fields"]) + entry["name"] + entry["extra"] + entry["comment"]
    end[6] = cd_offset
    out += END.pack(*end) + data[len(data) - end[7]:] if end[7] else END.pack(*end)
    return bytes(out)


def main(argv):
    if len(argv) < 2:
        print("usage: zip-local-sizes.py ZIP...", file=sys.stderr)
        return 1
    for path in argv[1:]:
        try:
            with open(path, "rb") as f:
                data = f.read()
            rewritten = rewrite(data)
        except (OSError, ZipError, struct.error) as error:
            print(f"zip-local-sizes.py: {path}: {error}", file=sys.stderr)
            return 1
        if rewritten != data:
            with open(path, "wb") as f:
                f.write(rewritten)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
