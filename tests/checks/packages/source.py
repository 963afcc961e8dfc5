"""The source package: a gzipped tarball of one folder named after it,
which holds exactly the files of the commit checked out in --source-dir."""

from packages import common


def check(package, options):
    common.check_readers(package, options, package.path, "tar")
    common.unpack_tarball(package, package.unpacked)
    root, top = common.named_top(package, ".tar.gz")
    common.check_commit_files(package, f"{top}/", root, options)
