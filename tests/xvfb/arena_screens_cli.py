#!/usr/bin/env python3
"""The arena's pictures against stored references: the menu of an empty store (frame 20) and the wheel's result
(slot 3, frame 300), drawn by the window layer on seed 7 with the wall clock held at 2030-01-01 by faketime. Two
runs give the same bytes, and each picture matches tests/xvfb/reference/ (each channel within 2, at most 0.1 % of
the pixels beyond; a diff picture is written beside the run on failure). With --update the references are
rewritten instead. Exits 77 (skipped) when faketime is missing.

usage: arena_screens_cli.py ARENA SCRIPTS_DIR REFERENCE_DIR [--update]
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "render"))
from screens_cli import differing  # noqa: E402  (the client's reference screens compare the same way)

SHOTS = {"arena-menu.png": "arena-000020.png", "arena-wheel-result.png": "arena-000300.png"}
WIDTH, HEIGHT = 1280, 720


def run(arena, script, folder):
    # faketime preloads its library ahead of the address checker's runtime, which that build then accepts.
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS", ""), "verify_asan_link_order=0"]))
    result = subprocess.run(["faketime", "2030-01-01 00:00:00", arena, "--headless", "--seed", "7", "--start",
                             "Menu", "--settings", str(folder / "s.json"), "--script", str(script), "--wheel-slot",
                             "3", "--png-every", "20", "--max-seconds", "6"],
                            capture_output=True, text=True, timeout=240, cwd=folder, env=env)
    return result.returncode, result.stdout + result.stderr[-3000:]


def main():
    arena, script = sys.argv[1], pathlib.Path(sys.argv[2]) / "wheel_result.txt"
    reference_dir = pathlib.Path(sys.argv[3])
    update = "--update" in sys.argv[4:]
    if shutil.which("faketime") is None:
        print("faketime is missing: skipped")
        return 77
    failures = []
    with tempfile.TemporaryDirectory(prefix="arena-screens-") as name:
        runs = [pathlib.Path(name) / str(i) for i in (1, 2)]
        for folder in runs:
            folder.mkdir()
            code, log = run(arena, script, folder)
            if code != 0:
                print(f"FAILED: the run exits 0 (exit {code})\n{log}")
                return 1
        for stored, frame in SHOTS.items():
            first, second = runs[0] / frame, runs[1] / frame
            if first.read_bytes() != second.read_bytes():
                failures.append(f"{frame}: two runs give the same bytes")
            reference = reference_dir / stored
            if update:
                reference_dir.mkdir(parents=True, exist_ok=True)
                shutil.copyfile(first, reference)
                print(f"rewrote {reference}")
                continue
            diff = pathlib.Path.cwd() / stored.replace(".png", "-diff.png")
            beyond = differing(first, reference, diff)
            if beyond is None or beyond * 1000 > WIDTH * HEIGHT:
                failures.append(f"{stored} matches its reference ({beyond} pixels beyond; diff picture {diff})")
            elif diff.exists():
                diff.unlink()
    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
