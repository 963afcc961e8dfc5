#!/usr/bin/env python3
"""Checks that a document (doc/figures.md) gives a program's size as the
build makes it. The document writes the program's file name as code, then its size in
bytes with commas between thousands: "`brxenc.exe` 11,020 bytes".

    readme_size.py --program=PATH --readme=FILE
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, run_main  # noqa: E402


def check(argv):
    parser = argparse.ArgumentParser(prog="readme_size.py")
    parser.add_argument("--program", required=True)
    parser.add_argument("--readme", required=True)
    options = parser.parse_args(argv)
    name = os.path.basename(options.program)
    with open(options.readme, encoding="utf-8") as f:
        text = f.read()
    found = re.search(f"`{re.escape(name)}`[ \n]+([0-9,]+)[ \n]+bytes", text)
    if not found:
        raise CheckFailed(f'{options.readme} gives no size of {name} as "`{name}` N bytes"')
    given = int(found.group(1).replace(",", ""))
    size = os.path.getsize(options.program)
    if size != given:
        raise CheckFailed(f"{name} is {size:,} bytes, but {options.readme} gives "
                          f"{found.group(1)}")
    print(f"{name}: {size} bytes, as {options.readme} gives it")


def main():
    run_main("readme_size.py", check, sys.argv[1:])


if __name__ == "__main__":
    main()
