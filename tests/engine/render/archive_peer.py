#!/usr/bin/env python3
"""An independent reader and writer of the texture archive, used to cross-check the engine.

    archive_peer.py decode KEYHEX ARCHIVE OUT   -> writes the plain bytes, exit 1 on any mismatch
    archive_peer.py encode KEYHEX PLAIN OUT     -> writes an archive (zlib level 1, so the bytes
                                                   differ from the engine's own encoder)
    archive_peer.py decode-pixels KEYHEX ARCHIVE OUT
                                                -> writes "W H\n" and the RGBA rows of a pixel
                                                   archive, exit 1 on any mismatch
    archive_peer.py encode-pixels KEYHEX RAW OUT W H
                                                -> writes a pixel archive of the W x H RGBA rows
                                                   in RAW (zlib level 1)
KEYHEX is four comma-separated 32-bit words in hex.
"""
import struct
import sys
import zlib

DELTA = 0x9E3779B9
M = 0xFFFFFFFF


def mx(y, z, s, p, e, k):
    return ((((z >> 5) ^ (y << 2) & M) + ((y >> 3) ^ (z << 4) & M)) ^ ((s ^ y) + (k[(p & 3) ^ e] ^ z))) & M


def encrypt(v, k):
    n = len(v)
    rounds = 6 + 52 // n
    s = 0
    z = v[n - 1]
    for _ in range(rounds):
        s = (s + DELTA) & M
        e = (s >> 2) & 3
        for p in range(n - 1):
            y = v[p + 1]
            v[p] = (v[p] + mx(y, z, s, p, e, k)) & M
            z = v[p]
        y = v[0]
        v[n - 1] = (v[n - 1] + mx(y, z, s, n - 1, e, k)) & M
        z = v[n - 1]


def decrypt(v, k):
    n = len(v)
    rounds = 6 + 52 // n
    s = (rounds * DELTA) & M
    y = v[0]
    for _ in range(rounds):
        e = (s >> 2) & 3
        for p in range(n - 1, 0, -1):
            z = v[p - 1]
            v[p] = (v[p] - mx(y, z, s, p, e, k)) & M
            y = v[p]
        z = v[n - 1]
        v[0] = (v[0] - mx(y, z, s, 0, e, k)) & M
        y = v[0]
        s = (s - DELTA) & M


def seal(deflated, key):
    padded = max(8, (len(deflated) + 3) // 4 * 4)
    body = deflated + b"\0" * (padded - len(deflated))
    words = list(struct.unpack("<%dI" % (padded // 4), body))
    encrypt(words, key)
    return struct.pack("<%dI" % len(words), *words)


def unseal(body, deflated_len, key):
    """The deflated bytes of an encrypted body, or None when the lengths or padding are wrong."""
    if len(body) != max(8, (deflated_len + 3) // 4 * 4):
        return None
    words = list(struct.unpack("<%dI" % (len(body) // 4), body))
    decrypt(words, key)
    deflated = struct.pack("<%dI" % len(words), *words)
    if any(deflated[deflated_len:]):
        return None
    return deflated[:deflated_len]


def main():
    mode, keyhex, src, dst = sys.argv[1:5]
    key = [int(w, 16) for w in keyhex.split(",")]
    data = open(src, "rb").read()
    if mode == "encode":
        deflated = zlib.compress(data, 1)
        header = b"BTXA" + bytes([1, 0, 0, 0]) + struct.pack("<III", len(data), len(deflated), zlib.crc32(data))
        open(dst, "wb").write(header + seal(deflated, key))
        return 0
    if mode == "encode-pixels":
        w, h = int(sys.argv[5]), int(sys.argv[6])
        if len(data) != w * h * 4:
            return 1
        deflated = zlib.compress(data, 1)
        header = b"BTXA" + bytes([2, 1, 0, 0]) + struct.pack("<III", w, h, len(deflated))
        open(dst, "wb").write(header + seal(deflated, key))
        return 0
    if mode == "decode-pixels":
        if data[:8] != b"BTXA\x02\x01\0\0":
            return 1
        w, h, deflated_len = struct.unpack("<III", data[8:20])
        deflated = unseal(data[20:], deflated_len, key)
        if deflated is None:
            return 1
        inflater = zlib.decompressobj()
        pixels = inflater.decompress(deflated)
        if not inflater.eof or inflater.unused_data or len(pixels) != w * h * 4:
            return 1
        open(dst, "wb").write(b"%d %d\n" % (w, h) + pixels)
        return 0
    if data[:8] != b"BTXA\x01\0\0\0":
        return 1
    plain_len, deflated_len, crc = struct.unpack("<III", data[8:20])
    deflated = unseal(data[20:], deflated_len, key)
    if deflated is None:
        return 1
    plain = zlib.decompress(deflated)
    if len(plain) != plain_len or zlib.crc32(plain) != crc:
        return 1
    open(dst, "wb").write(plain)
    return 0


if __name__ == "__main__":
    sys.exit(main())
