"""Holds a document's (doc/figures.md's) sizes of the programs' Windows
output to their expected output: the document says "the encoder writes N bytes and the
decoder M", counting each line end as carriage return and line feed.

    readme_output_sizes.py DOCUMENT ENCODER_OUTPUT DECODER_OUTPUT
"""

import re
import sys

SIZES = re.compile(r"the encoder writes ([\d,]+) bytes and the decoder ([\d,]+)")


def crlf_size(path):
    with open(path, "rb") as output:
        data = output.read()
    return len(data) + data.count(b"\n")


def main():
    readme_path, encoder_path, decoder_path = sys.argv[1:]
    with open(readme_path, encoding="utf-8") as readme:
        prose = " ".join(readme.read().split())
    match = SIZES.search(prose)
    if not match:
        print(f'{readme_path} has no "the encoder writes N bytes and the decoder M"')
        return 1
    faults = 0
    for name, given, path in (
        ("encoder", match[1], encoder_path),
        ("decoder", match[2], decoder_path),
    ):
        size = crlf_size(path)
        if int(given.replace(",", "")) != size:
            print(f"{readme_path} gives the {name}'s output as {given} bytes, {path} makes {size}")
            faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
