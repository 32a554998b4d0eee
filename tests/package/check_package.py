#!/usr/bin/env python3
"""Checks a built Debian package of the game with Debian's own tools.

lintian reports no error and no warning; the package holds the program where Debian puts
games, its manual page, copyright file and changelog, a valid menu entry and AppStream
description; apt can resolve its dependencies on this system; unpacked into a fresh root, the
program started from another directory finds its own resources and draws its first screen.

Usage: check_package.py PACKAGE.deb
"""
import os
import shutil
import subprocess
import sys
import tempfile

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def run(*args, **kw):
    return subprocess.run(list(args), capture_output=True, text=True, **kw)


def main():
    if len(sys.argv) != 2 or not os.path.isfile(sys.argv[1]):
        sys.exit("usage: check_package.py PACKAGE.deb")
    deb = os.path.abspath(sys.argv[1])

    # lintian: the tags it shows by default are errors (E:) and warnings (W:); none may remain.
    lint = run("lintian", "--no-tag-display-limit", deb)
    tags = [line for line in lint.stdout.splitlines() if line[:2] in ("E:", "W:")]
    print(lint.stdout, end="")
    check(lint.returncode in (0, 1) and not tags, "lintian: no error and no warning")

    fields = run("dpkg-deb", "--field", deb, "Package", "Section", "Description").stdout
    check("Section: games" in fields, "section games")
    description = fields.split("Description:", 1)[-1].splitlines()
    check(len(description) > 2 and not description[0].strip().lower().startswith("bubble "),
          "a summary that does not start with the package's name, and an extended description")

    contents = run("dpkg-deb", "--contents", deb).stdout
    for path in ("./usr/games/bubble", "./usr/share/man/man6/bubble.6.gz", "./usr/share/doc/bubble/copyright",
                 "./usr/share/doc/bubble/changelog.gz", "./usr/share/applications/bubble.desktop",
                 "./usr/share/metainfo/com.vantor.bubble.metainfo.xml",
                 "./usr/share/icons/hicolor/256x256/apps/bubble.png",
                 "./usr/share/bubble/generated/packer/bubbles.plist", "./usr/share/bubble/resources/Localized_en"):
        check(" " + path + "\n" in contents or contents.endswith(" " + path), "holds " + path)

    # apt resolves the package's dependencies against this system's archive (nothing installed).
    simulated = run("apt-get", "install", "--simulate", "--no-install-recommends", deb)
    check(simulated.returncode == 0, "apt-get install --simulate: dependencies resolve\n" + simulated.stderr)

    root = tempfile.mkdtemp(prefix="bubble-package-")
    try:
        check(run("dpkg-deb", "--extract", deb, root).returncode == 0, "unpacks")
        desktop = os.path.join(root, "usr/share/applications/bubble.desktop")
        validated = run("desktop-file-validate", desktop)
        check(validated.returncode == 0 and not validated.stdout.strip(),
              "desktop-file-validate: " + validated.stdout.strip())
        entry = open(desktop, encoding="utf-8").read()
        for line in ("Name=Bubble Star\n", "GenericName=", "Comment=", "Keywords=", "Name[zh_CN]=", "Name[ja]="):
            check(line in entry, "menu entry has " + line.strip())
        if shutil.which("appstreamcli"):
            metainfo = os.path.join(root, "usr/share/metainfo/com.vantor.bubble.metainfo.xml")
            valid = run("appstreamcli", "validate", "--no-net", metainfo)
            check(valid.returncode == 0, "appstreamcli validate\n" + valid.stdout)

        program = os.path.join(root, "usr/games/bubble")
        elsewhere = os.path.join(root, "elsewhere")
        writable = os.path.join(root, "writable")
        os.makedirs(elsewhere)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", BUBBLE_SERVER="")
        version = run(program, "--version", cwd=elsewhere, env=env)
        share = os.path.realpath(os.path.join(root, "usr/share/bubble"))
        check(version.returncode == 0 and ("resources: " + share + "/generated\n") in version.stdout
              and ("resources: " + share + "/resources\n") in version.stdout,
              "the unpacked program uses its own resources\n" + version.stdout)
        shot = os.path.join(root, "first.png")
        first = run(program, "--headless", "--writable", writable, "--frames", "1", "--screenshot", shot,
                    cwd=elsewhere, env=env)
        picture = open(shot, "rb").read() if os.path.isfile(shot) else b""
        check(first.returncode == 0 and picture[:8] == b"\x89PNG\r\n\x1a\n" and len(picture) > 1000,
              "draws its first screen from a fresh writable directory\n" + first.stderr)
    finally:
        shutil.rmtree(root, ignore_errors=True)

    if failures:
        sys.exit("check_package: %d check(s) failed" % len(failures))
    print("check_package: all checks passed")


if __name__ == "__main__":
    main()
