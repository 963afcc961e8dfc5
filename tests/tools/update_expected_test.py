#!/usr/bin/env python3
"""Runs the update command's jobs on a scratch copy of the tree after a
change of a product's name, as a contributor makes it, and holds what they
rewrote: the checks of the texts pass on the copy, and git diff shows
only the lines that follow from the change.

    update_expected_test.py --source-dir=DIR --work-dir=DIR --git=GIT
        --product=PROGRAM=NAME...

The copy holds the files that git tracks, as the working tree has them,
committed in a repository of its own. In it, the first --product's name
gains a word in the program's source and in cmake/Product.cmake, and the
program's output is that of its golden file with the same change, written
with CR LF line ends as a DOS program writes it. Then, as the build
target update_expected runs them, program_output.py --update writes the
golden file from that output, and tools/update-expected.py the texts that
follow from it. The expected texts are made here from the tree's own:
the old name replaced by the new one wherever it stood, and each figure
of the output's size grown by the name's growth.
"""

import os
import re
import shutil
import subprocess
import sys

CHECKS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "checks")
sys.path.insert(0, CHECKS)
from checklib import (ArgumentParser, CheckFailed, UsageError, command_line,  # noqa: E402
                      copy_checkout, first_difference, fresh_work_dir, read, run_if_main)

# The word that the product's name gains.
WORD = " Renamed"
# The files that hold the name: those that the contributor edits, and
# those that the update command writes.
EDITED = ["{program}/{program}.cpp", "cmake/Product.cmake"]
WRITTEN = ["tests/golden/{program}.out", "{program}/{program}.1.in", "packaging/user-readme.in",
           "README.md", "LICENSE", "CHANGELOG"]
# The figures of the output's size, which grow by as many characters as
# the name does: the manual page's count of characters and of DOS bytes,
# and doc/figures.md's size of the encoder's output at a DOS console.
GROWN = {
    "{program}/{program}.1.in": [r"(the same\s+)([\d,]+)(\s+characters)",
                                 r"(that is\s+)([\d,]+)(\s+bytes)"],
    "doc/figures.md": [r"(the encoder writes\s+)([\d,]+)(\s+bytes)"],
}


def run(words, cwd=None):
    done = subprocess.run([str(word) for word in words], cwd=cwd, stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, check=False)
    if done.returncode != 0:
        raise CheckFailed(f"{command_line(words)}\nexit status {done.returncode}:\n"
                          f"{done.stdout}{done.stderr}")
    return done.stdout


def grown(text, patterns, growth):
    for pattern in patterns:
        def grow(match):
            return f"{match[1]}{int(match[2].replace(',', '')) + growth:,}{match[3]}"
        text, count = re.subn(pattern, grow, text, count=1)
        if count != 1:
            raise CheckFailed(f"the tree's text has no figure of the form {pattern!r}")
    return text


def check_texts(tree, products):
    """Runs the checks of the texts that the update command writes on the
    tree, with the products' names."""
    names = []
    for name, product in products.items():
        golden = os.path.join(tree, "tests", "golden", f"{name}.out")
        for text in ("README.md", "LICENSE", "CHANGELOG"):
            names += ["--names", os.path.join(tree, text), name, product]
        names += ["--quotes", os.path.join(tree, "packaging", "user-readme.in"), golden]
        run([sys.executable, os.path.join(CHECKS, "manual_page_quotes.py"),
             os.path.join(tree, name, f"{name}.1.in"), golden])
    run([sys.executable, os.path.join(CHECKS, "quoted_facts.py"), *names])
    run([sys.executable, os.path.join(CHECKS, "figures_output_sizes.py"),
         os.path.join(tree, "doc", "figures.md")]
        + [os.path.join(tree, "tests", "golden", f"{name}.out") for name in products])


def check(argv):
    parser = ArgumentParser("update_expected_test.py")
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--work-dir", required=True)
    parser.add_argument("--git", required=True)
    parser.add_argument("--product", action="append", required=True)
    options = parser.parse_args(argv)
    products = dict(given.partition("=")[::2] for given in options.product)
    if "" in products or "" in products.values():
        raise UsageError("expected --product=PROGRAM=NAME")
    program, old = next(iter(products.items()))
    new = old + WORD
    source = os.path.abspath(options.source_dir)
    work = fresh_work_dir(os.path.abspath(options.work_dir))
    tree = os.path.join(work, "tree")
    copy_checkout(source, tree, git=options.git, untracked=True)
    try:
        check_texts(tree, products)
    except CheckFailed as failure:
        raise CheckFailed(f"the tree's own texts fail their checks, before any change: their "
                          f"tests name what is stale\n{failure}") from None

    def path(name):
        return os.path.join(tree, name.format(program=program))

    # The contributor's change, and the program's output after it.
    for name in EDITED:
        with open(path(name), encoding="utf-8") as f:
            text = f.read()
        with open(path(name), "w", encoding="utf-8") as f:
            f.write(text.replace(old, new))
    golden = path("tests/golden/{program}.out")
    changed = os.path.join(work, f"{program}.out")
    with open(changed, "wb") as f:
        f.write(read(golden).replace(old.encode(), new.encode()).replace(b"\n", b"\r\n"))

    # The update command's jobs, as update_expected runs them.
    products[program] = new
    run([sys.executable, os.path.join(CHECKS, "program_output.py"),
         f"--program={shutil.which('cat')}", f"--arg={changed}", f"--expected={golden}",
         "--newline=CRLF", f"--work-dir={work}", "--update"])
    print(run([sys.executable, os.path.join(tree, "tools", "update-expected.py"),
               f"--source-dir={tree}"]
              + [f"--product={name}={product}" for name, product in products.items()]),
          end="")

    # The checks of the texts pass on the copy.
    check_texts(tree, products)

    # git diff shows the change and what follows from it, and nothing else.
    growth = len(new) - len(old)
    expected = {}
    for name in EDITED + WRITTEN + list(GROWN):
        name = name.format(program=program)
        with open(os.path.join(source, name), encoding="utf-8") as f:
            text = f.read().replace(old, new)
        expected[name] = grown(text, GROWN.get(name.replace(program, "{program}"), []), growth)
    faults = []
    changed_files = run([options.git, "-C", tree, "diff", "--name-only"]).split()
    for name in sorted(set(changed_files) - set(expected)):
        faults.append(f"{name} was rewritten, though nothing in it follows from the change:\n"
                      + run([options.git, "-C", tree, "diff", "--", name]))
    for name, text in expected.items():
        actual = read(os.path.join(tree, name))
        if actual != text.encode("utf-8"):
            faults.append(f"{name} is not as the change makes it:\n"
                          + first_difference(text.encode("utf-8"), actual, f"expected/{name}",
                                             f"rewritten/{name}"))
    if faults:
        raise CheckFailed(f"the update command's rewrite of {tree}, after {old!r} became "
                          f"{new!r}:\n" + "\n".join(faults))
    print(f"update_expected_test.py: {len(changed_files)} files rewritten as the change of "
          f"{program}'s product name makes them, and their checks pass")


run_if_main(__name__, check)
