#!/usr/bin/env python3
"""An independent PNG writer and reader (Python's zlib and the PNG layout), for cross-checks.

    png_peer.py write KIND W H OUT   KIND: rgba | rgb | grey | palette; the pixels follow pattern()
    png_peer.py read IN OUT          8-bit RGBA, non-interlaced: writes the raw RGBA rows to OUT
    png_peer.py rows IN OUT          8-bit RGB or RGBA, non-interlaced, every row unfiltered (as the
                                     asset generator writes them): writes "W H\\n" and the RGBA rows
                                     (RGB given alpha 255); exit 1 for any other file
"""
import struct
import sys
import zlib


def pattern(x, y):
    return ((x * 7 + y * 3) % 256, (x * 5) % 256, (y * 11) % 256, ((x + y) * 9) % 256)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def write(kind, w, h, out):
    rows = []
    palette = []
    for y in range(h):
        row = bytearray([0])  # filter type none
        for x in range(w):
            r, g, b, a = pattern(x, y)
            if kind == "rgba":
                row += bytes([r, g, b, a])
            elif kind == "rgb":
                row += bytes([r, g, b])
            elif kind == "grey":
                row += bytes([r])
            else:
                entry = (x % 4, y % 4)
                if entry not in palette:
                    palette.append(entry)
                row += bytes([palette.index(entry)])
        rows.append(bytes(row))
    colour = {"rgba": 6, "rgb": 2, "grey": 0, "palette": 3}[kind]
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, colour, 0, 0, 0))
    if kind == "palette":
        plte = b"".join(bytes([60 * px, 60 * py, 200]) for px, py in palette)
        alpha = bytes(255 if (px + py) % 2 == 0 else 128 for px, py in palette)
        png += chunk(b"PLTE", plte) + chunk(b"tRNS", alpha)
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    open(out, "wb").write(png)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def chunks(src):
    """The header fields and the joined image data of a PNG file; None when its signature or a
    chunk's CRC is wrong."""
    data = open(src, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    pos, idat, ihdr = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if zlib.crc32(kind + body) != struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]:
            return None
        if kind == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    return (ihdr, idat) if ihdr else None


def read(src, out):
    found = chunks(src)
    if not found:
        return 1
    (w, h, depth, colour, _, _, interlace), idat = found
    if depth != 8 or colour != 6 or interlace != 0:
        return 1
    raw = zlib.decompress(idat)
    stride, prev, pixels = w * 4, bytearray(w * 4), bytearray()
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            line[i] = (line[i] + [0, a, b, (a + b) // 2, paeth(a, b, c)][f]) & 0xFF
        pixels += line
        prev = line
    open(out, "wb").write(struct.pack(">II", w, h) + bytes(pixels))
    return 0


def rows(src, out):
    found = chunks(src)
    if not found:
        return 1
    (w, h, depth, colour, _, _, interlace), idat = found
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        return 1
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = w * channels + 1
    if len(raw) != h * stride or any(raw[y * stride] != 0 for y in range(h)):
        return 1
    pixels = b"".join(raw[y * stride + 1:(y + 1) * stride] for y in range(h))
    if channels == 3:
        rgba = bytearray(b"\xff" * (w * h * 4))
        for c in range(3):
            rgba[c::4] = pixels[c::3]
        pixels = bytes(rgba)
    open(out, "wb").write(b"%d %d\n" % (w, h) + pixels)
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5])
        sys.exit(0)
    sys.exit((rows if sys.argv[1] == "rows" else read)(sys.argv[2], sys.argv[3]))
