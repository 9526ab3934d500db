#!/usr/bin/env python3
"""The shipped client logs in with its local wallet against the test servers in wallet mode, as a person would:
the login button, the first wallet of the list, the wallet's approval, the signed proof, the lobby. A second run
with the same settings and persistent folder resumes the saved wallet session without the list.

usage: wallet_login_cli.py CLIENT TESTSERVERS DATA_DIR
"""
import json
import os
import pathlib
import queue
import subprocess
import sys
import tempfile
import threading

FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAILED: " + what)


def outcome():
    """The exit status of the checks so far: 0 with "ok", else 1 with their count."""
    if FAILURES:
        print(f"{len(FAILURES)} check(s) failed")
        return 1
    print("ok")
    return 0


# --- the key file's address, worked out here apart from the client: secp256k1 public key, then Keccak-256

P = 2**256 - 2**32 - 977
G = (0x79BE667EF9DCBBAC55A06295CE870B07029BFCDB2DCE28D959F2815B16F81798,
     0x483ADA7726A3C4655DA4FBFC0E1108A8FD17B448A68554199C47D08FFB10D4B8)


def point_add(a, b):
    if a is None:
        return b
    if b is None:
        return a
    if a[0] == b[0] and (a[1] + b[1]) % P == 0:
        return None
    if a == b:
        slope = 3 * a[0] * a[0] * pow(2 * a[1], -1, P) % P
    else:
        slope = (b[1] - a[1]) * pow(b[0] - a[0], -1, P) % P
    x = (slope * slope - a[0] - b[0]) % P
    return x, (slope * (a[0] - x) - a[1]) % P


def public_key(secret):
    result, addend = None, G
    while secret:
        if secret & 1:
            result = point_add(result, addend)
        addend = point_add(addend, addend)
        secret >>= 1
    return result


ROUND_CONSTANTS = [
    0x0000000000000001, 0x0000000000008082, 0x800000000000808A, 0x8000000080008000, 0x000000000000808B,
    0x0000000080000001, 0x8000000080008081, 0x8000000000008009, 0x000000000000008A, 0x0000000000000088,
    0x0000000080008009, 0x000000008000000A, 0x000000008000808B, 0x800000000000008B, 0x8000000000008089,
    0x8000000000008003, 0x8000000000008002, 0x8000000000000080, 0x000000000000800A, 0x800000008000000A,
    0x8000000080008081, 0x8000000000008080, 0x0000000080000001, 0x8000000080008008]
ROTATIONS = [[0, 36, 3, 41, 18], [1, 44, 10, 45, 2], [62, 6, 43, 15, 61], [28, 55, 25, 21, 56],
             [27, 20, 39, 8, 14]]
MASK = 2**64 - 1


def keccak_f(lanes):
    for constant in ROUND_CONSTANTS:
        c = [lanes[x][0] ^ lanes[x][1] ^ lanes[x][2] ^ lanes[x][3] ^ lanes[x][4] for x in range(5)]
        d = [c[(x - 1) % 5] ^ (((c[(x + 1) % 5] << 1) | (c[(x + 1) % 5] >> 63)) & MASK) for x in range(5)]
        lanes = [[lanes[x][y] ^ d[x] for y in range(5)] for x in range(5)]
        b = [[0] * 5 for _ in range(5)]
        for x in range(5):
            for y in range(5):
                r = ROTATIONS[x][y]
                b[y][(2 * x + 3 * y) % 5] = ((lanes[x][y] << r) | (lanes[x][y] >> (64 - r))) & MASK if r else \
                    lanes[x][y]
        lanes = [[b[x][y] ^ ((~b[(x + 1) % 5][y]) & b[(x + 2) % 5][y]) for y in range(5)] for x in range(5)]
        lanes[0][0] ^= constant
    return lanes


def keccak256(data):
    rate = 136
    padded = bytearray(data) + bytes(rate - len(data) % rate)
    padded[len(data)] ^= 0x01
    padded[-1] ^= 0x80
    lanes = [[0] * 5 for _ in range(5)]
    for block in range(0, len(padded), rate):
        for i in range(rate // 8):
            lanes[i % 5][i // 5] ^= int.from_bytes(padded[block + 8 * i:block + 8 * i + 8], "little")
        lanes = keccak_f(lanes)
    return b"".join(lanes[i % 5][i // 5].to_bytes(8, "little") for i in range(4))


def address_of(key):
    x, y = public_key(int.from_bytes(key, "big"))
    return "0x" + keccak256(x.to_bytes(32, "big") + y.to_bytes(32, "big"))[-20:].hex()


# --- the runs


def boot_frames(data):
    """Frames enough for the download (1 MiB a frame) and the start."""
    return 60 + -(-(data / "common").stat().st_size // (1 << 20))


def run_client(client, *args):
    env = dict(os.environ)
    if "ASAN_OPTIONS" in env:
        env["ASAN_OPTIONS"] += ":detect_leaks=0"  # as in client_cli.py: modules mapped at run time
    result = subprocess.run([client, *args], capture_output=True, text=True, timeout=120, env=env)
    return result.returncode, result.stdout + result.stderr


class Servers:
    """testservers in wallet mode on free loopback ports; its stdout lines are read on a thread of their own."""

    def __init__(self, program, *extra, exit_after=120):
        self.process = subprocess.Popen(
            [program, "--wallet-login", "--login-port", "0", "--game-port", "0", "--registry-port", "0",
             "--print-ports", "--exit-after", str(exit_after), *extra], stdout=subprocess.PIPE, text=True)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.ports = json.loads(self.lines.get(timeout=30))

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line)

    def signers(self):
        found = []
        while not self.lines.empty():
            found.append(json.loads(self.lines.get_nowait()).get("signer"))
        return found

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=30)


def main():
    client, testservers, data = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    with tempfile.TemporaryDirectory() as scripts:
        # The game server's lobby model: players and rooms.
        lobby = pathlib.Path(scripts) / "lobby.json"
        lobby.write_text(json.dumps({"game": {"lobby": {}}}))
        servers = Servers(testservers, "--script", str(lobby))
        return run(client, servers, data)


def run(client, servers, data):
    try:
        with tempfile.TemporaryDirectory() as tmp:
            tmp = pathlib.Path(tmp)
            persistent = tmp / "persistent"
            settings = tmp / "player.json"
            settings.write_text(json.dumps({
                "LoginServerHost": "127.0.0.1", "LoginPort": servers.ports["login"],
                "GamePort": servers.ports["game"],
                "LocalWallet.RegistryUrl": f"http://127.0.0.1:{servers.ports['registry']}/wallets"}))
            # The login button, then (four seconds later, the list fetched even on a loaded machine under a
            # sanitizer) the first wallet of the list.
            script = tmp / "login.txt"
            script.write_text("5:click:BtnLogin\n245:click:ComWallet.ListWallet[0]\n")
            frames = boot_frames(data) + 540
            args = ["--realtime", "--frames", str(frames), "--settings", str(settings), "--persistent",
                    str(persistent)]
            code, log = run_client(client, *args, "--ui-script", str(script))
            check(code == 0, f"the login run exits 0 (got {code})\n{log}")
            check(f"[info] client: ran {frames} frames, top view MainView" in log.splitlines(),
                  f"the login run ends in the lobby\n{log}")
            key = (persistent / "wallet.key").read_bytes()
            check(len(key) == 32 and (os.stat(persistent / "wallet.key").st_mode & 0o777) == 0o600,
                  "a fresh 32-byte key, readable by its owner only")
            address = address_of(key)
            check(servers.signers() == [address], f"the login server recovered the key's address {address}")
            check(key.hex() not in log, "the key is never in the log")
            # The signing session's chain id is logged at error level on purpose; nothing else may be.
            errors = [line for line in log.splitlines() if line.startswith("[error]") and line != "[error] eip155:42161"]
            check(not errors, f"no other error line: {errors}")
            check(json.loads(settings.read_text()).get("Connected") == 1, "the saved settings hold the session")

            # The saved session: the login button alone reaches the lobby, no list row is clicked; then the
            # lobby's online button opens the rooms, which ask for the room list. Script frames count from the
            # application's start, after the download: at least 540 of them remain.
            script.write_text("5:click:BtnLogin\n480:click:BtnOnline\n")
            code, log = run_client(client, *args, "--ui-script", str(script))
            check(code == 0 and f"[info] client: ran {frames} frames, top view RoomView" in log.splitlines(),
                  f"the second run resumes into the lobby and opens the rooms (exit {code})\n{log}")
            check(any("[SEND] GangUpListGetREQ" in line for line in log.splitlines()),
                  f"the rooms screen asked for the room list\n{log}")
            check(servers.signers() == [address], "the same wallet signed again")
    finally:
        servers.stop()
    return outcome()


if __name__ == "__main__":
    sys.exit(main())
