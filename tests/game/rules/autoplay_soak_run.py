#!/usr/bin/env python3
"""Runs `bubble --headless --soak 5 --level 1 --endless-frames 1500 --report FILE` in a fresh
writable directory and checks the report: one JSON line per game (stage levels 1-4 won, then an
endless game ended by its frame limit), none with a failure, no state dump and status 0."""
import json
import os
import subprocess
import sys
import tempfile

bubble = sys.argv[1]
with tempfile.TemporaryDirectory(prefix="soak-") as work:
    report = os.path.join(work, "soak.jsonl")
    run = subprocess.run([bubble, "--headless", "--writable", os.path.join(work, "w"), "--soak", "5", "--level", "1",
                          "--frames", "6000", "--endless-frames", "1500", "--report", report], capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        sys.exit("the soak failed (status %d): %s" % (run.returncode, run.stderr))
    if os.path.exists(report + ".failure.json"):
        sys.exit("a state dump was written although no rule was broken")
    with open(report) as f:
        games = [json.loads(line) for line in f]
levels = [(g["level"], g["endless"]) for g in games]
if levels != [(1, False), (2, False), (3, False), (4, False), (0, True)]:
    sys.exit("unexpected games: %s" % levels)
for g in games:
    if "failure" in g:
        sys.exit("a game reports a failure: %s" % g)
    if not g["endless"] and not g["won"]:
        sys.exit("a stage level was not won: %s" % g)
if games[4]["frames"] != 1501 or games[4]["shots"] <= 0:
    sys.exit("the endless game did not play to the frame limit: %s" % games[4])
print("%d games, no failure" % len(games))
