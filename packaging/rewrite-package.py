#!/usr/bin/env python3
"""Writes the packages that CPack makes anew, each in place, so that their
bytes are a function of their files alone and a reader of any era finds
what it looks for.

    rewrite-package.py PACKAGE...
    rewrite-package.py --folder=FOLDER --time=SECONDS ZIP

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

With --folder, the ZIP is written from the files under FOLDER, as an
install of a package's component leaves them, in the form that a
CPack ZIP takes when it is written anew: every folder and file in the
order of their paths, a folder's name ended by a slash, stored, with the
mode 755, and a file Deflate with its own mode, each at the time
SECONDS, since the epoch, made by Unix.

A gzipped tarball (.tar.gz) is written anew with every member owned by
root, user and group 0, named root, as a Debian package's files are.
CPack's tarballs name the owner of each staged file, the user who packed
it, so that two users pack other bytes; an unpacking user owns what he
unpacks all the same. The members keep their order, names, modes, times
and data, the gzip header its time.

Exits 0 when every package was written; 1 with a message on standard
error when one cannot be read, is of neither kind, or is a ZIP with an
entry without a UT time or an encrypted one; 2 with the usage on
standard error when no package is named, or --folder is given without
--time or with more than one ZIP.
"""

import argparse
import gzip
import io
import os
import stat
import struct
import sys
import tarfile
import time
import zipfile

UT = 0x5455
# The flags of a UT field that gives the modification time alone.
UT_MODIFICATION = 1
# The system that made an entry, by the ZIP format's numbers.
UNIX = 3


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


def write_zip(entries):
    """Returns a ZIP of the entries, (name, seconds, method, system,
    external attributes, data), written by zipfile."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as target:
        # A stable sort: the other entries keep their order.
        for name, seconds, method, system, attributes, data in sorted(
                entries, key=lambda entry: entry[0] != "FILE_ID.DIZ"):
            info = zipfile.ZipInfo(name, time.gmtime(seconds)[:6])
            info.compress_type = method
            info.create_system = system
            info.external_attr = attributes
            info.extra = struct.pack("<HHBI", UT, 5, UT_MODIFICATION, seconds)
            target.writestr(info, data)
    return out.getvalue()


def rewrite_zip(data):
    """Returns the ZIP data written anew by zipfile."""
    entries = []
    with zipfile.ZipFile(io.BytesIO(data)) as source:
        for entry in source.infolist():
            if entry.flag_bits & 0x1:
                raise PackageError(f"{entry.filename} is encrypted")
            entries.append((entry.filename, modification_time(entry), entry.compress_type,
                            entry.create_system, entry.external_attr, source.read(entry)))
    return write_zip(entries)


def zip_of_folder(folder, seconds):
    """Returns a ZIP of the folders and files under the folder."""
    entries = []
    for top, folders, files in os.walk(folder):
        for name in folders + files:
            path = os.path.join(top, name)
            entry = os.path.relpath(path, folder).replace(os.sep, "/")
            if os.path.isdir(path):
                entries.append((entry + "/", seconds, zipfile.ZIP_STORED, UNIX,
                                (stat.S_IFDIR | 0o755) << 16, b""))
            else:
                mode = stat.S_IFREG | stat.S_IMODE(os.stat(path).st_mode)
                with open(path, "rb") as f:
                    entries.append((entry, seconds, zipfile.ZIP_DEFLATED, UNIX, mode << 16,
                                    f.read()))
    return write_zip(sorted(entries))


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
    parser.add_argument("--folder", help="write the one ZIP named from the files under FOLDER")
    parser.add_argument("--time", type=int, metavar="SECONDS",
                        help="with --folder, the entries' time, in seconds since the epoch")
    parser.add_argument("packages", nargs="+", metavar="PACKAGE")
    options = parser.parse_args(argv[1:])
    if options.folder is not None and (options.time is None or len(options.packages) != 1):
        parser.error("--folder needs --time and one ZIP")
    if options.folder is not None:
        try:
            data = zip_of_folder(options.folder, options.time)
            with open(options.packages[0], "wb") as f:
                f.write(data)
        except OSError as error:
            print(f"rewrite-package.py: {options.packages[0]}: {error}", file=sys.stderr)
            return 1
        return 0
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
