"""The Debian package, read with dpkg-deb as Debian's tools read it: its
control fields, its Installed-Size, its dependencies and names as its
programs ask, lintian's verdict where --lintian names it, the texts in
Debian's forms, the manual pages, the processor, and the programs."""

import os
import re

from packages import common

# The fields that every package of ours gives, each a pattern of its line
# in dpkg-deb -I's listing.
FIELDS = ("Package: brevix", "Version: [0-9]", "Architecture: [a-z0-9]",
          "Maintainer: [^\n]+<[^\n]+@[^\n]+>", "Section: sound", "Description: [^\n]+\n  [^\n]")


def field(info, name):
    found = re.search(rf"^ {name}: (.*)$", info, re.M)
    return found.group(1) if found else None


def check(package, options):
    info = common.run(package, ["dpkg-deb", "-I", package.path])
    print(info)
    for pattern in FIELDS:
        if not re.search(rf"\n {pattern}", info):
            package.fail(f"its control file has no field matching '{pattern}':\n{info}")
    name = field(info, "Package")
    if name != options.name:
        package.fail(f"its control file names the package {name}, not {options.name}")
    if field(info, "Version") != options.version:
        package.fail(f"its control file gives the version {field(info, 'Version')}, "
                     f"not {options.version}")
    if not package.name.startswith(f"{name}_"):
        package.fail(f"the file is not named after the package {name}")

    root = package.unpacked
    common.run(package, ["dpkg-deb", "-x", package.path, root])
    # Debian's policy counts the installed size as the files' sizes in KiB,
    # rounded up, and folders not at all.
    size = sum(os.path.getsize(os.path.join(root, file)) for file in common.files_below(root))
    kib = (size + 1023) // 1024
    if field(info, "Installed-Size") != str(kib):
        package.fail(f"its files take {size} bytes, {kib} KiB, but its Installed-Size is "
                     f"{field(info, 'Installed-Size')}")

    bin_dir = os.path.join(root, "usr", "bin")
    brxenc = os.path.join(bin_dir, "brxenc")
    if not os.path.isfile(brxenc):
        package.fail("holds no usr/bin/brxenc")
    # Programs linked with the C library depend on its package; static
    # programs depend on nothing, and have a package of their own name,
    # which stands in for the dynamic one.
    if common.is_dynamic(package, brxenc, options):
        if not re.search(r"\n Depends: [^\n]*libc6", info):
            package.fail("dynamic programs, but no Depends field names libc6")
        if name != "brevix" or field(info, "Provides") is not None:
            package.fail("dynamic programs in a package other than brevix")
    else:
        if field(info, "Depends") is not None:
            package.fail(f"static programs with the field Depends: {field(info, 'Depends')}")
        for pattern in ("Package: brevix-static", "Conflicts: brevix", "Replaces: brevix",
                        "Provides: brevix"):
            if not re.search(rf"\n {pattern}\n", info):
                package.fail(f"static programs without the field '{pattern}'")

    # Debian's own checks, at every level that lintian has: any tag that
    # it prints fails, be it only information, bar those that
    # --lintian-allows names, which lintian must then be told to fail on
    # no level.
    if options.lintian:
        levels = "none" if options.lintian_allows else "error,warning,info,pedantic,experimental"
        tags = common.run(package, [options.lintian, "--pedantic", "--display-info",
                                    "--display-experimental", "--fail-on", levels, package.path],
                          "lintian")
        found = [line for line in tags.splitlines() if re.match(r"[A-Z]: ", line)
                 and line.split()[2] not in options.lintian_allows]
        if found:
            package.fail("lintian failed: it gives the tags\n  " + "\n  ".join(found))
        print(f"{package.name}: lintian gives no tag")

    doc = os.path.join(root, "usr", "share", "doc", name)
    texts = common.check_texts(package, doc, ["copyright", "changelog.gz", "README"])
    common.check_readme(package, f"usr/share/doc/{name}/README", texts["README"], options, False)
    check_copyright(package, texts["copyright"], options)
    for program in options.program:
        page = f"usr/share/man/man1/{program}.1.gz"
        path = os.path.join(root, page)
        if not os.path.isfile(path):
            package.fail(f"holds no manual page {page}")
        common.check_gzip(package, page, common.read(path))
    common.check_elf(package, field(info, "Architecture"), brxenc, options)
    common.check_programs(package, bin_dir, options.program, options)
    print(f"{package.name}: both programs, stripped, with the README, the copyright file, "
          "the changelog and the manual pages")


def check_copyright(package, data, options):
    """The copyright file gives the licence in the machine-readable form:
    its own paragraph, each line indented by one space and each empty line
    written as a dot. Read back, it must be LICENSE."""
    text = data.decode("utf-8", "replace")
    label = f"usr/share/doc/{options.name}/copyright"
    if not text.startswith("Format: https://www.debian.org/doc/packaging-manuals/"
                           "copyright-format/1.0/\n"):
        package.fail(f"{label} is not in the machine-readable form: its first line is "
                     f"'{text.splitlines()[0] if text else ''}'")
    found = re.search(r"\n\nLicense: [^\n]+\n((?: [^\n]*\n)+)$", text)
    if not found:
        package.fail(f"{label} ends in no licence paragraph")
    licence = "".join(line[1:] + "\n" for line in found.group(1).splitlines())
    licence = "\n".join("" if line == "." else line for line in licence.split("\n"))
    expected = common.read(options.licence).decode("utf-8", "replace")
    if licence != expected:
        package.fail(f"the licence of {label} is not {options.licence}:\n"
                     + common.first_difference(expected.encode(), licence.encode(),
                                               options.licence, label))
