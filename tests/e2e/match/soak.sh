#!/bin/sh
# The soak run of a whole match, by hand (not in CI): 10 client processes (4 steering, 6 idle) and 2 bots, a 120 s
# match, client 2's connection (the next live one's if it died) dropped at frame 1,800 (it rejoins and chases),
# every 50th live datagram lost (2 %) and the datagrams swapped in pairs; 5 passes in a row, each with equal hashes,
# and the clients' peak memory of the last pass within 20 % of the first's.
#   tests/e2e/match/soak.sh [BUILD_DIR] [PASSES]        (default build/release, 5)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=${1:-$root/build/release}
passes=${2:-5}
peaks=$(mktemp)
trap 'rm -f "$peaks"' EXIT
pass=1
while [ "$pass" -le "$passes" ]; do
    echo "soak pass $pass of $passes"
    out=$(python3 "$here/run_match.py" "$build/app/client" "$build/tools/testservers/testservers" \
        "$build/share/snake_client/data" --scenario B --clients 10 --bots 2 --scripted 4 --seconds 120 \
        --close-at 1800 --drop-every 50 --reorder --seed "$pass" --timeout 420 2>&1) || {
        echo "$out"
        echo "soak pass $pass failed"
        exit 1
    }
    echo "$out" | grep -E "hash logs|peak memory|latency median" || true
    echo "$out" | sed -n 's/^peak memory (KiB): //p' >> "$peaks"
    pass=$((pass + 1))
done
python3 - "$peaks" <<'PY'
import json, sys
passes = [json.loads(line) for line in open(sys.argv[1]) if line.strip()]
first, last = max(passes[0]), max(passes[-1])
print(f"peak memory: first pass {first} KiB, last pass {last} KiB")
sys.exit(0 if last <= first * 1.2 else 1)
PY
echo "soak: $passes passes, equal hashes, stable memory"
