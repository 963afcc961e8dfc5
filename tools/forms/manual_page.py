"""A manual page's template (<program>/<program>.1.in) quotes lines of
its program's expected output, each as \\(lq "TEXT" \\(rq, and gives its
size in a sentence of the form "the same N characters, in L lines; ...
that is B bytes", B counting each line end as carriage return and line
feed, as at a DOS console."""

import re

QUOTE = re.compile(r'\\\(lq "([^"]*)" \\\(rq')
CHARACTERS = re.compile(r"the same ([\d,]+) characters, in ([\d,]+) lines")
BYTES = re.compile(r"that is ([\d,]+) bytes")


def output_lines(output):
    """The lines of an output, without the empty one after its last line
    end."""
    return output.split("\n")[:-1] if output.endswith("\n") else output.split("\n")


def counts(output):
    """The page's figures of the output: characters, lines and DOS bytes."""
    return {
        "characters": len(output),
        "lines": len(output_lines(output)),
        "DOS bytes": len(output) + output.count("\n"),
    }
