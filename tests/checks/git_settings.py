#!/usr/bin/env python3
"""Makes the source archives of the commit checked out in DIR, a gzipped
tarball and a ZIP, as the build makes them (SCRIPT), once under git's
own settings and once under a builder's global configuration that sets
everything that could change what git archive writes, and checks that
both give the same bytes:

    git_settings.py --cmake=CMAKE --git=GIT --source-dir=DIR
                    --package-script=SCRIPT --work-dir=WORK

Exits 0 when they agree; else 1, naming each archive and the entries
that differ.
"""

import io
import os
import subprocess
import sys
import tarfile
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import ArgumentParser, CheckFailed, fresh_work_dir, run_if_main  # noqa: E402

# A builder's configuration that changes the archives where the build
# leaves git's settings to him: line ends, modes, compression, streaming
# of big files (a ZIP entry then gets a data descriptor), and attributes
# of his own that convert, leave out or expand files.
HOSTILE = """\
[core]
\tautocrlf = true
\teol = crlf
\tsafecrlf = true
\tbigFileThreshold = 1
\tattributesFile = {attributes}
\tabbrev = 4
[tar]
\tumask = 0077
[tar "tar.gz"]
\tcommand = gzip -1 -c
[i18n]
\tlogOutputEncoding = ISO-8859-1
"""
ATTRIBUTES = "* text eol=crlf\n*.md export-ignore\nCMakeLists.txt export-subst\n"


def entries(data):
    """The archive's entries by name, each with what an archive holds of it."""
    if data[:2] == b"PK":
        with zipfile.ZipFile(io.BytesIO(data)) as archive:
            return {info.filename: (archive.read(info), info.external_attr, info.flag_bits,
                                    info.compress_type) for info in archive.infolist()}
    with tarfile.open(fileobj=io.BytesIO(data), mode="r:gz") as tar:
        return {member.name: (tar.extractfile(member).read() if member.isfile() else b"",
                              member.mode, member.mtime) for member in tar.getmembers()}


def check(argv):
    parser = ArgumentParser("git_settings.py")
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--git", required=True)
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--package-script", required=True)
    parser.add_argument("--work-dir", required=True)
    options = parser.parse_args(argv)
    work = os.path.abspath(options.work_dir)
    fresh_work_dir(work)
    attributes = os.path.join(work, "attributes")
    with open(attributes, "w", encoding="ascii") as f:
        f.write(ATTRIBUTES)
    hostile = os.path.join(work, "gitconfig")
    with open(hostile, "w", encoding="ascii") as f:
        f.write(HOSTILE.format(attributes=attributes))
    settings = (("own", "git's own", os.devnull), ("builder", "the builder's", hostile))
    faults = []
    for name, prefix in (("brevix-source.tar.gz", "brevix-source"), ("SOURCES.ZIP", "")):
        made = []
        for folder, label, config in settings:
            out = os.path.join(work, folder, name)
            os.makedirs(os.path.dirname(out), exist_ok=True)
            env = dict(os.environ, GIT_CONFIG_GLOBAL=config, GIT_CONFIG_NOSYSTEM="1")
            run = subprocess.run([options.cmake, f"-DGIT={options.git}",
                                  f"-DSOURCE_DIR={options.source_dir}", f"-DOUTPUT={out}",
                                  f"-DPREFIX={prefix}", "-P", options.package_script],
                                 env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                 stderr=subprocess.STDOUT, text=True, check=False)
            if run.returncode != 0:
                raise CheckFailed(f"{name} could not be made under {label} settings:\n{run.stdout}")
            with open(out, "rb") as f:
                made.append(f.read())
        own, builders = made
        if own == builders:
            print(f"{name}: {len(own)} bytes, the same under the builder's git settings")
            continue
        a, b = entries(own), entries(builders)
        differ = sorted(entry for entry in a.keys() | b.keys() if a.get(entry) != b.get(entry))
        faults.append(f"{name}: {len(own)} bytes under git's own settings, {len(builders)} under "
                      f"the builder's {hostile}; {len(differ)} entries differ:\n  "
                      + ("\n  ".join(differ[:20]) or "(none: the archive's own bytes)"))
    if faults:
        raise CheckFailed("\n".join(faults))


run_if_main(__name__, check)
