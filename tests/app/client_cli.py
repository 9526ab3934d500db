#!/usr/bin/env python3
"""The shipped client executable, run as a person runs it: real modules from the built bundle, checked against
the digests built into the launcher.

usage: client_cli.py CLIENT DATA_DIR MODULE...
"""
import json
import os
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


def run(client, *args):
    env = dict(os.environ)
    if "ASAN_OPTIONS" in env:
        # The leak checker's stop-the-world scan faults on the dynamic thread-local block of a module mapped at
        # run time; the same boot runs with leak checks in one process in tests_app_startup.
        env["ASAN_OPTIONS"] += ":detect_leaks=0"
    result = subprocess.run([client, *args], capture_output=True, text=True, timeout=240, env=env)
    return result.returncode, result.stdout + result.stderr


def find(element, name):
    if element.get("name") == name:
        return element
    for child in element.get("children", []):
        found = find(child, name)
        if found is not None:
            return found
    return None


def boot_frames(data):
    """Frames enough for the download (1 MiB a frame, and the sanitizer builds' modules are large) and the start."""
    return 60 + -(-(data / "common").stat().st_size // (1 << 20))


def boots(client, data, tmp):
    dump = tmp / "ui.json"
    frames = boot_frames(data)
    code, log = run(client, "--frames", str(frames), "--persistent", str(tmp / "p"), "--dump-ui", str(dump))
    check(code == 0, f"default run exits 0 (got {code})\n{log}")
    size = (data / "common").stat().st_size
    lines = log.splitlines()
    check("[info] start download ab:common" in lines, "the download is logged")
    check(f"[info] dll:common  size:{size}" in lines, "the bundle's size is logged")
    check("[info] hotload--loaded module HotFix from HotFix.dll.bytes" in lines, "HotFix is loaded")
    check("[info] hotload--loaded module HotFix2 from HotFix2.dll.bytes" in lines, "HotFix2 is loaded")
    check(f"[info] client: ran {frames} frames, top view LoginView" in lines, "the run ends on the login view")
    check(not any(line.startswith("[error]") for line in lines), "no error line")
    root = json.loads(dump.read_text())
    check([c["name"] for c in root["children"]] == ["LoginView"] and root["children"][0]["visible"],
          "the dump shows the login view")


def language_from_a_settings_file_of_any_name(client, data, tmp):
    settings = tmp / "player.json"
    settings.write_text('{"Language": " KOREAN "}')
    dump = tmp / "ui.json"
    code, log = run(client, "--frames", str(boot_frames(data)), "--settings", str(settings), "--persistent", str(tmp / "p"),
                    "--dump-ui", str(dump))
    check(code == 0, f"run with --settings exits 0 (got {code})\n{log}")
    title = find(json.loads(dump.read_text()), "BtnLogin")
    check(title is not None and title.get("title") == "로그인", f"the Korean title is shown ({title})")


def start_up_settings(client, data, tmp):
    settings = tmp / "player.json"
    settings.write_text(json.dumps({"JDebugTag": "Arena", "BundleScheme": "512,48271,11,2147483629,7",
                                    "BundleKey": "123456789"}))
    frames = boot_frames(data)
    code, log = run(client, "--frames", str(frames), "--settings", str(settings))
    check(code == 0 and f"[info] client: ran {frames} frames, top view LoginView" in log.splitlines(),
          f"a run with another bundle scheme and tag reaches the login view (exit {code})\n{log}")
    check(not any(line.startswith("[error]") for line in log.splitlines()), "no error line")
    for setting, value in (("BundleKey", "0x10"), ("BundleScheme", "1,2,3"), ("JDebugTag", 7)):
        settings.write_text(json.dumps({setting: value}))
        code, log = run(client, "--frames", "0", "--settings", str(settings))
        errors = [line for line in log.splitlines() if line.startswith("[error]")]
        check(code == 1, f"a malformed {setting} exits 1 (got {code})\n{log}")
        check(len(errors) == 1 and f'the stored setting "{setting}" is malformed' in errors[0],
              f"one error line names {setting}: {errors}")


def help_text(client):
    code, out = run(client, "--help")
    line = next((line for line in out.splitlines() if "--settings" in line), "")
    check(code == 0 and "any name" in line, f"--help says the settings file may have any name: {line}")


def copy_data(data, tmp):
    copy = tmp / "data"
    shutil.copytree(data, copy)
    return copy


def flipped_module_byte(client, data, tmp):
    copy = copy_data(data, tmp)
    bundle = bytearray((copy / "common").read_bytes())
    second = bundle.find(b"\x7fELF", bundle.find(b"\x7fELF") + 1)
    check(second > 0, "the bundle holds two modules")
    bundle[second + 4096] ^= 0x01
    (copy / "common").write_bytes(bytes(bundle))
    dump = tmp / "ui.json"
    code, log = run(client, "--frames", "0", "--data", str(copy), "--dump-ui", str(dump))
    check(code == 1, f"a flipped byte exits 1 (got {code})\n{log}")
    check("HotFix2.dll.bytes" in log and "digest" in log, "the digest error names the module")
    check("[error] dll未加载" in log.splitlines(), "the second module is not loaded")
    check(find(json.loads(dump.read_text()), "LoginView") is None, "no login view")


def missing_bundle(client, data, tmp):
    copy = copy_data(data, tmp)
    (copy / "common").unlink()
    code, log = run(client, "--frames", "0", "--data", str(copy))
    check(code == 1, f"a missing bundle exits 1 (got {code})\n{log}")
    check(any(line.startswith("[error]") and "common" in line for line in log.splitlines()),
          "an error line names the bundle")


def ui_script(client, data, tmp):
    script = tmp / "s.txt"
    settings = tmp / "player.json"
    cases = (
        ("5:click:BtnLogin\n", 0, "[info] ui-script: line 1: click BtnLogin"),
        ("# the login button, then nothing\n5:click:BtnLogin\n6:click:Nope\n", 3,
         "[error] ui-script: line 3: nothing found at Nope"),
        ("5:click:Nope\n", 3, "[error] ui-script: line 1: nothing found at Nope"),
        ("x:click:BtnLogin\n", 2, f"[error] client: {script}: line 1: 'x' is not a frame number"),
        ("5:tap:BtnLogin\n", 2, f"[error] client: {script}: line 1: unknown action 'tap'"),
    )
    for text, expected, line in cases:
        script.write_text(text)
        settings.unlink(missing_ok=True)
        code, log = run(client, "--frames", str(boot_frames(data)), "--ui-script", str(script), "--settings",
                        str(settings))
        lines = log.splitlines()
        check(code == expected, f"{text!r} exits {expected} (got {code})\n{log}")
        check(line in lines, f"{text!r} logs {line!r}\n{log}")
        if expected == 2:
            check(not any("ran" in line for line in lines) and not settings.exists(),
                  f"{text!r} is refused before the first frame")
        if expected == 3:
            check(settings.exists(), f"{text!r} ends with the quit sequence, which saves the settings")
    code, log = run(client, "--frames", "0", "--ui-script", str(tmp / "none.txt"))
    check(code == 2 and "none.txt: can not read the script" in log, f"a missing script exits 2 (got {code})")


def bad_flags(client):
    for args in (["--frames", "x"], ["--screen", "0x0"], ["--keys", "1:"], ["--unknown"], ["--ui-script"]):
        code, log = run(client, *args)
        check(code == 2, f"{args} exits 2 (got {code})")


def modules_hold_no_platform(modules):
    # The platform layer lives in the launcher only: a module defining one of its symbols would hold a second
    # copy of its statics.
    for module in modules:
        out = subprocess.run(["nm", "-D", "-C", "--defined-only", module], capture_output=True, text=True,
                             check=True).stdout
        own = [line for line in out.splitlines()
               if line.split(" ", 2)[1:2] and line.split(" ", 2)[1] in "TDBR"
               and line.split(" ", 2)[2].startswith(("engine::", "uikit::", "hotload::"))]
        check(not own, f"{module} defines no platform symbol: {own[:5]}")


def main():
    client, data, modules = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3:]
    cases = [
        lambda tmp: boots(client, data, tmp),
        lambda tmp: language_from_a_settings_file_of_any_name(client, data, tmp),
        lambda tmp: flipped_module_byte(client, data, tmp),
        lambda tmp: missing_bundle(client, data, tmp),
        lambda tmp: start_up_settings(client, data, tmp),
        lambda tmp: ui_script(client, data, tmp),
    ]
    for case in cases:
        with tempfile.TemporaryDirectory() as tmp:
            case(pathlib.Path(tmp))
    bad_flags(client)
    help_text(client)
    modules_hold_no_platform(modules)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
