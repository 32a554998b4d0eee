"""Python's plistlib as the peer of the engine's property-list reader and writer.

  plist_peer.py check FILE   loads FILE and compares it with TREE_WITH_CR (types and key order too)
  plist_peer.py write FILE   writes TREE with plistlib, keys in insertion order

The C++ tests build the same trees; keep the two in step.
"""
import math
import plistlib
import sys

TREE = {
    "zeta": "last key first",
    "alpha": "line\nfeed\n",
    "  spaced key  ": "  leading and trailing  ",
    "blank": "   ",
    "tabs": "\t\n\t",
    "empty": "",
    "xml <&> chars": "<tag attr=\"v\">&amp; ]]> 'q'</tag>",
    "中文": "泡泡龙 — 中文字符",
    "emoji": "😀",
    "numbers": [0, -1, 2147483647, -2147483648, 0.5, -2.25, 0.1, 1e300, 5e-324],
    "flags": [True, False],
    "nested": {"empty dict": {}, "empty array": [], "deep": [[{"k": ["v"]}]]},
    "": "empty key",
}

# plistlib itself turns "\r" into "\n" when it writes, so carriage returns only travel one way.
TREE_WITH_CR = dict(TREE)
TREE_WITH_CR["carriage"] = "cr\r\nlf\rend\r"
TREE_WITH_CR["more reals"] = [1.0, 1 / 3, 1e16, math.inf, -math.inf]


def difference(got, want, where="root"):
    """The first place where got and want differ, or None."""
    if type(got) is not type(want):
        return f"{where}: {type(got).__name__} {got!r}, expected {type(want).__name__} {want!r}"
    if isinstance(want, dict):
        if list(got.keys()) != list(want.keys()):
            return f"{where}: keys {list(got.keys())!r}, expected {list(want.keys())!r}"
        for key in want:
            found = difference(got[key], want[key], f"{where}[{key!r}]")
            if found:
                return found
        return None
    if isinstance(want, list):
        if len(got) != len(want):
            return f"{where}: {len(got)} items, expected {len(want)}"
        for i, (g, w) in enumerate(zip(got, want)):
            found = difference(g, w, f"{where}[{i}]")
            if found:
                return found
        return None
    return None if got == want else f"{where}: {got!r}, expected {want!r}"


def main():
    command, path = sys.argv[1], sys.argv[2]
    if command == "check":
        with open(path, "rb") as f:
            found = difference(plistlib.load(f), TREE_WITH_CR)
        print(found or "same")
    elif command == "write":
        with open(path, "wb") as f:
            plistlib.dump(TREE, f, sort_keys=False)
        print("written")
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
