#!/usr/bin/env python3
"""Writes the packages that CPack makes anew, each in place, so that their
bytes are a function of their files alone and a reader of any era finds
what it looks for.

    rewrite-package.py PACKAGE...

A ZIP (.zip or .ZIP) is written anew with the standard library's
zipfile, so that every local header carries its entry's CRC-32,
compressed size and size, and no data descriptor follows the data. A
reader that walks the local headers one after another, as DOS's package
tools and unzips of that era do, skips each entry by the compressed size
in its local header, which CPack's ZIP writer leaves at 0 and gives in a
data descriptor after the data instead. zipfile, writing to a file that
it can seek in, goes back and writes them into the local header.
Every entry keeps its name, its order, its method and its attributes,
bar a FILE_ID.DIZ at the ZIP's top, which goes first: the tools of file
lists and BBSes that show it as the archive's description look for it
there. Its time is the modification time of its "UT" extra field, which
is in UTC, written as the DOS date and time of that moment in UTC: CPack
writes the DOS time in the builder's time zone. Its only extra field is
a UT of that time alone, 5 bytes in both headers, as Info-ZIP's note on
extra fields has the central copy; the owner's user and group ids, which
CPack writes too, are dropped.

A gzipped tarball (.tar.gz) is written anew with every member owned by
root, user and group 0, named root, as a Debian package's files are.
CPack's tarballs name the owner of each staged file, the user who packed
it, so that two users pack other bytes; an unpacking user owns what he
unpacks all the same. The members keep their order, names, modes, times
and data, the gzip header its time.

Exits 0 when every package was written; 1 with a message on standard
error when one cannot be read, is of neither kind, or is a ZIP with an
entry without a UT time or an encrypted one; 2 with the usage on
standard error when no package is named or an option is given.
"""

import argparse
import gzip
import io
import struct
import sys
import tarfile
import time
import zipfile

UT = 0x5455
# The flags of a UT field that gives the modification time alone.
UT_MODIFICATION = 1


class PackageError(Exception):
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
    raise PackageError(f"{info.filename} has no UT field with its modification time")


def rewrite_zip(data):
    """Returns the ZIP data written anew by zipfile."""
    out = io.BytesIO()
    with zipfile.ZipFile(io.BytesIO(data)) as source, zipfile.ZipFile(out, "w") as target:
        # A stable sort: the other entries keep their order.
        for entry in sorted(source.infolist(), key=lambda entry: entry.filename != "FILE_ID.DIZ"):
            if entry.flag_bits & 0x1:
                raise PackageError(f"{entry.filename} is encrypted")
            seconds = modification_time(entry)
            info = zipfile.ZipInfo(entry.filename, time.gmtime(seconds)[:6])
            info.compress_type = entry.compress_type
            info.create_system = entry.create_system
            info.external_attr = entry.external_attr
            info.extra = struct.pack("<HHBI", UT, 5, UT_MODIFICATION, seconds)
            target.writestr(info, source.read(entry))
    return out.getvalue()


def rewrite_tarball(data):
    """Returns the gzipped tarball data with every member owned by root."""
    header_time = struct.unpack_from("<I", data, 4)[0]
    tar_data = io.BytesIO()
    with tarfile.open(fileobj=io.BytesIO(data), mode="r:gz") as source, \
            tarfile.open(fileobj=tar_data, mode="w", format=tarfile.PAX_FORMAT) as target:
        for member in source.getmembers():
            member.uid = member.gid = 0
            member.uname = member.gname = "root"
            target.addfile(member, source.extractfile(member) if member.isfile() else None)
    out = io.BytesIO()
    with gzip.GzipFile(filename="", mode="wb", fileobj=out, mtime=header_time) as packed:
        packed.write(tar_data.getvalue())
    return out.getvalue()


def rewrite(path, data):
    """Returns the package data written anew, by the kind that its name
    gives."""
    if path.lower().endswith(".zip"):
        return rewrite_zip(data)
    if path.endswith(".tar.gz"):
        return rewrite_tarball(data)
    raise PackageError("neither a ZIP nor a gzipped tarball")


def main(argv):
    parser = argparse.ArgumentParser(prog="rewrite-package.py", description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("packages", nargs="+", metavar="PACKAGE")
    options = parser.parse_args(argv[1:])
    for path in options.packages:
        try:
            with open(path, "rb") as f:
                data = f.read()
            rewritten = rewrite(path, data)
        except (OSError, PackageError, zipfile.BadZipFile, tarfile.TarError, EOFError,
                struct.error) as error:
            print(f"rewrite-package.py: {path}: {error}", file=sys.stderr)
            return 1
        if rewritten != data:
            with open(path, "wb") as f:
                f.write(rewritten)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
