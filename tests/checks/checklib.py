"""What the checks share: how they show bytes that differ and a command
line, and how they report a failure."""

import difflib
import shlex
import signal
import sys


class CheckFailed(Exception):
    """A check's verdict: the input is not as it should be. The message
    says what differs."""


def run_main(name, check, argv):
    """Runs check(argv) and turns its CheckFailed into the message
    "<name>: <reason>" on standard error and exit status 1."""
    try:
        check(argv)
    except CheckFailed as failure:
        print(f"{name}: {failure}", file=sys.stderr)
        sys.exit(1)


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


def rewrite(path, data):
    """Writes the bytes to the file where they differ from what it holds,
    as the update of an expected file after an intended change, and says
    which lines changed, or that the file is as it was."""
    try:
        with open(path, "rb") as f:
            old = f.read()
    except FileNotFoundError:
        old = b""
    if old == data:
        print(f"{path}: as it was")
        return
    with open(path, "wb") as f:
        f.write(data)
    matcher = difflib.SequenceMatcher(None, old.split(b"\n"), data.split(b"\n"), autojunk=False)
    changed = [f"{a + 1}" if a + 1 == b else f"{a + 1}-{b}"
               for tag, a, b, _, _ in matcher.get_opcodes() if tag != "equal" and b > a]
    where = f"line {', '.join(changed)}" if changed else "lines added"
    print(f"{path}: rewritten, {where} changed (see git diff)")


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
