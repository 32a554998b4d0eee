#!/usr/bin/env python3
"""Reads and writes encrypted save files without our code: plistlib for the property list,
the openssl command for AES-128-CBC (no padding, key = IV) and base64 for the text layout.

  save_peer.py decode FILE KEY        prints the decrypted entries as JSON [[key, value], ...]
  save_peer.py encode PAIRS.json FILE KEY   writes the pairs as an encrypted save file
"""
import base64
import json
import plistlib
import subprocess
import sys


def openssl(data, key, decrypt):
    hexkey = key.encode().hex()
    args = ["openssl", "enc", "-aes-128-cbc", "-nopad", "-K", hexkey, "-iv", hexkey]
    if decrypt:
        args.append("-d")
    return subprocess.run(args, input=data, stdout=subprocess.PIPE, check=True).stdout


def layout(data):
    """Base64 with a line feed after every 72 characters of whole three-byte groups (a last
    line completed by the padded group gets none) and one at the end."""
    text = base64.b64encode(data).decode()
    whole = len(data) // 3 * 4
    out = ""
    for i in range(0, len(text), 72):
        out += text[i:i + 72] + ("\n" if i + 72 <= whole else "")
    return out + "\n"


def encrypt(plain, key):
    data = plain.encode()
    data += b"\0" * (16 - len(data) % 16)
    return layout(openssl(data, key, False))


def decrypt(text, key):
    data = base64.b64decode("".join(text.split()))
    return openssl(data, key, True).split(b"\0")[0].decode()


def main():
    command = sys.argv[1]
    if command == "decode":
        with open(sys.argv[2], "rb") as f:
            stored = plistlib.load(f)
        pairs = [[decrypt(k, sys.argv[3]), decrypt(v, sys.argv[3])] for k, v in stored.items()]
        print(json.dumps(pairs))
    elif command == "encode":
        with open(sys.argv[2]) as f:
            pairs = json.load(f)
        stored = {encrypt(k, sys.argv[4]): encrypt(v, sys.argv[4]) for k, v in pairs}
        with open(sys.argv[3], "wb") as f:
            plistlib.dump(stored, f)
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main()
