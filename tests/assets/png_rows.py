#!/usr/bin/env python3
"""Reads a generated PNG the simple way the generator promises it can be read, as a peer of the
engine's decoder (Python's zlib and the PNG layout only).

    png_rows.py IN OUT   -> writes "W H\\n" and the RGBA rows (RGB given alpha 255); exit 1 when a
                            chunk's CRC is wrong, the picture is not 8-bit RGB or RGBA without
                            interlacing, or any row has a filter other than none
"""
import struct
import sys
import zlib


def main(src, out):
    data = open(src, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return 1
    pos, idat, ihdr = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if zlib.crc32(kind + body) != struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]:
            return 1
        if kind == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    w, h, depth, colour, _, _, interlace = ihdr
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        return 1
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = w * channels + 1
    if len(raw) != h * stride or any(raw[y * stride] != 0 for y in range(h)):
        return 1
    rows = b"".join(raw[y * stride + 1:(y + 1) * stride] for y in range(h))
    if channels == 3:
        rgba = bytearray(b"\xff" * (w * h * 4))
        for c in range(3):
            rgba[c::4] = rows[c::3]
        rows = bytes(rgba)
    open(out, "wb").write(b"%d %d\n" % (w, h) + rows)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
