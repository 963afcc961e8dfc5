#!/usr/bin/env python3
"""Installs a FreeDOS package with FreeDOS's own package tools, under the
FreeDOS kernel, runs what it installed and removes it, in four cycles:
FDINST INSTALL and FDINST REMOVE; FDNPKG INSTALL and
FDNPKG REMOVE; FDNPKG INSTALL-WSRC, with the sources, and FDNPKG REMOVE;
and FDINST again, with installsources 1 in the tools' configuration.

    freedos_install.py --run FREEDOS_RUN_SH --fdnpkg FDNPKG.ZIP --package NAME.ZIP
        --version VERSION --installs PATH... --sources PATH
        --program NAME=GOLDEN... --readme PATH --git GIT --source-dir DIR --work DIR

BREVIX_FREEDOS_IMAGE, which FREEDOS_RUN_SH reads, names the boot diskette.
One run of FREEDOS_RUN_SH does it all, from a batch file that sends each
command's output to a file of its own on drive C and records whether its
ERRORLEVEL was 0; drive C is copied out after the run. FDNPKG.ZIP is
FreeDOS's package of its tools: its FDINST.EXE, put on drive C alone,
installs it into %DOSDIR% first, with its configuration as shipped, which
says installsources 0. Then, in each cycle:
  - the install must end with ERRORLEVEL 0 and print that it installed the
    package, with as many files as --installs names (and --sources, when
    the sources come with it), and 0 errors; FDNPKG ends with 0 even when
    it refuses a package, so what it prints is what counts;
  - FDNPKG LISTLOCAL must name the package and VERSION, and FDNPKG LISTFILES
    exactly those files under %DOSDIR%;
  - each program, started by its NAME alone and found through PATH, must
    write its GOLDEN output with CR LF line ends, and end with ERRORLEVEL 0;
  - the sources, at --sources under %DOSDIR%: absent after an install
    under installsources 0 other than INSTALL-WSRC; else the same bytes as
    the package's copy, holding the files of the commit checked out in
    DIR, as git ls-tree lists them;
  - the removal must end with ERRORLEVEL 0 and leave %DOSDIR% as it was
    before the install: no file and no folder more or less.
The package's text for its users, --readme in it, must give each of these
commands as the user types it (the package's file name in place of
C:\\NAME.ZIP), and installsources 1.
Prints what each command of FreeDOS's tools printed, with its
ERRORLEVEL, and the folder on the host that holds every step's output
(LOG in the copy of drive C, under --work); then says each fault on
standard error, and exits 1 if there was one; else prints what was
checked, and exits 0. --work is the check's own folder: one that holds
files it did not make is refused.
"""

import argparse
import io
import os
import re
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, fresh_work_dir, run_if_main  # noqa: E402

DOSDIR = "C:\\FDOS"


class Batch:
    """The batch file, one step after another; each step's output goes to
    LOG\\<n>.OUT and whether its ERRORLEVEL was 0 to LOG\\<n>.ST."""

    def __init__(self):
        self.lines = ["@ECHO OFF", f"SET DOSDIR={DOSDIR}", "SET TEMP=C:\\TEMP",
                      "MD C:\\FDOS", "MD C:\\TEMP", "MD C:\\LOG"]
        self.steps = []

    def set(self, line):
        self.lines.append(line)

    def step(self, label, command):
        n = len(self.steps) + 1
        self.steps.append((label, command))
        # FreeCOM opens the redirection of an IF line even when its
        # condition is false, so each outcome writes its file after a label
        # of its own.
        self.lines += [f"{command} > C:\\LOG\\{n}.OUT", f"IF ERRORLEVEL 1 GOTO F{n}",
                       f"ECHO 0 > C:\\LOG\\{n}.ST", f"GOTO D{n}", f":F{n}",
                       f"ECHO 1 > C:\\LOG\\{n}.ST", f":D{n}"]
        return n

    def text(self):
        return "".join(line + "\r\n" for line in self.lines).encode("ascii")


def dos_listing(text):
    """The paths that DIR /S /B printed, relative to DOSDIR, in capitals,
    with / between folders."""
    paths = set()
    for line in text.decode("cp437").splitlines():
        line = line.strip()
        if line.upper().startswith(DOSDIR + "\\"):
            paths.add(line[len(DOSDIR) + 1:].upper().replace("\\", "/"))
    return paths


def host_listing(root):
    """The paths of the files and folders under root, as dos_listing gives
    them."""
    paths = set()
    for folder, folders, files in os.walk(root):
        for name in folders + files:
            paths.add(os.path.relpath(os.path.join(folder, name), root).upper().replace(os.sep, "/"))
    return paths


def check(argv):
    parser = argparse.ArgumentParser(prog="freedos_install.py")
    parser.add_argument("--run", required=True)
    parser.add_argument("--fdnpkg", required=True)
    parser.add_argument("--package", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--installs", nargs="+", required=True)
    parser.add_argument("--sources", required=True)
    parser.add_argument("--program", action="append", required=True, metavar="NAME=GOLDEN")
    parser.add_argument("--readme", required=True)
    parser.add_argument("--git", required=True)
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args(argv)

    name = os.path.splitext(os.path.basename(args.package))[0].upper()
    programs = [p.split("=", 1) for p in args.program]
    installs = [p.upper() for p in args.installs]
    sources = args.sources.upper()

    fresh_work_dir(args.work)
    drive_c = os.path.join(args.work, "c")
    os.makedirs(drive_c)
    # FDINST.EXE and the configuration as shipped, from the tools' own
    # package, start the install of that package.
    with zipfile.ZipFile(args.fdnpkg) as tools:
        for member in ("BIN/FDINST.EXE", "BIN/FDNPKG.CFG"):
            with open(os.path.join(args.work, os.path.basename(member)), "wb") as f:
                f.write(tools.read(member))
    with open(os.path.join(args.work, "FDNPKG.CFG"), "rb") as f:
        shipped = f.read()
    if not re.search(rb"(^|\n)installsources 0\r?\n", shipped):
        raise CheckFailed(f"{args.fdnpkg}: its BIN/FDNPKG.CFG does not say installsources 0")
    with open(os.path.join(args.work, "SRC.CFG"), "wb") as f:
        f.write(re.sub(rb"(^|\n)installsources 0", rb"\1installsources 1", shipped))
    with zipfile.ZipFile(args.package) as package:
        packaged_sources = package.read(sources)
        readme = " ".join(package.read(args.readme).decode("ascii").split())

    batch = Batch()
    batch.set("SET FDNPKG.CFG=C:\\FDNPKG.CFG")
    tools_step = batch.step("FDINST INSTALL of FDNPKG.ZIP", "C:\\FDINST.EXE INSTALL C:\\FDNPKG.ZIP")
    shipped_config = f"{DOSDIR}\\BIN\\FDNPKG.CFG"
    batch.set(f"SET PATH={DOSDIR}\\BIN;%PATH%")
    before_step = batch.step("DIR before the install", f"DIR /S /B {DOSDIR}")
    cycles = []
    # Each cycle: how it installs and removes, whether the sources come
    # with it, and the configuration that it runs with; that of the
    # FreeDOS install, or SRC.CFG, the same with installsources 1.
    told = {"installsources 1"}
    for install, remove, with_sources, config in (
            ("FDINST INSTALL", "FDINST REMOVE", False, None),
            ("FDNPKG INSTALL", "FDNPKG REMOVE", False, None),
            ("FDNPKG INSTALL-WSRC", "FDNPKG REMOVE", True, None),
            ("FDINST INSTALL", "FDINST REMOVE", True, "C:\\SRC.CFG")):
        told |= {f"{install} {name}.ZIP", f"{remove} {name}"}
        install = f"{install} C:\\{name}.ZIP"
        remove = f"{remove} {name}"
        batch.set(f"SET FDNPKG.CFG={config or shipped_config}")
        cycle = install + (" with installsources 1" if config else "")

        def step(label, command):
            return batch.step(f"{cycle}, {label}", command)

        steps = {
            "install": step("the install", install),
            "listlocal": step("FDNPKG LISTLOCAL", "FDNPKG LISTLOCAL"),
            "listfiles": step(f"FDNPKG LISTFILES {name}", f"FDNPKG LISTFILES {name}"),
            "programs": [step(program, program.upper()) for program, _ in programs],
            "installed": step("DIR after the install", f"DIR /S /B {DOSDIR}"),
        }
        if with_sources:
            steps["copied"] = f"SRC{len(cycles)}.ZIP"
            steps["copy"] = step("COPY of the sources", f"COPY {DOSDIR}\\{sources.replace('/', chr(92))} "
                                 f"C:\\LOG\\{steps['copied']}")
        steps["remove"] = step(remove, remove)
        steps["removed"] = step("DIR after the removal", f"DIR /S /B {DOSDIR}")
        cycles.append((cycle, remove, with_sources, steps))
    batch_file = os.path.join(args.work, "INSTALL.BAT")
    with open(batch_file, "wb") as f:
        f.write(batch.text())

    run = subprocess.run(
        ["sh", args.run, "-o", drive_c,
         "-d", args.fdnpkg, "-d", args.package,
         "-d", os.path.join(args.work, "FDINST.EXE"), "-d", os.path.join(args.work, "FDNPKG.CFG"),
         "-d", os.path.join(args.work, "SRC.CFG"),
         batch_file],
        capture_output=True)
    faults = []
    if run.returncode == 125 or not os.path.isdir(os.path.join(drive_c, "LOG")):
        raise CheckFailed(f"qemu-dos-run.sh did not run the batch to its end (status "
                          f"{run.returncode}):\n" + run.stderr.decode("cp437", "replace"))

    def output(n):
        path = os.path.join(drive_c, "LOG", f"{n}.OUT")
        return open(path, "rb").read() if os.path.exists(path) else b""

    def status_ok(n):
        path = os.path.join(drive_c, "LOG", f"{n}.ST")
        return os.path.exists(path) and open(path, "rb").read().strip() == b"0"

    def expect(condition, n, what):
        if not condition:
            label = batch.steps[n - 1][0]
            faults.append(f"{label}: {what}; it printed:\n"
                          + output(n).decode("cp437", "replace").replace("\r\n", "\n"))
        return condition

    def show(n):
        label, command = batch.steps[n - 1]
        level = "0" if status_ok(n) else "not 0"
        printed = output(n).decode("cp437", "replace").replace("\r\n", "\n").rstrip("\n")
        print(f"{label}: {command}, ERRORLEVEL {level}; it printed:")
        print("".join(f"  {line}\n" for line in printed.split("\n")) if printed else "  nothing\n",
              end="")

    # What the tools said, for a reader of the test's log, whether or not
    # it passes.
    show(tools_step)
    for _, _, _, steps in cycles:
        for step in ("install", "listlocal", "listfiles", "remove"):
            show(steps[step])
    print(f"Every step's output: {os.path.join(drive_c, 'LOG')}, <step>.OUT")

    expect(status_ok(tools_step), tools_step, "ERRORLEVEL not 0")
    expect(re.search(rb"Package fdnpkg installed: \d+ files extracted, 0 errors\.", output(tools_step)),
           tools_step, "no line saying that FDNPKG was installed with 0 errors")
    before = dos_listing(output(before_step))
    expect(before, before_step, f"nothing under {DOSDIR}")
    for install, remove, with_sources, steps in cycles:
        files = installs + ([sources] if with_sources else [])
        n = steps["install"]
        expect(status_ok(n), n, "ERRORLEVEL not 0")
        expect(re.search(rb"Package " + name.lower().encode() + rb" installed: " + str(len(files)).encode()
                         + rb" files extracted, 0 errors\.", output(n)),
               n, f"no line saying that {name.lower()} was installed, {len(files)} files and 0 errors")
        n = steps["listlocal"]
        expect(re.search(rb"(^|\n)" + name.lower().encode() + rb" " + re.escape(args.version.encode())
                         + rb"\r?\n", output(n)), n, f"no line '{name.lower()} {args.version}'")
        n = steps["listfiles"]
        listed = {line.strip().upper() for line in output(n).decode("cp437").splitlines() if line.strip()}
        wanted = {f"{DOSDIR}\\{path.replace('/', chr(92))}" for path in files}
        expect(listed == wanted, n, f"not exactly the files {sorted(wanted)}")
        for (program, golden), n in zip(programs, steps["programs"]):
            with open(golden, "rb") as f:
                golden_bytes = f.read().replace(b"\n", b"\r\n")
            expect(status_ok(n), n, "ERRORLEVEL not 0")
            expect(output(n) == golden_bytes, n, f"not the bytes of {golden}, with CR LF line ends")
        n = steps["installed"]
        installed = dos_listing(output(n))
        missing = set(files) - installed
        expect(not missing, n, f"no {sorted(missing)}")
        if not with_sources:
            expect(sources not in installed, n, f"{sources}, which installsources 0 should leave out")
        else:
            copied = os.path.join(drive_c, "LOG", steps["copied"])
            n = steps["copy"]
            got = open(copied, "rb").read() if os.path.exists(copied) else b""
            expect(got == packaged_sources, n, f"{sources} is not the package's copy, byte for byte")
            tracked = subprocess.run([args.git, "-C", args.source_dir, "ls-tree", "-r", "--name-only", "HEAD"],
                                     capture_output=True, check=True, text=True).stdout.split()
            names = [i.filename for i in zipfile.ZipFile(io.BytesIO(got)).infolist()
                     if not i.is_dir()] if got else []
            expect(sorted(names) == sorted(tracked), n, f"{sources} does not hold the files of the commit")
        n = steps["remove"]
        expect(status_ok(n), n, "ERRORLEVEL not 0")
        n = steps["removed"]
        after = dos_listing(output(n))
        expect(after == before, n,
               f"left behind {sorted(after - before)}, took away {sorted(before - after)}")
    for command in sorted(told):
        if command not in readme:
            faults.append(f"{args.readme} does not tell its reader '{command}'")
    final = host_listing(os.path.join(drive_c, "FDOS"))
    if final != before:
        faults.append(f"drive C after the run: {DOSDIR} holds {sorted(final ^ before)} "
                      "other than before the install")

    if faults:
        raise CheckFailed("\n".join(faults) + "\nThe console said:\n"
                          + run.stderr.decode("cp437", "replace"))
    for install, remove, with_sources, steps in cycles:
        print(f"{install}, the programs through PATH, and {remove}: as expected")


run_if_main(__name__, check)
