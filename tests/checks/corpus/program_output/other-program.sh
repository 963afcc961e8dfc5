# A stand-in for the second program of a pair, whose rights line is not
# the first one's.
printf '\n-----\nBrevix Audio Other v0.9\nCopyright Them\n-----\n'
