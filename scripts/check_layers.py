#!/usr/bin/env python3
"""Checks that every source folder includes only its own folder and the folders below it.

The floors, lowest first, are the order the README's layout table gives. A core folder
(everything below platform/) may include the standard library only: no Qt header.
Prints each offending include as file:line and exits 1 when there is one.
"""
import pathlib
import re
import sys

FLOORS = ["base", "text", "settings", "astro", "catalog", "chart", "scope", "dialogs",
          "app", "platform", "cli"]
CORE = set(FLOORS[:FLOORS.index("platform")])
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    rank = {name: i for i, name in enumerate(FLOORS)}
    faults = []
    for folder in FLOORS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp", ".cc", ".hpp"):
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                bracket, target = match.groups()
                where = f"{path.relative_to(root)}:{number}"
                if bracket == "<":
                    if folder in CORE and re.match(r"Q[A-Za-z]", target):
                        faults.append(f"{where}: core folder {folder}/ includes Qt header <{target}>")
                    continue
                top = target.split("/", 1)[0]
                if "/" not in target or top not in rank:
                    continue
                if rank[top] > rank[folder]:
                    faults.append(f"{where}: {folder}/ includes \"{target}\" from the floor above it")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) point up a floor; order: {' -> '.join(FLOORS)}")
        return 1
    print(f"layout: every include of {', '.join(FLOORS)} points to its own floor or below")
    return 0


if __name__ == "__main__":
    sys.exit(main())
