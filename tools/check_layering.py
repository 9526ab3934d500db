#!/usr/bin/env python3
"""Checks that every module includes only what the dependency arrows of docs/ARCHITECTURE.md allow.

Usage: check_layering.py [ROOT]   (default: the repository root)
Prints one line per offending include, "file:line: includes X: reason", and exits 1 when there is any.
SDL's and stb's headers are included only inside platform/ and its tests (tests/platform/): everything else draws,
plays and reads pictures through the platform layer.
"""
import os
import re
import sys

# Direct arrows; a module may also include whatever its dependencies may include.
ARROWS = {
    "platform": [],
    "kit_native": [],
    "framework_core": ["platform"],
    "framework": ["framework_core"],
    "kit": ["framework_core", "kit_native"],
    "net": ["kit", "framework"],
    "match": ["net", "kit", "framework"],
    "arena": ["framework"],
    "lobby": ["match", "net", "kit", "framework", "arena"],
    "legacy": ["net", "kit", "framework"],
    "app": ["platform", "kit_native", "framework_core", "framework", "kit", "net", "match", "arena", "lobby"],
}
TOP_LEVEL = {"platform", "framework", "kit", "net", "match", "arena", "lobby", "legacy", "app"}
FRAMEWORK_CORE_DIRS = {"core", "data", "pools"}
SOURCE_SUFFIXES = (".hpp", ".cpp", ".h", ".c", ".inl", ".ipp")
SKIP_DIRS = {"build", ".git", "out"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# SDL2 and SDL2_ttf ("SDL.h", "SDL_ttf.h", "SDL2/SDL.h") and stb ("stb_image.h", "stb/stb_image.h").
MEDIA_HEADER = re.compile(r"^(SDL2?/|SDL[._]|stb[_/.])")
MEDIA_DIRS = ("platform/", "tests/platform/")
# Folders outside the modules whose files are checked for the media headers only.
OTHER_TREES = ("tests", "bench", "tools")


def closure(module):
    seen, todo = set(), [module]
    while todo:
        for dep in ARROWS[todo.pop()]:
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen | {module}


def module_of(path):
    """The module a repository-relative path belongs to, or None outside the modules."""
    parts = path.split("/")
    if parts[0] not in TOP_LEVEL:
        return None
    if parts[0] == "framework":
        return "framework_core" if len(parts) > 1 and parts[1] in FRAMEWORK_CORE_DIRS else "framework"
    if parts[0] == "kit" and len(parts) > 1 and parts[1] == "native":
        return "kit_native"
    return parts[0]


def check_file(root, rel):
    own = module_of(rel)
    allowed = closure(own) if own in ARROWS else {own}
    problems = []
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quote, target = m.groups()
            where = f"{rel}:{number}: includes {target}"
            if MEDIA_HEADER.match(target) and not rel.startswith(MEDIA_DIRS):
                problems.append(f"{where}: SDL and stb are used only inside platform/")
                continue
            if own is None:
                continue
            if quote == "<":
                if (target == "asio.hpp" or target.startswith("asio/")) and own != "net":
                    problems.append(f"{where}: asio is used only inside net/")
                continue
            other = module_of(target)
            if other is None:
                continue
            if other == "legacy" and own != "legacy":
                problems.append(f"{where}: nothing may depend on legacy/")
            elif other not in allowed:
                problems.append(f"{where}: {own} may not depend on {other}")
    return problems


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    problems = []
    for top in sorted(TOP_LEVEL | set(OTHER_TREES)):
        base = os.path.join(root, top)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames[:] = sorted(d for d in dirnames if d not in SKIP_DIRS)
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES):
                    rel = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                    problems.extend(check_file(root, rel))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
