#!/usr/bin/env python3
"""Runs `bubble --headless --soak 5 --level 319 --seed 4100 --endless-frames 1500 --report FILE`
in a fresh writable directory and checks the report: one JSON line per game (stage levels 319 to
322 won, across the last two worlds and into the bosses, then an endless game ended by its frame
limit), game k with seed 4100 + k, none with a failure, no state dump and status 0. Then two of
its games, boss level 322 and the endless one, are played again alone from their recorded seeds
(`--soak 1 ... --seed S`): each gives the same line."""
import json
import os
import subprocess
import sys
import tempfile

bubble = sys.argv[1]
LIMITS = ["--frames", "12000", "--endless-frames", "1500"]


def soak(work, name, games, where, seed):
    report = os.path.join(work, name + ".jsonl")
    run = subprocess.run([bubble, "--headless", "--writable", os.path.join(work, name), "--soak", str(games)] + where +
                         ["--seed", str(seed)] + LIMITS + ["--report", report], capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        sys.exit("the soak %s failed (status %d): %s" % (name, run.returncode, run.stderr))
    if os.path.exists(report + ".failure.json"):
        sys.exit("a state dump was written although no rule was broken")
    with open(report) as f:
        return [json.loads(line) for line in f]


with tempfile.TemporaryDirectory(prefix="soak-") as work:
    games = soak(work, "run", 5, ["--level", "319"], 4100)
    levels = [(g["level"], g["endless"], g["seed"]) for g in games]
    if levels != [(319, False, 4100), (320, False, 4101), (321, False, 4102), (322, False, 4103), (0, True, 4104)]:
        sys.exit("unexpected games: %s" % levels)
    for g in games:
        if "failure" in g:
            sys.exit("a game reports a failure: %s" % g)
        if not g["endless"] and not g["won"]:
            sys.exit("a stage level was not won: %s" % g)
    if games[4]["frames"] != 1501 or games[4]["shots"] <= 0:
        sys.exit("the endless game did not play to the frame limit: %s" % games[4])
    if games[3]["bosses"] < 1:
        sys.exit("level 322 met no boss: %s" % games[3])
    for again, where in ((games[3], ["--level", "322"]), (games[4], ["--endless"])):
        replayed = soak(work, "replay-%d" % again["seed"], 1, where, again["seed"])
        if replayed != [again]:
            sys.exit("the game played again from its seed differs:\n%s\n%s" % (again, replayed))
print("%d games, no failure, two replayed alike" % len(games))
