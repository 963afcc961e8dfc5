"""The Windows ZIP: one folder named after it, with the programs in bin/
and README.txt and LICENSE.txt beside bin/, in CR LF lines of at most 79
columns. Where the programs carry their DOS half (--built), they are the
build's files byte for byte, the README says that they run in DOS too,
and each prints its output under every DOS emulator as well."""

import os

from packages import common


def check(package, options):
    common.check_readers(package, options, package.path, "zip")
    common.unpack_zip(package, package.unpacked)
    root, top = common.named_top(package, ".zip")
    texts = common.check_texts(package, root, ["README.txt", "LICENSE.txt"])
    for name, data in texts.items():
        common.check_crlf(package, f"{top}/{name}", data)
        common.check_width(package, f"{top}/{name}", data)
    common.check_readme(package, f"{top}/README.txt", texts["README.txt"], options,
                        bool(options.built))
    common.check_programs(package, os.path.join(root, "bin"),
                          [f"{program}.exe" for program in options.program], options)
    common.check_zip_times(package, package.name, common.read(package.path), options)
    print(f"{package.name}: both programs, stripped, with the README and the licence")
