#!/usr/bin/env python3
"""Makes a checkout that another user owns, which git refuses to read,
and checks that configuring it stops with one error, which says MESSAGE,
and that a source package made from it fails and leaves no file behind:

    foreign_checkout.py --cmake=CMAKE --source=DIR --scratch=DIR
                        --package-script=FILE --message=TEXT -- [CMAKE_ARG...]

The checkout holds the files that git tracks in DIR, as they are there,
in a commit of its own, and belongs to a user id that no account has.
git runs with no global or system configuration, where the tester's own
might let it read every tree. Only root can give files to another user:
run by anyone else, the check says so and exits 77, which ctest takes
for a skip.
"""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import configure_refusal  # noqa: E402
from checklib import (ArgumentParser, CheckFailed, copy_checkout,  # noqa: E402
                      fresh_work_dir, run_if_main)

# A user and group that no account of the machine has.
OWNER = 12345


def give_away(tree):
    for folder, folders, files in os.walk(tree):
        for name in [folder] + [os.path.join(folder, entry) for entry in folders + files]:
            os.lchown(name, OWNER, OWNER)


def check(argv):
    parser = ArgumentParser("foreign_checkout.py")
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--scratch", required=True)
    parser.add_argument("--package-script", required=True)
    parser.add_argument("--message", required=True)
    parser.add_argument("cmake_args", nargs="*")
    options = parser.parse_args(argv)
    if os.geteuid() != 0:
        print("skipped: only root can give a checkout to another user, whose tree git refuses")
        sys.exit(77)
    os.environ.update(GIT_CONFIG_GLOBAL=os.devnull, GIT_CONFIG_NOSYSTEM="1", LC_ALL="C")
    scratch = os.path.abspath(options.scratch)
    fresh_work_dir(scratch)
    tree = os.path.join(scratch, "tree")
    copy_checkout(options.source, tree, env=os.environ)
    give_away(tree)

    configure_refusal.check([f"--cmake={options.cmake}", f"--source={tree}",
                             f"--scratch={os.path.join(scratch, 'build')}",
                             f"--message={options.message}", "--", *options.cmake_args])

    out = os.path.join(scratch, "packages")
    for name in ("brevix-source.tar.gz", "SOURCES.ZIP"):
        os.makedirs(out, exist_ok=True)
        run = subprocess.run([options.cmake, "-DGIT=git", f"-DSOURCE_DIR={tree}",
                              f"-DOUTPUT={os.path.join(out, name)}", "-DPREFIX=brevix",
                              "-P", options.package_script], stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                             check=False)
        left = sorted(os.listdir(out))
        if run.returncode == 0 or left:
            raise CheckFailed(f"{run.stdout}\nmaking {name} from {tree}, which git refuses, "
                              f"{'succeeded' if run.returncode == 0 else 'failed'}, and left "
                              f"{', '.join(left) or 'nothing'} in {out}")
        print(f"{name}: not made from a checkout that git refuses, and no file left behind")
    shutil.rmtree(scratch)


run_if_main(__name__, check)
