#!/usr/bin/env python3
"""Holds the manual pages to the release's date: that of the newest entry
of Debian's changelog, the day of its trailer's time as written.

    release_dates.py CHANGELOG PAGE...

Each PAGE's .TH line must give that date, as YYYY-MM-DD, as its third
field; a page that gives another, or none, is named by its file and the
line of its .TH. The FreeDOS package's check holds its metadata and
CHANGES.TXT to the same date, by newest_date.
"""

import email.utils
import os
import re
import shlex
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import ArgumentParser, CheckFailed, run_if_main  # noqa: E402

TRAILER = re.compile(r"^ -- [^<\n]*<[^>\n]*>  (.+)$", re.M)


def newest_date(changelog):
    """The date of the changelog's newest entry, a datetime.date."""
    try:
        with open(changelog, encoding="utf-8") as f:
            text = f.read()
    except (OSError, TypeError, UnicodeDecodeError) as error:
        raise CheckFailed(f"the changelog {changelog} cannot be read: {error}") from error
    trailer = TRAILER.search(text)
    try:
        return email.utils.parsedate_to_datetime(trailer.group(1)).date()
    except (AttributeError, TypeError, ValueError) as error:
        raise CheckFailed(f"{changelog} has no entry whose trailer gives its time") from error


def page_date(path):
    """The line number and the date field of the page's .TH line."""
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if line.startswith(".TH "):
                fields = shlex.split(line[4:])
                return number, fields[2] if len(fields) > 2 else None
    return None, None


def check(argv):
    parser = ArgumentParser("release_dates.py")
    parser.add_argument("changelog")
    parser.add_argument("pages", nargs="+")
    options = parser.parse_args(argv)
    day = newest_date(options.changelog)
    faults = []
    for page in options.pages:
        number, date = page_date(page)
        if number is None:
            faults.append(f"{page} has no .TH line")
        elif date != f"{day:%Y-%m-%d}":
            faults.append(f"{page}:{number}: its .TH gives the date {date or 'none'}, "
                          f"not {day:%Y-%m-%d}")
    if faults:
        raise CheckFailed(f"not the release's date, that of the newest entry of "
                          f"{options.changelog}:\n  " + "\n  ".join(faults))
    print(f"{len(options.pages)} manual pages give the release's date, {day:%Y-%m-%d}")


run_if_main(__name__, check)
