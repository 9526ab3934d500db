"""The arena from its launch scene, driven by scripts: a first start with the tutorial and an autoplayed game,
the shop and the wheel, and the wheel's hour checked on a clock moved by faketime."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

arena = sys.argv[1]
scripts = Path(sys.argv[2])


def run(folder: Path, script: str, *extra: str, prefix=()):
    env = dict(os.environ)
    if prefix:
        # faketime preloads its library ahead of the address checker's runtime, which that build then accepts.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS", ""), "verify_asan_link_order=0"]))
    done = subprocess.run([*prefix, arena, "--headless", "--seed", "7", "--autoplay", "--settings",
                           str(folder / "s.json"), "--script", str(scripts / script), *extra],
                          capture_output=True, text=True, timeout=600, cwd=folder, env=env)
    return done


def stored(path: Path):
    return json.loads(path.read_text())


with tempfile.TemporaryDirectory() as d:
    folder = Path(d)
    done = run(folder, "first_run.txt")
    assert done.returncode == 0, (done.returncode, done.stderr[-3000:])
    assert "script done" in done.stdout and "scene Menu" in done.stdout, done.stdout
    first = stored(folder / "after_init.json")
    assert first["ReceivedFreeBoosters"] == 1, first
    assert all(first[f"AvailableBoosterByID{i}"] == 3 for i in range(4)), first
    playing = stored(folder / "in_game.json")
    assert playing["GameModeID"] == 0 and playing["TutorialIsShown"] == 1, playing
    assert playing["AutoplayTheGameAfterTutorial"] == 0 and playing["GamesPlayed"] == 1, playing
    after = stored(folder / "after_game.json")
    assert after["TotalPlayTime"] > 0 and after["PlayerCurrentXP"] >= 50, "the end panel gave its reward"

    values = stored(folder / "s.json")
    values["PlayerCoins"] = 600
    (folder / "s.json").write_text(json.dumps(values))
    done = run(folder, "shop_and_wheel.txt", "--wheel-slot", "3")
    assert done.returncode == 0, (done.returncode, done.stderr[-3000:])
    spun = stored(folder / "spun.json")
    assert spun["Skin_3_IsPurchased"] == 1 and spun["SelectedSkinID"] == 3, spun
    assert spun["PlayerCoins"] == 350, "the prize is stored when the spin starts"
    assert spun["LastSpinTime"] > 0, spun
    assert "Prize detail: CoinPrize_250x / 350" in done.stderr, done.stderr[-2000:]

    if shutil.which("faketime"):
        # The run ends one frame after the spin, long before the wheel stops: the prize is in the file already.
        done = run(folder, "spin_again.txt", "--wheel-slot", "3", prefix=("faketime", "-f", "+1h"))
        assert done.returncode == 0, (done.returncode, done.stderr[-3000:])
        assert "Prize detail" not in done.stderr, "the run ended before the result showed"
        again = stored(folder / "s.json")
        assert again["LastSpinTime"] >= spun["LastSpinTime"] + 3600, (again, spun)
        assert again["PlayerCoins"] == spun["PlayerCoins"] + 250, (again, spun)
        done = run(folder, "spin_again.txt", "--wheel-slot", "5")
        assert done.returncode == 3, (done.returncode, done.stderr[-3000:])
        assert "Free spin is NOT allowed" in done.stderr and "wanted 'NEXT SPIN IN   01:00:00'" in done.stderr
        assert stored(folder / "s.json")["LastSpinTime"] == again["LastSpinTime"], "no spin without the hour"
    else:
        print("arena first run: faketime missing, the wheel's hour on a moved clock is not checked")
print("arena first run: ok")
