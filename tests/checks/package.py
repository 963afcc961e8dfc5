#!/usr/bin/env python3
"""Checks one package as its user reads it: unpacked with the tools he
would use, its files, their names and texts, and its programs run.

    package.py --generator=GENERATOR --package=FILE --version=VERSION
        --program=NAME... --golden=DIR [--work-dir=DIR] [--emulator=WORD]... [--newline=LF|CRLF]
        [--objdump=PATH] [--readelf=PATH] [--lintian=PATH] [--lintian-allows=TAG]... [--reader=NAME=PATH]...
        [--name=NAME]
        [--label=LABEL] [--target-program=PATH] [--licence=FILE]
        [--built=DIR] [--dos-word=NAME:WORD]...
        [--epoch=SECONDS] [--changelog=FILE] [--git=PATH] [--source-dir=DIR]
        [--checked=FILE]

GENERATOR is one of the modules of packages/, each with the same
check(package, options):
  debian       the Debian package (dpkg-deb, and lintian where --lintian
               names it, which must give no tag but those of
               --lintian-allows); --name is the package's name, --label its
               architecture, --licence the file that its copyright file
               must give;
  tarball      the Linux tarball; --label is the processor that its name
               gives;
  windows-zip  the Windows ZIP; --built names the build's folder of
               programs where they carry their DOS half, and each
               --dos-word is one word of the command of a DOS emulator
               NAME that they must run under too;
  dos-zip      the DOS ZIP;
  freedos      the FreeDOS package, whose date of entry and CHANGES.TXT
               give the date of --changelog's newest entry, and whose
               sources are those of the commit in --source-dir, as --git
               archives it;
  source       the source package, the files of that commit.
Each --reader is a reader of archives that users have, unzip, zipinfo,
7z or bsdtar, which must find no fault in a package that it reads (and
in the FreeDOS package's SOURCES.ZIP).
Every entry of a ZIP, and of the FreeDOS package's SOURCES.ZIP, must bear
the time --epoch, as its DOS time and as its UT time.
Every value that the package must hold (the version, the names, the
time) comes from these options, never from the package's producer. The
programs of the package, one --program each (brxenc, as the build
names it), must print tests/golden's output (--golden)
under the emulator that the --emulator words give, with the --newline
line ends.

Where --checked names a file, a package that passes has the SHA-256 of
the bytes that were checked written there, for shipped.py; the package
must not change while it is checked.

Exits 0 when the package passes; else 1, saying on standard error which
file of the package is at fault and how it differs.
"""

import argparse
import hashlib
import importlib
import os
import sys

# The modules are imported from beside this file, which must stay free of
# compiled copies.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import run_if_main  # noqa: E402
from packages import common  # noqa: E402

GENERATORS = {"debian": "debian", "tarball": "tarball", "windows-zip": "windows_zip",
              "dos-zip": "dos_zip", "freedos": "freedos", "source": "source"}


def parse(argv):
    parser = argparse.ArgumentParser(prog="package.py")
    parser.add_argument("--generator", required=True, choices=sorted(GENERATORS))
    parser.add_argument("--package", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--program", action="append", required=True)
    parser.add_argument("--golden")
    parser.add_argument("--work-dir", default=".")
    parser.add_argument("--emulator", action="append", default=[])
    parser.add_argument("--newline", choices=["LF", "CRLF"], default="LF")
    parser.add_argument("--objdump", default="objdump")
    parser.add_argument("--readelf", default="readelf")
    parser.add_argument("--lintian")
    parser.add_argument("--lintian-allows", action="append", default=[])
    parser.add_argument("--reader", action="append", default=[])
    parser.add_argument("--name")
    parser.add_argument("--label")
    parser.add_argument("--target-program")
    parser.add_argument("--licence")
    parser.add_argument("--built")
    parser.add_argument("--dos-word", action="append", default=[])
    parser.add_argument("--epoch")
    parser.add_argument("--changelog")
    parser.add_argument("--git", default="git")
    parser.add_argument("--source-dir")
    parser.add_argument("--checked")
    return parser.parse_args(argv)


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def check(argv):
    options = parse(argv)
    module = importlib.import_module(f"packages.{GENERATORS[options.generator]}")
    package = common.Package(options.package, options.work_dir, options.generator)
    before = digest(options.package)
    module.check(package, options)
    if options.checked:
        if digest(options.package) != before:
            package.fail("changed while it was checked")
        # Written whole under another name first, so that shipped.py never
        # reads half a record.
        os.makedirs(os.path.dirname(os.path.abspath(options.checked)), exist_ok=True)
        part = f"{options.checked}.{os.getpid()}"
        with open(part, "w", encoding="ascii") as f:
            f.write(f"{before}\n")
        os.replace(part, options.checked)
        print(f"{package.name}: checked, SHA-256 {before}")


run_if_main(__name__, check)
