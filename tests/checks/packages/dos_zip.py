"""The DOS ZIP: the programs and the texts at its top, under names that
DOS can hold, the texts in CR LF lines of at most 79 columns, with a
FILE_ID.DIZ of at most 10 lines of at most 45 ASCII characters that names
the version, its first entry, where the tools that show it look; every
entry read as a reader that walks the local headers reads it."""

import re
import zipfile

from packages import common
import zip_sequential

NAMES = ["BRXDEC.EXE", "BRXENC.EXE", "FILE_ID.DIZ", "LICENSE.TXT", "README.TXT"]


def check_file_id(package, label, data, version):
    """A FILE_ID.DIZ is shown as it is by tools that know nothing but plain
    ASCII, DOS's line ends and the limits of 10 lines and 45 characters.
    It names the version of the package that it describes."""
    common.check_dos_text(package, label, data)
    lines = common.lines_of(data)
    if len(lines) > 10:
        package.fail(f"{label} has {len(lines)} lines, more than 10")
    for number, line in enumerate(lines, 1):
        if len(line) > 45:
            package.fail(f"{label}: line {number} has {len(line)} characters, more than 45:\n"
                         f"{line.decode('latin-1')}")
    if not re.search(rf"(^|[ v]){re.escape(version)}([ \r\n]|$)", data.decode("latin-1")):
        package.fail(f"{label} does not name the version {version}:\n{data.decode('latin-1')}")


def check_sequential(package, data, holds=()):
    faults = zip_sequential.check(package.name, data, list(holds))
    if faults:
        package.fail("a reader that walks its local headers goes wrong:\n  " + "\n  ".join(faults))


def check(package, options):
    check_sequential(package, common.read(package.path))
    common.check_readers(package, options, package.path, "zip")
    with zipfile.ZipFile(package.path) as archive:
        first = archive.infolist()[0].filename
    if first != "FILE_ID.DIZ":
        package.fail(f"its first entry is {first}, not FILE_ID.DIZ")
    names = sorted(common.unpack_zip(package, package.unpacked))
    if names != NAMES:
        package.fail(f"holds {', '.join(names)}, expected {', '.join(NAMES)}")
    root = package.unpacked
    texts = common.check_texts(package, root, ["README.TXT", "LICENSE.TXT", "FILE_ID.DIZ"])
    for name, data in texts.items():
        common.check_crlf(package, name, data)
        common.check_width(package, name, data)
    check_file_id(package, "FILE_ID.DIZ", texts["FILE_ID.DIZ"], options.version)
    common.check_readme(package, "README.TXT", texts["README.TXT"], options, False)
    # A DOS program is its header and its image alone, with no symbol table
    # to strip.
    common.check_programs(package, root, ["BRXENC.EXE", "BRXDEC.EXE"], options, strip=False)
    common.check_zip_times(package, package.name, common.read(package.path), options)
    print(f"{package.name}: both programs, with the README, the licence and the FILE_ID.DIZ")
