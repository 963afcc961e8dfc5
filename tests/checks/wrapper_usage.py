"""Runs an emulator's wrapper with wrong arguments, each list of them a
case, and checks that it prints its usage on standard error, nothing on
standard output, and exits with the status given, running nothing.

    wrapper_usage.py STATUS SHELL WRAPPER -- ARG... [-- ARG...]...

Each "--" begins a case; an empty case runs the wrapper with no argument.
"""

import subprocess
import sys


def cases(words):
    case = None
    for word in words:
        if word == "--":
            if case is not None:
                yield case
            case = []
        else:
            case.append(word)
    if case is not None:
        yield case


def main():
    status, shell, wrapper, *rest = sys.argv[1:]
    faults = 0
    for case in cases(rest):
        run = subprocess.run(
            [shell, wrapper, *case], capture_output=True, text=True, timeout=60, check=False
        )
        what = f"{wrapper} {' '.join(case)}".rstrip()
        if run.returncode != int(status):
            print(f"{what}: exit status {run.returncode}, not {status}")
            faults += 1
        if not any(line.startswith("usage: ") for line in run.stderr.splitlines()):
            print(f"{what}: no usage line on standard error, which was:\n{run.stderr}")
            faults += 1
        if run.stdout:
            print(f"{what}: standard output was not empty:\n{run.stdout}")
            faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
