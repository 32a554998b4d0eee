#!/usr/bin/env python3
"""Checks what scripts/kill-test and scripts/disk-test count (scripts/save_checks.py) with the
real program: a game saved by the bot resumes as saved; the same files with another game's
board, a torn backup or a temporary file of a running process are each reported."""
import os
import shutil
import subprocess
import sys
import tempfile

scripts, bubble, savetool = sys.argv[1], sys.argv[2], sys.argv[3]
sys.path.insert(0, scripts)
import save_checks  # noqa: E402

# No leak check in the program runs (the sanitizer build's test environment turns it on): Mesa's
# driver, unloaded at exit, leaves allocations that would fail every restart.
environment = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", BUBBLE_SERVER="",
                   ASAN_OPTIONS="detect_leaks=0")
work = tempfile.mkdtemp(prefix="save-checks-")
try:
    def saved_game(name, seed):
        writable, report = os.path.join(work, name), os.path.join(work, name + ".jsonl")
        subprocess.run([bubble, "--headless", "--endless", "--autoplay", "--save-every", "15", "--frames", "200",
                        "--endless-frames", "200", "--seed", str(seed), "--writable", writable, "--report", report],
                       env=environment, check=True, capture_output=True)
        return writable, save_checks.announced_saves(report)

    def check(writable, saves):
        return save_checks.check_restart(bubble, savetool, writable, os.path.join(work, "state.json"), saves,
                                         environment)

    writable, saves = saved_game("one", 3)
    other, _ = saved_game("other", 4)
    found, saved = check(writable, saves)
    if found or saved is None:
        sys.exit("the bot's own save: %s, %s" % (found, saved))

    def write(path, data):
        with open(path, "wb") as out:
            out.write(data)

    damages = [
        ("mixed", lambda d: shutil.copy(os.path.join(other, "cell_info_file.plist"), d)),
        ("torn", lambda d: write(os.path.join(d, "levelstars_info_file.plist.bak"), b"<?xml")),
        ("stale", lambda d: write(os.path.join(d, "variable_info_file.plist.tmp.%d" % os.getpid()), b"")),
    ]
    for kind, damage in damages:
        shutil.rmtree(writable + ".damaged", ignore_errors=True)
        shutil.copytree(writable, writable + ".damaged")
        damage(writable + ".damaged")
        found, _ = check(writable + ".damaged", saves)
        if kind not in [k for k, _ in found]:
            sys.exit("%s files reported as %s" % (kind, found))
finally:
    shutil.rmtree(work, ignore_errors=True)
