#!/usr/bin/env python3
"""Checks the browser build's static server (platform/web/serve.py) with Python's http.client:
each file type goes out with its MIME type and the two isolation headers; a file with a gzip
form goes out compressed to a client that takes gzip and plain to one that does not; the .gz
files, hidden files, folder listings and paths outside the folder are not served."""
import gzip
import http.client
import os
import subprocess
import sys
import tempfile

server_script = sys.argv[1]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


with tempfile.TemporaryDirectory() as root:
    site = os.path.join(root, "site")
    os.makedirs(os.path.join(site, "folder"))
    files = {
        "index.html": b"<!doctype html><title>page</title>",
        "bubble.js": b"console.log('the game');" * 50,
        "bubble.wasm": b"\0asm\1\0\0\0" + bytes(range(256)) * 20,
        "bubble.data": bytes(range(256)) * 40,
    }
    for name, body in files.items():
        with open(os.path.join(site, name), "wb") as out:
            out.write(body)
        if name != "index.html":
            with open(os.path.join(site, name + ".gz"), "wb") as out:
                out.write(gzip.compress(body))
    with open(os.path.join(site, ".hidden"), "wb") as out:
        out.write(b"not for the browser")
    with open(os.path.join(root, "outside.txt"), "wb") as out:
        out.write(b"outside the site")

    server = subprocess.Popen([sys.executable, server_script, site, "--port", "0", "--quiet"],
                              stdout=subprocess.PIPE, text=True)
    try:
        address = server.stdout.readline().strip()
        check(address.startswith("http://127.0.0.1:"), "the address printed: %r" % address)
        port = int(address.rsplit(":", 1)[1].strip("/"))

        def get(path, gzip_ok):
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
            connection.request("GET", path, headers={"Accept-Encoding": "gzip, deflate"} if gzip_ok else {})
            response = connection.getresponse()
            body = response.read()
            connection.close()
            return response, body

        for path, name, mime in [("/", "index.html", "text/html; charset=utf-8"),
                                 ("/bubble.js", "bubble.js", "text/javascript; charset=utf-8"),
                                 ("/bubble.wasm", "bubble.wasm", "application/wasm"),
                                 ("/bubble.data", "bubble.data", "application/octet-stream")]:
            for gzip_ok in (True, False):
                response, body = get(path, gzip_ok)
                what = "%s (gzip %s)" % (path, "taken" if gzip_ok else "not taken")
                check(response.status == 200, "%s: status %d" % (what, response.status))
                check(response.getheader("Content-Type") == mime, "%s: type %s" % (what, response.getheader("Content-Type")))
                check(response.getheader("Cross-Origin-Opener-Policy") == "same-origin", what + ": no opener policy")
                check(response.getheader("Cross-Origin-Embedder-Policy") == "require-corp", what + ": no embedder policy")
                compressed = gzip_ok and name != "index.html"
                check(response.getheader("Content-Encoding") == ("gzip" if compressed else None),
                      "%s: encoding %s" % (what, response.getheader("Content-Encoding")))
                sent = response.getheader("Content-Encoding") == "gzip"
                check((gzip.decompress(body) if sent else body) == files[name], what + ": other bytes")

        for path in ["/bubble.wasm.gz", "/.hidden", "/folder/", "/../outside.txt", "/%2e%2e/outside.txt", "/missing.js"]:
            response, body = get(path, True)
            check(response.status == 404, "%s: status %d" % (path, response.status))
            check(b"outside the site" not in body and b"not for the browser" not in body, path + ": served")
    finally:
        server.terminate()
        server.wait(timeout=10)

    with tempfile.TemporaryDirectory() as empty:
        run = subprocess.run([sys.executable, server_script, empty, "--port", "0"], capture_output=True, text=True,
                             timeout=30)
        check(run.returncode == 1 and "no index.html" in run.stderr, "a folder without a page: %r" % (run.stderr,))

if failures:
    sys.exit("serve.py:\n  " + "\n  ".join(failures))
print("serve.py: every check passed")
