#!/usr/bin/env python3
"""Runs each benchmark given with --benchmark_format=json (briefly) and fails unless stdout is one JSON document
that lists its benchmarks.

Usage: check_json.py BENCHMARK...
"""
import json
import subprocess
import sys


def main():
    failed = 0
    for binary in sys.argv[1:]:
        run = subprocess.run([binary, "--benchmark_format=json", "--benchmark_min_time=0.001"],
                             capture_output=True, text=True, timeout=300, check=False)
        try:
            names = [b["name"] for b in json.loads(run.stdout)["benchmarks"]]
        except (ValueError, KeyError) as error:
            print(f"{binary}: stdout is not the JSON report ({error})", file=sys.stderr)
            failed += 1
            continue
        if run.returncode != 0 or not names:
            print(f"{binary}: exit {run.returncode}, {len(names)} benchmarks", file=sys.stderr)
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
