#!/usr/bin/env python3
"""The arena in a real window on a virtual display: the menu of an empty store (frame 20) and the wheel's result
(slot 3, frame 300), on seed 7 with the wall clock held at 2030-01-01 by faketime, are read back from the X
screen while the window holds them (--hold-at) and match the stored references in tests/xvfb/reference/ within
the window layer's tolerance (each channel within 2, at most 0.1 % of the pixels beyond; a diff picture is
written beside the run on failure). Closing the window ends each run with exit 0. Runs itself under xvfb-run on a
screen of the window's size (1280x720x24); exits 77 (skipped) only when xvfb-run or faketime is missing.

usage: arena_window_cli.py ARENA CLOSE_WINDOW SCRIPTS_DIR REFERENCE_DIR
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "render"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from screens_cli import differing  # noqa: E402  (the client's reference screens compare the same way)
from window_cli import close_and_end, watched  # noqa: E402  (the client's window closes the same way)

WIDTH, HEIGHT = 1280, 720
SHOTS = {"arena-menu.png": 20, "arena-wheel-result.png": 300}
FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAILED: " + what)


def shown_at(arena, closer, script, frame, folder, env):
    """Runs the arena to `frame` in its window, reads the screen while it holds, closes the window; the picture
    read, or None."""
    shown = folder / f"shown-{frame}.png"
    process = subprocess.Popen(
        ["faketime", "2030-01-01 00:00:00", arena, "--seed", "7", "--start", "Menu", "--settings",
         str(folder / f"s-{frame}.json"), "--script", str(script), "--wheel-slot", "3", "--hold-at", str(frame)],
        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, cwd=folder, env=env)
    watchdog = watched(process)
    log = []
    held = False
    try:
        for line in process.stdout:
            log.append(line)
            if f"arena: holding frame {frame}" in line:
                held = True
                break
        check(held, f"the arena holds frame {frame}\n" + "".join(log[-40:]))
        if held:
            subprocess.run(["import", "-window", "root", str(shown)], check=True, timeout=60)
    finally:
        close_and_end(process, closer, watchdog, log)
    check(process.returncode == 0, f"closing the window exits 0 (got {process.returncode})\n" + "".join(log[-40:]))
    check(any("arena: window closed at frame" in line for line in log), "the run ends by the close")
    return shown if held and shown.exists() else None


def inside(arena, closer, scripts, reference_dir):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    # faketime preloads its library ahead of the address checker's runtime, which that build then accepts.
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS", ""), "verify_asan_link_order=0"]))
    with tempfile.TemporaryDirectory(prefix="arena-window-") as name:
        folder = pathlib.Path(name)
        for stored, frame in SHOTS.items():
            shown = shown_at(arena, closer, scripts / "wheel_result.txt", frame, folder, env)
            if shown is None:
                continue
            diff = pathlib.Path.cwd() / stored.replace(".png", "-window-diff.png")
            beyond = differing(shown, reference_dir / stored, diff)
            check(beyond is not None and beyond * 1000 <= WIDTH * HEIGHT,
                  f"the window's {stored} matches its reference ({beyond} pixels beyond; diff picture {diff})")
            if beyond is not None and beyond * 1000 <= WIDTH * HEIGHT and diff.exists():
                diff.unlink()
    return 1 if FAILURES else 0


def main():
    arena, closer = sys.argv[1], sys.argv[2]
    scripts, reference_dir = pathlib.Path(sys.argv[3]), pathlib.Path(sys.argv[4])
    if os.environ.get("ARENA_WINDOW_INSIDE") == "1":
        return inside(arena, closer, scripts, reference_dir)
    for tool in ("xvfb-run", "faketime"):
        if shutil.which(tool) is None:
            print(f"{tool} is missing: skipped")
            return 77
    env = dict(os.environ, ARENA_WINDOW_INSIDE="1")
    return subprocess.run(["xvfb-run", "-a", "-s", f"-screen 0 {WIDTH}x{HEIGHT}x24", sys.executable, __file__,
                           *sys.argv[1:]], env=env, timeout=600).returncode


if __name__ == "__main__":
    sys.exit(main())
