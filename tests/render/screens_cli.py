#!/usr/bin/env python3
"""The client's pictures against the stored reference screens: the login screen at frame 120, drawn headless, is
the same bytes in two runs and matches tests/render/reference/login.png (each channel within 2, at most 0.1 % of
the pixels beyond; a diff picture is written beside the run on failure). The drawing writes no scene state: the UI
dump equals that of a run without drawing. With --update the reference is rewritten instead.

usage: screens_cli.py CLIENT REFERENCE_DIR [--update]
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile

FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAILED: " + what)


def run(client, tmp, *args):
    result = subprocess.run([client, "--persistent", str(tmp / "p"), *args], capture_output=True, text=True,
                            timeout=240)
    return result.returncode, result.stdout + result.stderr


def differing(actual, expected, diff):
    """Pixels of `actual` with a channel more than 2 off `expected` (ImageMagick's compare), or None."""
    result = subprocess.run(["compare", "-metric", "AE", "-fuzz", "0.8%", str(actual), str(expected), str(diff)],
                            capture_output=True, text=True, timeout=120)
    try:
        return int(float(result.stderr.split()[0]))
    except (IndexError, ValueError):
        print(result.stderr)
        return None


def main():
    client, reference_dir = sys.argv[1], pathlib.Path(sys.argv[2])
    update = "--update" in sys.argv[3:]
    with tempfile.TemporaryDirectory(prefix="screens-") as name:
        tmp = pathlib.Path(name)
        shots = []
        for i in (1, 2):
            shot = tmp / f"login{i}.png"
            code, log = run(client, tmp, "--frames", "120", "--screenshot-at", f"120:{shot}", "--dump-ui",
                            str(tmp / f"ui{i}.json"))
            check(code == 0 and shot.exists(), f"run {i} writes its screenshot (exit {code})\n{log}")
            shots.append(shot)
        code, log = run(client, tmp, "--frames", "120", "--dump-ui", str(tmp / "ui-plain.json"))
        check(code == 0, f"a run without drawing exits 0\n{log}")
        if FAILURES:
            return 1
        check(shots[0].read_bytes() == shots[1].read_bytes(), "two runs give the same bytes")
        check((tmp / "ui1.json").read_text() == (tmp / "ui-plain.json").read_text(),
              "drawing changes nothing in the UI tree")
        reference = reference_dir / "login.png"
        if update:
            reference_dir.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(shots[0], reference)
            print(f"rewrote {reference}")
            return 0
        diff = pathlib.Path.cwd() / "login-diff.png"
        beyond = differing(shots[0], reference, diff)
        check(beyond is not None and beyond * 1000 <= 1920 * 1080,
              f"login.png matches its reference ({beyond} pixels beyond; diff picture {diff})")
        if beyond is not None and beyond * 1000 <= 1920 * 1080 and diff.exists():
            diff.unlink()
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
