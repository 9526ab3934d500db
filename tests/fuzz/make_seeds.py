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


# Registered messages: byte 0 at least 4, then the index of the id among the registered ids in ascending order
# (low byte first), then the body.
REGISTERED_IDS = [630, 680, 840, 1571, 1681, 2001, 2276, 2520, 2944, 2966, 4113, 5696, 6137, 6159, 7154, 8849, 8858, 9281, 9410, 10704, 11657, 12909, 13017, 13293, 13498, 14296, 14801, 15426, 16094, 16169, 16225, 16539, 17129, 17487, 18287, 18574, 19198, 19601, 19994, 21012, 21116, 21542, 22368, 23773, 25203, 25546, 28470, 28938, 29332, 29662, 29887, 30344, 32104, 32566, 33063, 33287, 34637, 34995, 35063, 35200, 36777, 38195, 38799, 38849, 39009, 39024, 39322, 39966, 40865, 41113, 41135, 41620, 43461, 43536, 44328, 44496, 44500, 44593, 44854, 45323, 45941, 47018, 47027, 47450, 48873, 49735, 51078, 51140, 51186, 52465, 52570, 52970, 54708, 56456, 56699, 57029, 57367, 57711, 58557, 59181, 59285, 59471, 59933, 60320, 60654, 62004, 62167, 62430, 62567, 63966]


def message(msg_id, body):
    return b"\x04" + struct.pack("<H", REGISTERED_IDS.index(msg_id)) + body


def frame(frame_id, count):
    action = struct.pack("<BbBib", 3, -1, 5, 300, 2)
    return struct.pack("<iB", frame_id, count) + (struct.pack("<H", 19994) + action) * count


message_seeds = {
    "seed-msg-ping": message(58557, struct.pack("<QQ", 1000, 2000)),
    "seed-msg-team-status": message(8858, b"\x00" * 88),
    "seed-msg-frame-req": message(59181, struct.pack("<Iii", 7, 741405189, 100) + frame(0, 1)[5:]),
    "seed-msg-frames": message(21012, struct.pack("<IiB", 7, 0, 2) + frame(100, 1) + frame(101, 2)),
    "seed-msg-frames-cut": message(21012, struct.pack("<IiB", 7, 0, 2) + frame(100, 2) + frame(101, 2)[:-3]),
    "seed-msg-recover": message(44496, struct.pack("<H", 9) + struct.pack("<IiB", 7, 0, 0) + struct.pack("<i", 5)),
    "seed-msg-gangup-list": message(12909, struct.pack("<iH", 0, 1) + struct.pack("<H", 1) + struct.pack("<q", 5)
                                    + text("bob") + struct.pack("<i", 3) + b"\x00" * 60),
}
for name, data in message_seeds.items():
    write("fuzz_body", name, data)


# Curve records: byte 0 picks the reader (even: one AnimationCurveEx record, odd: a Vector3CurveEx of three), then
# per curve an int32 key count and (time, value) floats per key.
def curve(keys, count=None):
    n = len(keys) if count is None else count
    return struct.pack("<i", n) + b"".join(struct.pack("<ff", t, v) for t, v in keys)


two_keys = curve([(0.5, 1.0), (1.0, -2.0)])
curve_seeds = {
    "seed-two-keys": b"\x00" + two_keys,
    "seed-empty": b"\x00" + curve([]),
    "seed-cut": b"\x00" + two_keys[:15],
    "seed-negative": b"\x00" + curve([(1.0, 1.0)], count=-1),
    "seed-huge-count": b"\x00" + curve([(0.0, 0.0), (1.0, 3.0)], count=0x7FFFFFFF),
    "seed-many": b"\x00" + curve([(i / 30.0, (i % 7) - 3.0) for i in range(90)]),
    "seed-vector": b"\x01" + two_keys + curve([(0.0, 3.0)]) + curve([]),
    "seed-vector-cut-in-y": b"\x01" + two_keys + two_keys[:15],
    "seed-vector-negative-z": b"\x01" + curve([]) + curve([]) + curve([], count=-5),
}
for name, data in curve_seeds.items():
    write("fuzz_curve", name, data)


# Frame streams: a u32 token, then records (op, u8 length, bytes); see tests/fuzz/FrameStreamFuzzTarget.hpp.
ACTION_SUM = 741405189


def packet(frames, checked=True, token=7, count=None):
    commands = sum(c for _, c in frames)
    body = struct.pack("<IIB", token, (ACTION_SUM * commands) % 2**32, len(frames) if count is None else count)
    body += b"".join(frame(i, c) for i, c in frames)
    return bytes([40 if checked else 0, len(body)]) + body


def resent(frames, token=7):
    return bytes([1]) + packet(frames, token=token)[1:]


FETCH_ALL = bytes([242])
stream_seeds = {
    "seed-stream-order": struct.pack("<I", 7) + packet([(1, 1), (3, 2)]) + FETCH_ALL + packet([(2, 0)]) + FETCH_ALL,
    "seed-stream-refused": struct.pack("<I", 7) + packet([(0, 1), (1, 1), (1, 1)]) + packet([(2, 1)], token=8)
    + packet([(2, 1)], checked=True)[:2] + FETCH_ALL,
    "seed-stream-recover": struct.pack("<I", 7) + resent([(1, 1), (2, 1), (3, 0)]) + resent([(4, 1)])[:-4] + FETCH_ALL,
    "seed-stream-rejoin": struct.pack("<I", 7) + packet([(5, 1), (6, 1)]) + bytes([3, 50]) + packet([(51, 1), (50, 1)])
    + bytes([4, 70]) + FETCH_ALL,
    "seed-stream-far": struct.pack("<I", 7) + packet([(100000, 0), (2, 1), (1, 0)]) + bytes([2]) + FETCH_ALL,
}
for name, data in stream_seeds.items():
    write("fuzz_frame_stream", name, data)
