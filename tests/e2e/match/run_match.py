#!/usr/bin/env python3
"""A whole match end to end: testservers in wallet mode with a match of 3 client slots and 7 bots, and 3 shipped
clients that log in with their local wallets, meet in one squad through the lobby's screens and play the match the
squad's start hands them (PVPReadyACK names this match server). The servers' match log (JSON lines) and the
clients' logs (and hash logs, where the client writes them) are then checked.

usage: run_match.py CLIENT TESTSERVERS DATA_DIR [--scenario A|B|C] [--keep DIR] [--clients N] [--bots N]
       [--scripted N] [--seconds S] [--drop-every N] [--reorder] [--close-at FRAME] [--seed N] [--strict-latency]
       [--match-replay MATCH_REPLAY] [--timeout S]

Scenario A: plain match. B: the server closes client 2's TCP connection at frame 300; it rejoins and chases. C:
client 0 runs into a bot's body and dies. Every wait is bounded; only the processes started here are ended.
"""
import argparse
import json
import math
import os
import pathlib
import queue
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAILED: " + what, flush=True)
    return condition


def boot_frames(data):
    """Frames enough for the download (1 MiB a frame) and the start, as the other client runs count them."""
    return 60 + -(-(data / "common").stat().st_size // (1 << 20))


class Servers:
    """testservers on free loopback ports; its stdout read on a thread of its own."""

    def __init__(self, program, script, exit_after, log):
        self.log = open(log, "w")
        self.process = subprocess.Popen(
            [program, "--wallet-login", "--login-port", "0", "--game-port", "0", "--registry-port", "0",
             "--print-ports", "--exit-after", str(exit_after), "--script", str(script)],
            stdout=subprocess.PIPE, stderr=self.log, text=True)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        try:
            self.ports = json.loads(self.lines.get(timeout=30))
        except queue.Empty:
            self.stop()
            raise RuntimeError("testservers printed no ports within 30 s")

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(timeout=30)
        self.log.close()


# The lobby by the screens, in frames of the client's run (60 a second with --realtime), counted from the
# application's start after the download. Every client: the login button, the first wallet of the list. Client 0
# opens the rooms and creates the room (the lobby model's first room code is 100001); the others find it by its
# code, join it and set themselves ready; client 0 starts the match.
LOGIN = "5:click:BtnLogin\n245:click:ComWallet.ListWallet[0]\n480:click:BtnOnline\n"
LEADER = LOGIN + "540:click:BtnCreate\n560:clear:TxtEnterCost\n560:type:TxtEnterCost:250\n561:focusout:TxtEnterCost\n600:click:BtnCreateOK\n" \
    "{start}:click:BtnStart\n"
MEMBER = LOGIN + "{search}:type:InputSearchCode:100001\n{searchClick}:click:BtnSearch\n{join}:click:ListRooms[0]\n" \
    "{ready}:click:BtnReady\n"
START_FRAME = 1080


def start_frame(clients):
    """The leader's start, after the last member set itself ready."""
    return max(START_FRAME, 700 + 60 * (clients - 1) + 140 + 120)


def circle(first, count):
    """The stick turned a sixteenth of a circle every 20 frames from `first` on: the snake runs in circles."""
    lines = []
    for step in range(count):
        angle = 2 * math.pi * (step % 16) / 16
        lines.append(f"{first + 20 * step}:stick:{math.cos(angle):.3f},{math.sin(angle):.3f}\n")
    return "".join(lines)


# The match's seed, by scenario. In scenario C's match client 0's snake, boosting straight on from the first frame,
# runs into the first bot's body at frame 110, before anybody's steering can have changed the field (the replay
# tests show it on the roster these matches record); its hash log shows the coins from the next frame on.
SEEDS = {"A": 20261231, "B": 20261231, "C": 20262850}
OWN_DEATH_FRAME = 110


def match_script(scenario, index, seconds, scripted, start):
    """What each client does in the match: the first `scripted` clients circle, the others hold nothing; in
    scenario C client 0 holds the boost from before the first frame on and runs straight into the bot, the others
    circle."""
    steps = (seconds + 20) * 3
    if scenario == "C" and index == 0:
        return f"{start + 60}:button:down\n"
    if scenario == "C" or index < scripted:
        return circle(start + 60, steps)
    return ""


def lobby_script(index, start):
    if index == 0:
        return LEADER.format(start=start)
    base = 700 + 60 * index
    return MEMBER.format(search=base, searchClick=base + 10, join=base + 70, ready=base + 140)


class Client:
    """One client process; a thread of its own waits for its end and takes its peak memory."""

    def __init__(self, index, program, data, tmp, servers, frames, extra, start):
        self.index = index
        folder = tmp / f"client{index}"
        folder.mkdir()
        self.persistent = folder / "persistent"
        self.settings = folder / "player.json"
        self.settings.write_text(json.dumps({
            "LoginServerHost": "127.0.0.1", "LoginPort": servers.ports["login"], "GamePort": servers.ports["game"],
            "LocalWallet.RegistryUrl": f"http://127.0.0.1:{servers.ports['registry']}/wallets"}))
        self.script = folder / "ui.txt"
        self.script.write_text(lobby_script(index, start) + extra)
        self.log_path = folder / "client.log"
        self.hash_log = folder / "hash.jsonl"
        self.log_file = open(self.log_path, "w")
        env = dict(os.environ)
        if "ASAN_OPTIONS" in env:
            env["ASAN_OPTIONS"] += ":detect_leaks=0"
        self.record = folder / "match.snkr"
        self.args = [program, "--realtime", "--frames", str(frames), "--settings", str(self.settings),
                     "--persistent", str(self.persistent), "--ui-script", str(self.script), "--hash-log",
                     str(self.hash_log), "--record", str(self.record)]
        self.process = subprocess.Popen(self.args, stdout=self.log_file, stderr=subprocess.STDOUT, env=env)
        self.code = None
        self.peak_kib = 0
        self.waiter = threading.Thread(target=self._reap, daemon=True)
        self.waiter.start()

    def _reap(self):
        _, status, usage = os.wait4(self.process.pid, 0)
        self.peak_kib = usage.ru_maxrss
        self.code = os.waitstatus_to_exitcode(status)

    def running(self):
        return self.waiter.is_alive()

    def end(self):
        """Kills it if it still runs (this process's own child, by its id)."""
        if self.running():
            self.process.kill()
            self.waiter.join(timeout=30)

    def wait(self, deadline):
        """Its exit status, or None when it had to be killed at the deadline."""
        self.waiter.join(timeout=max(1, deadline - time.monotonic()))
        if self.running():
            self.end()
            return None
        return self.code

    def log(self):
        self.log_file.flush()
        return self.log_path.read_text(errors="replace")


def read_jsonl(path):
    lines = []
    if path.exists():
        for line in path.read_text().splitlines():
            try:
                lines.append(json.loads(line))
            except json.JSONDecodeError:
                check(False, f"{path.name}: not a JSON line: {line[:80]}")
    return lines


def secrets_in(text, tokens):
    """The tokens found in the text, in decimal or hexadecimal (either case, with or without 0x)."""
    found = []
    for token in tokens:
        for form in (str(token), f"{token:x}", f"{token:X}", f"{token:08x}", f"{token:08X}"):
            if re.search(r"(?<![0-9A-Za-z])" + re.escape(form) + r"(?![0-9A-Za-z])", text):
                found.append(form)
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("client")
    parser.add_argument("testservers")
    parser.add_argument("data")
    parser.add_argument("--scenario", default="A", choices=["A", "B", "C"])
    parser.add_argument("--keep")
    parser.add_argument("--clients", type=int, default=3)
    parser.add_argument("--bots", type=int, default=7)
    parser.add_argument("--seconds", type=int, default=20)
    parser.add_argument("--drop-every", type=int, default=0)
    parser.add_argument("--reorder", action="store_true")
    parser.add_argument("--close-at", type=int, default=0)
    parser.add_argument("--timeout", type=int, default=150)
    parser.add_argument("--seed", type=int, help="the match's seed (by default the scenario's)")
    parser.add_argument("--strict-latency", action="store_true")
    parser.add_argument("--scripted", type=int,
                        help="clients that steer, the rest idle (by default 2; in scenario B all, so that the "
                             "rejoined client lives to the time-up)")
    parser.add_argument("--match-replay", help="tools/match_replay: client 1's recording is checked by it")
    args = parser.parse_args()
    if args.scripted is None:
        args.scripted = args.clients if args.scenario == "B" else 2
    args.own_seed = args.seed is None
    if args.seed is None:
        args.seed = SEEDS[args.scenario]
    tmp = pathlib.Path(tempfile.mkdtemp(prefix="e2e_match_"))
    try:
        run(args, tmp)
    finally:
        if args.keep:
            shutil.copytree(tmp, args.keep, dirs_exist_ok=True)
        shutil.rmtree(tmp, ignore_errors=True)
    if FAILURES:
        print(f"{len(FAILURES)} check(s) failed")
        return 1
    print("all checks passed")
    return 0


def run(args, tmp):
    data = pathlib.Path(args.data)
    players = args.clients + args.bots
    rng = random.SystemRandom()
    tokens = []
    while len(tokens) < 2 * players:
        token = rng.randrange(1 << 24, 1 << 32)
        if token not in tokens:
            tokens.append(token)
    close_at = args.close_at or (300 if args.scenario == "B" else 0)
    match = {"Humans": args.clients, "Bots": args.bots, "Tokens": tokens, "MatchTime": args.seconds,
             "FSyncReportIntervalFrame": 30, "Seed": args.seed, "StartWaitMs": 20000,
             "Log": str(tmp / "match.jsonl")}
    if close_at:
        match["CloseAtFrame"] = close_at
        match["CloseSlot"] = 2 if args.clients > 2 else args.clients - 1
    faults = {}
    if args.drop_every:
        faults["DropEvery"] = args.drop_every
    if args.reorder:
        faults["Reorder"] = True
    if faults:
        match["Faults"] = faults
    script = tmp / "servers.json"
    script.write_text(json.dumps({"game": {"lobby": {}}, "match": match}))
    # The match: the lobby's start, the join and load (3 s), the countdown and the match time, at 60 frames a
    # second, with room for a slow machine.
    match_frames = (args.seconds + 3) * 30
    start = start_frame(args.clients)
    frames = boot_frames(data) + start + 60 * 8 + 2 * match_frames + 240
    servers = Servers(args.testservers, script, args.timeout, tmp / "servers.log")
    clients = []
    try:
        for index in range(args.clients):
            clients.append(Client(index, args.client, data, tmp, servers, frames,
                                  match_script(args.scenario, index, args.seconds, args.scripted, start), start))
        deadline = time.monotonic() + args.timeout
        codes = [client.wait(deadline) for client in clients]
    finally:
        for client in clients:
            client.end()
        servers.stop()
    print("peak memory (KiB): " + json.dumps([client.peak_kib for client in clients]), flush=True)
    logs = [client.log() for client in clients]
    events = read_jsonl(tmp / "match.jsonl")
    for index, code in enumerate(codes):
        check(code == 0, f"client {index} exits 0 within the time-out (got {code})\n{logs[index][-3000:]}")
    verify(args, events, logs, clients, tokens, tmp)


def verify(args, events, logs, clients, tokens, tmp):
    joins = [e for e in events if e.get("event") == "join"]
    check(sorted({e["slot"] for e in joins}) == list(range(args.clients)),
          f"every client joined its own slot: {joins}")
    check(any(e.get("event") == "start" for e in events), "the frames started")
    reports = [e for e in events if e.get("event") == "report"]
    frames = [e for e in events if e.get("event") == "frames"]
    last = max((e["last"] for e in frames), default=0)
    check(last >= args.seconds * 30, f"the server made the match's frames (last {last})")
    # A client that runs behind executes several frames in one rendered frame and skips their check codes. Lost
    # datagrams make every client fall behind until its recovery (the gap shows with its next RTT answer), and
    # the clients lose theirs at the same counts, so fewer reports come then.
    lossy = args.drop_every or args.reorder
    check(len(reports) >= args.seconds // (4 if lossy else 2), f"hash reports went out ({len(reports)})")
    deaths = {e["slot"]: e for e in events if e.get("event") == "dead"}
    for report in reports:
        distinct = {value for value in report["all"] if value != 0}
        check(len(distinct) == 1, f"report of frame {report['frame']} has one distinct non-zero value: {report}")
        check(not report["mismatch"], f"no mismatch at frame {report['frame']}")
    for index, log in enumerate(logs):
        check("Hash not match" not in log, f"client {index} never saw a hash mismatch")
    dead_at = verify_hashes(args, events, clients, deaths)
    # Every client alive at the end leaves through the time-up: the server hears it, the client shows the result.
    timed_up = {e["slot"] for e in events if e.get("event") == "time up"}
    for index, log in enumerate(logs):
        if index not in deaths:
            check(index in timed_up, f"client {index} ended through the time-up")
            check("top view ResultView" in log, f"client {index} ended on the result screen")
    if args.match_replay and len(clients) > 1:
        verify_replay(args.match_replay, clients[1])
    secrets = []
    for path in [tmp / "match.jsonl", tmp / "servers.log"] + [c.log_path for c in clients] + \
            [c.hash_log for c in clients]:
        found = secrets_in(path.read_text(errors="replace"), tokens)
        if found:
            secrets.append((path.name, found))
    check(not secrets, f"no join or frame token in any log: {secrets}")
    if args.scenario == "B":
        # Client k holds slot k (the squad's members in the order they joined, the leader first). The server
        # closes a live client's connection: the one named, or the next live one when that one has died.
        closed = [e for e in events if e.get("event") == "close"]
        check(len(closed) == 1, f"the server closed one client's connection: {closed}")
        slot = closed[0]["slot"] if closed else -1
        rejoin = [e for e in joins if not e["first"]]
        check([e["slot"] for e in rejoin][:1] == [slot], f"the closed client joined again: {rejoin}")
        check(0 <= slot < len(logs) and "Chasing frame sucess!" in logs[slot], "the rejoined client caught up")
    if args.scenario == "C":
        check(0 in deaths, "client 0 died")
        if args.own_seed:
            check(dead_at.get(0) == OWN_DEATH_FRAME + 1,
                  f"client 0 ran into the bot at frame {OWN_DEATH_FRAME} (its coins logged from {dead_at.get(0)})")
        check(all(e.get("mismatch") is False for e in reports), "no report split after client 0's death")


def verify_replay(program, client):
    """Client 1's recording run again in each of the replay tool's three ways, twice each: every run checks every
    frame against the recorded hashes."""
    check(client.record.exists() and client.record.stat().st_size > 0, "client 1 recorded its match")
    outputs = {}
    for mode in (["--speed", "1"], ["--catch-up"], ["--logic-only"]):
        for attempt in range(2):
            try:
                result = subprocess.run([program, str(client.record), *mode, "--check"],
                                        capture_output=True, text=True, timeout=120)
            except subprocess.TimeoutExpired:
                check(False, f"match_replay {' '.join(mode)} ends within 120 s")
                continue
            check(result.returncode == 0, f"match_replay {' '.join(mode)} --check passes (run {attempt + 1}, exit "
                  f"{result.returncode})\n{(result.stdout + result.stderr)[-2000:]}")
            outputs.setdefault(mode[0], []).append(result.stdout)
    for mode, texts in outputs.items():
        check(len(set(texts)) == 1, f"match_replay {mode} says the same twice")
    print(f"replay: {client.record.stat().st_size if client.record.exists() else 0} bytes checked 6 times",
          flush=True)


def verify_idle(index, own):
    """An idle client's empty commands: the first 30 in full (one a fixed step of 0.02 s, so a frame of the match
    carries one), then every tenth (one in about six frames). The server keeps a player's latest command a frame."""
    first = [frame for frame in own if frame <= 20]
    gaps = sorted(b - a for a, b in zip(own, own[1:]) if a > 40)
    median = gaps[len(gaps) // 2] if gaps else 0
    print(f"client {index} (idle): commands in {len(first)} of the first 20 frames, then one in {median} frames",
          flush=True)
    check(len(first) >= 12, f"idle client {index} sent its first commands in full: {own[:30]}")
    check(4 <= median <= 8, f"idle client {index} then sent every tenth empty command: {own[:60]}")


def verify_hashes(args, events, clients, deaths):
    """The clients' hash logs: one Shared hash a frame among the clients alive in it (replayed frames of a rejoin
    included), the match's frames all executed by the clients that live to the end, the own commands executed
    within three frames, and the coins a dead client told the server equal to its log's."""
    logs = [read_jsonl(client.hash_log) for client in clients]
    shared = {}
    dead_at = {}
    for index, lines in enumerate(logs):
        frames = [line for line in lines if "FrameId" in line]
        check(frames, f"client {index} wrote its hash log")
        for line in frames:
            if "CoinAtDeath" in line:
                dead_at.setdefault(index, line["FrameId"])
                if index in deaths:
                    check(deaths[index].get("coin") == line["CoinAtDeath"],
                          f"client {index} told the server the coins of its log at its death: "
                          f"{deaths[index].get('coin')} and {line['CoinAtDeath']}")
                continue
            shared.setdefault(line["FrameId"], {}).setdefault(line["Shared"], set()).add(index)
        if index not in dead_at:
            last = max((line["FrameId"] for line in frames), default=0)
            check(last >= args.seconds * 30, f"client {index} executed the match's frames (last {last})")
        # Frames replayed in a chase ran long after their commands went out.
        own = [line for line in frames if "inputLatency" in line and not line["Chasing"]]
        latencies = [line["inputLatency"] for line in own]
        if index < args.scripted or args.scenario == "C":
            check(latencies, f"client {index}'s own commands were executed")
        else:
            verify_idle(index, [line["FrameId"] for line in own])
        # Three frames of 1/30 s on loopback, and one more for the frame clock's phase. A loaded machine makes
        # clients fall behind for a while (the frames then run late): the typical command is held to it, and
        # with --strict-latency every one.
        limit = 4 * 1000 / 30
        late = [value for value in latencies if value > limit]
        if latencies:
            ordered = sorted(latencies)
            median, p99 = ordered[len(ordered) // 2], ordered[len(ordered) * 99 // 100]
            print(f"client {index}: input latency median {median} ms, 99th percentile {p99} ms, "
                  f"{len(late)} of {len(latencies)} over {limit:.0f} ms", flush=True)
            check(median <= limit, f"client {index}: own commands executed within three frames (median {median})")
            if args.strict_latency:
                check(not late, f"client {index}: every own command within three frames (late: {late[:10]})")
    split = {frame: values for frame, values in shared.items() if len(values) > 1}
    check(not split, f"one Shared hash a frame: {sorted(split.items())[:3]}")
    compared = sum(1 for values in shared.values() if sum(len(v) for v in values.values()) > 1)
    check(compared >= args.seconds * 30 // 2, f"frames compared between clients: {compared}")
    for index in deaths:
        # After its PlayerDeadREQ the dead client's entry is 0 in every report.
        at = max((e["frame"] for e in events if e.get("event") == "dead" and e["slot"] == index), default=0)
        later = [e for e in events if e.get("event") == "report" and e["frame"] > at + 30]
        check(all(e["all"][index] == 0 for e in later), f"dead client {index} has entry 0 after its death")
    print(f"hash logs: {compared} frames compared, deaths at {dead_at}, server deaths {sorted(deaths)}", flush=True)
    return dead_at


if __name__ == "__main__":
    sys.exit(main())
