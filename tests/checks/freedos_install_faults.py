#!/usr/bin/env python3
"""The install test with FreeDOS's own package tools must fail a package
broken by hand, and fail it for what the tools say of it.

    freedos_install_faults.py FAULT EXPECTED -- FREEDOS_INSTALL_ARGUMENT...

Makes a broken copy of the package that the arguments of
freedos_install.py name with --package, runs that check on the copy, in a
folder "FAULT" beside its --work, and passes when it fails and its report
holds the text EXPECTED. FAULT is one of:
  descriptors  every entry with bit 3 set and its CRC-32 and sizes in a
               data descriptor after its data, as CPack's ZIP writer
               packs, instead of in its local header;
  byte         one bit of BIN/BRXENC.EXE's compressed data changed, its
               CRC-32 left as it was.
"""

import argparse
import contextlib
import io
import os
import sys
import zipfile

# The check is imported from beside this file, which must stay free of
# compiled copies.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import freedos_install  # noqa: E402
from zip_sequential_test import Unseekable  # noqa: E402


def with_descriptors(data):
    stream = Unseekable()
    with zipfile.ZipFile(io.BytesIO(data)) as good, zipfile.ZipFile(stream, "w") as broken:
        for info in good.infolist():
            broken.writestr(info, good.read(info))
    return bytes(stream.data)


def with_changed_byte(data):
    info = zipfile.ZipFile(io.BytesIO(data)).getinfo("BIN/BRXENC.EXE")
    # The name and extra field of the local header, which may differ from
    # the central directory's, come before the data.
    name_length = int.from_bytes(data[info.header_offset + 26:info.header_offset + 28], "little")
    extra_length = int.from_bytes(data[info.header_offset + 28:info.header_offset + 30], "little")
    at = info.header_offset + 30 + name_length + extra_length + info.compress_size // 2
    return data[:at] + bytes([data[at] ^ 0x01]) + data[at + 1:]


FAULTS = {"descriptors": with_descriptors, "byte": with_changed_byte}


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    if len(argv) < 3 or argv[0] not in FAULTS or argv[2] != "--":
        print(__doc__.strip().splitlines()[3].strip(), file=sys.stderr)
        return 2
    fault, expected, rest = argv[0], argv[1], argv[3:]
    parser = argparse.ArgumentParser()
    parser.add_argument("--package", required=True)
    parser.add_argument("--work", required=True)
    known, others = parser.parse_known_args(rest)

    folder = os.path.join(os.path.dirname(os.path.abspath(known.work)), f"{os.path.basename(known.work)}-{fault}")
    os.makedirs(folder, exist_ok=True)
    broken = os.path.join(folder, os.path.basename(known.package))
    with open(known.package, "rb") as f:
        data = f.read()
    with open(broken, "wb") as f:
        f.write(FAULTS[fault](data))

    report = io.StringIO()
    with contextlib.redirect_stdout(report):
        status = freedos_install.main(others + ["--package", broken, "--work", os.path.join(folder, "run")])
    text = report.getvalue()
    if status == 1 and expected in text:
        print(f"{fault}: the install test fails the package, saying '{expected}'")
        return 0
    print(f"{fault}: the install test ended with status {status}, expected 1 with '{expected}'; it said:")
    print(text)
    return 1


if __name__ == "__main__":
    sys.exit(main())
