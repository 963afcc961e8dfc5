#!/usr/bin/env python3
"""Writes one of the texts that the packages hold, from the tree's
templates and texts, with the values that the build gives it.

    package-texts.py [-D NAME=VALUE]... [--newline=lf|crlf] TEXT ARGUMENT...

TEXT is one of:
  readme OUTPUT TEMPLATE PLATFORM...
      the text for the people who run the programs, from
      packaging/user-readme.in: a line that starts with tags, such as
      "[dos]" or "[linux,dos]", is kept, without them, where a tag names
      one of the PLATFORMs, and left out elsewhere; a line without tags
      is for every platform. The first PLATFORM, linux, windows or dos,
      is the one that the title names (@BREVIX_PLATFORM_NAME@); after it
      come dual (Windows programs that are DOS programs too), deb (a
      Debian package is made), doszip (the DOS ZIP, unpacked by hand) or
      freedos (the FreeDOS package, which FreeDOS's tools install).
  text OUTPUT TEMPLATE
      the template with its values put in.
  copy OUTPUT SOURCE
      the file as it is, bar its line ends.
  copyright OUTPUT TEMPLATE LICENSE
      Debian's copyright file, with LICENSE as its paragraph
      (@BREVIX_LICENSE_PARAGRAPH@): each line indented by one space,
      an empty one written as a dot.
  description OUTPUT
      the package's description, BREVIX_PACKAGE_DESCRIPTION, in lines
      of at most 70 characters, without a line end after the last.
  lsm OUTPUT TEMPLATE LICENSE CHANGELOG
      the FreeDOS package's metadata: the summary is the description
      (@brevix_lsm_summary@), the copying policy the rights line's terms
      and the paragraph of permission that follows the rights line in
      LICENSE (@brevix_lsm_copying@), each line after the first indented
      by two spaces, and the date of entry the release's, that of
      CHANGELOG's newest entry (@brevix_entered_date@), as YYYY-MM-DD.
  changes OUTPUT CHANGELOG
      the changes, from Debian's changelog, as a DOS user reads them:
      each entry's header ("brevix (0.9) unstable; urgency=medium")
      becomes "Version 0.9", and its trailer, the maintainer's name and
      address and the time, "Released on 22 Dec 2026." after its items.

A template's @NAME@ is the value of -D NAME=VALUE, or one that the TEXT
makes; a NAME without a value is an error, never an empty string. The
output's line ends are LF, or CR LF with --newline=crlf.

Exits 0 when the text is written; 1 with a message on standard error
when an input cannot be read or does not have the form that the TEXT
needs; 2 with the usage on standard error on a wrong command line.
"""

import argparse
import re
import sys

PLATFORM_NAMES = {"linux": "Linux", "windows": "Windows", "dos": "DOS"}
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
# The header and the trailer of an entry of Debian's changelog; the
# trailer's time is RFC 5322's, of which the day, month and year are
# taken as written.
HEADER = re.compile(r"[a-z0-9][a-z0-9.+-]* \(([^)]+)\) [^;]+; urgency=[a-z]+")
TRAILER = re.compile(r" -- [^<]+<[^>]+>  [A-Z][a-z][a-z], +"
                     r"(([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+)) .*")
DESCRIPTION_WIDTH = 70


class TextError(Exception):
    pass


def read(path):
    try:
        with open(path, encoding="utf-8", newline="") as f:
            return f.read()
    except (OSError, UnicodeDecodeError) as error:
        raise TextError(f"{path}: {error}") from error


def write(path, text, newline):
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text.replace("\n", "\r\n") if newline == "crlf" else text)


def fill(template, values, path):
    """The template with each @NAME@ replaced by its value."""
    def value(match):
        if match.group(1) not in values:
            raise TextError(f"{path}: no value for @{match.group(1)}@")
        return values[match.group(1)]
    return re.sub(r"@([A-Za-z_][A-Za-z0-9_]*)@", value, template)


def wrap(text, width):
    """The words of the text in lines of at most width characters, but for
    a word longer than that, each line but the last ended by a line
    feed."""
    lines = []
    for word in (word for word in re.split(r"[ \n]+", text) if word):
        if lines and len(lines[-1]) + 1 + len(word) <= width:
            lines[-1] += " " + word
        else:
            lines.append(word)
    return "\n".join(lines)


def readme(template, platforms):
    """The template's lines for the platforms, without their tags."""
    kept = []
    for line in template.splitlines(keepends=True):
        tagged = re.match(r"\[([a-z,]+)\]", line)
        if not tagged:
            kept.append(line)
        elif set(tagged.group(1).split(",")) & set(platforms):
            kept.append(line[tagged.end():])
    return "".join(kept)


def licence_paragraph(licence):
    """LICENSE as a paragraph of Debian's copyright file."""
    return "\n".join(" " + line if line else " ." for line in licence.rstrip("\n").split("\n"))


def licence_terms(licence, rights, path):
    """The paragraph that follows the rights line in LICENSE."""
    found = re.search(rf"\n{re.escape(rights)}\n\n([^\n]+(?:\n[^\n]+)*)", licence)
    if not found:
        raise TextError(f"{path} does not give the rights line of cmake/Product.cmake, "
                        f"'{rights}', on a line of its own before its terms")
    return found.group(1)


def entries(changelog, path):
    """Each line of the changelog, as ("header", version), ("trailer",
    (day, month, year)) or ("item", line); empty lines are left out."""
    for line in changelog.splitlines():
        header, trailer = HEADER.fullmatch(line), TRAILER.fullmatch(line)
        if header:
            yield "header", header.group(1)
        elif trailer:
            if trailer.group(3) not in MONTHS:
                raise TextError(f"{path}: a trailer of no month that Debian writes: {line}")
            yield "trailer", (int(trailer.group(2)), trailer.group(3), int(trailer.group(4)))
        elif line.startswith(" -- "):
            raise TextError(f"{path}: a trailer that gives no date as Debian writes it: {line}")
        elif line:
            yield "item", line


def release_date(changelog, path):
    """The date of the changelog's newest entry, as YYYY-MM-DD."""
    for kind, value in entries(changelog, path):
        if kind == "trailer":
            day, month, year = value
            return f"{year:04}-{MONTHS.index(month) + 1:02}-{day:02}"
    raise TextError(f"{path} has no entry with a trailer")


def changes(changelog, path):
    text = "Changes of the Brevix console tools\n===================================\n"
    for kind, value in entries(changelog, path):
        if kind == "header":
            text += f"\nVersion {value}\n"
        elif kind == "trailer":
            # The items keep their blank line before the release line.
            text += "\n  Released on {} {} {}.\n".format(*value)
        else:
            text += value + "\n"
    return text


def definition(argument):
    name, equals, value = argument.partition("=")
    if not equals or not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", name):
        raise argparse.ArgumentTypeError(f"'{argument}' is not NAME=VALUE")
    return name, value


def arguments(argv):
    parser = argparse.ArgumentParser(prog="package-texts.py", description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("-D", dest="values", action="append", type=definition, default=[],
                        metavar="NAME=VALUE", help="the value of @NAME@ in a template")
    parser.add_argument("--newline", choices=["lf", "crlf"], default="lf",
                        help="the output's line ends (default: lf)")
    texts = parser.add_subparsers(dest="text", required=True, metavar="TEXT")
    for text, names in (("readme", ["template", "platforms"]),
                        ("text", ["template"]),
                        ("copy", ["source"]),
                        ("copyright", ["template", "licence"]),
                        ("description", []),
                        ("lsm", ["template", "licence", "changelog"]),
                        ("changes", ["changelog"])):
        sub = texts.add_parser(text)
        sub.add_argument("output", metavar="OUTPUT")
        for name in names:
            if name == "platforms":
                sub.add_argument(name, nargs="+", metavar="PLATFORM")
            else:
                sub.add_argument(name, metavar=name.upper())
    options = parser.parse_args(argv[1:])
    if options.text == "readme":
        if options.platforms[0] not in PLATFORM_NAMES:
            parser.error(f"the first platform is one of {', '.join(PLATFORM_NAMES)}, "
                         f"not '{options.platforms[0]}'")
    return options


def text_of(options, values):
    if options.text == "copy":
        return read(options.source)
    if options.text == "changes":
        return changes(read(options.changelog), options.changelog)
    if options.text == "description":
        return wrap(values["BREVIX_PACKAGE_DESCRIPTION"], DESCRIPTION_WIDTH)
    template = read(options.template)
    if options.text == "readme":
        values["BREVIX_PLATFORM_NAME"] = PLATFORM_NAMES[options.platforms[0]]
        template = readme(template, options.platforms)
    elif options.text == "copyright":
        values["BREVIX_LICENSE_PARAGRAPH"] = licence_paragraph(read(options.licence))
    elif options.text == "lsm":
        indent = "\n  "
        values["brevix_lsm_summary"] = wrap(values["BREVIX_PACKAGE_DESCRIPTION"],
                                            DESCRIPTION_WIDTH).replace("\n", indent)
        terms = licence_terms(read(options.licence), values["BREVIX_RIGHTS"], options.licence)
        values["brevix_lsm_copying"] = values["BREVIX_RIGHTS_TERMS"] + indent \
            + terms.replace("\n", indent)
        values["brevix_entered_date"] = release_date(read(options.changelog), options.changelog)
    return fill(template, values, options.template)


def main(argv):
    options = arguments(argv)
    values = dict(options.values)
    try:
        text = text_of(options, values)
        write(options.output, text, options.newline)
    except KeyError as error:
        print(f"package-texts.py: {options.text} needs -D {error.args[0]}=...", file=sys.stderr)
        return 1
    except (OSError, TextError) as error:
        print(f"package-texts.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
