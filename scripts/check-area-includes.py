#!/usr/bin/env python3
"""Fails, naming them, on includes between the screens' areas (src/features/<area>/).

An area may include its own folder, the shared layers inside features/ (LAYERS) and the layers below
features/; a header of another area only where scripts/area-includes.txt names it. Two areas that
reach each other through their includes fail as well, and so does a line of the list that no include
needs any more.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FEATURES = ROOT / "src" / "features"
ALLOWED = pathlib.Path(__file__).resolve().parent / "area-includes.txt"
# The folders inside features/ that are libraries below the areas, usable by every area.
LAYERS = ("media", "richeditor", "storefront/seo", "storefront/theming")
INCLUDE = re.compile(r'^\s*#\s*include\s+"features/([^"]+)"', re.M)


def owner(relative):
    """The area or layer of a path under features/ ("inbox/x.h" -> "inbox"); None for features/ itself."""
    for layer in LAYERS:
        if relative == layer or relative.startswith(layer + "/"):
            return layer
    parts = relative.split("/")
    return parts[0] if len(parts) > 1 else None


def read_allowed():
    """The lines of the list: (area or "*" for every area, the headers or "<area>/" folders it may include)."""
    allowed = []
    for number, line in enumerate(ALLOWED.read_text(encoding="utf-8").splitlines(), 1):
        text, _, why = line.partition("#")
        if not text.strip():
            continue
        match = re.fullmatch(r"(\*|[a-z_]+)\s*->\s*(.+)", text.strip())
        if not match or not why.strip():
            sys.exit(f"{ALLOWED.name}:{number}: write '<area or *> -> <header or area/> ...  # why'")
        allowed.append((number, match.group(1), match.group(2).split()))
    return allowed


def permitted(allowed, source, included):
    """The line of the list that lets the area include the header, or None."""
    for number, who, targets in allowed:
        if who not in ("*", source):
            continue
        for target in targets:
            if included == target or (target.endswith("/") and included.startswith(target)):
                return number
    return None


def main():
    allowed = read_allowed()
    refused = []
    used = set()
    edges = {}
    for path in sorted(FEATURES.rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        source = owner(path.relative_to(FEATURES).as_posix())
        if source is None or source in LAYERS:
            continue
        for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
            target = owner(included)
            if target is None or target == source or target in LAYERS:
                continue
            line = permitted(allowed, source, included)
            if line is None:
                refused.append(f"{path.relative_to(ROOT)}: includes features/{included}")
            else:
                used.add(line)
            edges.setdefault(source, set()).add(target)
    for number, who, targets in allowed:
        if number not in used:
            refused.append(f"{ALLOWED.name}:{number}: '{who} -> {' '.join(targets)}' is used by no include")

    def reaches(start, goal, seen):
        for step in sorted(edges.get(start, ())):
            if step == goal:
                return [start, step]
            if step not in seen:
                seen.add(step)
                rest = reaches(step, goal, seen)
                if rest:
                    return [start] + rest
        return None

    for area in sorted(edges):
        circle = reaches(area, area, set())
        if circle:
            refused.append("areas include each other: " + " -> ".join(circle))
            break
    if refused:
        print("includes between areas (an area may include its own folder, the shared layers and those")
        print("below features/, and what scripts/area-includes.txt lists):")
        print("\n".join("  " + line for line in refused))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
