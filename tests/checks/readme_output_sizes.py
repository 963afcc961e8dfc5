"""Holds a document's (doc/figures.md's) sizes of the programs' Windows
output to their expected output: the document says "the encoder writes N bytes and the
decoder M", counting each line end as carriage return and line feed.

    readme_output_sizes.py DOCUMENT ENCODER_OUTPUT DECODER_OUTPUT
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, UsageError, run_main  # noqa: E402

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
        prose = " ".join(readme.read().split())
    match = SIZES.search(prose)
    if not match:
        raise CheckFailed(f'{readme_path} has no "the encoder writes N bytes and the decoder M"')
    faults = []
    for name, given, path in (
        ("encoder", match[1], encoder_path),
        ("decoder", match[2], decoder_path),
    ):
        size = crlf_size(path)
        if int(given.replace(",", "")) != size:
            faults.append(f"{readme_path} gives the {name}'s output as {given} bytes, "
                          f"{path} makes {size}")
    if faults:
        raise CheckFailed("\n".join(faults))
    print(f"{readme_path}: the encoder's and the decoder's output sizes, as expected")


def main():
    run_main("readme_output_sizes.py", check, sys.argv[1:])


if __name__ == "__main__":
    main()
