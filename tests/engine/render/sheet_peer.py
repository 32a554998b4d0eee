#!/usr/bin/env python3
"""Writes the sprite-sheet fixtures with Python's plistlib (an independent plist writer).

    sheet_peer.py DIR
"""
import os
import plistlib
import sys

out = sys.argv[1]
os.makedirs(os.path.join(out, "sub"), exist_ok=True)


def write(name, content):
    with open(os.path.join(out, name), "wb") as f:
        plistlib.dump(content, f)


write("sheet.plist", {
    "frames": {
        "red.png": {"frame": "{{0,0},{16,16}}", "offset": "{0,0}", "sourceSize": "{16,16}", "rotated": False},
        "green.png": {"frame": "{ {16, 0} , {16, 16} }"},
        "tall.png": {"frame": "{{0,16},{16,32}}", "rotated": True, "offset": "{1,-2}", "sourceSize": "{20,36}"},
        "outside.png": {"frame": "{{60,0},{16,16}}"},
        "garbled.png": {"frame": "{{0,0},{16}}"},
        "notadict.png": "{{0,0},{16,16}}",
        "badoffset.png": {"frame": "{{0,0},{16,16}}", "offset": "{x,1}"},
        "flatsize.png": {"frame": "{{0,0},{16,16}}", "sourceSize": "{0,16}"},
    },
    "metadata": {"format": 2, "size": "{64,48}", "textureFileName": "atlas.png"},
})
write("sub/arch.plist", {
    "frames": {"blue.png": {"frame": "{{32,0},{16,16}}"}},
    "metadata": {"textureFileName": "arch.pvr.ccz", "size": "{64,48}"},
})
write("drawn.plist", {
    "frames": {
        "green.png": {"frame": "{{16,0},{16,16}}"},
        "tall.png": {"frame": "{{0,16},{16,32}}", "rotated": True, "sourceSize": "{16,32}"},
        "dot.png": {"frame": "{{32,0},{8,8}}", "offset": "{4,4}", "sourceSize": "{16,16}"},
    },
    "metadata": {"textureFileName": "colours.png"},
})
write("noframes.plist", {"metadata": {"textureFileName": "atlas.png"}})
write("notexture.plist", {"frames": {"x.png": {"frame": "{{0,0},{1,1}}"}},
                          "metadata": {"textureFileName": "missing.png"}})
with open(os.path.join(out, "broken.plist"), "w") as f:
    f.write("<plist><dict><key>frames</key>")
