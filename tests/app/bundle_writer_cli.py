#!/usr/bin/env python3
"""The bundle writer takes the bundle scheme from a client settings file, as the client reads it.

usage: bundle_writer_cli.py BUNDLE_WRITER
"""
import json
import pathlib
import subprocess
import sys
import tempfile


def write(writer, tmp, *args):
    out = tmp / "out.ab"
    if out.exists():
        out.unlink()
    result = subprocess.run([writer, "-o", str(out), *args, f"text:a={tmp / 'a.txt'}"], capture_output=True,
                            text=True, timeout=60)
    return result.returncode, result.stderr, out.read_bytes() if out.exists() else None


def main():
    writer = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as name:
        tmp = pathlib.Path(name)
        (tmp / "a.txt").write_text("the asset")
        settings = tmp / "player.json"
        settings.write_text(json.dumps({"Language": "korean", "BundleScheme": "512,48271,11,2147483629,7",
                                        "BundleKey": "123456789"}))
        code, err, from_settings = write(writer, tmp, "--settings", str(settings))
        _, _, from_flags = write(writer, tmp, "--block", "512", "--multiplier", "48271", "--addend", "11",
                                 "--modulus", "2147483629", "--offset", "7", "--key", "123456789")
        _, _, defaults = write(writer, tmp)
        if code != 0 or from_settings is None or from_settings != from_flags or from_settings == defaults:
            failures.append(f"the settings' scheme writes what the same flags write (exit {code}: {err})")

        _, _, overridden = write(writer, tmp, "--settings", str(settings), "--key", "1")
        _, _, key_one = write(writer, tmp, "--block", "512", "--multiplier", "48271", "--addend", "11",
                              "--modulus", "2147483629", "--offset", "7", "--key", "1")
        if overridden != key_one:
            failures.append("a flag after --settings changes its one value")

        for setting, value in (("BundleScheme", "512,48271"), ("BundleKey", "0x10"), ("BundleKey", 5)):
            settings.write_text(json.dumps({setting: value}))
            code, err, out = write(writer, tmp, "--settings", str(settings))
            if code != 2 or out is not None or f'the stored setting "{setting}" is malformed' not in err:
                failures.append(f"a malformed {setting} is refused naming it (exit {code}: {err})")
    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
