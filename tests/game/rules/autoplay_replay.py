#!/usr/bin/env python3
"""Runs `bubble --headless --autoplay --level N` twice, each in a fresh writable directory, and
checks that both runs print the same one-line JSON result with the keys the bot reports."""
import json
import subprocess
import sys
import tempfile

bubble, level = sys.argv[1], sys.argv[2]
results = []
for _ in range(2):
    with tempfile.TemporaryDirectory(prefix="replay-") as writable:
        run = subprocess.run([bubble, "--headless", "--writable", writable, "--level", level, "--autoplay"],
                             capture_output=True, text=True, timeout=600)
    lines = [l for l in run.stdout.splitlines() if l.startswith("{")]
    if run.returncode != 0 or len(lines) != 1:
        sys.exit("run failed (status %d): %s %s" % (run.returncode, run.stdout, run.stderr))
    results.append(json.loads(lines[0]))
for key in ("level", "won", "shots", "score", "stars", "propsUsed", "frames"):
    if key not in results[0]:
        sys.exit("the result has no %r: %s" % (key, results[0]))
if results[0] != results[1]:
    sys.exit("two runs differ:\n%s\n%s" % (results[0], results[1]))
if results[0]["level"] != int(level) or not results[0]["won"]:
    sys.exit("level %s not won: %s" % (level, results[0]))
print(results[0])
