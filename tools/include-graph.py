#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints which folder's sources include which other folder's headers, with
# how many includes each pair has: "forms -> game 40". A quoted include
# with a folder ("game/UnitGame.h") counts for that folder; one without is
# looked for beside the file, then in game/ (the core's own include folder).
# Usage: tools/include-graph.py [FOLDER...]   (from anywhere in the tree)
import collections
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    parts = path.relative_to(ROOT).parts
    return parts[0] if len(parts) > 1 else "."


def target_of(source, name):
    if "/" in name:
        return name.split("/")[0]
    for place in (source.parent, ROOT / "game"):
        if (place / name).exists():
            return folder_of(place / name)
    return "?"


def main():
    wanted = set(sys.argv[1:])
    edges = collections.Counter()
    for source in sorted(ROOT.rglob("*")):
        if source.suffix not in (".cpp", ".h") or any(p.startswith("build") for p in source.relative_to(ROOT).parts):
            continue
        here = folder_of(source)
        if wanted and here not in wanted:
            continue
        for name in INCLUDE.findall(source.read_text(encoding="utf-8", errors="replace")):
            there = target_of(source, name)
            if there != here:
                edges[(here, there)] += 1
    for (here, there), count in sorted(edges.items()):
        print(f"{here} -> {there} {count}")


if __name__ == "__main__":
    main()
