#!/usr/bin/env python3
"""Holds a document's (doc/figures.md's) sizes of the programs' Windows
output to their expected output: the document says "the encoder writes N
bytes and the decoder M", counting each line end as carriage return and
line feed (tools/forms/figures.py).

    figures_output_sizes.py DOCUMENT ENCODER_OUTPUT DECODER_OUTPUT
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, UsageError, line_at, prose, read, run_if_main  # noqa: E402
from forms.figures import OUTPUT_SIZES, crlf_size  # noqa: E402
from forms.text import number  # noqa: E402


def check(argv):
    if len(argv) != 3:
        raise UsageError("expected DOCUMENT ENCODER_OUTPUT DECODER_OUTPUT")
    readme_path, encoder_path, decoder_path = argv
    with open(readme_path, encoding="utf-8") as readme:
        text = readme.read()
    match = prose(OUTPUT_SIZES).search(text)
    if not match:
        raise CheckFailed(f'{readme_path} has no "the encoder writes N bytes and the decoder M"')
    faults = []
    for group, name, path in ((1, "encoder", encoder_path), (2, "decoder", decoder_path)):
        given = match[group].rstrip(",")
        size = crlf_size(read(path))
        if number(given) != size:
            faults.append(f"{readme_path}:{line_at(text, match.start(group))}: gives the "
                          f"{name}'s output as {given} bytes, {path} makes {size}")
    if faults:
        raise CheckFailed("\n".join(faults))
    print(f"{readme_path}: the encoder's and the decoder's output sizes, as expected")


run_if_main(__name__, check)
