"""What the forms of prose share: a sentence that may break anywhere
between its words, and the figures in it; and how a text that follows
from another is written anew."""

import difflib
import re


def prose(pattern):
    """The pattern with each of its spaces taken for any run of white
    space, as a sentence of prose or roff breaks anywhere between its
    words."""
    return re.compile(pattern.pattern.replace(r"\ ", " ").replace(" ", r"\s+"))


def line_at(text, index):
    """The number, from 1, of the line of the text that holds the index."""
    return text.count("\n", 0, index) + 1


def number(text):
    """A figure as prose writes it, with commas between thousands, and a
    comma that ends its clause, as an int."""
    return int(text.rstrip(",").replace(",", ""))


def figure(value):
    """An int as prose writes it, with commas between thousands."""
    return f"{value:,}"


def entries(text):
    """The lines of a table or list of the tree that hold an entry: all but
    the empty ones and the comments, which begin with #."""
    return [line for line in text.splitlines()
            if line.strip() and not line.lstrip().startswith("#")]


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
    # The lines are numbered as the new text has them, as git diff's
    # hunks give them.
    changed = [f"{a + 1}" if a + 1 == b else f"{a + 1}-{b}"
               for tag, _, _, a, b in matcher.get_opcodes() if tag != "equal" and b > a]
    where = f"line {', '.join(changed)} changed" if changed else "lines removed"
    print(f"{path}: rewritten, {where} (see git diff)")
