"""What scripts/kill-test and scripts/disk-test check in a writable directory: the save files
as savetool reads them, the saves a bot run announced on its report, and what a restart with
--endless --continue resumes."""
import json
import os
import plistlib
import subprocess

SAVE_FILES = ["variable_info_file.plist", "levelscore_info_file.plist", "levelstars_info_file.plist",
              "cell_info_file.plist"]


def fingerprint(data):
    """FNV-1a 64 of the bytes, as the program announces a board."""
    h = 14695981039346656037
    for byte in data:
        h = ((h ^ byte) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % h


def read_save(savetool, path):
    """The decrypted dictionary of a save file, or None when it cannot be read. A board snapshot
    holds one encrypted dictionary per bubble under plain keys: it is read as it stands."""
    if os.path.basename(path).startswith("cell_info_file"):
        try:
            with open(path, "rb") as snapshot:
                content = plistlib.load(snapshot)
            return content if isinstance(content, dict) else None
        except Exception:
            return None
    run = subprocess.run([savetool, "dump", path], capture_output=True)
    if run.returncode != 0:
        return None
    try:
        return plistlib.loads(run.stdout)
    except Exception:
        return None


def announced_saves(report):
    """(score, board fingerprint, bubbles) of every save a run's report announced."""
    saves = set()
    if not os.path.exists(report):
        return saves
    with open(report) as lines:
        for line in lines:
            try:
                entry = json.loads(line)
            except ValueError:
                continue  # the last line of a killed run may be cut short
            if "save" in entry:
                saves.add((entry["score"], entry["board"], entry["bubbles"]))
    return saves


def stale_files(writable):
    """Temporary files and commit records left in the directory."""
    names = os.listdir(writable) if os.path.isdir(writable) else []
    return [n for n in names if ".tmp." in n or n.endswith(".commit")]


def check_restart(bubble, savetool, writable, dump, saves, environment):
    """Restarts the endless game from the files for one frame and checks them. Returns the
    problems found, each (kind, text) with kind one of "failed restart", "stale", "torn", "mixed"
    and "wrong score", and the (score, board) on disk when a game was saved."""
    problems = []
    restart = subprocess.run([bubble, "--headless", "--endless", "--continue", "--frames", "1", "--writable",
                              writable, "--dump-state", dump], env=environment, capture_output=True, text=True)
    if restart.returncode != 0:
        return [("failed restart", "status %d: %s" % (restart.returncode, restart.stderr.strip()[-300:]))], None
    problems += [("stale", "left %s" % name) for name in stale_files(writable)]
    contents = {}
    for name in SAVE_FILES:
        for file in (name, name + ".bak"):
            path = os.path.join(writable, file)
            if not os.path.exists(path):
                continue
            contents[file] = read_save(savetool, path)
            if contents[file] is None:
                problems.append(("torn", "%s cannot be read" % file))
    profile = contents.get("variable_info_file.plist")
    if not profile or profile.get("isPlayingGame") != "true" or "cell_info_file.plist" not in contents:
        return problems, None
    with open(os.path.join(writable, "cell_info_file.plist"), "rb") as snapshot:
        board = fingerprint(snapshot.read())
    score = int(profile.get("endlessScore", "0"))
    matching = [s for s in saves if s[0] == score and s[1] == board]
    if not matching:
        problems.append(("mixed", "score %d with board %s was never saved together" % (score, board)))
        return problems, (score, board)
    with open(dump) as state:
        resumed = json.load(state)
    if resumed["session"]["score"] != score or len(resumed["game"]["board"]) != matching[0][2]:
        problems.append(("wrong score", "resumed %d with %d bubbles, saved %d with %d" %
                         (resumed["session"]["score"], len(resumed["game"]["board"]), score, matching[0][2])))
    return problems, (score, board)
