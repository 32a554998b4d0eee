#!/usr/bin/env python3
"""Reads a `bubble --dump-tree` file with Python's json module and prints a summary:
one "key=value" line each for the root class, every class with its node count, the child
count of every SpriteBatchNode, and each field the nodes must carry (missing ones are named).
Exits 1 when the file is not JSON or a node lacks a field."""
import json
import sys
from collections import Counter

REQUIRED = {"class": str, "tag": int, "z": int, "position": list, "scale": list, "rotation": (int, float),
            "visible": bool, "opacity": int, "children": list}

tree = json.load(open(sys.argv[1]))
classes = Counter()
problems = []
batches = []
frames = []


def walk(node):
    for key, kind in REQUIRED.items():
        if not isinstance(node.get(key), kind):
            problems.append("%s lacks %s" % (node.get("class"), key))
    classes[node["class"]] += 1
    if node["class"] == "SpriteBatchNode":
        batches.append(len(node["children"]))
    if "frame" in node:
        frames.append(node["frame"])
    for child in node["children"]:
        walk(child)


walk(tree)
print("root=%s" % tree["class"])
for name, count in sorted(classes.items()):
    print("class %s=%d" % (name, count))
for count in batches:
    print("batch children=%d" % count)
print("frames=%d" % len(frames))
for problem in problems:
    print("problem %s" % problem)
sys.exit(1 if problems else 0)
