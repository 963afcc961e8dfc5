#!/usr/bin/env python3
"""Writes the faulty packages that package.py must refuse, each made from
a good package of the tree, unpacked, changed in one thing and packed
again as its generator packs it:

    make-faults.py GENERATOR GOOD OUT_DIR --golden=DIR [--unstripped=PROGRAM]
                   [--unfortified=PROGRAM] [--version=VERSION] [--table=FILE]

Each fault is OUT_DIR/<fault>/<the good package's name>, but for the
faults of a package's name, which name the file otherwise. GENERATOR is
one of package.py's. The faults made are those that the table of faults
(--table, faults.txt beside this script) gives the generator, each by
its function in FAULTS below; a fault of the table without a function,
a function without a row, and a fault that leaves the package as it was
fail the run, naming the fault. The words that a fault changes in a
program's text come from the expected output in --golden, brxenc.out.
--unstripped names a build's program with its symbols, which the faults
"unstripped" put in a package; --unfortified one built without
_FORTIFY_SOURCE, which the fault "unfortified" puts in a Debian package.
"""

import argparse
import gzip
import hashlib
import io
import os
import re
import shutil
import struct
import subprocess
import sys
import tarfile
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
import checklib  # noqa: E402


class FaultError(Exception):
    """A fault cannot be made as it is written; main names the fault."""


class Tree:
    """A package unpacked: its files by path, in their order, and for a
    Debian package its control file apart."""

    def __init__(self, files, control=None):
        self.files = dict(files)
        self.control = control

    def change(self, path, old, new, count=1):
        data = self.files[path]
        if old not in data:
            raise FaultError(f"{path} holds no {old!r}")
        self.files[path] = data.replace(old, new, count)

    def path(self, pattern):
        """The one path that ends with pattern."""
        found = [path for path in self.files if path.endswith(pattern)]
        if len(found) != 1:
            raise FaultError(f"{len(found)} paths end in {pattern}")
        return found[0]


def banner_line(golden):
    """The encoder's banner line, its first line that is neither empty nor
    a rule, as its expected output gives it."""
    with open(os.path.join(golden, "brxenc.out"), "rb") as f:
        lines = f.read().splitlines()
    line = next((line for line in lines if line.strip(b"-")), None)
    if line is None:
        raise FaultError(f"{golden}/brxenc.out has no banner line")
    return line


def other_word(line):
    """The line with one letter of its longest word changed, as the banner
    of a program of another text; as long as the line, so that a program's
    file keeps its layout."""
    word = max((word for word in line.split() if word.isalpha()), key=len)
    at = line.index(word) + len(word) - 2
    return line[:at] + (b"x" if line[at:at + 1] == b"q" else b"q") + line[at + 1:]


def other_banner(options, data, count=1):
    """The data with the encoder's banner line changed in one word, as a
    program of another text would print it; in a README, count=-1 changes
    every quote."""
    if options.banner not in data:
        raise FaultError(f"no banner line {options.banner.decode('latin-1')!r} to change")
    return data.replace(options.banner, other_word(options.banner), count)


def gzip_with_name(data):
    """The data gzipped with a file name and a time, as gzip without -n
    writes it."""
    out = io.BytesIO()
    with gzip.GzipFile("changelog", "wb", fileobj=out, mtime=1) as f:
        f.write(gzip.decompress(data))
    return out.getvalue()


def long_line(text, newline):
    return text + b"x" * 80 + newline


def crlf_to_lf(data):
    return data.replace(b"\r\n", b"\n")


# Reading and writing each kind of package.

def read_deb(path, work):
    root = os.path.join(work, "deb")
    subprocess.run(["dpkg-deb", "-R", path, root], check=True)
    with open(os.path.join(root, "DEBIAN", "control"), "rb") as f:
        control = f.read()
    shutil.rmtree(os.path.join(root, "DEBIAN"))
    files = {}
    for folder, _, names in sorted(os.walk(root)):
        for name in sorted(names):
            full = os.path.join(folder, name)
            with open(full, "rb") as f:
                files[os.path.relpath(full, root)] = f.read()
    return Tree(files, control)


def write_deb(tree, path, work, keep_size=False):
    """Packs the tree with dpkg-deb, its Installed-Size made that of its
    files anew unless keep_size says to keep the control file's."""
    root = tempfile.mkdtemp(dir=work)
    os.makedirs(os.path.join(root, "DEBIAN"))
    control = tree.control
    if not keep_size:
        kib = (sum(len(data) for data in tree.files.values()) + 1023) // 1024
        control = re.sub(rb"Installed-Size: [0-9]+", b"Installed-Size: %d" % kib, control)
    with open(os.path.join(root, "DEBIAN", "control"), "wb") as f:
        f.write(control)
    # The files' MD5 sums, as CPack's package gives them, which lintian
    # holds the files to.
    with open(os.path.join(root, "DEBIAN", "md5sums"), "wb") as f:
        f.writelines(b"%s  %s\n" % (hashlib.md5(data).hexdigest().encode(), name.encode())
                     for name, data in tree.files.items())
    for name, data in tree.files.items():
        full = os.path.join(root, name)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)
        os.chmod(full, 0o755 if "/bin/" in name else 0o644)
    subprocess.run(["dpkg-deb", "--root-owner-group", "-b", root, path], check=True,
                   stdout=subprocess.DEVNULL)


def read_tar(path, work):
    files = {}
    with tarfile.open(path, "r:gz") as tar:
        for member in tar.getmembers():
            if member.isfile():
                files[member.name] = tar.extractfile(member).read()
    return Tree(files)


def write_tar(tree, path, work):
    with tarfile.open(path, "w:gz") as tar:
        for name, data in tree.files.items():
            info = tarfile.TarInfo(name)
            info.size = len(data)
            info.mode = 0o755 if "/bin/" in name else 0o644
            tar.addfile(info, io.BytesIO(data))


def read_zip(path, work):
    """The ZIP's files, and each entry's DOS time and extra field, which
    hold the package's time, by name in times."""
    with zipfile.ZipFile(path) as archive:
        infos = archive.infolist()
        tree = Tree((info.filename, archive.read(info)) for info in infos)
    tree.times = {info.filename: (info.date_time, info.extra) for info in infos}
    return tree


def central_ut_of_13_bytes(data):
    """The ZIP with each central header's UT extra field grown from the
    flags and the modification time, as the local header has it, to the
    flags and the modification, access and creation times, as a writer
    that copies the local field's times to the central one makes it.
    zipfile writes one extra field in both headers, so the central
    directory, which ends the entries, is patched afterwards."""
    end = data.rfind(b"PK\x05\x06")
    size, start = struct.unpack_from("<II", data, end + 12)
    central = bytearray()
    at = start
    while at < start + size:
        name_length, extra_length, comment_length = struct.unpack_from("<HHH", data, at + 28)
        header_end = at + 46 + name_length
        extra = data[header_end:header_end + extra_length]
        if extra[:5] != b"UT\x05\x00\x01":
            raise FaultError(f"a central header's extra field is {extra.hex()}, not a UT field "
                             f"of the flags and the modification time")
        mtime = extra[5:9]
        grown = b"UT\x0d\x00\x07" + mtime * 3 + extra[9:]
        central += data[at:at + 30] + struct.pack("<H", len(grown)) + data[at + 32:header_end]
        central += grown + data[header_end + extra_length:header_end + extra_length + comment_length]
        at = header_end + extra_length + comment_length
    tail = bytearray(data[end:])
    struct.pack_into("<I", tail, 12, len(central))
    return data[:start] + central + tail


def write_zip(tree, path, work, descriptors=False, stored=(), encrypted=(), central_ut=False):
    out = io.BytesIO()
    target = checklib.Unseekable(out) if descriptors else out
    # Each entry keeps the good package's time, and one that it did not
    # hold takes that of its first entry.
    first = next(iter(tree.times.values()))
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in tree.files.items():
            method = zipfile.ZIP_STORED if name in stored or name.endswith("/") \
                else zipfile.ZIP_DEFLATED
            date_time, extra = tree.times.get(name, first)
            info = zipfile.ZipInfo(name, date_time)
            info.extra = extra
            info.external_attr = (0o40755 << 16) | 0x10 if name.endswith("/") else 0o644 << 16
            archive.writestr(info, data, compress_type=method)
    data = bytearray(out.getvalue())
    if central_ut:
        data = central_ut_of_13_bytes(data)
    # Bit 0 of the flags says that an entry is encrypted; zipfile writes no
    # such entry, so the bit is set in both its headers afterwards.
    for name in encrypted:
        for signature, flags_at in ((b"PK\x03\x04", 6), (b"PK\x01\x02", 8)):
            at = data.find(signature)
            while at >= 0:
                name_at = at + (30 if signature == b"PK\x03\x04" else 46)
                if data[name_at:name_at + len(name)] == name.encode():
                    data[at + flags_at] |= 1
                at = data.find(signature, at + 4)
    with open(path, "wb") as f:
        f.write(data)


FORMATS = {"debian": (read_deb, write_deb), "tarball": (read_tar, write_tar),
           "source": (read_tar, write_tar), "windows-zip": (read_zip, write_zip),
           "dos-zip": (read_zip, write_zip), "freedos": (read_zip, write_zip)}


# The faults, for each generator: name -> a function of the tree and the
# options that changes the tree, and returns the keywords of the writer
# and the file name, where they are not the good package's.

# The faults that a Debian package and a tarball share, of the files that
# both hold under their own paths.

def readme(change):
    def fault(tree):
        path = tree.path("/doc/brevix/README")
        tree.files[path] = change(tree.files[path])
    return fault


def program(options):
    def fault(tree):
        path = tree.path("bin/brxenc")
        tree.files[path] = other_banner(options, tree.files[path])
    return fault


def built(options, option):
    """The fault of the package's brxenc put in the place of the program
    that --<option> names, a build's program of some fault."""
    def fault(tree):
        path = getattr(options, option)
        if not path:
            raise FaultError(f"no --{option} program to put in the package")
        with open(path, "rb") as f:
            tree.files[tree.path("bin/brxenc")] = f.read()
    return fault


def without(pattern):
    def fault(tree):
        del tree.files[tree.path(pattern)]
    return fault


def debian_faults(options):
    def control(old, new):
        def fault(tree):
            if not re.search(old, tree.control):
                raise FaultError(f"the control file holds no {old!r}")
            tree.control = re.sub(old, new, tree.control, count=1)
        return fault

    def changelog(tree):
        path = tree.path("changelog.gz")
        tree.files[path] = gzip_with_name(tree.files[path])

    def files_of_size(remainder, kib_off=0):
        """The README grown by empty lines until the files take a multiple
        of 1024 bytes and remainder more; the Installed-Size rounded up,
        and then kib_off KiB off it."""
        def fault(tree):
            path = tree.path("/doc/brevix/README")
            size = sum(len(data) for data in tree.files.values())
            tree.files[path] += b"\n" * ((remainder - size) % 1024)
            size = sum(len(data) for data in tree.files.values())
            kib = -(-size // 1024) + kib_off
            tree.control = re.sub(rb"Installed-Size: [0-9]+", b"Installed-Size: %d" % kib,
                                  tree.control, count=1)
            return {"keep_size": True}
        return fault

    def copyright_change(old, new):
        def fault(tree):
            tree.change(tree.path("/copyright"), old, new)
        return fault

    return {
        "no-maintainer": control(rb"Maintainer: [^\n]*\n", b""),
        "other-name": control(rb"Package: brevix\n", b"Package: brevix-other\n"),
        "other-version": control(rb"Version: [^\n]*\n", b"Version: 1.0\n"),
        "installed-size": lambda tree: control(rb"Installed-Size: [0-9]+", b"Installed-Size: 1")(tree)
        or {"keep_size": True},
        "no-depends": control(rb"Depends: [^\n]*\n", b""),
        "provides": control(rb"Section:", b"Provides: brevix-other\nSection:"),
        "architecture-i386": control(rb"Architecture: [^\n]*", b"Architecture: i386"),
        "architecture-arm64": control(rb"Architecture: [^\n]*", b"Architecture: arm64"),
        "size-multiple": files_of_size(0),
        "size-multiple-over": files_of_size(0, 1),
        "size-one-over": files_of_size(1),
        "size-one-over-under": files_of_size(1, -1),
        "architecture-unknown": control(rb"Architecture: [^\n]*", b"Architecture: foo"),
        "no-copyright": without("/copyright"),
        "copyright-form": copyright_change(b"Format: https://", b"Format: http://"),
        "copyright-licence": copyright_change(b"rights", b"right"),
        "changelog-name": changelog,
        "no-manual-page": without("man1/brxdec.1.gz"),
        "readme-long-line": readme(lambda data: long_line(data, b"\n")),
        "readme-title": readme(lambda data: data.replace(b" for Linux", b" for GNU/Linux", 1)),
        "readme-banner": readme(lambda data: other_banner(options, data, -1)),
        "readme-dos": readme(lambda data: data + b"They also run in DOS.\n"),
        "program-banner": program(options),
        "unstripped": built(options, "unstripped"),
        "unfortified": built(options, "unfortified"),
        "file-name": lambda tree: {"name": "other_" + options.good_name.split("_", 1)[1]},
    }


def tarball_faults(options):
    def page(tree):
        path = tree.path("man1/brxenc.1.gz")
        tree.files[path] = gzip_with_name(tree.files[path])

    top = options.good_name[:-len(".tar.gz")]

    def renamed(new_top, name=None):
        def fault(tree):
            tree.files = {new_top + path[len(top):]: data for path, data in tree.files.items()}
            return {"name": name or options.good_name}
        return fault

    def second_top(tree):
        tree.files["stray"] = b"a file beside the folder\n"

    label = top.rsplit("-", 1)[1]
    other_label = top[:-len(label)] + ("i686" if label != "i686" else "x86_64")
    # A processor of the same ELF class as x86-64's, but another machine.
    other_machine = top[:-len(label)] + ("aarch64" if label != "aarch64" else "x86_64")
    static_name = top.replace("brevix-", "brevix-static-", 1)
    if "static" in top:
        static_name = top.replace("brevix-static-", "brevix-", 1)
    return {
        "second-top": second_top,
        "other-top": renamed(top + "-other"),
        "no-readme": without("/doc/brevix/README"),
        "no-licence": without("/doc/brevix/LICENSE"),
        "no-manual-page": without("man1/brxdec.1.gz"),
        "manual-page-name": page,
        "readme-long-line": readme(lambda data: long_line(data, b"\n")),
        "readme-banner": readme(lambda data: other_banner(options, data, -1)),
        "program-banner": program(options),
        "unstripped": built(options, "unstripped"),
        "other-label": renamed(other_label, other_label + ".tar.gz"),
        "other-machine": renamed(other_machine, other_machine + ".tar.gz"),
        "static-name": renamed(static_name, static_name + ".tar.gz"),
    }


def zip_time_faults():
    """One entry, the last, of another time than the package's: in its DOS
    date and time alone, or in its UT field alone."""
    def dos_time(tree):
        name = list(tree.files)[-1]
        tree.times[name] = ((1999, 12, 31, 23, 59, 58), tree.times[name][1])

    def ut_time(tree):
        name = list(tree.files)[-1]
        date_time, extra = tree.times[name]
        if extra[:5] != b"UT\x05\x00\x01":
            raise FaultError(f"{name}'s extra field is {extra.hex()}, not a UT field of the "
                             f"flags and the modification time")
        tree.times[name] = (date_time, extra[:5] + struct.pack("<I", 946684799) + extra[9:])

    return {"other-dos-time": dos_time, "other-ut-time": ut_time}


def windows_faults(options):
    top = options.good_name[:-len(".zip")]

    def text(name, change):
        def fault(tree):
            path = f"{top}/{name}"
            tree.files[path] = change(tree.files[path])
        return fault

    def without(name):
        def fault(tree):
            del tree.files[f"{top}/{name}"]
        return fault

    def program(tree):
        path = f"{top}/bin/brxenc.exe"
        tree.files[path] = other_banner(options, tree.files[path])

    def time_stamp(tree):
        # The PE header's time stamp: the program runs as before, but is
        # another file than the build's.
        path = f"{top}/bin/brxdec.exe"
        data = bytearray(tree.files[path])
        at = int.from_bytes(data[0x3C:0x40], "little") + 8
        data[at] ^= 1
        tree.files[path] = bytes(data)

    def second_top(tree):
        tree.files["stray.txt"] = b"a file beside the folder\r\n"

    return {
        "second-top": second_top,
        "no-licence": without("LICENSE.txt"),
        "readme-lf": text("README.txt", crlf_to_lf),
        "licence-long-line": text("LICENSE.txt", lambda data: long_line(data, b"\r\n")),
        "readme-not-dos": text("README.txt", lambda data: data.replace(b"also run in DOS",
                                                                       b"also run in XYZ")),
        "program-banner": program,
        "not-the-build": time_stamp,
        "central-ut": lambda tree: {"central_ut": True},
        **zip_time_faults(),
    }


def dos_texts(options, prefix):
    """The faults of the texts that the DOS ZIP and the FreeDOS package
    share, under prefix."""
    def text(name, change):
        def fault(tree):
            tree.files[prefix + name] = change(tree.files[prefix + name])
        return fault

    def diz_line(data):
        return data + b"A line of forty-six characters, one too many..\r\n"

    def diz_lines(count):
        def change(data):
            lines = data.count(b"\r\n")
            if lines >= count:
                raise FaultError(f"FILE_ID.DIZ has {lines} lines already, not fewer than {count}")
            return data + b"x\r\n" * (count - lines)
        return change

    def readme_line(columns):
        def change(data):
            return data + b"x" * columns + b"\r\n"
        return change

    return {
        "licence-lf": text("LICENSE.TXT", crlf_to_lf),
        "readme-long-line": text("README.TXT", lambda data: long_line(data, b"\r\n")),
        "readme-79-columns": text("README.TXT", readme_line(79)),
        "readme-title": text("README.TXT", lambda data: data.replace(b" for DOS", b" for MS-DOS", 1)),
        "file-id-ten-lines": text("FILE_ID.DIZ", diz_lines(10)),
        "file-id-eleven-lines": text("FILE_ID.DIZ", diz_lines(11)),
        "file-id-45-characters": text("FILE_ID.DIZ",
                                      lambda data: data + b"A line of forty-five characters, as many.....\r\n"),
        "file-id-long-line": text("FILE_ID.DIZ", diz_line),
        "file-id-space-and-tilde": text("FILE_ID.DIZ", lambda data: data + b" ~ \r\n"),
        "file-id-unit-separator": text("FILE_ID.DIZ", lambda data: data + b"x\x1fy\r\n"),
        "file-id-del": text("FILE_ID.DIZ", lambda data: data + b"x\x7fy\r\n"),
        "file-id-not-ascii": text("FILE_ID.DIZ", lambda data: data + "Caf\u00e9\r\n".encode("cp850")),
        "file-id-no-version": text("FILE_ID.DIZ",
                                   lambda data: data.replace(options.version.encode(), b"X.Y")),
    }


def dos_faults(options):
    def program(tree):
        tree.files["BRXENC.EXE"] = other_banner(options, tree.files["BRXENC.EXE"])

    def extra(tree):
        tree.files["README.MD"] = b"another file\r\n"

    def file_id_last(tree):
        tree.files["FILE_ID.DIZ"] = tree.files.pop("FILE_ID.DIZ")

    faults = dos_texts(options, "")
    faults.update({
        "descriptors": lambda tree: {"descriptors": True},
        "central-ut": lambda tree: {"central_ut": True},
        "extra-file": extra,
        "file-id-last": file_id_last,
        "program-banner": program,
    })
    faults.update(zip_time_faults())
    return faults


def freedos_faults(options):
    name = options.good_name[:-len(".ZIP")]
    lsm = f"APPINFO/{name}.LSM"

    def lsm_change(change):
        def fault(tree):
            tree.files[lsm] = change(tree.files[lsm])
        return fault

    def lsm_replace(old, new):
        return lsm_change(lambda data: re.sub(old, new, data, count=1))

    def description_last(data):
        found = re.search(rb"\r\n(Description: [^\r]*)\r\n", data)
        if not found or not data.endswith(b"\r\nEnd\r\n"):
            raise FaultError(f"{lsm} has no line Description: or does not end in End")
        data = data[:found.start()] + data[found.end() - 2:]
        return data[:-len(b"End\r\n")] + found.group(1) + b"\r\nEnd\r\n"

    def add(path, data=b"text\r\n"):
        def fault(tree):
            tree.files[path] = data
        return fault

    def without(path):
        def fault(tree):
            del tree.files[path]
        return fault

    def sources_rezipped(tree):
        path = f"SOURCE/{name}/SOURCES.ZIP"
        inner = read_zip_bytes(tree.files[path])
        out = io.BytesIO()
        with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
            for entry, data in inner.items():
                archive.writestr(entry, data)
        tree.files[path] = out.getvalue()

    def sources_without_one(tree):
        path = f"SOURCE/{name}/SOURCES.ZIP"
        inner = read_zip_bytes(tree.files[path])
        out = io.BytesIO()
        with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
            for entry, data in inner.items():
                if entry != "LICENSE":
                    archive.writestr(entry, data)
        tree.files[path] = out.getvalue()

    faults = dos_texts(options, f"DOC/{name}/")
    faults.update({
        "package-name": lambda tree: {"name": f"{name}-PACKAGE.ZIP"},
        "long-name": add(f"DOC/{name}/README.LONGEXT"),
        "stored": lambda tree: {"stored": ["BIN/BRXENC.EXE"]},
        "encrypted": lambda tree: {"encrypted": [f"DOC/{name}/LICENSE.TXT"]},
        "folder-with-data": add("BIN/", b"data"),
        "empty-folder": add("EXTRA/", b""),
        "no-lsm": without(lsm),
        "descriptors": lambda tree: {"descriptors": True},
        "lsm-lf": lsm_change(crlf_to_lf),
        "lsm-long-line": lsm_replace(rb"Keywords: [^\r]*", b"Keywords: " + b"x" * 70),
        "lsm-no-begin": lsm_replace(rb"^Begin3", b"Begin"),
        "lsm-two-versions": lsm_replace(rb"\r\nVersion: ", b"\r\nVersion: 0.1\r\nVersion: "),
        "lsm-stray-line": lsm_replace(rb"\r\nEnd\r\n", b"\r\nstray\r\nEnd\r\n"),
        "lsm-other-version": lsm_replace(rb"\r\nVersion: [^\r]*", b"\r\nVersion: 1.0"),
        "lsm-other-date": lsm_replace(rb"\r\nEntered-date: [^\r]*", b"\r\nEntered-date: 1999-12-31"),
        "lsm-description-lines": lsm_replace(rb"(\r\nDescription: [^\r]*)", rb"\1\r\n  more"),
        "lsm-description-last": lsm_change(description_last),
        "sources-rezipped": sources_rezipped,
        "sources-without-one": sources_without_one,
        "changes-lf": lambda tree: tree.files.update(
            {f"DOC/{name}/CHANGES.TXT": crlf_to_lf(tree.files[f"DOC/{name}/CHANGES.TXT"])}),
        "changes-other-date": lambda tree: tree.files.update(
            {f"DOC/{name}/CHANGES.TXT": re.sub(rb"Released on [^\r]*", b"Released on 31 Dec 1999.",
                                              tree.files[f"DOC/{name}/CHANGES.TXT"], count=1)}),
        "changes-debian": lambda tree: tree.files.update(
            {f"DOC/{name}/CHANGES.TXT": tree.files[f"DOC/{name}/CHANGES.TXT"].replace(
                f"Version {options.version}\r\n".encode(),
                f"brevix ({options.version}) unstable; urgency=medium\r\n".encode(), 1)}),
        "readme-unpack": lambda tree: tree.files.update(
            {f"DOC/{name}/README.TXT": tree.files[f"DOC/{name}/README.TXT"].replace(
                b"%DOSDIR%\\BIN", b"C:\\BREVIX", 1)}),
    })
    faults.update(zip_time_faults())
    return faults


def read_zip_bytes(data):
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        return {info.filename: archive.read(info) for info in archive.infolist()}


def source_faults(options):
    top = options.good_name[:-len(".tar.gz")]

    def extra(tree):
        tree.files[f"{top}/untracked.txt"] = b"a file of no commit\n"

    def without(tree):
        del tree.files[f"{top}/LICENSE"]

    def second_top(tree):
        tree.files["stray"] = b"a file beside the folder\n"

    return {"extra-file": extra, "missing-file": without, "second-top": second_top}


FAULTS = {"debian": debian_faults, "tarball": tarball_faults, "windows-zip": windows_faults,
          "dos-zip": dos_faults, "freedos": freedos_faults, "source": source_faults}


def state(tree):
    # The order of the entries is part of a package: a fault may move one.
    # A ZIP's times are part of it too.
    return list(tree.files.items()), tree.control, dict(getattr(tree, "times", {}))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(prog="make-faults.py")
    parser.add_argument("generator", choices=sorted(FAULTS))
    parser.add_argument("good")
    parser.add_argument("out_dir")
    parser.add_argument("--golden", required=True)
    parser.add_argument("--unstripped")
    parser.add_argument("--unfortified")
    parser.add_argument("--version", default="0.9")
    parser.add_argument("--table", default=os.path.join(here, "faults.txt"))
    options = parser.parse_args()
    options.good_name = os.path.basename(options.good)
    read, write = FORMATS[options.generator]
    try:
        options.banner = banner_line(options.golden)
    except FaultError as error:
        sys.exit(f"make-faults.py: {error}")
    changes = FAULTS[options.generator](options)
    wanted = checklib.table_names("make-faults.py", options.table, list(changes),
                                  kind=options.generator)
    try:
        checklib.fresh_work_dir(options.out_dir)
    except checklib.CheckFailed as error:
        sys.exit(f"make-faults.py: {error}")
    work = tempfile.mkdtemp(dir=options.out_dir)
    for fault in wanted:
        tree = read(options.good, tempfile.mkdtemp(dir=work))
        before = state(tree)
        try:
            keywords = changes[fault](tree) or {}
            if not keywords and state(tree) == before:
                raise FaultError(f"leaves {options.good_name} as it was")
            name = keywords.pop("name", options.good_name)
            folder = os.path.join(options.out_dir, fault)
            os.makedirs(folder)
            # A fault of the writer's, such as a field that it patches, is
            # made here, and fails here where it cannot be.
            write(tree, os.path.join(folder, name), work, **keywords)
        except FaultError as error:
            sys.exit(f"make-faults.py: the fault {fault} of {options.generator}: {error}")
    shutil.rmtree(work)
    print(f"make-faults.py: {len(wanted)} faulty packages in {options.out_dir}")


if __name__ == "__main__":
    main()
