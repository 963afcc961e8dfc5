"""What the checks share: how they show bytes that differ and a command
line, and how they report a failure. Importing it puts the tree's tools/
on sys.path, for the forms of the texts that the update command writes
(tools/forms/)."""

import argparse
import difflib
import importlib
import io
import os
import shlex
import shutil
import signal
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
# The checks' own names for what the update command shares with them.
from forms.text import line_at, prose, rewrite  # noqa: E402,F401


class CheckFailed(Exception):
    """A check's verdict: the input is not as it should be. The message
    says what differs."""


class UsageError(Exception):
    """The check was given arguments that it cannot take."""


class ArgumentParser(argparse.ArgumentParser):
    """argparse's parser, which raises UsageError for arguments that it
    cannot take, so that run_main gives the script's usage and status 2,
    and leaves --help to run_main too."""

    def __init__(self, prog):
        super().__init__(prog=prog, add_help=False)

    def error(self, message):
        raise UsageError(message)


def usage_of(name, doc):
    """The usage of the script called name: its docstring, whose first
    line that starts with the name, indented, is its command line, led by
    "usage: " as every script of the tree gives it."""
    lines = (doc or "").strip("\n").splitlines()
    for number, line in enumerate(lines):
        if line.startswith(" ") and (line.strip().startswith(f"{name} ") or line.strip() == name):
            lines[number] = f"usage: {line.strip()}"
            break
    return "\n".join(lines)


def run_main(name, check, argv):
    """Runs check(argv) and turns its CheckFailed into the message
    "<name>: <reason>" on standard error and exit status 1, and its
    UsageError into the usage, the docstring of the script that runs, and
    exit status 2. Given --help alone, it prints that usage and runs
    nothing."""
    usage = usage_of(name, sys.modules["__main__"].__doc__)
    if argv in (["--help"], ["-h"]):
        print(usage)
        return
    try:
        check(argv)
    except CheckFailed as failure:
        print(f"{name}: {failure}", file=sys.stderr)
        sys.exit(1)
    except UsageError as error:
        print(f"{name}: {error}\n{usage}", file=sys.stderr)
        sys.exit(2)


def run_if_main(module, check):
    """The checks' ending: where the module is the script that runs, runs
    check with the script's arguments through run_main, named after the
    script's file."""
    if module == "__main__":
        name = os.path.basename(sys.modules["__main__"].__file__)
        run_main(name, check, sys.argv[1:])


def read(path):
    """The bytes of the file."""
    with open(path, "rb") as f:
        return f.read()


class Unseekable(io.RawIOBase):
    """A stream that cannot seek, to which zipfile writes each entry's
    sizes in a data descriptor after its data (bit 3), as CPack's ZIP
    writer does. What is written goes to out, or, without one, is kept in
    data."""

    def __init__(self, out=None):
        self.out = out
        self.data = bytearray()

    def writable(self):
        return True

    def write(self, b):
        if self.out is not None:
            return self.out.write(b)
        self.data += b
        return len(b)


# The file that marks a work folder as one that a check made, and may
# therefore empty on its next run.
WORK_MARK = ".made-by-a-check"


def fresh_work_dir(path):
    """Makes path an empty work folder, marked as the checks' own. A folder
    already there is emptied only when it bears the mark, or is empty: a
    check never deletes what it did not make, such as a source tree passed
    in the wrong place. Raises CheckFailed for any other folder."""
    if os.path.lexists(path):
        if not os.path.isdir(path) or os.path.islink(path):
            raise CheckFailed(f"{path} is not a folder that a check made: refusing to use it")
        if os.listdir(path) and not os.path.isfile(os.path.join(path, WORK_MARK)):
            raise CheckFailed(f"{path} holds files and no {WORK_MARK}: it is not a work folder "
                              "that a check made, so it is left as it is (a work folder of an "
                              "older tree, made before the mark, is removed by hand)")
        shutil.rmtree(path)
    os.makedirs(path)
    with open(os.path.join(path, WORK_MARK), "w", encoding="ascii"):
        pass
    return path


def import_check(name):
    """The check name.py from beside this file, imported for a test that
    calls it. A check that ends the run as it is imported fails the test,
    rather than ending it with its own status, 0 among them."""
    try:
        return importlib.import_module(name)
    except SystemExit as ended:
        sys.exit(f"{name}.py ended the run as it was imported, with status {ended.code}")


def read_table(path, fields, kind=None):
    """The rows of a table of cases, one a line, its fields split by "|",
    as lists of at least `fields` fields; "#" begins a comment line. Where
    kind is given, a row's first field names the kinds that it is for,
    split by commas, and the rows are those of that kind, without that
    field. A row of too few fields ends the run, naming its line."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            row = line.split("|")
            if kind is not None:
                kinds = row.pop(0).split(",")
                if kind not in kinds:
                    continue
            if len(row) < fields:
                sys.exit(f"{path}:{number}: fewer than {fields} fields: {line}")
            rows.append(row)
    return rows


def table_names(script, path, known, kind=None):
    """The names of the second field of a table of faults (see
    read_table), in the table's order, each once. The run ends, naming
    them, where the table gives a name that is not among `known`, what the
    script can make, or where one of `known` has no row."""
    names = []
    for row in read_table(path, 3, kind=kind):
        if row[1] not in names:
            names.append(row[1])
    unknown = [name for name in names if name not in known]
    unlisted = [name for name in known if name not in names]
    which = f" for {kind}" if kind is not None else ""
    if unknown:
        sys.exit(f"{script}: {path} gives{which} {', '.join(unknown)}, "
                 "which this script cannot make")
    if unlisted:
        sys.exit(f"{script}: {', '.join(unlisted)}{which} have no row in {path}")
    return names


def command_line(words):
    """The command as a POSIX shell would take it, each word quoted where
    it needs to be."""
    return shlex.join(str(word) for word in words)


def describe_status(status):
    """An exit status as subprocess gives it, with the signal named where
    the process, or a shell for it, died of one."""
    if status < 0:
        number = -status
    elif status > 128:
        number = status - 128
    else:
        return f"exit status {status}"
    try:
        name = signal.Signals(number).name
    except ValueError:
        return f"exit status {status}"
    return f"exit status {status} ({name})"


def visible_lines(data):
    """The bytes as lines of text in which every line end and control
    character shows: CR as \\r, LF as \\n, any other byte outside printable
    ASCII as \\xNN."""
    lines = []
    for line in data.splitlines(keepends=True):
        shown = []
        for byte in line:
            if byte == 0x0D:
                shown.append("\\r")
            elif byte == 0x0A:
                shown.append("\\n")
            elif byte == 0x5C:
                shown.append("\\\\")
            elif 0x20 <= byte < 0x7F:
                shown.append(chr(byte))
            else:
                shown.append(f"\\x{byte:02x}")
        lines.append("".join(shown))
    return lines


def first_difference(expected, actual, expected_name, actual_name, hunks=1, lines=40):
    """A unified diff of the first differing lines of two byte strings,
    with every line end made visible: at most `hunks` hunks and `lines`
    lines of them."""
    diff = difflib.unified_diff(visible_lines(expected), visible_lines(actual),
                                expected_name, actual_name, lineterm="")
    out = []
    seen = 0
    for line in diff:
        if line.startswith("@@"):
            seen += 1
            if seen > hunks:
                out.append("...")
                break
        if len(out) >= lines:
            out.append("...")
            break
        out.append(line)
    return "\n".join(out)


def copy_checkout(source, tree, git="git", env=None, untracked=False):
    """The files that git lists in the checkout source, as its working tree
    has them (with untracked, those not tracked yet that git does not
    ignore too), committed in a new repository at tree."""
    listing = ["ls-files", "-z"] + (["--cached", "--others", "--exclude-standard"]
                                     if untracked else [])
    try:
        def git_run(*words):
            return subprocess.run([git, *words], capture_output=True, check=True,
                                  env=env).stdout.decode()
        for name in sorted(set(git_run("-C", source, *listing).split("\0")) - {""}):
            origin = os.path.join(source, name)
            if not os.path.lexists(origin) or os.path.isdir(origin):
                continue
            os.makedirs(os.path.dirname(os.path.join(tree, name)), exist_ok=True)
            shutil.copy2(origin, os.path.join(tree, name), follow_symlinks=False)
        git_run("init", "-q", tree)
        git_run("-C", tree, "add", "-A")
        git_run("-C", tree, "-c", "user.name=Check", "-c", "user.email=check@localhost",
                "commit", "-q", "-m", "The tree's files")
    except subprocess.CalledProcessError as error:
        raise CheckFailed(f"{command_line(error.cmd)}\nexit status {error.returncode}:\n"
                          f"{error.stdout.decode()}{error.stderr.decode()}") from error
