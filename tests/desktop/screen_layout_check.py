#!/usr/bin/env python3
"""Every menu screen and dialog, and the game screen in play, of one language at two window
sizes, read from the program's tree dump: no text runs outside the picture it is written on
(its plate) or outside the screen, the store's, the settings' and the wheel's own texts are
there in the language, no two pop-ups of the game screen (score numbers, the combo
word, praise) overlap, leave the board's visible part or slide under the ceiling counter, the swap
tip covers neither the ceiling counter nor the launcher's bubbles, and a Japanese session shows the
Japanese version of every picture with words that has one.

usage: screen_layout_check.py BUBBLE GENERATED_RESOURCES LANGUAGE
"""
import json
import os
import subprocess
import sys
import tempfile

SCREENS = ["menu", "continue", "worlds", "levels", "won", "lost-stage", "lost-endless", "pause", "settings",
           "help", "wheel", "wheel-prize", "store", "no-coins", "rate", "rate-reward", "link-notice", "first-advance",
           "daily-bonus", "daily-bonus-week"]
SIZES = ["540x960", "1280x720"]
TEXT_CLASSES = {"LabelBMFont", "LabelAtlas", "Label", "TextBMFont", "TextAtlas"}
TOLERANCE = 2.0  # design units: outlines and rounding

# Pop-ups of the game screen: the score numbers and the combo and praise words (tags of the game
# layer's children).
POPUP_TAGS = {210: "combo", 211: "praise"}
TOP_BAR = 72
CONSOLE_TOP = 230


def run(bubble, args, writable):
    # The headless program draws through Mesa's OpenGL, whose driver keeps allocations that a
    # leak check reports once it is unloaded at exit; the sanitizer build checks leaks elsewhere.
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")
    done = subprocess.run([bubble, "--headless", "--writable", writable] + args, env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=120)
    if done.returncode != 0:
        raise RuntimeError("%s: exit %d: %s" % (" ".join(args), done.returncode, done.stderr[-400:]))


def nodes_in_drawing_order(node, out, layer=None, window=None):
    """Preorder over the nodes that show (children are listed in drawing order), each with the
    scene's child it belongs to (its screen or dialog) and the scroll window that clips it."""
    if not node or not node.get("visible", True) or node.get("opacity", 255) == 0:
        return out
    if window is not None and not overlapping(node["rect"], window):
        return out
    out.append((node, layer, window))
    if "ScrollView" in node.get("class", ""):
        window = node["rect"]
    for child in node.get("children", []):
        nodes_in_drawing_order(child, out, layer if layer is not None else (child if node.get("class") == "Scene" else None), window)
    return out


def inside(inner, outer, tolerance=TOLERANCE):
    x, y, w, h = inner
    X, Y, W, H = outer
    return x >= X - tolerance and y >= Y - tolerance and x + w <= X + W + tolerance and y + h <= Y + H + tolerance


def contains_point(rect, px, py):
    x, y, w, h = rect
    return x <= px <= x + w and y <= py <= y + h


# Pictures that glow over a dialog rather than carry writing.
NOT_PLATES = {"light_rays.png", "spin_winlight.png"}


def is_picture(node):
    return ("frame" in node or "file" in node) and node.get("class") not in TEXT_CLASSES and \
        node.get("frame") not in NOT_PLATES


def label_problems(tree, screen_rect, plates=True):
    problems = []
    order = nodes_in_drawing_order(tree, [])
    screen_area = screen_rect[2] * screen_rect[3]
    for index, (node, layer, window) in enumerate(order):
        if node.get("class") not in TEXT_CLASSES or not node.get("text", "").strip():
            continue
        rect = node["rect"]
        if rect[2] <= 0 or rect[3] <= 0:
            continue
        if window is not None and not inside(rect, window):
            continue  # cut by its scroll window: scrolled half out of sight
        what = "%s %r" % (node.get("name") or node.get("class"), node["text"])
        if not inside(rect, screen_rect):
            problems.append("%s at %s leaves the screen %s" % (what, [round(v) for v in rect], screen_rect))
            continue
        if not plates:
            continue
        cx, cy = rect[0] + rect[2] / 2, rect[1] + rect[3] / 2
        under = [n for n, l, _ in order[:index] if l is layer and is_picture(n)
                  and n["rect"][2] * n["rect"][3] < 0.5 * screen_area and contains_point(n["rect"], cx, cy)]
        if not under:
            continue
        plate = min(under, key=lambda n: n["rect"][2] * n["rect"][3])
        if not inside(rect, plate["rect"]):
            problems.append("%s at %s runs outside its plate %s %s" % (
                what, [round(v) for v in rect], plate.get("frame") or plate.get("file"), [round(v) for v in plate["rect"]]))
    return problems


# Texts a screen must show in the session's language, by screen: a label's name (or the tag of
# the node that holds it) and the string key it would show when the table lacked it.
REQUIRED_TEXTS = {
    "store": [("blName" + prop, "Prop" + prop) for prop in ("Special", "Line", "Bomb", "Invincible")] +
             [("blDes" + prop, "Prop" + prop + "Des") for prop in ("Special", "Line", "Bomb", "Invincible")],
    "settings": [("blColourBlind", "ColourBlindBubbles")],
    "wheel-prize": [(101, None)],  # the words that say what was won
}


def required_text_problems(screen, tree):
    problems = []
    order = nodes_in_drawing_order(tree, [])
    for wanted, key in REQUIRED_TEXTS.get(screen, []):
        # A text widget keeps its words in its label child; the prize's plate holds its label.
        holders = [n for n, _, _ in order if (n.get("tag") if isinstance(wanted, int) else n.get("name")) == wanted]
        texts = [c.get("text", "") for h in holders for c in [h] + h.get("children", []) if c.get("class") in TEXT_CLASSES]
        if not any(t.strip() and t != key for t in texts):
            problems.append("%s shows no text of its own (%r)" % (wanted, texts))
    return problems


def japanese_problems(tree, generated):
    problems = []
    for node, _, _ in nodes_in_drawing_order(tree, []):
        picture = node.get("file", "")
        base, extension = os.path.splitext(picture)
        if base.endswith("en") and os.path.exists(os.path.join(generated, base[:-2] + "jp" + extension)):
            problems.append("shows %s although %sjp%s exists" % (picture, os.path.basename(base[:-2]), extension))
    return problems


def popups_of(tree):
    found = []
    for node, _, _ in nodes_in_drawing_order(tree, []):
        if node.get("class") == "ScoreSprite":
            labels = [c for c in node.get("children", []) if c.get("class") in TEXT_CLASSES]
            if labels and labels[0]["rect"][2] > 0:
                found.append(("score " + labels[0].get("text", ""), labels[0]["rect"]))
        elif node.get("tag") in POPUP_TAGS and node["rect"][2] > 0:
            found.append((POPUP_TAGS[node["tag"]], node["rect"]))
    return found


def overlapping(a, b):
    return a[0] < b[0] + b[2] - TOLERANCE and b[0] < a[0] + a[2] - TOLERANCE and \
        a[1] < b[1] + b[3] - TOLERANCE and b[1] < a[1] + a[3] - TOLERANCE


# Parts of the game screen drawn over the board that no pop-up may slide under: the counter of
# shots until the ceiling comes down (its badge and its ceiling icon).
HUD_FRAMES = {"bg_number.png", "ico_ceiling.png"}


def popup_problems(tree, screen_rect):
    problems = []
    popups = popups_of(tree)
    hud = [(n.get("frame"), n["rect"]) for n, _, _ in nodes_in_drawing_order(tree, []) if n.get("frame") in HUD_FRAMES]
    for name, rect in popups:
        for frame, hud_rect in hud:
            if overlapping(rect, hud_rect):
                problems.append("%s at %s is under the counter's %s at %s" % (
                    name, [round(v) for v in rect], frame, [round(v) for v in hud_rect]))
    area = [0, CONSOLE_TOP, screen_rect[2], screen_rect[3] - TOP_BAR - CONSOLE_TOP]
    for i, (name, rect) in enumerate(popups):
        if not inside(rect, area):
            problems.append("%s at %s leaves the board's visible part %s" % (name, [round(v) for v in rect], area))
        for other, other_rect in popups[i + 1:]:
            if overlapping(rect, other_rect):
                problems.append("%s at %s overlaps %s at %s" % (name, [round(v) for v in rect], other,
                                                               [round(v) for v in other_rect]))
    return popups, problems


SWAP_TIP_TAG = 200


def swap_tip_problems(tree):
    """The swap tip's panel against the ceiling counter and the two bubbles of the launcher (the
    bubbles standing on the console, under the board)."""
    order = [n for n, _, _ in nodes_in_drawing_order(tree, [])]
    tips = [n["rect"] for n in order if n.get("tag") == SWAP_TIP_TAG]
    if not tips:
        return ["the swap tip did not show"]
    covered = [(n.get("frame"), n["rect"]) for n in order if n.get("frame") in HUD_FRAMES] + \
        [("launcher bubble", n["rect"]) for n in order
         if n.get("class") == "BubbleSprite" and n["rect"][1] + n["rect"][3] / 2 < CONSOLE_TOP]
    return ["the swap tip at %s covers the %s at %s" % ([round(v) for v in tips[0]], what, [round(v) for v in rect])
            for what, rect in covered if overlapping(tips[0], rect)]


def combo_level(folder):
    """Level 1 of world 1: two red pairs under a ceiling row, each holding wood below it: the
    first straight shot pops three reds and drops the wood (score numbers, praise), the next
    one pops the second pair (a combo)."""
    import plistlib
    rows = ["----RR-RR-", "---W-----", "--WW------", "-WWW-----", "--WW------", "---W-----"]
    level = {"Rows": str(len(rows) - 1)}
    for i, row in enumerate(rows):
        level["Row%d" % i] = row
    os.makedirs(os.path.join(folder, "stage"), exist_ok=True)
    with open(os.path.join(folder, "stage", "levelstage1_1.plist"), "wb") as f:
        plistlib.dump(level, f)


def main():
    bubble, generated, language = sys.argv[1], sys.argv[2], sys.argv[3]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        resources = os.path.join(work, "res")
        combo_level(resources)
        for size in SIZES:
            for screen in SCREENS:
                writable = tempfile.mkdtemp(dir=work)
                dump = os.path.join(work, "tree.json")
                frames = "600" if screen == "wheel-prize" else "150"
                run(bubble, ["--size", size, "--language", language, "--screen", screen, "--frames", frames,
                             "--dump-tree", dump], writable)
                with open(dump) as f:
                    tree = json.load(f)
                screen_rect = tree["rect"]
                problems = label_problems(tree, screen_rect) + required_text_problems(screen, tree)
                if language == "9":
                    problems += japanese_problems(tree, generated)
                failures += ["%s %s: %s" % (screen, size, p) for p in problems]

            # The game screen in play: two shots that pop, drop and combo, dumped while the
            # pop-ups are up.
            writable = tempfile.mkdtemp(dir=work)
            script = os.path.join(work, "input.txt")
            frames = range(460, 550, 6)
            dumps = [os.path.join(work, "play-%d.json" % frame) for frame in frames]
            with open(script, "w") as f:
                f.write("360 tap 322 700\n450 tap 500 816\n")
                for frame, dump in zip(frames, dumps):
                    f.write("%d dump %s\n" % (frame, dump))
            run(bubble, ["--size", size, "--language", language, "--level", "1", "--resources", resources,
                         "--input", script, "--frames", "560"], writable)
            seen = 0
            for dump in dumps:
                with open(dump) as f:
                    state = json.load(f)
                tree = state["tree"]
                popups, problems = popup_problems(tree, tree["rect"])
                seen += len(popups)
                # Pop-ups float over the board: the screen's edges are their only plate.
                problems += label_problems(tree, tree["rect"], plates=False)
                if language == "9":
                    problems += japanese_problems(tree, generated)
                failures += ["game %s (%s): %s" % (size, os.path.basename(dump), p) for p in problems]
            if seen == 0:
                failures.append("game %s: the shots raised no pop-up to check" % size)

            # The swap tip: a new player's fourth shot without a swap brings it up.
            writable = tempfile.mkdtemp(dir=work)
            dump = os.path.join(work, "swap-tip.json")
            with open(script, "w") as f:
                f.write("360 tap 200 600\n450 tap 340 600\n540 tap 200 500\n630 tap 340 500\n720 tap 270 400\n")
                f.write("800 dump %s\n" % dump)
            run(bubble, ["--size", size, "--language", language, "--level", "1", "--input", script, "--frames", "801"],
                writable)
            with open(dump) as f:
                tree = json.load(f)["tree"]
            failures += ["game %s: %s" % (size, p) for p in swap_tip_problems(tree) + label_problems(tree, tree["rect"], plates=False)]
    for failure in failures:
        print(failure)
    print("screen_layout_check: language %s, %d problems" % (language, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
