#!/usr/bin/env python3
"""An independent reader and writer of the texture archive, used to cross-check the engine.

    archive_peer.py decode KEYHEX ARCHIVE OUT   -> writes the plain bytes, exit 1 on any mismatch
    archive_peer.py encode KEYHEX PLAIN OUT     -> writes an archive (zlib level 1, so the bytes
                                                   differ from the engine's own encoder)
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


def main():
    mode, keyhex, src, dst = sys.argv[1:5]
    key = [int(w, 16) for w in keyhex.split(",")]
    data = open(src, "rb").read()
    if mode == "encode":
        deflated = zlib.compress(data, 1)
        padded = max(8, (len(deflated) + 3) // 4 * 4)
        body = deflated + b"\0" * (padded - len(deflated))
        words = list(struct.unpack("<%dI" % (padded // 4), body))
        encrypt(words, key)
        header = b"BTXA" + bytes([1, 0, 0, 0]) + struct.pack("<III", len(data), len(deflated), zlib.crc32(data))
        open(dst, "wb").write(header + struct.pack("<%dI" % len(words), *words))
        return 0
    if data[:8] != b"BTXA\x01\0\0\0":
        return 1
    plain_len, deflated_len, crc = struct.unpack("<III", data[8:20])
    body = data[20:]
    if len(body) != max(8, (deflated_len + 3) // 4 * 4):
        return 1
    words = list(struct.unpack("<%dI" % (len(body) // 4), body))
    decrypt(words, key)
    deflated = struct.pack("<%dI" % len(words), *words)
    if any(deflated[deflated_len:]):
        return 1
    plain = zlib.decompress(deflated[:deflated_len])
    if len(plain) != plain_len or zlib.crc32(plain) != crc:
        return 1
    open(dst, "wb").write(plain)
    return 0


if __name__ == "__main__":
    sys.exit(main())
