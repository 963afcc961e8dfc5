#!/usr/bin/env python3
"""Exits with status 1 on a wrong argument, as sys.exit(text) does."""
import sys

if sys.argv[1:] in (["--help"], ["-h"]):
    print("usage: tool.py FILE")
    sys.exit(0)
sys.exit("usage: tool.py FILE")
