"""The Linux tarball, unpacked as tar unpacks it: one folder named after
it, with the programs in bin/, the manual pages in share/man/man1/ and
the README and the licence in share/doc/brevix/; the processor that its
name gives, and a name that says whether the programs are static."""

import os

from packages import common


def check(package, options):
    common.check_readers(package, options, package.path, "tar")
    common.unpack_tarball(package, package.unpacked)
    root, top = common.named_top(package, ".tar.gz")
    bin_dir = os.path.join(root, "bin")
    brxenc = os.path.join(bin_dir, "brxenc")
    if not os.path.isfile(brxenc):
        package.fail(f"holds no {top}/bin/brxenc")
    # A tarball of static programs is named apart from that of dynamic
    # ones, as the Debian packages are.
    start = "brevix-" if common.is_dynamic(package, brxenc, options) else "brevix-static-"
    if not package.name.startswith(f"{start}{options.version}-Linux-"):
        package.fail(f"a tarball of these programs is named {start}{options.version}-Linux-...")
    label = package.name[len(f"{start}{options.version}-Linux-"):-len(".tar.gz")]

    doc = os.path.join(root, "share", "doc", "brevix")
    texts = common.check_texts(package, doc, ["README", "LICENSE"])
    common.check_readme(package, f"{top}/share/doc/brevix/README", texts["README"], options,
                        False)
    for program in options.program:
        page = f"share/man/man1/{program}.1.gz"
        path = os.path.join(root, page)
        if not os.path.isfile(path):
            package.fail(f"holds no manual page {top}/{page}")
        common.check_gzip(package, f"{top}/{page}", common.read(path))
    common.check_elf(package, label, brxenc, options)
    common.check_programs(package, bin_dir, options.program, options)
    print(f"{package.name}: both programs, stripped, with the README, the licence and the "
          "manual pages")
