"""The FreeDOS package, NAME.ZIP, as FreeDOS's package tools ask it to be:
from its central directory, every entry an 8.3 name, nothing encrypted,
every file Deflate, the exact layout of FreeDOS's folders with the
metadata in APPINFO\\NAME.LSM; every entry read as a reader that walks the
local headers reads it; then, unpacked, the LSM's form and fields, the
texts of the DOS ZIP with the changelog, SOURCES.ZIP in the very bytes
that git archive makes of the commit, and the programs."""

import os
import re
import subprocess
import zipfile

from checklib import import_check
from packages import common, dos_zip

release_dates = import_check("release_dates")

# A character of an 8.3 name as the tools check it, lower-cased.
DOS_CHARACTER = r"[a-z0-9!#$%&'()@^_`{}~-]"
DOS_NAME = re.compile(rf"({DOS_CHARACTER}{{1,8}})(\.{DOS_CHARACTER}{{1,3}})?")
MONTHS = ("Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec")
FIELDS = ("Title", "Version", "Entered-date", "Description", "Summary", "Keywords", "Author",
          "Maintained-by", "Primary-site", "Platforms", "Copying-policy")


def layout(name):
    return sorted([f"APPINFO/{name}.LSM", "BIN/BRXDEC.EXE", "BIN/BRXENC.EXE",
                   f"DOC/{name}/CHANGES.TXT", f"DOC/{name}/FILE_ID.DIZ",
                   f"DOC/{name}/LICENSE.TXT", f"DOC/{name}/README.TXT",
                   f"SOURCE/{name}/SOURCES.ZIP"])


def check_directory(package, name):
    """What the tools read of the central directory."""
    try:
        entries = zipfile.ZipFile(package.path).infolist()
    except (zipfile.BadZipFile, OSError) as error:
        package.fail(f"its central directory cannot be read: {error}")
    faults = []
    files, folders = [], []
    for entry in entries:
        path = entry.filename.rstrip("/")
        if entry.flag_bits & 1:
            faults.append(f"{entry.filename} is encrypted")
        # A folder's entry ends in a slash and holds no data, so there is
        # nothing to compress.
        if entry.filename.endswith("/"):
            folders.append(path)
            if entry.file_size:
                faults.append(f"the folder {entry.filename} holds data")
        else:
            files.append(path)
            if entry.compress_type != zipfile.ZIP_DEFLATED:
                faults.append(f"{entry.filename} is not Deflate but method {entry.compress_type}")
        for part in path.lower().split("/"):
            if not DOS_NAME.fullmatch(part):
                faults.append(f"{path.lower().replace('/', chr(92))}: '{part}' is no 8.3 name")
    if faults:
        package.fail("is no valid FreeDOS package:\n  " + "\n  ".join(faults))
    if sorted(files) != layout(name):
        package.fail("holds\n  " + "\n  ".join(sorted(files)) + "\nexpected\n  "
                     + "\n  ".join(layout(name)))
    for folder in folders:
        if not any(file.startswith(folder + "/") for file in files):
            package.fail(f"holds the folder {folder}/, which holds none of its files")
    print(f"{package.name}: {len(files)} files in FreeDOS's layout, 8.3 names, Deflate")


def check_lsm(package, label, data, options):
    """The metadata: printable ASCII in lines ended by CR LF, from Begin3 to
    End, and between them fields of one line each, "Field: value", where a
    line that begins with spaces goes on with the value above it; each
    field once, the Description on one line, the version the project's and
    the date of entry the release's, of the changelog's newest entry."""
    common.check_dos_text(package, label, data)
    common.check_width(package, label, data)
    lines = [line.decode("ascii") for line in common.lines_of(data)]
    print(f"{label}:\n" + "\n".join(lines))
    if len(lines) < 2 or lines[0] != "Begin3" or lines[-1] != "End":
        package.fail(f"{label} does not run from a line Begin3 to a line End")
    body = lines[1:-1]
    in_field = False
    for line in body:
        if re.match(r"[A-Z][A-Za-z-]*: [^ ]", line):
            in_field = True
        elif not in_field or not re.match(r" +[^ ]", line):
            package.fail(f"{label}'s line '{line}' is neither a field nor goes on with one")
    for name in FIELDS:
        count = sum(1 for line in body if line.startswith(f"{name}: "))
        if count != 1:
            package.fail(f"{label} has {count} fields {name}, not one")
    for number, line in enumerate(body):
        if line.startswith("Description: ") and number + 1 < len(body) \
                and body[number + 1].startswith(" "):
            package.fail(f"{label}'s Description takes more than one line")
    day = release_dates.newest_date(options.changelog)
    for wanted, why in ((f"Version: {options.version}", ""),
                        (f"Entered-date: {day:%Y-%m-%d}",
                         f", the date of the newest entry of {options.changelog}"),
                        ("Platforms: DOS, FreeDOS", "")):
        if wanted not in body:
            found = next((line for line in body if line.startswith(wanted.split(":")[0] + ":")),
                         "none")
            package.fail(f"{label} has no line '{wanted}'{why}: its line is '{found}'")


def check_sources(package, name, options):
    """SOURCES.ZIP holds exactly the files of the commit, in the very bytes
    that git archive makes of it."""
    label = f"SOURCE/{name}/SOURCES.ZIP"
    path = os.path.join(package.unpacked, "SOURCE", name, "SOURCES.ZIP")
    into = os.path.join(package.work, "sources")
    try:
        with zipfile.ZipFile(path) as archive:
            archive.extractall(into)
    except (zipfile.BadZipFile, OSError) as error:
        package.fail(f"{label} cannot be unpacked: {error}")
    common.check_commit_files(package, label, into, options)
    # git's own settings, in UTC: none of the tester's configuration, which
    # the build's archive must not depend on either.
    commit = subprocess.run([options.git, "-C", options.source_dir, "archive", "--format=zip",
                             "HEAD"], capture_output=True, check=False,
                            env=dict(common.TOOLS_ENVIRONMENT, GIT_CONFIG_GLOBAL=os.devnull,
                                     GIT_CONFIG_NOSYSTEM="1", GIT_ATTR_NOSYSTEM="1"))
    if commit.returncode != 0:
        package.fail(f"git archive could not make the ZIP of the commit:\n"
                     f"{commit.stderr.decode('utf-8', 'replace')}")
    packed = common.read(path)
    if packed != commit.stdout:
        at = next((i for i, (a, b) in enumerate(zip(packed, commit.stdout)) if a != b),
                  min(len(packed), len(commit.stdout)))
        package.fail(f"{label} is not what git archive makes of the commit: {len(packed)} "
                     f"bytes, git's {len(commit.stdout)}, first different at offset {at}")


def check_changes(package, label, data, options):
    """The changes are plain text, as a DOS user reads them: no line of
    Debian's changelog format, and the version's own heading, whose
    release line gives the release's date, of the changelog's newest
    entry."""
    version = options.version
    text = data.decode("latin-1")
    debian = re.search(r"^\S+ \([^)]*\) [^;\r\n]*; urgency=\S+\r?$|^ -- .*<.*>  .*$", text, re.M)
    if debian:
        package.fail(f"{label} is a Debian changelog, not plain text: its line "
                     f"'{debian.group(0).rstrip()}'")
    heading = re.search(rf"^Version {re.escape(version)}\r?$", text, re.M)
    if not heading:
        package.fail(f"{label} has no line 'Version {version}'")
    day = release_dates.newest_date(options.changelog)
    wanted = f"Released on {day.day} {MONTHS[day.month - 1]} {day.year}."
    released = re.search(r"^ *(Released on .*?)\r?$", text[heading.end():], re.M)
    found = released.group(1) if released else "nothing"
    if found != wanted:
        package.fail(f"{label} says '{found}' of version {version}, not '{wanted}', the date of "
                     f"the newest entry of {options.changelog}")


def check_installed_readme(package, label, data, name):
    """The package's README tells of the programs as FreeDOS's tools have
    installed them, not as a ZIP to unpack."""
    text = " ".join(data.decode("latin-1").split())
    for said in (r"%DOSDIR%\BIN", f"REMOVE {name}"):
        if said not in text:
            package.fail(f"{label} does not say '{said}', where the package puts the "
                         f"programs and how it is removed")
    if "Unpack the ZIP" in text or "into a directory of your own" in text:
        package.fail(f"{label} tells the user to unpack or copy the programs, which the "
                     f"package has installed")


def check(package, options):
    # The package's name: at most eight letters, digits or underscores.
    found = re.fullmatch(r"([A-Z0-9_]{1,8})\.ZIP", package.name)
    if not found:
        package.fail("is no name of a FreeDOS package: at most eight capitals, digits or "
                     "underscores, and .ZIP")
    name = found.group(1)
    check_directory(package, name)
    dos_zip.check_sequential(package, common.read(package.path), [f"SOURCE/{name}/SOURCES.ZIP"])
    common.check_readers(package, options, package.path, "zip")
    common.unpack_zip(package, package.unpacked)
    common.check_readers(package, options,
                         os.path.join(package.unpacked, "SOURCE", name, "SOURCES.ZIP"), "zip",
                         f"SOURCE/{name}/SOURCES.ZIP")
    lsm = f"APPINFO/{name}.LSM"
    check_lsm(package, lsm, common.read(os.path.join(package.unpacked, lsm)), options)
    check_sources(package, name, options)
    doc = os.path.join(package.unpacked, "DOC", name)
    texts = common.check_texts(package, doc, ["README.TXT", "LICENSE.TXT", "CHANGES.TXT",
                                              "FILE_ID.DIZ"])
    for text, data in texts.items():
        common.check_crlf(package, f"DOC/{name}/{text}", data)
        common.check_width(package, f"DOC/{name}/{text}", data)
    dos_zip.check_file_id(package, f"DOC/{name}/FILE_ID.DIZ", texts["FILE_ID.DIZ"],
                          options.version)
    common.check_readme(package, f"DOC/{name}/README.TXT", texts["README.TXT"], options, False)
    check_installed_readme(package, f"DOC/{name}/README.TXT", texts["README.TXT"], name)
    check_changes(package, f"DOC/{name}/CHANGES.TXT", texts["CHANGES.TXT"], options)
    common.check_programs(package, os.path.join(package.unpacked, "BIN"),
                          ["BRXENC.EXE", "BRXDEC.EXE"], options, strip=False)
    common.check_zip_times(package, package.name, common.read(package.path), options)
    common.check_zip_times(package, f"SOURCE/{name}/SOURCES.ZIP",
                           common.read(os.path.join(package.unpacked, "SOURCE", name,
                                                    "SOURCES.ZIP")), options)
    print(f"{package.name}: both programs, with the metadata, the texts and the sources")
