#!/usr/bin/env python3
"""A coin purchase outlives its client: the shipped client, driven by --ui-script, signs in, buys 100 coins and
pays the token transfer on the local chain (testservers --chain on its default port, the design data's RpcUrl),
and is killed (SIGKILL) once the order is in its saved settings. A new client on the same settings resumes it
("订单恢复" and a BuyCoinREQ about 100 ms after the lobby's entry) and refuses a second purchase while it waits.
An order saved for another chain is not resumed; an order under the unscoped keys gives the support text.

usage: pending_order_cli.py CLIENT TESTSERVERS DATA_DIR
"""
import json
import os
import pathlib
import re
import secrets
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wallet_login_cli import Servers, address_of, boot_frames, check, outcome  # noqa: E402

SIGN_IN = "5:click:BtnLogin\n245:click:ComWallet.ListWallet[0]\n"
# The coin dialog, then the preview's OK.
BUY = "{0}:click:BtnBuyCoin\n{1}:type:TxtInput:100\n{1}:focusout:TxtInput\n{2}:click:BtnBuy\n"
PENDING_TEXT = "A previous payment is awaiting confirmation."
SUPPORT_TEXT = "An earlier purchase is awaiting confirmation on its original network. Please contact support."


def client_env():
    env = dict(os.environ)
    if "ASAN_OPTIONS" in env:
        env["ASAN_OPTIONS"] += ":detect_leaks=0"  # as in client_cli.py: modules mapped at run time
    return env


def client_args(client, folder, frames, script):
    (folder / "script.txt").write_text(script)
    return [client, "--realtime", "--frames", str(frames), "--settings", str(folder / "player.json"),
            "--persistent", str(folder / "persistent"), "--ui-script", str(folder / "script.txt"),
            "--dump-ui", str(folder / "ui.txt")]


def run(args):
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=180,
                            env=client_env())
    return result.returncode, result.stdout


def stamp_ms(line):
    """The local time stamp a [SEND] line starts with, in milliseconds of the day."""
    found = re.search(r" (\d\d):(\d\d):(\d\d) (\d\d\d) :", line)
    if not found:
        return None
    h, m, s, ms = (int(part) for part in found.groups())
    return ((h * 60 + m) * 60 + s) * 1000 + ms


def sends(log, name):
    return [line for line in log.splitlines() if f"[SEND] {name} " in line]


def pending_keys(settings):
    try:
        stored = json.loads(settings.read_text())
    except (OSError, ValueError):
        return {}
    return {key: value for key, value in stored.items() if key.startswith("pendingOrder")}


def main():
    client, testservers, data = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    boot = boot_frames(data)
    with tempfile.TemporaryDirectory() as tmp:
        folder = pathlib.Path(tmp)
        persistent = folder / "persistent"
        persistent.mkdir()
        # The wallet's key, made here so that the chain can fund its address before the client starts.
        key = secrets.token_bytes(32)
        (persistent / "wallet.key").write_bytes(key)
        os.chmod(persistent / "wallet.key", 0o600)
        address = address_of(key)
        # The game server names the gas limit of a wallet write, as a real one does.
        (folder / "lobby.json").write_text(json.dumps({"game": {"lobby": {"AllConfig": {"GasLimit": 120000}}}}))
        # The chain never mines the transfer while these runs last: the order stays pending.
        servers = Servers(testservers, "--script", str(folder / "lobby.json"), "--chain", "--receipt-polls",
                          "1000", "--fund", f"{address}={10**18},{10**20}", exit_after=400)
        try:
            settings = folder / "player.json"
            settings.write_text(json.dumps({
                "LoginServerHost": "127.0.0.1", "LoginPort": servers.ports["login"],
                "GamePort": servers.ports["game"],
                "LocalWallet.RegistryUrl": f"http://127.0.0.1:{servers.ports['registry']}/wallets"}))

            # The purchase, killed once its order is saved.
            first = subprocess.Popen(client_args(client, folder, boot + 1500, SIGN_IN + BUY.format(600, 620, 630)
                                                 + "700:click:BtnOK\n"),
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=client_env())
            deadline = time.monotonic() + 120
            while time.monotonic() < deadline and first.poll() is None and \
                    not any(key.startswith("pendingOrderHash_") for key in pending_keys(settings)):
                time.sleep(0.01)
            first.kill()
            log = first.communicate(timeout=30)[0]
            stored = pending_keys(settings)
            check(first.returncode == -9, f"the first client was killed mid-order (status {first.returncode})\n{log}")
            scoped = sorted(key.split("_")[0] for key in stored)
            check(scoped == ["pendingOrder", "pendingOrderAmount", "pendingOrderChainId", "pendingOrderHash",
                             "pendingOrderQuoteId"], f"the five scoped keys were saved: {stored}\n{log}")
            check(all(address.lower() in key for key in stored), f"each key names the account {address}: {stored}")
            check("buy_coin write: quote" in log, f"the write was traced before it went out\n{log}")

            # A new client on the same settings resumes the order, and refuses a second purchase.
            code, log = run(client_args(client, folder, boot + 800, "5:click:BtnLogin\n" + BUY.format(540, 550, 560)))
            check(code == 0, f"the second client exits 0 (got {code})\n{log}")
            check("订单恢复" in log, f"the order is resumed\n{log}")
            entry, polls = sends(log, "GetCoinREQ"), sends(log, "BuyCoinREQ")
            check(entry and polls, f"a poll follows the lobby's entry\n{log}")
            if entry and polls:
                delay = stamp_ms(polls[0]) - stamp_ms(entry[0])
                print(f"first poll {delay} ms after the lobby's entry")
                check(100 <= delay < 2000, f"the first poll comes about 100 ms after the entry ({delay} ms)\n{log}")
            check(not sends(log, "BuyCoinQuoteREQ"), f"no second purchase while one waits\n{log}")
            check(PENDING_TEXT in (folder / "ui.txt").read_text(), "the purchase is refused with its reason")
            check(pending_keys(settings).keys() == stored.keys(), "the order is still saved")

            # The order saved for another chain: not resumed.
            other = json.loads(settings.read_text())
            chain_key = next(key for key in other if key.startswith("pendingOrderChainId_"))
            other[chain_key] = "eip155:56"
            settings.write_text(json.dumps(other))
            code, log = run(client_args(client, folder, boot + 600, "5:click:BtnLogin\n"))
            check(code == 0 and "client: ran" in log and "top view MainView" in log,
                  f"the third client reaches the lobby (exit {code})\n{log}")
            check("订单恢复" not in log and not sends(log, "BuyCoinREQ"), f"another chain's order waits\n{log}")

            # An order under the keys without the scope: the support text.
            plain = {key: value for key, value in other.items() if not key.startswith("pendingOrder")}
            plain.update({"pendingOrder": 1, "pendingOrderHash": "0x" + "ab" * 32})
            settings.write_text(json.dumps(plain))
            code, log = run(client_args(client, folder, boot + 600, "5:click:BtnLogin\n"))
            check(code == 0, f"the fourth client exits 0 (got {code})\n{log}")
            check(SUPPORT_TEXT in (folder / "ui.txt").read_text(), f"the support text is shown\n{log}")
            check(not sends(log, "BuyCoinREQ"), f"nothing is polled for it\n{log}")
        finally:
            servers.stop()
    return outcome()


if __name__ == "__main__":
    sys.exit(main())
