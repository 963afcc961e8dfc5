"""The packages' README template (packaging/user-readme.in) quotes each
program's expected output whole: its lines indented by four spaces, the
empty ones left empty, without the empty lines before and after it."""


def block_of(output):
    """An output as the README quotes it."""
    return [f"    {line}" if line else "" for line in output.strip("\n").split("\n")]


def nearest_block(lines, block):
    """Where the lines hold the most lines of the block in its place, and
    how many."""
    size = len(block)
    best, best_at = -1, 0
    for at in range(max(1, len(lines) - size + 1)):
        same = sum(1 for a, b in zip(lines[at:at + size], block) if a == b)
        if same > best:
            best, best_at = same, at
    return best_at, best
