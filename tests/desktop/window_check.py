#!/usr/bin/env python3
"""The real program in real windows on a virtual X server (Xvfb), with each renderer.

    window_check.py BUBBLE

- The first window, without --size, fits the screen's usable area (1366 x 768 and 1920 x 1080).
- Resized by the X server (xdotool) larger, smaller, wide and tall, the program keeps running and
  the window shows what a headless run of the same scene draws at that size (`resize` in its
  input), within the renderer's tolerance; during the main menu and a game it keeps running and
  its side areas are never black.
- SIGTERM ends it with status 0; its size and position return on the next start, as does the
  fullscreen state; a remembered place off the screen is dropped.
Exit status 77 (skipped) when Xvfb, xdotool or xwd is missing.
"""
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "engine", "render"))
import png_peer  # noqa: E402

SKIPPED = 77
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED: " + what, flush=True)


class Screen:
    """An Xvfb server on a display number it picks itself (-displayfd): the server takes the
    number's lock file, so two servers started at the same moment never share a number."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp"], pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            self.process.wait()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def tool(screen, *args, timeout=20):
    env = dict(os.environ, DISPLAY=screen.display)
    return subprocess.run(list(args), env=env, capture_output=True, timeout=timeout)


class Program:
    def __init__(self, bubble, screen, writable, args):
        # (Leaks are not this test's business: a sanitizer build's report would change the status.)
        env = dict(os.environ, DISPLAY=screen.display, SDL_AUDIODRIVER="dummy", BUBBLE_SERVER="",
                   ASAN_OPTIONS="detect_leaks=0")
        env.pop("SDL_VIDEODRIVER", None)
        self.screen = screen
        self.window = None
        command = [bubble, "--writable", writable, "--language", "0"] + args
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        # On a machine shared with other X servers a start now and then draws its frames
        # without its window showing up on this one (seen with OpenGL only): one more start.
        for attempt in range(2):
            deadline = time.time() + 90  # a machine under load starts it slowly
            while time.time() < deadline and self.process.poll() is None and self.window is None:
                ids = tool(screen, "xdotool", "search", "--pid", str(self.process.pid)).stdout.split()
                self.window = ids[-1].decode() if ids else None
                if self.window is None:
                    time.sleep(0.2)
            if self.window is not None or attempt == 1:
                break
            self.process.kill()
            print("(no window of %s after 90 s: started again)" % args, flush=True)
            self.process.communicate()
            self.process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if self.window is None:
            self.process.kill()
            check(False, "no window of %s: %s" % (args, self.process.communicate()[1].decode()[-2000:]))
        time.sleep(1.0)  # the first frames drawn

    def geometry(self):
        out = tool(self.screen, "xdotool", "getwindowgeometry", "--shell", self.window).stdout.decode()
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def resize(self, width, height):
        # Near the screen's corner first: the X server keeps no pixels of a window off the
        # screen. (Not at 0, 0: SDL 2.26 takes a window's first move there for no move at all
        # when no window manager reports its place.)
        tool(self.screen, "xdotool", "windowmove", "--sync", self.window, "2", "2")
        time.sleep(0.5)
        tool(self.screen, "xdotool", "windowsize", self.window, str(width), str(height))
        deadline = time.time() + 10
        while time.time() < deadline and self.geometry()[2:] != (width, height):
            time.sleep(0.1)
        time.sleep(1.0)  # the program follows and draws the whole frame

    def key(self, name):
        tool(self.screen, "xdotool", "key", "--window", self.window, name)
        time.sleep(0.5)

    def capture(self):
        """The window's pixels as the X server holds them: (width, height, RGB bytes)."""
        return parse_xwd(tool(self.screen, "xwd", "-silent", "-id", self.window).stdout)

    def running(self):
        return self.process.poll() is None

    def terminate(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            return self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            return None


def parse_xwd(data):
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks = fields[14:17]
    colours = fields[19]
    if bits_per_pixel != 32:
        raise ValueError("xwd: %d bits per pixel" % bits_per_pixel)
    pixels = data[header_size + 12 * colours:]
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    order = "<I" if byte_order == 0 else ">I"
    rgb = bytearray(width * height * 3)
    for y in range(height):
        row = pixels[y * bytes_per_line:y * bytes_per_line + width * 4]
        for x, (value,) in enumerate(struct.iter_unpack(order, row)):
            at = (y * width + x) * 3
            rgb[at] = (value & masks[0]) >> shifts[0]
            rgb[at + 1] = (value & masks[1]) >> shifts[1]
            rgb[at + 2] = (value & masks[2]) >> shifts[2]
    return width, height, bytes(rgb)


def read_png_rgb(path, width, height):
    raw = path + ".rgba"
    png_peer.read(path, raw)
    data = open(raw, "rb").read()
    check(struct.unpack(">II", data[:8]) == (width, height), "%s is %dx%d" % (path, width, height))
    rgba = data[8:]
    return bytes(b for i, b in enumerate(rgba) if i % 4 != 3)


def headless_reference(bubble, renderer, workdir, first, size, scene):
    """What a headless run of `scene` at `first` draws after a resize to `size`."""
    shot = os.path.join(workdir, "reference-%s-%dx%d.png" % (renderer, size[0], size[1]))
    script = os.path.join(workdir, "resize.txt")
    with open(script, "w") as f:
        f.write("2 resize %d %d\n8 screenshot %s\n" % (size[0], size[1], shot))
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", BUBBLE_SERVER="",
               ASAN_OPTIONS="detect_leaks=0")
    run = subprocess.run([bubble, "--headless", "--renderer", renderer, "--size", "%dx%d" % first, "--language", "0",
                          "--writable", os.path.join(workdir, "headless"), "--input", script] + scene,
                         env=env, capture_output=True, timeout=60)
    check(run.returncode == 0, "headless reference %s: %s" % (size, run.stderr.decode()))
    return read_png_rgb(shot, size[0], size[1])


def differing_share(a, b, tolerance):
    """The share of pixels with a channel further apart than `tolerance`."""
    count = 0
    for i in range(0, len(a), 3):
        if abs(a[i] - b[i]) > tolerance or abs(a[i + 1] - b[i + 1]) > tolerance or abs(a[i + 2] - b[i + 2]) > tolerance:
            count += 1
    return count / max(1, len(a) // 3)


def black_side_pixels(width, height, rgb):
    """Pure black pixels in the leftmost and rightmost columns and the top and bottom rows."""
    count = 0
    for y in range(height):
        for x in (0, width - 1):
            at = (y * width + x) * 3
            count += rgb[at:at + 3] == b"\0\0\0"
    for x in range(width):
        for y in (0, height - 1):
            at = (y * width + x) * 3
            count += rgb[at:at + 3] == b"\0\0\0"
    return count


# The renderers' tolerances: the software device draws the same bytes in a window as offscreen;
# OpenGL on a window (GLX) and offscreen (EGL) may round a little differently.
TOLERANCE = {"software": (0, 0.0), "gl": (24, 0.01)}


def resizes_follow(bubble, renderer, workdir):
    screen = Screen(1366, 768)
    try:
        writable = os.path.join(workdir, "w-" + renderer)
        program = Program(bubble, screen, writable, ["--renderer", renderer, "--sample", "browser"])
        check(program.window is not None, renderer + ": a window opens")
        if program.window is None:
            return
        x, y, w, h = program.geometry()
        check((w, h) == (469, 704) and x >= 0 and y >= 0 and x + w <= 1366 and y + h <= 768,
              "%s: the first window fits a 1366x768 screen: %s" % (renderer, (x, y, w, h)))
        first = (w, h)
        level, share = TOLERANCE[renderer]
        for size in ((500, 750), (300, 450), (1200, 600), (400, 760)):
            program.resize(*size)
            check(program.running(), "%s: still running after a resize to %s" % (renderer, size))
            reference = headless_reference(bubble, renderer, workdir, first, size, ["--sample", "browser"])
            # A loaded machine may take a while to draw the new size: look again for some seconds.
            differ, deadline = 1.0, time.time() + 10
            while differ > share and time.time() < deadline:
                cw, ch, window = program.capture()
                if (cw, ch) == size and len(reference) == len(window):
                    differ = differing_share(window, reference, level)
                if differ > share:
                    time.sleep(0.5)
            check(differ <= share, "%s: at %s the window shows the headless frame (%.2f%% differ)" %
                  (renderer, size, 100 * differ))
        placed = program.geometry()
        status = program.terminate()
        check(status == 0, "%s: SIGTERM ends it with status 0 (%s)" % (renderer, status))

        program = Program(bubble, screen, writable, ["--renderer", renderer, "--sample", "browser"])
        again = program.geometry() if program.window else None
        check(again == placed, "%s: the next start has the last size and place %s: %s" % (renderer, placed, again))
        check(program.terminate() == 0, renderer + ": SIGTERM again")
    finally:
        screen.close()


def screens_keep_running(bubble, renderer, workdir):
    screen = Screen(1366, 768)
    try:
        for scene in (["--screen", "menu"], ["--level", "1"]):
            writable = os.path.join(workdir, "s-%s-%s" % (renderer, scene[-1]))
            program = Program(bubble, screen, writable, ["--renderer", renderer] + scene)
            if program.window is None:
                check(False, "%s %s: a window opens" % (renderer, scene))
                continue
            for size in ((1200, 600), (420, 760), (600, 700)):
                program.resize(*size)
                check(program.running(), "%s %s: still running at %s" % (renderer, scene, size))
                black, deadline = None, time.time() + 10
                while black != 0 and time.time() < deadline:
                    cw, ch, rgb = program.capture()
                    black = black_side_pixels(cw, ch, rgb) if (cw, ch) == size else None
                    if black != 0:
                        time.sleep(0.5)
                check(black == 0, "%s %s: at %s no black edge (%s black)" % (renderer, scene, size, black))
            check(program.terminate() == 0, "%s %s: SIGTERM ends it with status 0" % (renderer, scene))
    finally:
        screen.close()


def places_return(bubble, workdir):
    args = ["--renderer", "software", "--screen", "menu"]
    screen = Screen(1920, 1080)
    try:
        writable = os.path.join(workdir, "places")
        program = Program(bubble, screen, writable, args)
        if program.window is None:
            return
        x, y, w, h = program.geometry()
        check((w, h) == (677, 1016) and x + w <= 1920 and y + h <= 1080,
              "the first window fits a 1920x1080 screen: %s" % ((x, y, w, h),))
        program.key("F11")
        check(program.terminate() == 0, "SIGTERM in fullscreen")
        remembered = open(os.path.join(writable, "window.plist")).read()
        check("<key>fullscreen</key>\n\t<true/>" in remembered, "fullscreen is remembered")
        # Started again it is fullscreen at once: ended without a key, it still says so. (Without
        # a window manager, X keeps the window's size: its state is what there is to see.)
        program = Program(bubble, screen, writable, args)
        check(program.terminate() == 0, "SIGTERM after a fullscreen start")
        remembered = open(os.path.join(writable, "window.plist")).read()
        check("<key>fullscreen</key>\n\t<true/>" in remembered, "fullscreen returns on the next start")

        with open(os.path.join(writable, "window.plist"), "w") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>'
                    "<key>width</key><integer>500</integer><key>height</key><integer>750</integer>"
                    "<key>x</key><integer>6000</integer><key>y</key><integer>50</integer>"
                    "<key>fullscreen</key><false/></dict></plist>\n")
        program = Program(bubble, screen, writable, args)
        x, y, w, h = program.geometry() if program.window else (-1, -1, 0, 0)
        check((w, h) == (500, 750) and 0 <= x and x + w <= 1920 and 0 <= y and y + h <= 1080,
              "a remembered place off the screen is dropped: %s" % ((x, y, w, h),))
        check(program.terminate() == 0, "SIGTERM after an off-screen place")
    finally:
        screen.close()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    missing = [t for t in ("Xvfb", "xdotool", "xwd") if shutil.which(t) is None]
    if missing:
        print("[  SKIPPED ] window_check: %s missing" % ", ".join(missing))
        sys.exit(SKIPPED)
    bubble = sys.argv[1]
    workdir = tempfile.mkdtemp(prefix="window_check_")
    try:
        for renderer in ("software", "gl"):
            resizes_follow(bubble, renderer, workdir)
            screens_keep_running(bubble, renderer, workdir)
        places_return(bubble, workdir)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    if failures:
        sys.exit("window_check: %d check(s) failed" % len(failures))
    print("window_check: all checks passed")


if __name__ == "__main__":
    main()
