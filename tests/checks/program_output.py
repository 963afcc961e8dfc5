#!/usr/bin/env python3
"""Runs a built program as a user would and checks its standard output
byte for byte, its standard error (empty, or --stderr where a test
program is to write there) and its exit status (0, or --status where a
test program is to fail).

    program_output.py --program=PATH [--arg=ARG]... [--emulator=WORD]...
        [--expected=FILE] [--stderr=FILE] [--newline=LF|CRLF]
        [--stdout=MODE] [--status=N] [--work-dir=DIR] [--update]
        [--facts=FILE]

Each --arg is one argument of the program, each --emulator one word of
the command that runs it. --stdout says where its standard output goes:
  file     (default) a file, compared with --expected;
  closed   nowhere: the descriptor is closed before the program starts;
  full     /dev/full, where every write fails;
  nopipe   a pipe whose reader has already gone, where a write raises
           SIGPIPE;
  nospace  a file under a file-size limit of 0, where a write raises
           SIGXFSZ.
The expected files are written with LF line ends; --newline=CRLF expects
each newline as carriage return plus line feed, as a DOS or Windows
program writes it. With --update, the run's output is written to
--expected, with LF line ends, in place of the comparison, after an
intended change of the output (the build target update_expected).

With --other=PATH instead, it runs both programs and checks that their
banners agree: the leading rule, the rights line and the closing rule.
With --version=VERSION instead, it checks that the version in the
program's banner line ("... v0.9 ...") is that version, and with
--product=NAME and --rights=LINE too, that the banner line begins with
"NAME vVERSION" and that its rights line is LINE; a failure names
--facts, the file where the project's facts are written.

The programs start with the signals that Python itself ignores, SIGPIPE
and SIGXFSZ, back at their defaults (subprocess's restore_signals), as
they would from a shell.
"""

import argparse
import hashlib
import os
import re
import shlex
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checklib import (CheckFailed, command_line, describe_status,  # noqa: E402
                      first_difference, read, rewrite, run_if_main)

# The shell lines that arrange the modes of standard output other than a
# file; the program and its arguments follow as "$0" "$@".
SHELL_MODES = {
    "closed": '"$0" "$@" >&-',
    "full": '"$0" "$@" >/dev/full',
    # The reader of the pipe exits and is waited for before the program
    # starts, so its first write meets a pipe with no reader.
    "nopipe": 'exec 3> >(exit 0); wait $!; "$0" "$@" >&3',
}


def parse(argv):
    parser = argparse.ArgumentParser(prog="program_output.py")
    parser.add_argument("--program", required=True)
    parser.add_argument("--arg", action="append", default=[])
    parser.add_argument("--emulator", action="append", default=[])
    parser.add_argument("--expected")
    parser.add_argument("--stderr")
    parser.add_argument("--newline", choices=["LF", "CRLF"], default="LF")
    parser.add_argument("--stdout", default="file",
                        choices=["file", "closed", "full", "nopipe", "nospace"])
    parser.add_argument("--status", type=int, default=0)
    parser.add_argument("--work-dir", default=".")
    parser.add_argument("--update", action="store_true")
    parser.add_argument("--other")
    parser.add_argument("--version")
    parser.add_argument("--product")
    parser.add_argument("--rights")
    parser.add_argument("--facts", default="the project's facts")
    return parser.parse_args(argv)


class Runner:
    """Runs programs under the emulator, each with its output in the work
    folder, and judges their status and standard error."""

    def __init__(self, options):
        self.options = options
        text = b""
        if options.stderr:
            text = read(options.stderr)
        self.expected_err = self.with_newline(text)
        name = os.path.splitext(os.path.basename(options.program))[0]
        tag = hashlib.md5("\0".join([options.program, *options.arg, options.stdout,
                                     options.other or "", options.version or ""])
                          .encode()).hexdigest()
        self.actual = os.path.join(options.work_dir, f"{name}-{tag}.out")

    def with_newline(self, text):
        if self.options.newline == "CRLF":
            return text.replace(b"\n", b"\r\n")
        return text

    def command(self, program):
        return [*self.options.emulator, program, *self.options.arg]

    def run(self, program, out_file, mode="file"):
        """Runs the program with standard output as the mode says, its
        standard error in out_file.err, and checks both status and error."""
        words = self.command(program)
        if mode == "nospace":
            # The limit applies to this shell and the program alone.
            line = f'ulimit -f 0 && "$0" "$@" >{shlex.quote(out_file)}'
            words = ["bash", "-c", line, *words]
        elif mode != "file":
            words = ["bash", "-c", SHELL_MODES[mode], *words]
        with open(os.devnull, "rb") as stdin, open(out_file + ".err", "wb") as err:
            if mode == "file":
                with open(out_file, "wb") as out:
                    status = subprocess.run(words, stdin=stdin, stdout=out, stderr=err,
                                            check=False).returncode
            else:
                status = subprocess.run(words, stdin=stdin, stderr=err,
                                        check=False).returncode
        self.judge(program, status, out_file + ".err")

    def judge(self, program, status, err_file):
        shown = command_line(self.command(program))
        if status != self.options.status:
            raise CheckFailed(f"{shown}\n{describe_status(status)}, expected "
                              f"{self.options.status}; its standard error, in {err_file}:\n"
                              f"{read(err_file).decode('latin-1')}")
        err = read(err_file)
        if err != self.expected_err:
            if not self.options.stderr:
                raise CheckFailed(f"{shown}\nwrote to standard error, in {err_file}:\n"
                                  f"{err.decode('latin-1')}")
            raise CheckFailed(f"{shown}\nstandard error differs from {self.options.stderr}"
                              f" ({len(err)} bytes, expected {len(self.expected_err)}):\n"
                              + first_difference(self.expected_err, err,
                                                 self.options.stderr, err_file))


def banner_lines(data):
    """The lines of an output without their line ends, the empty ones left
    out."""
    return [line for line in (raw.rstrip(b"\r") for raw in data.split(b"\n")) if line]


def check_banners(runner, options):
    runner.run(options.program, runner.actual)
    runner.run(options.other, runner.actual + ".other")
    mine = banner_lines(read(runner.actual))
    theirs = banner_lines(read(runner.actual + ".other"))
    # Without the empty lines, the rule, the product line, the rights line
    # and the rule come first.
    for lines, path in ((mine, options.program), (theirs, options.other)):
        if len(lines) < 4:
            raise CheckFailed(f"{path} writes {len(lines)} non-empty lines, fewer than "
                              "the banner's 4")
    for index, what in ((0, "leading rule"), (2, "rights line"), (3, "closing rule")):
        if mine[index] != theirs[index]:
            raise CheckFailed(f"banner line differs, the {what} (line {index + 1} of text):\n"
                              f"  {options.program}: {mine[index].decode('latin-1')}\n"
                              f"  {options.other}: {theirs[index].decode('latin-1')}")


def check_version(runner, options):
    runner.run(options.program, runner.actual)
    # The banner line follows the leading rule.
    lines = banner_lines(read(runner.actual))
    banner = lines[1].decode("latin-1") if len(lines) > 1 else ""
    found = re.search(r" v([0-9][0-9.]*)( |$)", banner)
    if not found:
        raise CheckFailed(f"{options.program}: no version in its banner line '{banner}'")
    if found.group(1) != options.version:
        raise CheckFailed(f"{options.program}: the banner says v{found.group(1)}, "
                          f"the project {options.version} (project() of CMakeLists.txt)")
    if options.product and not banner.startswith(f"{options.product} v{options.version}"):
        raise CheckFailed(f"{options.program}: the banner line '{banner}' does not begin with "
                          f"the product's name and version, '{options.product} "
                          f"v{options.version}', as {options.facts} gives the name: where the "
                          "banner is meant, give its name there, and run the build target "
                          "update_expected")
    if options.rights and (len(lines) < 3 or lines[2].decode("latin-1") != options.rights):
        shown = lines[2].decode("latin-1") if len(lines) > 2 else ""
        raise CheckFailed(f"{options.program}: the rights line is '{shown}', the project's "
                          f"'{options.rights}', as {options.facts} gives it")


def check_output(runner, options):
    if options.stdout != "file":
        runner.run(options.program, runner.actual, options.stdout)
        return
    if not options.expected:
        raise CheckFailed("--expected is not given")
    runner.run(options.program, runner.actual)
    actual = read(runner.actual)
    if options.update:
        if options.newline == "CRLF":
            actual = actual.replace(b"\r\n", b"\n")
        rewrite(options.expected, actual)
        return
    expected = runner.with_newline(read(options.expected))
    if actual != expected:
        newline = " with CR LF line ends" if options.newline == "CRLF" else ""
        raise CheckFailed(
            f"{command_line(runner.command(options.program))}\n"
            f"output differs from {options.expected}{newline}: {len(actual)} bytes, "
            f"in {runner.actual}, expected {len(expected)}; line ends shown as \\r and \\n:\n"
            + first_difference(expected, actual, "expected", "output"))


def check(argv):
    options = parse(argv)
    runner = Runner(options)
    if options.other:
        check_banners(runner, options)
    elif options.version:
        check_version(runner, options)
    else:
        check_output(runner, options)


run_if_main(__name__, check)
