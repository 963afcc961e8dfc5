#!/usr/bin/env python3
"""The sequential reader's check must pass a ZIP whose local headers carry
everything, and fail each fault that a reader walking those headers trips
on. Each fault is made by hand from a small good ZIP.

    zip_sequential_test.py
"""

import io
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import Unseekable  # noqa: E402

# The check, run as a script, as the tests of the packages run it.
CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "zip_sequential.py")

FILES = [("BIN/", b""), ("BIN/A.EXE", bytes(range(256)) * 8), ("DOC/B.TXT", b"line\r\n" * 50)]


def make_zip(files=FILES, seekable=True):
    stream = io.BytesIO() if seekable else Unseekable()
    with zipfile.ZipFile(stream, "w", zipfile.ZIP_DEFLATED) as z:
        for name, content in files:
            z.writestr(zipfile.ZipInfo(name, (2026, 1, 1, 0, 0, 0)), content,
                       zipfile.ZIP_STORED if name.endswith("/") else zipfile.ZIP_DEFLATED)
    return bytes(stream.getvalue() if seekable else stream.data)


def local_offset(data, name):
    return zipfile.ZipFile(io.BytesIO(data)).getinfo(name).header_offset


def patch(data, offset, fmt, value):
    out = bytearray(data)
    struct.pack_into(fmt, out, offset, value)
    return bytes(out)


def insert_before_central_directory(data, extra):
    """Inserts bytes between the last entry and the central directory, with
    the end record moved on so that a reader of the central directory still
    finds it."""
    end = data.rfind(b"PK\x05\x06")
    cd_offset = struct.unpack_from("<I", data, end + 16)[0]
    out = data[:cd_offset] + extra + data[cd_offset:]
    return patch(out, end + len(extra) + 16, "<I", cd_offset + len(extra))


def run_check(data, holds=()):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "T.ZIP")
        with open(path, "wb") as f:
            f.write(data)
        args = [path] + [a for name in holds for a in ("--holds", name)]
        run = subprocess.run([sys.executable, CHECK, *args], stdin=subprocess.DEVNULL,
                             capture_output=True, text=True, check=False)
    return run.returncode, run.stdout + run.stderr


class ZipSequential(unittest.TestCase):
    def test_passes_sizes_in_local_headers(self):
        inner = make_zip()
        status, output = run_check(make_zip(FILES + [("SRC/S.ZIP", inner)]), ["SRC/S.ZIP"])
        self.assertEqual(status, 0, output)
        self.assertIn("4 entries", output)
        self.assertIn("T.ZIP/SRC/S.ZIP: 3 entries", output)

    def test_fails_each_fault(self):
        good = make_zip()
        a = local_offset(good, "BIN/A.EXE")
        b = local_offset(good, "DOC/B.TXT")
        cases = [
            ("data descriptors, as CPack writes them", make_zip(seekable=False), [],
             "bit 3 is set"),
            ("a local CRC-32 that is not the data's", patch(good, a + 14, "<I", 0x12345678), [],
             "local CRC-32 12345678, but its data's is"),
            ("a local compressed size one byte short", patch(good, b + 18, "<I",
                                                             struct.unpack_from("<I", good, b + 18)[0] - 1), [],
             "does not end after"),
            ("a local size that is not the data's", patch(good, b + 22, "<I", 7), [],
             "local size 7, but its data holds 300 bytes"),
            ("one changed byte of compressed data", patch(good, a + 30 + len("BIN/A.EXE") + 40, "<B",
                                                          good[a + 30 + len("BIN/A.EXE") + 40] ^ 0x01), [],
             "BIN/A.EXE (local header at offset"),
            ("a data descriptor after the last entry",
             insert_before_central_directory(good, b"PK\x07\x08" + bytes(12)), [],
             "comes a data descriptor, not the central directory"),
            ("stray bytes after the last entry", insert_before_central_directory(good, b"junk"), [],
             "comes bytes 6a756e6b"),
            ("a ZIP inside with data descriptors", make_zip(FILES + [("SRC/S.ZIP", make_zip(seekable=False))]),
             ["SRC/S.ZIP"], "T.ZIP/SRC/S.ZIP: BIN/ (local header at offset 0): bit 3 is set"),
            ("a ZIP inside that is missing", good, ["SRC/S.ZIP"], "holds no SRC/S.ZIP"),
        ]
        for label, data, holds, message in cases:
            with self.subTest(label):
                status, output = run_check(data, holds)
                self.assertEqual(status, 1, output)
                self.assertIn(message, output)


if __name__ == "__main__":
    unittest.main()
