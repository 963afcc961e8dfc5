#!/usr/bin/env python3
"""Holds every script of some folders to answering its command line
before it does any work:

    script_usage.py --stub=COMMAND[,COMMAND...]... FOLDER_OR_SCRIPT...

Each file of a FOLDER that begins with "#!" is a script, and must be
executable; a file without that line is one that scripts source, or a
stand-in of a test, and is left out. A SCRIPT named itself, one beside
such files, is held to the same. Each script is run three times, from an empty folder of its
own, with PATH leading to stand-ins for the COMMANDs, which record that
they were started and fail:

  --help and -h  exit status 0, a line "usage: ..." on standard output,
                 nothing on standard error;
  --no-such-option  exit status 2, a line "usage: ..." on standard error,
                 nothing on standard output.

In none of the runs may a stand-in start, or a file appear in the
folder that it runs from: a script that deletes, builds or installs
anything runs one of the COMMANDs or writes there first.
"""

import argparse
import os
import stat
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import CheckFailed, run_if_main  # noqa: E402

# (arguments, exit status, stream that must hold the usage)
CASES = [
    (["--help"], 0, "stdout"),
    (["-h"], 0, "stdout"),
    (["--no-such-option"], 2, "stderr"),
]


def make_stubs(folder, commands, log):
    for command in commands:
        path = os.path.join(folder, command)
        with open(path, "w", encoding="ascii") as stub:
            stub.write(f'#!/bin/sh\necho "{command} $*" >> "{log}"\nexit 1\n')
        os.chmod(path, 0o755)


def scripts(folders):
    for folder in folders:
        if os.path.isfile(folder):
            yield folder
            continue
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if not os.path.isfile(path):
                continue
            with open(path, "rb") as script:
                if script.read(2) == b"#!":
                    yield path


def check_run(script, arguments, status, usage_stream, stubs, log):
    what = " ".join([script, *arguments])
    faults = []
    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, PATH=f"{stubs}{os.pathsep}{os.environ.get('PATH', '')}")
        run = subprocess.run([os.path.abspath(script), *arguments], cwd=work, env=env,
                             stdin=subprocess.DEVNULL, capture_output=True, text=True,
                             timeout=60, check=False)
        left = sorted(os.listdir(work))
    streams = {"stdout": run.stdout, "stderr": run.stderr}
    names = {"stdout": "standard output", "stderr": "standard error"}
    other = "stderr" if usage_stream == "stdout" else "stdout"
    if run.returncode != status:
        faults.append(f"exit status {run.returncode}, not {status}")
    if not any(line.startswith("usage: ") for line in streams[usage_stream].splitlines()):
        faults.append(f"no line \"usage: ...\" on {names[usage_stream]}")
    if streams[other]:
        faults.append(f"{names[other]} was not empty")
    if os.path.exists(log):
        with open(log, encoding="utf-8", errors="replace") as started:
            faults.append("started " + "; ".join(started.read().splitlines()))
        os.remove(log)
    if left:
        faults.append(f"left {', '.join(left)} in the folder that it ran from")
    for fault in faults:
        print(f"{what}: {fault}")
    if faults:
        for name, text in streams.items():
            print(f"  its {name}:" + "".join(f"\n    {line}" for line in text.splitlines()))
    return len(faults)


def check(argv):
    parser = argparse.ArgumentParser(prog="script_usage.py")
    parser.add_argument("--stub", action="append", default=[])
    parser.add_argument("folders", nargs="+")
    options = parser.parse_args(argv)
    commands = [command for stub in options.stub for command in stub.split(",") if command]
    faults = 0
    found = 0
    with tempfile.TemporaryDirectory() as stubs:
        log = os.path.join(stubs, "started.log")
        make_stubs(stubs, commands, log)
        for script in scripts(options.folders):
            found += 1
            if not os.stat(script).st_mode & stat.S_IXUSR:
                print(f"{script}: a script, which begins with #!, but not executable")
                faults += 1
                continue
            for arguments, status, stream in CASES:
                faults += check_run(script, arguments, status, stream, stubs, log)
    if not found:
        raise CheckFailed(f"no script in {', '.join(options.folders)}")
    if faults:
        raise CheckFailed(f"{faults} faults in the answers of the scripts above")
    print(f"{found} scripts answer --help, -h and a wrong option with their usage, "
          f"and do nothing else")


run_if_main(__name__, check)
