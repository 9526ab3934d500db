#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz corpora (run from anywhere; rewrites only the seed-* files)."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def text(s):
    b = s.encode("utf-8") if isinstance(s, str) else s
    return struct.pack("<H", len(b)) + b


def all_kinds(record, items):
    body = struct.pack("<BbBHiIiqQf", 200, -5, 1, 8080, -42, 0xF0F0F0F0, 7, -1234567890123, 2**64 - 2, 0.75)
    body += text("snake \u2713")
    body += struct.pack("<H3i", 3, 1, -2, 3)
    body += struct.pack("<Hq", 1, 1 << 40)
    body += struct.pack("<H3B", 3, 0, 255, 7)
    body += record
    body += struct.pack("<H", len(items)) + b"".join(items)
    return body


def entry(i, name):
    return struct.pack("<i", i) + text(name)


def point(x, y):
    return struct.pack("<ii", x, y)


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


body_seeds = {
    "seed-stable-default": b"\x00" + b"\x00" * 55,
    "seed-stable-filled": b"\x00" + all_kinds(point(9, -9), [point(1, 2), point(3, 4)]),
    "seed-hotfix-filled": b"\x01" + all_kinds(entry(5, "inner"), [entry(1, "a"), entry(2, b"\xc3\x28")]),
    "seed-empty": b"\x02",
    "seed-noreset-list": b"\x03" + struct.pack("<i", 12) + struct.pack("<H", 2) + entry(7, "ab") + entry(8, "cd"),
    "seed-noreset-cut": b"\x03" + struct.pack("<i", 1) + b"\xff\xff" + b"\x01\x00",
}
for name, data in body_seeds.items():
    write("fuzz_body", name, data)

every_step = bytes(range(20))
data = bytes(range(256)) + text("abc") + struct.pack("<H", 2) + struct.pack("<2i", 1, 2)
bitstream_seeds = {
    "seed-every-step": bytes([len(every_step)]) + every_step + data,
    "seed-strings": bytes([6]) + bytes([11, 11, 12, 18, 13, 11]) + text("h\u00e9llo") + text(b"\xc3\x28\xe2\x82")
    + struct.pack("<I", 3) + b"xyz" + struct.pack("<H", 2) + text("a") + text("") + text(b"\x01\x02"),
    "seed-skips": bytes([8]) + bytes([19, 39, 0, 59, 4, 139, 4, 239]) + bytes(range(16)),
    "seed-short": bytes([4]) + bytes([6, 4, 2, 0]) + b"\x01",
}
for name, data in bitstream_seeds.items():
    write("fuzz_bitstream", name, data)
