#!/usr/bin/env python3
"""Writes a gzipped tarball anew with every member owned by root, user and
group 0, named root, as a Debian package's files are.

    tar-root-owner.py TARBALL...

Each tarball is written anew in place. CPack's tarballs name the owner of
each staged file, the user who packed it, so that two users pack other
bytes; an unpacking user owns what he unpacks all the same. The members
keep their order, names, modes, times and data, the gzip header its
time, so that the result is a function of the input alone.

Exits 0 when every tarball was written; 1 with a message on standard
error when one cannot be read; 2 with the usage on standard error when
no tarball is named or an option is given.
"""

import argparse
import gzip
import io
import struct
import sys
import tarfile


def rewrite(data):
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


def main(argv):
    parser = argparse.ArgumentParser(prog="tar-root-owner.py", description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("tarballs", nargs="+", metavar="TARBALL")
    options = parser.parse_args(argv[1:])
    for path in options.tarballs:
        try:
            with open(path, "rb") as f:
                data = f.read()
            rewritten = rewrite(data)
        except (OSError, tarfile.TarError, EOFError, struct.error) as error:
            print(f"tar-root-owner.py: {path}: {error}", file=sys.stderr)
            return 1
        if rewritten != data:
            with open(path, "wb") as f:
                f.write(rewritten)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
