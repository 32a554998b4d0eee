"""Reads a game state dump written by `bubble --dump-state` and prints one summary line.

Exits with status 1 (and says why) when the file is not JSON or lacks a key the README lists.
"""
import json
import sys

REQUIRED = {
    "session": ["mode", "state", "level", "world", "score", "combo", "levelUp", "popStarPosY", "levelStartY",
                "levelStageHandleRow", "levelPercent", "levelPopNum", "isEnableAimLine", "aimLineShootedNum"],
    "profile": ["coins", "maxLevel", "baidaNum", "bombNum", "invincibleNum", "lineNum", "highestScore",
                "isPlayingGame", "isPlayingStage", "isFstMovedown", "isChangedBubble"],
    "game": ["board", "stock", "current", "next", "shot", "aimAngle", "shotCount", "shotsPerAdvance",
             "shotsSinceAdvance", "isShotFlying", "isReloading", "isAdvancing", "advanceLineY", "visibleRows",
             "landingRow", "landingCol", "removing", "falling", "incoming", "scoreSprites", "danger", "propsOpen"],
}


def main(path):
    with open(path, encoding="utf-8") as f:
        state = json.load(f)
    missing = [k for k in ("scene", "tree", "session", "profile", "game", "sounds", "music") if k not in state]
    for section, keys in REQUIRED.items():
        if state.get(section) is None:
            continue
        missing += [section + "." + k for k in keys if k not in state[section]]
    game = state["game"]
    if game is not None:
        missing += ["game.danger." + k for k in ("visible", "opacity", "step") if k not in game["danger"]]
        for cell in game["board"] + game["stock"]:
            if len(cell) != 6:
                missing.append("game.board entry of six values")
    for child in state["scene"]:
        missing += ["scene." + k for k in ("class", "tag", "z") if k not in child]
    # The tree is the running scene: its children are the "scene" list, every node has its
    # rectangle and touch flag.
    tree = state.get("tree")
    if tree is not None:
        if [(c["class"], c["tag"], c["z"]) for c in tree["children"]] != \
                [(c["class"], c["tag"], c["z"]) for c in state["scene"]]:
            missing.append("tree children matching scene")
        nodes = [tree]
        while nodes:
            node = nodes.pop()
            if len(node.get("rect", [])) != 4 or not isinstance(node.get("touchEnabled"), bool):
                missing.append("tree." + node["class"] + " rect and touchEnabled")
                break
            nodes += node["children"]
    if missing:
        print("missing: " + ", ".join(missing))
        return 1
    s = state["session"]
    scene = " ".join("%s/%d/%d" % (c["class"], c["tag"], c["z"]) for c in state["scene"])
    board = "none" if game is None else str(len(game["board"]))
    print("scene=%s mode=%d state=%d level=%d world=%d board=%s sounds=%s" %
          (scene, s["mode"], s["state"], s["level"], s["world"], board, ",".join(state["sounds"])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
