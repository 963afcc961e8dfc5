#!/usr/bin/env python3
"""Writes a ZIP anew with the standard library's zipfile, so that every
local header carries its entry's CRC-32, compressed size and size, and no
data descriptor follows the data.

    zip-local-sizes.py ZIP...

Each ZIP is written anew in place. A reader that walks the local headers
one after another, as DOS's package tools and unzips of that era do,
skips each entry by the compressed size in its local header, which
CPack's ZIP writer leaves at 0 and gives in a data descriptor after the
data instead. zipfile, writing to a file that it can seek in, goes back
and writes them into the local header.

Every entry keeps its name, its order, its method and its attributes,
bar a FILE_ID.DIZ at the ZIP's top, which goes first: the tools of file
lists and BBSes that show it as the archive's description look for it
there.
Its time is the modification time of its "UT" extra field, which is in
UTC, written as the DOS date and time of that moment in UTC: CPack writes
the DOS time in the builder's time zone. Its only extra field is a UT of
that time alone, 5 bytes in both headers, as Info-ZIP's note on extra
fields has the central copy; the owner's user and group ids, which CPack
writes too, are dropped. So the result is a function of the entries and
their time alone.

Exits 0 when every ZIP was written; 1 with a message on standard error
when one cannot be read, has an entry without a UT time, or is encrypted;
2 with the usage on standard error when no ZIP is named or an option is
given.
"""

import argparse
import io
import struct
import sys
import time
import zipfile

UT = 0x5455
# The flags of a UT field that gives the modification time alone.
UT_MODIFICATION = 1


class ZipError(Exception):
    pass


def extra_fields(extra):
    """The (id, data) pairs of an extra field."""
    fields = []
    at = 0
    while at + 4 <= len(extra):
        tag, size = struct.unpack_from("<HH", extra, at)
        fields.append((tag, extra[at + 4:at + 4 + size]))
        at += 4 + size
    return fields


def modification_time(info):
    """The entry's modification time, in seconds since the epoch, from its
    UT field."""
    for tag, data in extra_fields(info.extra):
        if tag == UT and len(data) >= 5 and data[0] & UT_MODIFICATION:
            return struct.unpack_from("<I", data, 1)[0]
    raise ZipError(f"{info.filename} has no UT field with its modification time")


def rewrite(data):
    """Returns the ZIP data written anew by zipfile."""
    out = io.BytesIO()
    with zipfile.ZipFile(io.BytesIO(data)) as source, zipfile.ZipFile(out, "w") as target:
        # A stable sort: the other entries keep their order.
        for entry in sorted(source.infolist(), key=lambda entry: entry.filename != "FILE_ID.DIZ"):
            if entry.flag_bits & 0x1:
                raise ZipError(f"{entry.filename} is encrypted")
            seconds = modification_time(entry)
            info = zipfile.ZipInfo(entry.filename, time.gmtime(seconds)[:6])
            info.compress_type = entry.compress_type
            info.create_system = entry.create_system
            info.external_attr = entry.external_attr
            info.extra = struct.pack("<HHBI", UT, 5, UT_MODIFICATION, seconds)
            target.writestr(info, source.read(entry))
    return out.getvalue()


def main(argv):
    parser = argparse.ArgumentParser(prog="zip-local-sizes.py", description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("zips", nargs="+", metavar="ZIP")
    options = parser.parse_args(argv[1:])
    for path in options.zips:
        try:
            with open(path, "rb") as f:
                data = f.read()
            rewritten = rewrite(data)
        except (OSError, ZipError, zipfile.BadZipFile, struct.error) as error:
            print(f"zip-local-sizes.py: {path}: {error}", file=sys.stderr)
            return 1
        if rewritten != data:
            with open(path, "wb") as f:
                f.write(rewritten)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
