#!/usr/bin/env python3
"""Runs design_data_writer on a source and fails unless it writes exactly the bytes of a hex fixture.

Usage: check_golden.py WRITER SOURCE.json FIXTURE.hex OUT
The fixture holds hex pairs separated by blanks; "#" starts a comment that runs to the end of the line.
"""
import subprocess
import sys


def fixture_bytes(path):
    out = bytearray()
    with open(path, encoding="utf-8") as f:
        for line in f:
            for pair in line.split("#", 1)[0].split():
                if len(pair) != 2:
                    raise SystemExit(f"{path}: '{pair}' is not one hex pair")
                out.append(int(pair, 16))
    return bytes(out)


def main():
    writer, source, fixture, out = sys.argv[1:5]
    subprocess.run([writer, "-o", out, "--json", source], check=True)
    with open(out, "rb") as f:
        written = f.read()
    expected = fixture_bytes(fixture)
    if written == expected:
        return 0
    at = next((i for i, (a, b) in enumerate(zip(written, expected)) if a != b), min(len(written), len(expected)))
    print(f"{out}: {len(written)} bytes, the fixture {len(expected)}; they first differ at byte {at}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
