"""The arena executable: a seeded autoplayed game reaches the end panel, stores what it prints, and runs the same
twice; a bad flag is refused by name."""

import json
import math
import re
import subprocess
import sys
import tempfile
from pathlib import Path

arena = sys.argv[1]


def run(folder: Path):
    settings = folder / "s.json"
    done = subprocess.run(
        [arena, "--headless", "--seed", "7", "--mode", "0", "--autoplay", "--settings", str(settings),
         "--max-seconds", "130", "--png-every", "900"],
        capture_output=True, text=True, timeout=600, cwd=folder)
    assert done.returncode == 0, (done.returncode, done.stderr[-2000:])
    summary = [line for line in done.stdout.splitlines() if line.startswith("arena: mode")]
    assert len(summary) == 1, done.stdout
    pictures = {p.name: p.read_bytes() for p in sorted(folder.glob("arena-*.png"))}
    return summary[0], settings.read_bytes(), done.stderr, pictures


with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
    first, stored, log, pictures = run(Path(a))
    second, stored_again, _, pictures_again = run(Path(b))
    assert first == second, (first, second)
    assert stored == stored_again
    # A picture every 900 frames up to the end, the same bytes each run.
    assert pictures and pictures == pictures_again, sorted(pictures)
    assert all(p[:8] == b"\x89PNG\r\n\x1a\n" for p in pictures.values())

    found = re.fullmatch(r"arena: mode 0 ended by (time|elimination|death) at ([0-9.]+) s, score (\d+), "
                         r"rank (-?\d+), coins \+(\d+), xp \+(\d+), hash [0-9a-f]{16}", first)
    assert found, first
    seconds = float(found.group(2))
    assert seconds <= 130
    values = json.loads(stored)
    assert values["GamesPlayed"] == 1, values
    assert values["TotalPlayTime"] == math.floor(seconds), (values, seconds)
    assert values["PlayerCoins"] == int(found.group(5)), values
    assert values["PlayerCurrentXP"] == int(found.group(6)), values

    frames = int(re.search(r"frames (\d+)", log).group(1))
    assert sorted(pictures) == [f"arena-{n:06}.png" for n in range(900, frames + 1, 900)], (sorted(pictures), frames)

    facts = re.search(r"bots spawned (\d+), live (\d+), food (\d+)", log)
    assert facts, log[-2000:]
    assert int(facts.group(1)) > 25, "bots died and were replaced"
    assert 540 <= int(facts.group(3)) <= 660, facts.group(0)

with tempfile.TemporaryDirectory() as c:
    folder = Path(c)
    (folder / "ok.txt").write_text("1:press:Space\n5:down:Canvas/BoostButton\n6:up:Canvas/BoostButton\n"
                                   "30:release:Space\n")
    (folder / "bad.txt").write_text("1:jump:x\n")
    (folder / "missing.txt").write_text("3:click:Canvas/NoSuchButton\n")
    done = subprocess.run([arena, "--headless", "--seed", "7", "--start", "Game", "--autoplay", "--settings",
                           str(folder / "s.json"),
                           "--script", str(folder / "ok.txt"), "--max-seconds", "130"],
                          capture_output=True, text=True, timeout=600)
    assert done.returncode == 0 and "ui-script: line 2: down Canvas/BoostButton" in done.stderr, done.stderr[-2000:]
    bad = subprocess.run([arena, "--headless", "--script", str(folder / "bad.txt")], capture_output=True, text=True,
                         timeout=60)
    assert bad.returncode == 2 and "unknown action 'jump'" in bad.stderr, (bad.returncode, bad.stderr)
    missing = subprocess.run([arena, "--headless", "--script", str(folder / "missing.txt")], capture_output=True,
                             text=True, timeout=60)
    assert missing.returncode == 1 and "NoSuchButton" in missing.stderr, (missing.returncode, missing.stderr[-500:])

bad = subprocess.run([arena, "--headless", "--seed", "x"], capture_output=True, text=True, timeout=60)
assert bad.returncode == 2 and "--seed" in bad.stderr, (bad.returncode, bad.stderr)
# A picture a frame for ten minutes is refused before anything runs.
bad = subprocess.run([arena, "--headless", "--png-every", "1"], capture_output=True, text=True, timeout=60)
assert bad.returncode == 2 and "--png-every" in bad.stderr and "10000" in bad.stderr, (bad.returncode, bad.stderr)
# A hold without a window would never end: refused.
bad = subprocess.run([arena, "--headless", "--hold-at", "20"], capture_output=True, text=True, timeout=60)
assert bad.returncode == 2 and "--hold-at needs a window" in bad.stderr, (bad.returncode, bad.stderr)
bad = subprocess.run([arena, "--headless", "--frobnicate"], capture_output=True, text=True, timeout=60)
assert bad.returncode == 2 and "--frobnicate" in bad.stderr, (bad.returncode, bad.stderr)
print("arena cli: ok")
