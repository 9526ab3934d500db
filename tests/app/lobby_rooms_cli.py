#!/usr/bin/env python3
"""Two shipped clients, each with its own folders, meet in a room of the test servers' lobby model, driven by
--ui-script as people would: A signs in and creates a room; B signs in, finds it by its code, joins and readies;
A's start button takes the click (it is touchable only once every member but the leader is ready); A starts, and
both clients send GameJoinREQ for the one game the server announced. Beside them, on servers that never answer
JoinGangUpREQ, C tries to join D's room: its overlay goes after the request's time-out, with the line saying so.

usage: lobby_rooms_cli.py CLIENT TESTSERVERS DATA_DIR
"""
import json
import os
import pathlib
import queue
import re
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wallet_login_cli import Servers, boot_frames, check, outcome  # noqa: E402

# The first room of a fresh lobby model has this code.
FIRST_ROOM_CODE = 100001
# The game messenger's time-out and the rooms screen's extra second.
REQUEST_TIMEOUT_S = 31


class Client:
    """A client run whose log lines are read while it runs."""

    def __init__(self, program, folder, servers, script, frames):
        folder.mkdir()
        settings = folder / "player.json"
        settings.write_text(json.dumps({
            "LoginServerHost": "127.0.0.1", "LoginPort": servers.ports["login"], "GamePort": servers.ports["game"],
            "LocalWallet.RegistryUrl": f"http://127.0.0.1:{servers.ports['registry']}/wallets"}))
        (folder / "script.txt").write_text(script)
        env = dict(os.environ)
        if "ASAN_OPTIONS" in env:
            env["ASAN_OPTIONS"] += ":detect_leaks=0"  # as in client_cli.py: modules mapped at run time
        self.frames = frames
        self.process = subprocess.Popen(
            [program, "--realtime", "--frames", str(frames), "--settings", str(settings), "--persistent",
             str(folder / "persistent"), "--ui-script", str(folder / "script.txt")],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
        self.lines = []
        self.fresh = queue.Queue()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.append(line.rstrip("\n"))
            self.fresh.put(line)
        self.fresh.put(None)

    def wait_for(self, text, limit_s):
        """Whether a line holding the text comes within the limit (or came already)."""
        deadline = time.monotonic() + limit_s
        if any(text in line for line in self.lines):
            return True
        while time.monotonic() < deadline:
            try:
                line = self.fresh.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                return False
            if line is None:
                return False
            if text in line:
                return True
        return False

    def finish(self, limit_s):
        try:
            code = self.process.wait(timeout=limit_s)
        except subprocess.TimeoutExpired:
            self.process.kill()
            code = self.process.wait()
        self.reader.join(timeout=10)
        return code, "\n".join(self.lines)

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def sent(log, name):
    return [line for line in log.splitlines() if f"[SEND] {name} " in line]


# Sign in with the first wallet of the list and open the rooms (frames as in wallet_login_cli.py, with room for
# a loaded machine).
SIGN_IN = "5:click:BtnLogin\n245:click:ComWallet.ListWallet[0]\n600:click:BtnOnline\n"
# The create form: the entry cost field holds its bracket's range, erased before the cost is typed.
CREATE = ("660:click:BtnCreate\n670:clear:TxtEnterCost\n671:type:TxtEnterCost:150\n672:focusout:TxtEnterCost\n"
          "680:click:BtnCreateOK\n")
FIND_AND_JOIN = (f"660:type:InputSearchCode:{FIRST_ROOM_CODE}\n670:click:BtnSearch\n730:select:ListRooms:0\n")


def main():
    client, testservers, data = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    boot = boot_frames(data)
    # A starts at this frame of its own (counted from the application's start): B has been started once A's room
    # was published, and has signed in, joined and readied well before.
    start_frame = 3000
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        (tmp / "lobby.json").write_text(json.dumps({"game": {"lobby": {}}}))
        (tmp / "dropping.json").write_text(json.dumps({"game": {"lobby": {"Unanswered": ["JoinGangUpREQ"]}}}))
        rooms = Servers(testservers, "--script", str(tmp / "lobby.json"), exit_after=400)
        dropping = Servers(testservers, "--script", str(tmp / "dropping.json"), exit_after=400)
        clients = []
        try:
            a = Client(client, tmp / "a", rooms, SIGN_IN + CREATE + f"{start_frame}:click:BtnStart\n",
                       boot + start_frame + 600)
            d = Client(client, tmp / "d", dropping, SIGN_IN + CREATE, boot + 3600)
            clients += [a, d]
            check(a.wait_for("room published", 120), "A publishes its room\n" + "\n".join(a.lines))
            check(d.wait_for("room published", 120), "D publishes its room\n" + "\n".join(d.lines))
            b = Client(client, tmp / "b", rooms, SIGN_IN + FIND_AND_JOIN + "790:click:BtnReady\n",
                       boot + start_frame + 600)
            # C runs until its time-out has come, however slowly its frames go.
            c = Client(client, tmp / "c", dropping, SIGN_IN + FIND_AND_JOIN, boot + 730 + 60 * REQUEST_TIMEOUT_S * 4)
            clients += [b, c]
            check(b.wait_for("[RECV] SquadSetReadyACK", 120), "B is ready in A's room\n" + "\n".join(b.lines))
            check(not a.wait_for("[SEND] MatchREQ", 0), "A has not started before B is ready")

            code_a, log_a = a.finish(300)
            code_b, log_b = b.finish(300)
            check(code_a == 0, f"A exits 0 (got {code_a})\n{log_a}")
            check(code_b == 0, f"B exits 0 (got {code_b})\n{log_b}")
            check(len(sent(log_a, "SquadCreateREQ")) == 1 and "cost ----150" in log_a, f"A made its room\n{log_a}")
            check(len(sent(log_b, "SearchGangUpREQ")) == 1 and len(sent(log_b, "JoinGangUpREQ")) == 1,
                  f"B found the room by its code and joined\n{log_b}")
            check(len(sent(log_a, "MatchREQ")) == 1, f"A's start button took the click\n{log_a}")
            games = set()
            for name, log in (("A", log_a), ("B", log_b)):
                joins = sent(log, "GameJoinREQ")
                check(joins, f"{name} sends GameJoinREQ\n{log}")
                games.update(re.findall(r"GameID\W+(\d+)", "\n".join(joins)))
            check(len(games) == 1, f"both join one game: {games}")

            check(c.wait_for("request timed out: JoinGangUpREQ", 4 * REQUEST_TIMEOUT_S),
                  "C's join times out\n" + "\n".join(c.lines))
            c.stop()
            log_c = "\n".join(c.lines)
            joins = [i for i, line in enumerate(c.lines) if "[SEND] JoinGangUpREQ " in line]
            check(len(joins) == 1 and not any("[RECV] JoinGangUpACK" in line for line in c.lines),
                  f"C asked once to join and heard nothing\n{log_c}")
        finally:
            for each in clients:
                each.stop()
            rooms.stop()
            dropping.stop()
    return outcome()


if __name__ == "__main__":
    sys.exit(main())
