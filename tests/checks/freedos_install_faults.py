#!/usr/bin/env python3
"""The install test with FreeDOS's own package tools must fail a package
broken by hand, and a run in which a step failed, for what the tools say.

    freedos_install_faults.py FAULT EXPECTED -- FREEDOS_INSTALL_ARGUMENT...

Makes a copy of the package that the arguments of freedos_install.py
name with --package, runs that check on the copy, in a folder "FAULT"
beside its --work, and passes when it fails and its report holds the
text EXPECTED. FAULT is one of:
  descriptors  every entry with bit 3 set and its CRC-32 and sizes in a
               data descriptor after its data, as CPack's ZIP writer
               packs, instead of in its local header;
  byte         one bit of BIN/BRXENC.EXE's compressed data changed, its
               CRC-32 left as it was;
  errorlevel   the package as it is, but the first removal's step, once
               FDINST has printed what it should, ends with ERRORLEVEL 1:
               a program of five bytes, EXIT1.COM, runs after it.
"""

import argparse
import contextlib
import io
import os
import subprocess
import sys
import zipfile

# The check is imported from beside this file, which must stay free of
# compiled copies.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, Unseekable, UsageError, import_check, run_if_main  # noqa: E402

freedos_install = import_check("freedos_install")

# mov ax, 4C01h; int 21h: ends the program with ERRORLEVEL 1, printing
# nothing.
EXIT_1 = bytes.fromhex("b8014ccd21")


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


@contextlib.contextmanager
def first_removal_fails(folder):
    """Runs the check with EXIT1.COM on drive C, run after the first
    removal's command and before its ERRORLEVEL is read."""
    exit_1 = os.path.join(folder, "EXIT1.COM")
    with open(exit_1, "wb") as f:
        f.write(EXIT_1)
    step, run = freedos_install.Batch.step, subprocess.run
    done = []

    def failing_step(batch, label, command):
        n = step(batch, label, command)
        if not done and label.endswith(" REMOVE BREVIX"):
            done.append(n)
            batch.lines.insert(batch.lines.index(f"{command} > C:\\LOG\\{n}.OUT") + 1,
                               "C:\\EXIT1.COM")
        return n

    def run_with_exit_1(words, *args, **kwargs):
        if words[:2] == ["sh", words[1]] and "-o" in words:
            words = [*words[:2], "-d", exit_1, *words[2:]]
        return run(words, *args, **kwargs)

    freedos_install.Batch.step = failing_step
    freedos_install.subprocess.run = run_with_exit_1
    try:
        yield
    finally:
        freedos_install.Batch.step, freedos_install.subprocess.run = step, run
    if not done:
        raise CheckFailed("the check ran no step that removes the package")


# Each fault: how it changes the package's bytes, and what it arranges
# around the run.
FAULTS = {
    "descriptors": (with_descriptors, None),
    "byte": (with_changed_byte, None),
    "errorlevel": (None, first_removal_fails),
}


def check(argv):
    if len(argv) < 3 or argv[0] not in FAULTS or argv[2] != "--":
        raise UsageError(f"expected {'|'.join(FAULTS)} EXPECTED -- FREEDOS_INSTALL_ARGUMENT...")
    fault, expected, rest = argv[0], argv[1], argv[3:]
    parser = argparse.ArgumentParser()
    parser.add_argument("--package", required=True)
    parser.add_argument("--work", required=True)
    known, others = parser.parse_known_args(rest)

    folder = os.path.join(os.path.dirname(os.path.abspath(known.work)),
                          f"{os.path.basename(known.work)}-{fault}")
    os.makedirs(folder, exist_ok=True)
    broken = os.path.join(folder, os.path.basename(known.package))
    change, around = FAULTS[fault]
    with open(known.package, "rb") as f:
        data = f.read()
    with open(broken, "wb") as f:
        f.write(change(data) if change else data)

    report = io.StringIO()
    failure = None
    with contextlib.ExitStack() as stack:
        if around:
            stack.enter_context(around(folder))
        stack.enter_context(contextlib.redirect_stdout(report))
        try:
            freedos_install.check(others + ["--package", broken,
                                            "--work", os.path.join(folder, "run")])
        except CheckFailed as error:
            failure = str(error)
    if failure is None:
        raise CheckFailed(f"{fault}: the install test passed, but should have failed with "
                          f"'{expected}'; it said:\n{report.getvalue()}")
    if expected not in failure:
        raise CheckFailed(f"{fault}: the install test failed, but not with '{expected}'; it "
                          f"said:\n{report.getvalue()}{failure}")
    print(f"{fault}: the install test fails the package, saying '{expected}'")


run_if_main(__name__, check)
