#!/usr/bin/env python3
"""Checks that the deterministic code names no hardware floating-point type.

Scans kit/ (but kit/extend/, the plain float vectors that never feed the simulation), match/sim/, the shot chances
in legacy/prd/ and the deterministic files of legacy/curves/ and legacy/anim/ for the words float and double outside
comments and string literals. Files listed in tools/determinism-exempt.txt (one repository-relative path a line,
# comments) are skipped: only headers that move floats in and out by bit copy belong there.

Usage: check_determinism.py [ROOT]
"""
import os
import re
import sys

# Folders (walked) and single files.
SCANNED = [
    "kit",
    "match/sim",
    "legacy/prd",
    "legacy/curves/AnimationCurveExtension.hpp",
    "legacy/curves/AnimationCurveExtension.cpp",
    "legacy/curves/CurveKeys.hpp",
    "legacy/curves/Vector3Curve.cpp",
    "legacy/curves/QuaternionCurve.cpp",
    "legacy/anim/PlayerAnimation.cpp",
    "legacy/anim/ShootAnimation.cpp",
]
NOT_SCANNED = ["kit/extend"]
SUFFIXES = (".hpp", ".cpp", ".h", ".c", ".inl")
WORD = re.compile(r"\b(float|double|long\s+double)\b")
STRIP = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def exempt_list(root):
    path = os.path.join(root, "tools", "determinism-exempt.txt")
    if not os.path.exists(path):
        return set()
    with open(path, encoding="utf-8") as f:
        return {line.split("#", 1)[0].strip() for line in f} - {""}


def blank(match):
    return re.sub(r"[^\n]", " ", match.group(0))


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    exempt = exempt_list(root)
    problems = []
    for top in SCANNED:
        base = os.path.join(root, top)
        if os.path.isfile(base):
            walked = [(os.path.dirname(base), [], [os.path.basename(base)])]
        else:
            walked = os.walk(base)
        for dirpath, dirnames, filenames in walked:
            dirnames.sort()
            for name in sorted(filenames):
                rel = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                if not name.endswith(SUFFIXES) or rel in exempt or any(rel.startswith(p + "/") for p in NOT_SCANNED):
                    continue
                with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
                    text = STRIP.sub(blank, f.read())
                for number, line in enumerate(text.split("\n"), 1):
                    m = WORD.search(line)
                    if m:
                        problems.append(f"{rel}:{number}: hardware floating point ({m.group(1)}) in deterministic code")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
