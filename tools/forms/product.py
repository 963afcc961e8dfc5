"""The texts that name each program's product, the name that its banner
line begins with (cmake/Product.cmake), in the program's company: after
it, "`brxenc`, the Brevix Audio Encoding Utility," (README.md) or
"brxenc, the ...:" (CHANGELOG's newest entry), or before it, "Brevix
Audio Encoding Utility (brxenc)" (LICENSE). A product name begins with a
capital and stays on one line."""

import os
import re

NAME = r"([A-Z][^,:;.()`\n]*?)"


def name_patterns(program):
    """The forms of the program's product name in a text, each with the
    name as its group."""
    word = re.escape(program)
    return [re.compile(rf"(?<![\w-])`?{word}`?, the {NAME}[,:]"),
            re.compile(rf"{NAME} \({word}\)")]


def names(path, text, program):
    """Each place of the text that gives a product name for the program,
    as (start, end, name). In a changelog (a file named CHANGELOG) only
    its newest entry, up to its first trailer line " -- maintainer  date",
    since the older entries tell of what was."""
    end = len(text)
    if os.path.basename(path) == "CHANGELOG":
        trailer = re.search(r"^ -- .*$", text, re.MULTILINE)
        end = trailer.end() if trailer else end
    found = []
    for pattern in name_patterns(program):
        found += [(m.start(1), m.end(1), m[1]) for m in pattern.finditer(text, 0, end)]
    return sorted(found)
