#!/usr/bin/env python3
"""The client in a window on a virtual display: what it shows is what it draws, and closing the window ends the
run cleanly. Runs itself under xvfb-run (1920x1080x24); exits 77 (skipped) only when xvfb-run is missing.

On the probe window (tests/xvfb/window_probe): a click switches its page and the next picture shows the page's
colour, typed text reaches the focused input, a key release of G arrives, and closing exits 0.

usage: window_cli.py CLIENT CLOSE_WINDOW PROBE
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading

FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAILED: " + what)


def watched(process):
    """Kills the process after 120 s, so that a report that never comes ends the reads of its output."""
    timer = threading.Timer(120, process.kill)
    timer.daemon = True
    timer.start()
    return timer


def close_and_end(process, closer, watchdog, log):
    """Closes the window named "client", waits for the process, and ends it for good if it is still there."""
    try:
        subprocess.run([closer, "client"], check=True, timeout=60)
        rest, _ = process.communicate(timeout=120)
        log.append(rest)
    finally:
        watchdog.cancel()
        if process.poll() is None:
            process.kill()
            process.wait()


def read_until(process, text, log):
    """Lines of the process until one holds `text` (or its output ends); the line, or None."""
    for line in process.stdout:
        log.append(line)
        if text in line:
            return line
    return None


def centre_colour(picture):
    result = subprocess.run(["convert", str(picture), "-format", "%[pixel:p{960,540}]", "info:"],
                            capture_output=True, text=True, timeout=60)
    return result.stdout.strip()


def probe_checks(probe, closer, tmp, env):
    process = subprocess.Popen([probe, str(tmp)], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                               env=env)
    watchdog = watched(process)
    log = []
    try:
        check(read_until(process, "probe: ready", log) is not None, "the probe starts\n" + "".join(log))
        subprocess.run(["xdotool", "mousemove", "960", "540", "click", "1"], check=True, timeout=60)
        check(read_until(process, "probe: page green", log) is not None, "a click switches the page")
        wrote = read_until(process, "probe: wrote", log)
        check(wrote is not None, "the next frame is written")
        if wrote is not None:
            colour = centre_colour(wrote.split("probe: wrote ", 1)[1].strip())
            check(colour.split("(", 1)[-1].startswith("0,255,0"), f"the picture is green ({colour})")
        subprocess.run(["xdotool", "type", "12"], check=True, timeout=60)
        check(read_until(process, "probe: typed 12", log) is not None, "typed text reaches the focused input")
        subprocess.run(["xdotool", "key", "G"], check=True, timeout=60)
        check(read_until(process, "probe: key up G", log) is not None, "the key release arrives")
    finally:
        close_and_end(process, closer, watchdog, log)
    check(process.returncode == 0, f"closing the probe exits 0 (got {process.returncode})\n" + "".join(log))


def inside(client, closer, probe):
    with tempfile.TemporaryDirectory(prefix="window-") as name:
        tmp = pathlib.Path(name)
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")

        # No display: exit 1 with SDL's reason.
        bad = dict(env, DISPLAY=":9999", SDL_VIDEODRIVER="x11")
        result = subprocess.run([client, "--window", "--frames", "5", "--persistent", str(tmp / "p0")],
                                capture_output=True, text=True, timeout=120, env=bad)
        check(result.returncode == 1, f"--window without a display exits 1 (got {result.returncode})")
        check("no display: " in result.stdout + result.stderr, "the reason is logged")

        own = tmp / "own.png"
        settings = tmp / "p" / "settings.json"
        process = subprocess.Popen([client, "--window", "--screenshot-at", f"120:{own}", "--persistent",
                                    str(tmp / "p")], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                   env=env)
        watchdog = watched(process)
        log = []
        try:
            # The client says when the picture is written; the window then shows the same frame of the login
            # screen (nothing on it moves by then).
            for line in process.stdout:
                log.append(line)
                if "display: wrote" in line:
                    break
            check(own.exists(), "the screenshot is written\n" + "".join(log))
            shown = tmp / "shown.png"
            subprocess.run(["import", "-window", "root", str(shown)], check=True, timeout=60)
            compare = subprocess.run(["compare", "-metric", "AE", "-fuzz", "1%", str(own), str(shown),
                                      str(tmp / "diff.png")], capture_output=True, text=True, timeout=60)
            try:
                beyond = int(float(compare.stderr.split()[0]))
            except (IndexError, ValueError):
                beyond = None
            check(beyond is not None and beyond * 1000 <= 1920 * 1080,
                  f"the window shows what was drawn ({beyond} pixels differ)")
        finally:
            close_and_end(process, closer, watchdog, log)
        check(process.returncode == 0, f"closing the window exits 0 (got {process.returncode})\n" + "".join(log))
        check(settings.exists(), "the settings are saved at quit")
        probe_checks(probe, closer, tmp, env)
    return 1 if FAILURES else 0


def main():
    if os.environ.get("WINDOW_CLI_INSIDE") == "1":
        return inside(sys.argv[1], sys.argv[2], sys.argv[3])
    xvfb = shutil.which("xvfb-run")
    if xvfb is None:
        print("xvfb-run is missing: skipped")
        return 77
    env = dict(os.environ, WINDOW_CLI_INSIDE="1")
    return subprocess.run([xvfb, "-a", "-s", "-screen 0 1920x1080x24", sys.executable, __file__, *sys.argv[1:]],
                          env=env, timeout=600).returncode


if __name__ == "__main__":
    sys.exit(main())
