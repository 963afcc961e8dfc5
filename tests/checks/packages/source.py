"""The source package: a gzipped tarball of one folder named after it,
which holds exactly the files of the commit checked out in --source-dir."""

import os

from packages import common


def check(package, options):
    common.unpack_tarball(package, package.unpacked)
    root = common.single_top(package, package.unpacked)
    top = os.path.basename(root)
    if package.name != f"{top}.tar.gz":
        package.fail(f"unpacks into {top}/, not a folder named after it")
    common.check_commit_files(package, f"{top}/", root, options)
