#!/usr/bin/env python3
"""Fails when an object file holds processor floating-point work.

Disassembles each given object (or every member of a given archive) with objdump and reports any SSE or AVX
scalar or packed float arithmetic, compare, conversion, min/max, rounding, square root, reciprocal or fused
multiply-add, any x87 instruction, and the float logic operations (andps, orps, xorps and their kin, except a
xorps of a register with itself, which only clears it). Moves of bits between registers and memory pass.

Usage: check_host_float.py [--objdump PATH] [--skip NAME]... FILE...
"""
import argparse
import re
import subprocess
import sys

ARITHMETIC = re.compile(
    r"^v?(add|sub|mul|div|sqrt|min|max|rcp|rsqrt|round|hadd|hsub|addsub|dp)(ss|sd|ps|pd|sh|ph)$"
    r"|^v?u?comis[sdh]$"
    r"|^v?cmp\w*(ss|sd|ps|pd)$"
    r"|^v?cvt\w+$"
    r"|^vf(n?m(add|sub)|maddsub|msubadd)\w*$"
    r"|^v?(get|range|reduce|scalef|fixupimm|rndscale)\w*(ss|sd|ps|pd)$"
)
LOGIC = re.compile(r"^v?(and|andn|or|xor)(ps|pd)$")
PREFIXES = {"rep", "repz", "repnz", "repe", "repne", "lock", "data16", "notrack", "bnd", "cs", "ds", "addr32"}
MEMBER = re.compile(r"^(\S+):\s+file format")


def offending(mnemonic, operands):
    if ARITHMETIC.match(mnemonic):
        return True
    if LOGIC.match(mnemonic):
        regs = [o.strip() for o in operands.split(",") if o.strip()]
        same = len(regs) >= 2 and all(r == regs[0] for r in regs) and regs[0].startswith("%")
        return not (mnemonic in ("xorps", "vxorps") and same)
    # Every x87 instruction begins with f.
    return mnemonic.startswith("f")


def scan(objdump, path, skip):
    out = subprocess.run([objdump, "-d", "--no-show-raw-insn", path], check=True, capture_output=True,
                         text=True).stdout
    problems = []
    member = path
    function = "?"
    for line in out.splitlines():
        m = MEMBER.match(line)
        if m:
            member = m.group(1)
            continue
        if member.split("/")[-1] in skip:
            continue
        if line.endswith(">:"):
            function = line.split("<", 1)[-1][:-2]
            continue
        parts = line.split("\t")
        if len(parts) < 2 or not parts[0].strip().endswith(":"):
            continue
        words = parts[1].split(None, 1) if len(parts) == 2 else [parts[1].strip()] + parts[2:3]
        words = [w for w in " ".join(parts[1:]).split() if w]
        while words and words[0] in PREFIXES:
            words = words[1:]
        if not words:
            continue
        mnemonic = words[0]
        operands = words[1] if len(words) > 1 else ""
        if offending(mnemonic, operands):
            problems.append(f"{member}: {function}: {mnemonic} {operands}")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--objdump", default="objdump")
    parser.add_argument("--skip", action="append", default=[])
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    problems = []
    for path in args.files:
        problems += scan(args.objdump, path, set(args.skip))
    for p in problems:
        print(p)
    print(f"{len(problems)} host floating-point instruction(s) in {len(args.files)} file(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
