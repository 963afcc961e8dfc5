"""The table of Linux targets, cmake/toolchains/targets.txt, and the texts
that are written from it: the targets' presets, and the contributor
guide's list of targets.

A row of the table is eight columns separated by spaces or tabs, the last
running to the end of the line; a line that begins with # is a comment,
and an empty one is skipped. cmake/toolchains/linux-target-row.cmake and
.ci/run read it so too, and refuse any other line with the same words.
"""

import collections
import json

from forms.text import entries

COLUMNS = ("name", "debian", "triplet", "runner", "link", "bytes", "suite", "reals")
Target = collections.namedtuple("Target", COLUMNS)

# The included presets file that holds the targets' presets, as the
# update command writes it, and the hidden presets that they inherit.
PRESETS = "cmake/presets/linux-targets.json"
BASE = "linux-target"
BASE_FILE = "common.json"


class TableError(Exception):
    """A line of the table that is no row."""


def parse(text):
    """The rows of the table's text."""
    rows = []
    for line in entries(text):
        fields = line.split(None, len(COLUMNS) - 1)
        if len(fields) != len(COLUMNS):
            raise TableError(f"targets.txt: a row of fewer than eight columns: {line}")
        rows.append(Target(*(field.strip() for field in fields)))
    return rows


def read(path):
    with open(path, encoding="utf-8") as table:
        return parse(table.read())


def display_name(target):
    """What cmake --list-presets shows for the target's presets, and CI
    names its stage by."""
    runs = "natively" if target.runner == "env" else f"under {target.runner}"
    return f"Linux build for {target.name} ({target.triplet}), {target.link}, tested {runs}"


def presets(targets):
    """The text of the presets file of the targets: each one's configure,
    build, test and workflow presets, linux-<name>, in the table's order."""
    kinds = {"configurePresets": [], "buildPresets": [], "testPresets": [],
             "workflowPresets": []}
    for target in targets:
        name = f"linux-{target.name}"
        kinds["configurePresets"].append({
            "name": name, "displayName": display_name(target), "inherits": [BASE],
            "cacheVariables": {"BREVIX_TARGET": target.name}})
        kinds["buildPresets"].append({"name": name, "configurePreset": name})
        kinds["testPresets"].append({"name": name, "inherits": BASE, "configurePreset": name})
        kinds["workflowPresets"].append({
            "name": name, "displayName": display_name(target),
            "steps": [{"type": step, "name": name} for step in ("configure", "build", "test")]})
    # One preset a line, so that a row of the table is a line of each list.
    lists = [f'  "{kind}": [\n' + ",\n".join(f"    {json.dumps(preset)}" for preset in presets)
             + "\n  ]" for kind, presets in kinds.items()]
    head = f'  "version": 6,\n  "include": {json.dumps([BASE_FILE])},\n'
    return "{\n" + head + ",\n".join(lists) + "\n}\n"


# The guide's list of targets: its header, and a row for each target.
GUIDE_HEADER = ("| target | Debian architecture | triplet | runs under | byte order | reals | link |",
                "|---|---|---|---|---|---|---|")


def guide_row(target):
    runner = "the host's kernel" if target.runner == "env" else f"`{target.runner}`"
    return (f"| `{target.name}` | `{target.debian}` | `{target.triplet}` | {runner} | "
            f"{target.bytes} | {target.reals} | {target.link} |")


def guide_table(targets):
    return list(GUIDE_HEADER) + [guide_row(target) for target in targets]


NUMBERS = ("no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
           "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen",
           "seventeen", "eighteen", "nineteen", "twenty")


def count(number):
    """A count as prose writes it: a word up to twenty, figures above."""
    return NUMBERS[number] if number < len(NUMBERS) else f"{number:,}"


# The guide's sentence that counts the targets, with the count's place.
COUNT_SENTENCE = "{} Linux targets have a preset each"


def count_sentence(targets):
    return COUNT_SENTENCE.format(count(len(targets)).capitalize())
