"""The forms of the tree's texts, which the update command writes and the checks read."""
