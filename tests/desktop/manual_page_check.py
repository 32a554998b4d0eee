#!/usr/bin/env python3
"""The manual page says what the program's --help says.

Renders the generated manual page with groff (no hyphenation, no justification) and compares,
word for word, its DESCRIPTION and OPTIONS sections with the text `bubble --help` prints after
its usage line. Usage: manual_page_check.py PROGRAM MANUAL_PAGE
"""
import os
import re
import subprocess
import sys


def words(text):
    # groff prints a minus as U+2212 and may join words with U+2010 hyphens.
    text = text.replace("\u2212", "-").replace("\u2010", "-").replace("\u2019", "'").replace("\u2018", "'")
    return text.split()


def main():
    program, manual = sys.argv[1], sys.argv[2]
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    help_text = subprocess.run([program, "--help"], capture_output=True, text=True, check=True, env=env).stdout
    lines = help_text.splitlines()
    if not lines or not lines[0].startswith("Usage: bubble"):
        sys.exit("--help does not start with its usage line:\n" + help_text)
    expected = words("\n".join(line for line in lines[1:] if line.strip() != "Options:"))

    rendered = subprocess.run(["groff", "-man", "-Tutf8", "-rLL=300n", "-rHY=0", "-dAD=l", "-P-cbou", manual],
                              capture_output=True, text=True, check=True).stdout
    sections = re.split(r"^(\S[A-Z ]+)$", rendered, flags=re.M)
    by_name = {sections[i].strip(): sections[i + 1] for i in range(1, len(sections) - 1, 2)}
    for needed in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS"):
        if needed not in by_name:
            sys.exit("the manual page has no %s section; it has %s" % (needed, sorted(by_name)))
    got = words(by_name["DESCRIPTION"] + by_name["OPTIONS"])

    if got != expected:
        at = next((i for i, (a, b) in enumerate(zip(got, expected)) if a != b), min(len(got), len(expected)))
        sys.exit("the manual page and --help differ at word %d:\n  manual: %s\n  --help: %s"
                 % (at, " ".join(got[max(0, at - 8):at + 8]), " ".join(expected[max(0, at - 8):at + 8])))
    print("the manual page says what --help says (%d words)" % len(got))


if __name__ == "__main__":
    main()
