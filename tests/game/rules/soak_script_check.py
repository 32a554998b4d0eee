#!/usr/bin/env python3
"""Checks scripts/soak: with the real program, 12 games in 2 processes from level 399 and seed 70
are played as one round (levels 399, 400, 1, ... 8 in turn, every fifth game of a process
endless, seeds 70 to 81 each once) and no failure is reported; with a stand-in program whose
game at level 2 breaks a rule and whose next process crashes, the table names both games with
the commands that play them again, and the status is 1."""
import os
import re
import stat
import subprocess
import sys
import tempfile

script, bubble = sys.argv[1], sys.argv[2]


def soak(program, *extra):
    run = subprocess.run([sys.executable, script, "--bubble", program, "--jobs", "3", "--games", "12",
                          "--per-process", "6", "--first-level", "399", "--seed", "70", "--frames", "12000",
                          "--endless-frames", "300"] + list(extra), capture_output=True, text=True, timeout=900)
    return run.returncode, run.stdout + run.stderr


status, out = soak(bubble)
if status != 0 or "failures: 0" not in out:
    sys.exit("the soak of the real program failed (status %d):\n%s" % (status, out))
for expected in ("games: 12 played of 12 (10 stage, 2 endless)", "seeds: 12 different (the run's: 70 to 81)",
                 "levels: 10 of 400 played, each 0 to 1 times"):
    if expected not in out:
        sys.exit("no %r in:\n%s" % (expected, out))

# The stand-in plays each game by writing its line (as the program does), the game at level 2
# with a broken rule and status 1; the process that starts at level 4 dies without a word.
STAND_IN = r'''#!/usr/bin/env python3
import json, sys
a = sys.argv
games, level, seed, report = int(a[a.index("--soak") + 1]), int(a[a.index("--level") + 1]), int(a[a.index("--seed") + 1]), a[a.index("--report") + 1]
if level == 4:
    sys.exit(134)
with open(report, "a") as out:
    for k in range(games):
        endless = k % 5 == 4
        line = {"level": 0 if endless else level, "endless": endless, "won": True, "seed": seed + k, "bosses": 0}
        if not endless:
            level = level % 400 + 1
        if line["level"] == 2:
            line["failure"] = "the bubble in cell (3, 4) hangs from nothing (1 frames)"
            out.write(json.dumps(line) + "\n")
            sys.stderr.write("bubble: soak: frame 9 of the run (9 of the game), level 2: broken\n")
            sys.exit(1)
        out.write(json.dumps(line) + "\n")
'''
with tempfile.TemporaryDirectory(prefix="soak-check-") as work:
    stand_in = os.path.join(work, "bubble")
    with open(stand_in, "w") as f:
        f.write(STAND_IN)
    os.chmod(stand_in, stat.S_IRWXU)
    status, out = soak(stand_in, "--out", os.path.join(work, "out"))
    if status != 1 or "failures: 2" not in out:
        sys.exit("the stand-in's failures were not reported (status %d):\n%s" % (status, out))
    # Process 0 plays 399, 400, 1, 2 (fails); process 1 would start at level 4 with seed 76.
    rows = [l for l in out.splitlines() if l.startswith("| level")]
    if len(rows) != 2:
        sys.exit("expected two failure rows:\n%s" % out)
    if not re.search(r"\| level 2 \| 73 \| the bubble in cell \(3, 4\) hangs from nothing .*--soak 1 --level 2 --seed 73 ", rows[0]):
        sys.exit("the broken rule's row: %s" % rows[0])
    if not re.search(r"\| level 4 \| 76 \| status 134 \(process 1\) \| .*--soak 1 --level 4 --seed 76 ", rows[1]):
        sys.exit("the crashed process's row: %s" % rows[1])
print("soak script: one round over the levels, failures tabled with their replays")
