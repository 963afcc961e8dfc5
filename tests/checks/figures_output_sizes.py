#!/usr/bin/env python3
"""Holds a document's (doc/figures.md's) sizes of the programs' Windows
output to their expected output: the document says "the encoder writes N bytes and the
decoder M", counting each line end as carriage return and line feed.

    figures_output_sizes.py DOCUMENT ENCODER_OUTPUT DECODER_OUTPUT
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, UsageError, line_at, prose, run_main  # noqa: E402

SIZES = re.compile(r"the encoder writes ([\d,]+) bytes and the decoder ([\d,]+)")


def crlf_size(path):
    with open(path, "rb") as output:
        data = output.read()
    return len(data) + data.count(b"\n")


def check(argv):
    if len(argv) != 3:
        raise UsageError("expected DOCUMENT ENCODER_OUTPUT DECODER_OUTPUT")
    readme_path, encoder_path, decoder_path = argv
    with open(readme_path, encoding="utf-8") as readme:
        text = readme.read()
    match = prose(SIZES).search(text)
    if not match:
        raise CheckFailed(f'{readme_path} has no "the encoder writes N bytes and the decoder M"')
    faults = []
    for group, name, path in ((1, "encoder", encoder_path), (2, "decoder", decoder_path)):
        given = match[group].rstrip(",")
        size = crlf_size(path)
        if int(given.replace(",", "")) != size:
            faults.append(f"{readme_path}:{line_at(text, match.start(group))}: gives the "
                          f"{name}'s output as {given} bytes, {path} makes {size}")
    if faults:
        raise CheckFailed("\n".join(faults))
    print(f"{readme_path}: the encoder's and the decoder's output sizes, as expected")


def main():
    run_main("figures_output_sizes.py", check, sys.argv[1:])


if __name__ == "__main__":
    main()
