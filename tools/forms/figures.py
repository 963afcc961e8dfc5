"""The figures of doc/figures.md that the build measures:

- the programs' output at a DOS or Windows console, "the encoder writes
  N bytes and the decoder M", each line end counted as CR LF;
- each DOS program's size, its file name as code, then "about N kB":
  "`brxenc.exe` about 12 kB", rounded to kB (1,000 bytes);
- each package's size, its file name given as a pattern of the
  version, "`brevix-<version>-DOS.zip` about N kB", rounded to two
  significant figures of kB, so that the figure moves only when the
  package grows or shrinks by some per cent.
"""

import re

OUTPUT_SIZES = re.compile(r"the encoder writes ([\d,]+) bytes and the decoder ([\d,]+)")


def crlf_size(data):
    """The size of an output written with each line end as CR LF."""
    return len(data) + data.count(b"\n")


def size_pattern(name):
    """The figure of a file's size, as the document gives it."""
    return re.compile(f"`{re.escape(name)}` about ([0-9,]+) kB")


def kilobytes(size):
    """A DOS program's size rounded to kB, half a kB up."""
    return (size + 500) // 1000


def package_name(name, version):
    """A package's file name as the document writes it: the version as
    <version>, so that a new version leaves the text as it is."""
    return name.replace(version, "<version>")


def package_kilobytes(size):
    """A package's size in kB, rounded to two significant figures, half
    up."""
    kb = (size + 500) // 1000
    if kb < 100:
        return kb
    scale = 10 ** (len(str(kb)) - 2)
    return (kb + scale // 2) // scale * scale
