#!/usr/bin/env python3
"""`cmake --install` gives a working client: installed into a fresh folder and run from another one, it boots its
modules from the installed bundle and reaches its top view.

usage: install_cli.py CMAKE BUILD_DIR
"""
import os
import pathlib
import subprocess
import sys
import tempfile

FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAILED: " + what)


def main():
    cmake, build = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as name:
        tmp = pathlib.Path(name)
        prefix = tmp / "prefix"
        result = subprocess.run([cmake, "--install", build, "--prefix", str(prefix)], capture_output=True, text=True,
                                timeout=120)
        check(result.returncode == 0, f"cmake --install exits 0\n{result.stdout}{result.stderr}")
        data = prefix / "share/snake_client/data"
        for part in ("bin/client", "lib/libtessel.so", "share/snake_client/data/common",
                     "share/snake_client/data/Resources/Config.bytes",
                     "share/snake_client/data/Resources/UI/Atlas/Main.json"):
            check((prefix / part).is_file(), f"{part} is installed")
        dynamic = subprocess.run(["readelf", "-d", str(prefix / "bin/client")], capture_output=True, text=True).stdout
        check("(RPATH)" in dynamic and "[$ORIGIN/../lib]" in dynamic and "(RUNPATH)" not in dynamic,
              f"the client finds the kit through its RPATH $ORIGIN/../lib and nothing else\n{dynamic}")
        check(str(pathlib.Path(build).resolve()) not in dynamic, "the client names no folder of the build tree")

        elsewhere = tmp / "elsewhere"
        elsewhere.mkdir()
        env = dict(os.environ)
        if "ASAN_OPTIONS" in env:
            env["ASAN_OPTIONS"] += ":detect_leaks=0"  # as in client_cli.py: modules mapped at run time
        # Frames enough for the download (1 MiB a frame; the sanitizer builds' modules are large) and the start.
        frames = 60 + -(-(data / "common").stat().st_size // (1 << 20))
        run = subprocess.run([str(prefix / "bin/client"), "--frames", str(frames), "--dump-ui", "ui.json"], cwd=elsewhere,
                             capture_output=True, text=True, timeout=240, env=env)
        lines = (run.stdout + run.stderr).splitlines()
        check(run.returncode == 0, f"the installed client exits 0 (got {run.returncode})\n{run.stdout}{run.stderr}")
        check(f"[info] client: ran {frames} frames, top view LoginView" in lines, "it reaches the login view")
        check(not any(line.startswith("[error]") for line in lines), "no error line")
        check((elsewhere / "ui.json").is_file(), "the UI dump goes to the working folder")
        check((data.parent / "persistent").is_dir(), "its persistent folder is beside the installed data")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
