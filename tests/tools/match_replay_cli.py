"""match_replay on the committed golden replay: --check at the recorded pace, catching up and logic only, twice
each, all giving the recorded sequence; a flipped command byte fails the check at its frame naming the field group;
a truncated file is refused naming the offset."""
import re
import subprocess
import sys
import tempfile
from pathlib import Path


def run(tool, *args):
    done = subprocess.run([tool, *args], capture_output=True, text=True, timeout=300)
    return done.returncode, done.stdout + done.stderr


def main():
    tool, replay, resources = sys.argv[1], Path(sys.argv[2]), sys.argv[3]
    failures = []
    finals = set()
    for mode in (["--speed", "1"], ["--catch-up"], ["--logic-only"]):
        for _ in range(2):
            code, out = run(tool, str(replay), *mode, "--check", "--resources", resources)
            final = re.search(r"frames, last (Shared \w+ Local \w+)", out)
            if code != 0 or not final:
                failures.append(f"{mode}: exit {code}\n{out}")
                continue
            finals.add(final.group(1))
            if mode == ["--catch-up"] and "left 1 times, 1 redraws" not in out:
                failures.append(f"catch-up without its one redraw:\n{out}")
    if len(finals) != 1:
        failures.append(f"the runs end apart: {finals}")

    data = bytearray(replay.read_bytes())
    with tempfile.TemporaryDirectory() as tmp:
        # The first frame with a command: after the header, walk the frame records (u16 length, the frame, the
        # hashes and the group hashes) to one whose command count is 1.
        players = 10
        offset = header_length(data)
        frame = 1
        while data[offset + 2 + 4] != 1:
            length = int.from_bytes(data[offset:offset + 2], "little")
            offset += 2 + length + 16 + 1 + 8 * (players + 5)
            frame += 1
        dir_at = offset + 2 + 4 + 1 + 2 + 1
        flipped = bytearray(data)
        flipped[dir_at] = (flipped[dir_at] + 36) % 72
        path = Path(tmp) / "flipped.snkr"
        path.write_bytes(flipped)
        for mode in (["--logic-only"], ["--catch-up"]):
            code, out = run(tool, str(path), *mode, "--check", "--resources", resources)
            if code != 1 or f"frame {frame}: Shared recorded" not in out or \
                    "first differing field group: snake" not in out:
                failures.append(f"flipped byte, {mode}: exit {code}\n{out}")
        cut = Path(tmp) / "cut.snkr"
        cut.write_bytes(data[:offset + 3])
        code, out = run(tool, str(cut), "--logic-only", "--check")
        if code != 2 or f"frame {frame} cut short at offset {offset}" not in out:
            failures.append(f"truncated: exit {code}\n{out}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


def header_length(data):
    offset = 4 + 2 + 8 + 8 + 4 + 4 + 8 + 4 + 4 + 1 + 8 + 4 + 4 + 4 + 6 * 4
    names = int.from_bytes(data[offset:offset + 2], "little")
    offset += 2
    for _ in range(names):
        offset += 1 + data[offset]
    players = data[offset]
    offset += 1
    for _ in range(players):
        offset += 2 + int.from_bytes(data[offset:offset + 2], "little")
    return offset


if __name__ == "__main__":
    sys.exit(main())
