"""What the checks of the packages share: unpacking, the checks of texts,
of the README for the people who run the programs, of the ELF programs'
processor, and of the packaged programs themselves, which are run as a
user runs them.

Every check raises CheckFailed with a message that names the package and
the file in it, and says what differs."""

import datetime
import io
import os
import re
import struct
import subprocess
import tarfile
import zipfile

from checklib import CheckFailed, first_difference, fresh_work_dir, read
import program_output

# What a README's title names, for each generator.
PLATFORMS = {"debian": "Linux", "tarball": "Linux", "windows-zip": "Windows",
             "dos-zip": "DOS", "freedos": "DOS"}

# The ELF class and machine, as readelf -h prints them, of each processor
# by the label that a package gives it: Debian's name or the tarball's.
ELF_MACHINES = {
    "amd64": ("ELF64", "Advanced Micro Devices X86-64"),
    "x86_64": ("ELF64", "Advanced Micro Devices X86-64"),
    "i386": ("ELF32", "Intel 80386"),
    "i686": ("ELF32", "Intel 80386"),
    "arm64": ("ELF64", "AArch64"),
    "aarch64": ("ELF64", "AArch64"),
    "s390x": ("ELF64", "IBM S/390"),
}

GZIP_WITHOUT_NAME_AND_TIME = bytes.fromhex("1f8b080000000000")

# The environment of the tools whose output a check reads: their words in
# the C locale, and their times in UTC, whatever the tester's own are.
TOOLS_ENVIRONMENT = dict(os.environ, LC_ALL="C", TZ="UTC")


class Package:
    """The package file and the folder it is unpacked into, below the work
    folder; fail() raises a CheckFailed that names the package."""

    def __init__(self, path, work_dir, generator):
        self.path = path
        self.name = os.path.basename(path)
        if not os.path.isfile(path):
            raise CheckFailed(f"no package {path}")
        self.work = fresh_work_dir(os.path.join(os.path.abspath(work_dir),
                                                f"checked-{generator}"))
        self.unpacked = os.path.join(self.work, "unpacked")
        os.makedirs(self.unpacked)
        print(f"{self.name}: {os.path.getsize(path)} bytes")

    def fail(self, message):
        raise CheckFailed(f"{self.name}: {message}")


def run(package, words, what=None):
    """Runs a tool on the package's files; returns its standard output as
    text, and fails with its output where it fails."""
    done = subprocess.run([str(word) for word in words], stdin=subprocess.DEVNULL,
                          capture_output=True, check=False, env=TOOLS_ENVIRONMENT)
    if done.returncode != 0:
        package.fail(f"{what or ' '.join(map(str, words))} failed (exit status "
                     f"{done.returncode}):\n{done.stdout.decode('utf-8', 'replace')}"
                     f"{done.stderr.decode('utf-8', 'replace')}")
    return done.stdout.decode("utf-8", "replace")


def unpack_tarball(package, into):
    """Unpacks a gzipped tarball, each member below the folder."""
    try:
        with tarfile.open(package.path, "r:gz") as tar:
            for member in tar.getmembers():
                if member.name.startswith("/") or ".." in member.name.split("/"):
                    package.fail(f"holds {member.name}, outside its folder")
            tar.extractall(into)
    except (tarfile.TarError, OSError, EOFError) as error:
        package.fail(f"cannot be unpacked as a gzipped tarball: {error}")


# A ZIP's local header up to its name: its signature, version needed,
# flags, method, DOS time and date, CRC-32, sizes and the lengths of the
# name and the extra field.
ZIP_LOCAL = struct.Struct("<4sHHHHHIIIHH")
ZIP_UT = 0x5455


def dos_time(date, time):
    """A DOS date and time as (year, month, day, hour, minute, second)."""
    return (1980 + (date >> 9), date >> 5 & 0xF, date & 0x1F,
            time >> 11, time >> 5 & 0x3F, (time & 0x1F) * 2)


def ut_times(extra):
    """The times, in seconds since the epoch, of the UT fields of an extra
    field: the modification time and those that its flags say follow."""
    times = []
    at = 0
    while at + 4 <= len(extra):
        tag, size = struct.unpack_from("<HH", extra, at)
        body = extra[at + 4:at + 4 + size]
        if tag == ZIP_UT and body:
            count = min(bin(body[0] & 7).count("1"), (len(body) - 1) // 4)
            times += struct.unpack_from(f"<{count}i", body, 1)
        at += 4 + size
    return times


def check_zip_times(package, label, data, options):
    """Every entry of the ZIP, in its local header and in the central
    directory, bears the time that the build writes into what it makes
    (--epoch), never another: as its DOS date and time, which give that
    moment in UTC to the even second below, and as each time of its UT
    field, which it must have."""
    if options.epoch is None:
        package.fail("no --epoch gives the time that its entries must bear")
    epoch = int(options.epoch)
    moment = datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc)
    wanted = (moment.year, moment.month, moment.day, moment.hour, moment.minute,
              moment.second - moment.second % 2)
    shown = "{:04}-{:02}-{:02} {:02}:{:02}:{:02}".format
    faults = []
    try:
        entries = zipfile.ZipFile(io.BytesIO(data)).infolist()
    except zipfile.BadZipFile as error:
        package.fail(f"{label}: its central directory cannot be read: {error}")
    for info in entries:
        fields = ZIP_LOCAL.unpack_from(data, info.header_offset)
        name_end = info.header_offset + ZIP_LOCAL.size + fields[9]
        local_extra = data[name_end:name_end + fields[10]]
        for where, time, extra in (("local header", dos_time(fields[5], fields[4]), local_extra),
                                   ("central directory", info.date_time, info.extra)):
            if tuple(time) != wanted:
                faults.append(f"{info.filename} has the DOS time {shown(*time)} in its {where}, "
                              f"not the commit's {shown(*wanted)}")
            times = ut_times(extra)
            if not times:
                faults.append(f"{info.filename} has no UT time in its {where}")
            for ut in times:
                if ut != epoch:
                    at = datetime.datetime.fromtimestamp(ut, datetime.timezone.utc)
                    faults.append(f"{info.filename} has the UT time {ut} ({at:%Y-%m-%d %H:%M:%S} "
                                  f"UTC) in its {where}, not the commit's {epoch}")
    if faults:
        inner = "" if label == package.name else f"{label}: "
        package.fail(f"{inner}entries of another time than the commit's:\n  "
                     + "\n  ".join(faults[:20]))
    print(f"{package.name}: the {len(entries)} entries of {label} bear the commit's time, "
          f"{shown(*wanted)} as DOS time and {epoch} as UT time")


def unpack_zip(package, into):
    """Unpacks a ZIP; returns its entries' names."""
    try:
        with zipfile.ZipFile(package.path) as archive:
            archive.extractall(into)
            return archive.namelist()
    except (zipfile.BadZipFile, OSError) as error:
        package.fail(f"cannot be unpacked as a ZIP: {error}")
    return []


def single_top(package, root):
    """The one folder at the top of an unpacked archive."""
    top = sorted(os.listdir(root))
    if len(top) != 1 or not os.path.isdir(os.path.join(root, top[0])):
        package.fail(f"holds {', '.join(top) or 'nothing'} at its top, not one folder")
    return os.path.join(root, top[0])


def named_top(package, extension):
    """The one folder at the top of an unpacked archive, which must be
    named after the archive, less its extension: its path and its name."""
    root = single_top(package, package.unpacked)
    top = os.path.basename(root)
    if package.name != f"{top}{extension}":
        package.fail(f"unpacks into {top}/, not a folder named after it")
    return root, top


def files_below(root):
    """The files below the folder, by their paths relative to it, with /."""
    found = []
    for folder, _, names in os.walk(root):
        for name in names:
            found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return sorted(found)


def lines_of(data):
    """The lines of a text, each without its line end: LF, with the CR
    before it where there is one."""
    lines = data.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    return [line[:-1] if line.endswith(b"\r") else line for line in lines]


def check_crlf(package, label, data):
    """Every line ends in CR LF, and there is at least one."""
    feeds = data.count(b"\n")
    ends = data.count(b"\r\n")
    if feeds == 0 or feeds != ends:
        package.fail(f"{label} has {feeds - ends} of its {feeds} line ends without CR: "
                     "a text for DOS or Windows ends each line in CR LF")


def check_width(package, label, data, limit=79):
    """No line is longer than limit columns, its line end left out, so that
    TYPE and a console of 80 columns never wrap it."""
    for number, line in enumerate(lines_of(data), 1):
        if len(line) > limit:
            package.fail(f"{label}: {len(line)} columns, more than {limit}, in line {number}:\n"
                         f"{line.decode('latin-1')}")


def check_dos_text(package, label, data):
    """Printable ASCII in lines each ended by CR LF, as DOS's simplest
    tools show a text."""
    if not data.endswith(b"\r\n"):
        package.fail(f"{label} does not end in CR LF")
    for number, line in enumerate(data[:-2].split(b"\r\n"), 1):
        bad = [byte for byte in line if not 0x20 <= byte < 0x7F]
        if bad:
            package.fail(f"{label}: line {number} holds the byte 0x{bad[0]:02x}, which is not "
                         f"printable ASCII, or a CR or LF outside a line end:\n"
                         f"{line.decode('latin-1')!r}")


def check_gzip(package, label, data):
    """Compressed as gzip -n does it: no file name and no time, which would
    make two builds differ."""
    if data[:8] != GZIP_WITHOUT_NAME_AND_TIME:
        package.fail(f"{label} is not gzip data without name and time: it begins "
                     f"{data[:8].hex()}, not {GZIP_WITHOUT_NAME_AND_TIME.hex()}")


def check_texts(package, doc, texts):
    """Each text is in the folder; returns their bytes by name."""
    found = {}
    for text in texts:
        path = os.path.join(doc, text)
        if not os.path.isfile(path):
            package.fail(f"holds no {text} in {os.path.relpath(doc, package.unpacked)}")
        found[text] = read(path)
        if text.endswith(".gz"):
            check_gzip(package, text, found[text])
    return found


def golden(options, program):
    return os.path.join(options.golden, f"{program}.out")


def check_readme(package, label, data, options, dual):
    """The README is short-lined, for a console or a plain editor, has a
    title of one line that names the version and the platform, gives
    each program's banner line as it prints it, and says that the
    programs also run in DOS where they do (dual) and nowhere else."""
    check_width(package, label, data)
    lines = lines_of(data)
    title = f"Brevix console tools {options.version} for {PLATFORMS[options.generator]}"
    if len(lines) < 2 or lines[0] != title.encode() or lines[1] != b"":
        shown = b"\n".join(lines[:2]).decode("latin-1")
        package.fail(f"{label}'s title is not the one line '{title}' followed by an empty "
                     f"line:\n{shown}")
    for program in options.program:
        banner = next((line for line in lines_of(read(golden(options, program)))
                       if line.startswith(b"Brevix ")), None)
        if banner is None or banner not in data:
            package.fail(f"{label} does not give {program}'s banner line "
                         f"'{banner.decode('latin-1') if banner else ''}' of "
                         f"{golden(options, program)}")
    says = b"also run in DOS" in data
    if dual and not says:
        package.fail(f"{label} does not say that the programs also run in DOS")
    if says and not dual:
        package.fail(f"{label} says that the programs also run in DOS, which they do not")


def check_elf(package, label, program, options):
    """The processor that a Linux package names by label is the one that
    its program is built for, as the ELF header gives it: the label the
    registration expects, the class and machine that the label means,
    where ELF_MACHINES knows it, and those of the build's own program
    (--target-program), for a target of the table of targets."""
    if label != options.label:
        package.fail(f"says {label}, not {options.label}")
    header = run(package, [options.readelf, "-h", program])

    def field(text, name):
        found = re.search(rf"^ *{name}: *(.*?) *$", text, re.M)
        return found.group(1) if found else ""

    if options.target_program:
        built = run(package, [options.readelf, "-h", options.target_program])
        for name in ("Class", "Data", "Machine"):
            if not field(built, name) or field(header, name) != field(built, name):
                package.fail(f"its brxenc has the {name} '{field(header, name)}', but "
                             f"{options.target_program} has '{field(built, name)}'")
        print(f"{package.name}: labelled {label}, for programs of "
              f"{', '.join(field(built, name) for name in ('Class', 'Data', 'Machine'))}")
        if label not in ELF_MACHINES:
            return
    if label not in ELF_MACHINES:
        package.fail(f"no processor known by the label '{label}'")
    elf_class, machine = ELF_MACHINES[label]
    if field(header, "Class") != elf_class or field(header, "Machine") != machine:
        package.fail(f"says {label}, for {elf_class} {machine} programs, but its brxenc is "
                     f"{field(header, 'Class')} {field(header, 'Machine')}")
    print(f"{package.name}: labelled {label}, for {elf_class} {machine} programs")


def is_dynamic(package, program, options):
    """Whether the program loads a library: objdump -p lists what it needs."""
    return "NEEDED" in run(package, [options.objdump, "-p", program])


def check_stripped(package, label, program, options):
    """A stripped program has no symbol table left: GNU objdump says so,
    LLVM's lists nothing."""
    symbols = subprocess.run([options.objdump, "-t", program], capture_output=True,
                             check=False, env=TOOLS_ENVIRONMENT)
    text = symbols.stdout.decode("utf-8", "replace")
    if symbols.returncode != 0 or not re.search(r"SYMBOL TABLE:[\r\n]*(no symbols)?[\r\n]*$", text):
        package.fail(f"{label} is not stripped: objdump -t lists\n{text[:2000]}")


def run_program(package, label, program, options, emulator, newline, where=""):
    """The packaged program prints its golden output, as program_output.py
    checks a built one."""
    stem = os.path.basename(program).split(".")[0].lower()
    argv = [f"--program={program}", f"--expected={golden(options, stem)}",
            f"--newline={newline}", f"--work-dir={package.work}"]
    argv += [f"--emulator={word}" for word in emulator]
    try:
        program_output.check(argv)
    except CheckFailed as failure:
        package.fail(f"the packaged {label} does not print its golden output{where}:\n{failure}")


def check_programs(package, bin_dir, names, options, strip=True):
    """Each program is in the folder, stripped where strip says, prints its
    golden output under the tree's emulator, is the build's own file where
    --built names the build's folder, and prints the same under each DOS
    emulator of --dos-word."""
    for name in names:
        program = os.path.join(bin_dir, name)
        label = os.path.relpath(program, package.unpacked).replace(os.sep, "/")
        if not os.path.isfile(program):
            package.fail(f"holds no {label}")
        if strip:
            check_stripped(package, label, program, options)
    for name in names:
        program = os.path.join(bin_dir, name)
        label = os.path.relpath(program, package.unpacked).replace(os.sep, "/")
        run_program(package, label, program, options, options.emulator, options.newline)
        if options.built:
            built = os.path.join(options.built, name)
            if read(program) != read(built):
                package.fail(f"{label} is not the build's {built}")
        for emulator, words in dos_emulators(options).items():
            run_program(package, label, program, options, words, "CRLF", f" in {emulator}")
            print(f"{package.name}: {label} prints its golden output in {emulator} too")


def dos_emulators(options):
    """The DOS emulators of --dos-word NAME:WORD, each with the words of
    its command, in the order given."""
    emulators = {}
    for pair in options.dos_word:
        name, _, word = pair.partition(":")
        emulators.setdefault(name, []).append(word)
    return emulators


def tracked_files(package, options):
    """The files of the commit checked out in --source-dir, as git lists
    them."""
    listing = run(package, [options.git, "-C", options.source_dir, "ls-tree", "-r",
                            "--name-only", "-z", "HEAD"], "git ls-tree")
    return sorted(name for name in listing.split("\0") if name)


def check_commit_files(package, label, root, options):
    """The folder holds exactly the files of the commit."""
    packed = set(files_below(root))
    tracked = set(tracked_files(package, options))
    if packed != tracked:
        extra = "\n  ".join(sorted(packed - tracked)) or "(none)"
        missing = "\n  ".join(sorted(tracked - packed)) or "(none)"
        package.fail(f"{label} differs from the files of the commit in {options.source_dir}.\n"
                     f"Not in the commit:\n  {extra}\nMissing:\n  {missing}")
    print(f"{package.name}: {label} holds the {len(packed)} files of the last commit "
          "and nothing else")


# The readers of archives that users have, by name (--reader NAME=PATH):
# the words that test or list an archive, and the kinds of archive each
# reads.
READERS = {"unzip": (["-t"], ("zip",)), "zipinfo": (["-v"], ("zip",)),
           "7z": (["t"], ("zip",)), "bsdtar": (["-tf"], ("zip", "tar"))}
# What a reader says only of an archive that it finds at fault. unzip -t
# ends, on a sound archive, with the one line "No errors detected ...".
COMPLAINT = re.compile(r"warning|error|there are an extra|unexpected|can ?not|unsupported|"
                       r"mismatch|bad |invalid|corrupt", re.I)
SOUND = re.compile(r"^No errors detected in compressed data of .*\.$")


def check_readers(package, options, path, kind, label=None):
    """Each reader of --reader that reads the kind of archive passes the
    archive at path: it ends with status 0, prints nothing on standard
    error, and nothing that a reader says only of a faulty archive."""
    label = label or package.name
    if kind == "zip":
        with zipfile.ZipFile(path) as archive:
            members = archive.namelist()
    else:
        with tarfile.open(path) as archive:
            members = archive.getnames()
    # The longest first, so that a name is taken out whole before any
    # name that is a part of it.
    names = re.compile("|".join(re.escape(name.rstrip("/"))
                                for name in sorted(members, key=len, reverse=True)) or "(?!)")
    for pair in options.reader:
        name, _, program = pair.partition("=")
        words, kinds = READERS[name]
        if kind not in kinds:
            continue
        done = subprocess.run([program, *words, path], stdin=subprocess.DEVNULL,
                              capture_output=True, check=False, env=TOOLS_ENVIRONMENT)
        out = done.stdout.decode("utf-8", "replace")
        err = done.stderr.decode("utf-8", "replace")
        # The readers name the entries, and an entry's name is no complaint.
        said = [line for line in out.splitlines()
                if COMPLAINT.search(names.sub("", line)) and not SOUND.match(line)]
        if done.returncode != 0 or err or said:
            shown = "\n".join(said) if said and done.returncode == 0 and not err else \
                f"{out[-3000:]}{err}"
            package.fail(f"{name} {' '.join(words)} finds {label} at fault (exit status "
                         f"{done.returncode}):\n{shown}")
        print(f"{package.name}: {name} {' '.join(words)} reads {label} and says nothing against it")
