#!/usr/bin/env python3
"""Our game beside GNOME Aisleriot, measured in one run under one virtual display.

Each run starts every contender afresh (fresh HOME, XDG folders and, for our
game, a fresh --data-dir), one at a time and interleaved, in a real window under
Xvfb, and measures:

  first paint   seconds from process start to the first frame in its window
  first deal    seconds from process start to the dealt table in its window (for
                Aisleriot its first paint: it deals before it paints; for ours the
                first frame after the loading view, most of the window changed)
  RSS, PSS      whole-process memory 5 s after start, and its anonymous part
  idle CPU      user + system CPU of all threads over the next 10 s, no input
  drag CPU      the same over a 3 s drag of a face-up card (180 pointer moves)

CPU figures are given per 10 s of wall clock, the X server's beside them. The
medians are compared with the targets (ours against Aisleriot in the same run):
idle CPU at most Aisleriot's plus 0.05 s, drag CPU at most twice, RSS and first
paint at most equal. Our game picks its renderer itself (on a desktop without a
graphics device, SDL's software renderer); --renderer NAME adds it beside with
SDL_RENDER_DRIVER=NAME, e.g. opengl for the machine's software OpenGL (llvmpipe),
which draws on the processor what a phone's GPU would draw.

Installs what it lacks (aisleriot, xvfb, xdotool, x11-apps; sudo when not root)
and builds the release game when the default one is missing (make release).
Exits 1 when a target fails (0 with --report-only), 2 when it cannot measure.
"""

# Sections: 1. Setup  2. Virtual display and window captures  3. Process figures
#           4. Contenders  5. One run  6. Report

import argparse
import dataclasses
import os
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_GAME = os.path.join(REPO, "build", "release", "src", "app", "solitaire")
AISLERIOT = "/usr/games/sol"
SCREEN = (1280, 1200)  # room for our 540 x 1080 window and Aisleriot's 800 x 600

BOOT_SECONDS = 5.0
IDLE_SECONDS = 10.0
DRAG_MOVES = 180
DRAG_SECONDS = 3.0
POLL_SECONDS = 0.01
WINDOW_TIMEOUT = 30.0

# Commands the benchmark runs, and the Debian package that brings each.
TOOLS = {"Xvfb": "xvfb", "xdotool": "xdotool", "xwd": "x11-apps", AISLERIOT: "aisleriot"}


# --- 1. Setup ----------------------------------------------------------------------


def fail(message):
    """Stops when nothing can be measured: exit status 2, apart from a failed target."""
    print(f"peers: {message}", file=sys.stderr)
    sys.exit(2)


def ensure_tools():
    missing = sorted({pkg for tool, pkg in TOOLS.items() if not shutil.which(tool)})
    if not missing:
        return
    print(f"installing {' '.join(missing)}", file=sys.stderr)
    apt = ["apt-get", "-o", "DPkg::Lock::Timeout=600"]
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    subprocess.run(sudo + apt + ["update", "-qq"], check=True)
    subprocess.run(sudo + apt + ["install", "-y", "-qq"] + missing, check=True,
                   env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def ensure_game(path):
    if os.access(path, os.X_OK):
        return
    if os.path.abspath(path) != DEFAULT_GAME:
        fail(f"no game at {path}")
    print("building the release game (make release)", file=sys.stderr)
    subprocess.run(["make", "-C", REPO, "release"], check=True)


# --- 2. Virtual display and window captures -----------------------------------------


class VirtualDisplay:
    """An Xvfb server on a display number it picks itself (-displayfd), so it never
    collides with another one on the machine. The root is black (-br): a window
    that has not painted yet reads back as one colour."""

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
             "-br", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as answer:
            number = answer.readline().strip()
        if not number:
            self.server.kill()
            fail("Xvfb did not start")
        self.name = ":" + number
        return self

    def __exit__(self, *exc):
        self.server.terminate()
        self.server.wait(timeout=10)

    def run(self, *args, check=True):
        """A client's output on this display; with check, a failure stops the run."""
        env = dict(os.environ, DISPLAY=self.name)
        done = subprocess.run(args, env=env, capture_output=True, text=True)
        if check and done.returncode != 0:
            raise RuntimeError(f"{args[0]} {args[1]} failed: {done.stderr.strip()}")
        return done.stdout

    def capture(self, window):
        """The window's pixels (xwd), or None when the window is gone."""
        env = dict(os.environ, DISPLAY=self.name)
        done = subprocess.run(["xwd", "-silent", "-id", str(window)], env=env, capture_output=True)
        return Capture(done.stdout) if done.returncode == 0 and done.stdout else None


class Capture:
    """An XWD dump of a 24-bit window (32 bits a pixel): a 100-byte header of
    big-endian words (header size at word 0, size at 4 and 5, byte order at 7,
    bytes a line at 12, red, green and blue masks at 14 to 16, colour count at 19),
    the window's name, the colour map (12 bytes an entry), then the pixels."""

    def __init__(self, data):
        words = struct.unpack(">25I", data[:100])
        self.width, self.height, self.line = words[4], words[5], words[12]
        shifts = [0, 8, 16, 24] if words[7] == 0 else [24, 16, 8, 0]
        # The byte of a pixel holding red, green and blue (the fourth is padding).
        self.rgb = [shifts.index((mask & -mask).bit_length() - 1) for mask in words[14:17]]
        self.pixels = data[words[0] + words[19] * 12:]

    def box(self, left, top, right, bottom):
        return b"".join(self.pixels[y * self.line + 4 * left: y * self.line + 4 * right]
                        for y in range(top, bottom))

    def uniform(self):
        pixels = self.box(0, 0, self.width, self.height)
        for channel in self.rgb:
            values = pixels[channel::4]
            if values.count(values[:1]) != len(values):
                return False
        return True

    def differs_mostly(self, other, stride=37):
        """Whether most of a sample of every stride-th pixel differs from other's."""
        mine, theirs = self.box(0, 0, self.width, self.height), other.box(0, 0, other.width, other.height)
        if len(mine) != len(theirs):
            return True
        count = len(mine) // 4
        changed = sum(1 for i in range(0, count, stride)
                      if any(mine[4 * i + c] != theirs[4 * i + c] for c in self.rgb))
        return changed * stride > count / 2

    def changed_fraction(self, other, box):
        """The share of pixels in box (left, top, right, bottom) that differ from other."""
        mine, theirs = self.box(*box), other.box(*box)
        count = len(mine) // 4
        same = sum(1 for i in range(count)
                   if all(mine[4 * i + c] == theirs[4 * i + c] for c in self.rgb))
        return 1 - same / count if count else 0.0

    def save_png(self, path):
        red, green, blue = self.rgb
        rows = []
        for y in range(self.height):
            line = self.pixels[y * self.line: y * self.line + 4 * self.width]
            rgb = bytearray(3 * self.width)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[red::4], line[green::4], line[blue::4]
            rows.append(b"\0" + bytes(rgb))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                      chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))


# --- 3. Process figures ----------------------------------------------------------------

TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User + system time of the whole process: /proc/PID/stat fields 14 and 15 count
    every thread, the ones that have ended too, in clock ticks."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def per_10s(pids, before, wall):
    """CPU seconds each process used since `before`, per 10 s of `wall` seconds."""
    return [(cpu_seconds(pid) - used) / wall * 10 for pid, used in zip(pids, before)]


def memory_mib(pid):
    """(RSS, PSS, anonymous) of the whole process in MiB. PSS shares each page among
    the processes that map it, so it moves with whatever else runs on the machine
    (another program using the same OpenGL library takes part of that library's
    share); anonymous memory (heap, stacks, private buffers) is what the program
    allocated itself, whatever runs beside it."""
    def kib(path, key):
        with open(path) as table:
            for line in table:
                if line.startswith(key + ":"):
                    return int(line.split()[1]) / 1024
        raise RuntimeError(f"no {key} in {path}")
    rollup = f"/proc/{pid}/smaps_rollup"
    return (kib(f"/proc/{pid}/status", "VmRSS"), kib(rollup, "Pss"),
            kib(rollup, "Anonymous"))


# --- 4. Contenders ---------------------------------------------------------------------


@dataclasses.dataclass
class Contender:
    """A program and where to grab a face-up card in its fresh window, as fractions
    of the window: our game's first pile holds one card, face up, at the left of the
    table; Aisleriot's Klondike deals its first column the same way. The drag goes
    out by `reach` (fractions of the window) and back."""
    name: str
    command: list
    env: dict
    aim: tuple
    reach: tuple
    ours: bool


def contenders(game, renderers):
    ours = [Contender("ours", [game], {}, (0.076, 0.24), (0.4, 0.35), True)]
    ours += [dataclasses.replace(ours[0], name=f"ours, SDL_RENDER_DRIVER={name}", env={"SDL_RENDER_DRIVER": name})
             for name in renderers]
    aisleriot = Contender("Aisleriot", [AISLERIOT], {}, (0.07, 0.51), (0.4, 0.25), False)
    return ours, aisleriot


def fresh_environment(display, home, extra):
    """The caller's environment with a fresh home and XDG folders, so each program
    starts as on first launch (GSettings in memory: Aisleriot keeps its window
    state there), and no inherited SDL driver choice."""
    env = {k: v for k, v in os.environ.items() if not k.startswith(("SDL_", "XDG_"))}
    env.update(DISPLAY=display, HOME=home, XDG_CONFIG_HOME=f"{home}/.config",
               XDG_DATA_HOME=f"{home}/.local/share", XDG_CACHE_HOME=f"{home}/.cache",
               XDG_STATE_HOME=f"{home}/.local/state", XDG_RUNTIME_DIR=f"{home}/.run",
               GSETTINGS_BACKEND="memory")
    env.update(extra)
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    return env


# --- 5. One run ------------------------------------------------------------------------


@dataclasses.dataclass
class Figures:
    first_paint: float
    first_deal: float
    rss: float
    pss: float
    anonymous: float
    idle_cpu: float
    drag_cpu: float
    idle_x: float
    drag_x: float
    lifted: bool


class Window:
    """The program's mapped window. Its content is polled every 10 ms until it holds
    more than one colour: that capture's start is the first paint. A toolkit clearing
    its window to a plain background has not yet shown anything, so one colour does
    not count. A capture (xwd) takes a few milliseconds, which bounds the figure's
    resolution for both programs alike. A window that cannot be read (gone, or
    replaced by another) is looked for again."""

    def __init__(self, display, process, started):
        deadline = started + WINDOW_TIMEOUT
        self.id = None
        while True:
            problem = "opened no window"
            if self.id is None:
                found = display.run("xdotool", "search", "--onlyvisible", "--pid", str(process.pid),
                                    check=False).split()
                self.id = found[-1] if found else None
            if self.id is not None:
                shot_at = time.monotonic()
                self.first = display.capture(self.id)
                if self.first and not self.first.uniform():
                    self.first_paint = shot_at - started
                    break
                problem = "left its window blank" if self.first else "showed a window that could not be read"
                self.id = self.id if self.first else None
            if process.poll() is not None:
                raise RuntimeError(f"ended (exit status {process.returncode}) before painting")
            if time.monotonic() > deadline:
                raise RuntimeError(f"{problem} for {WINDOW_TIMEOUT:.0f} s")
            time.sleep(POLL_SECONDS)
        geometry = dict(line.split("=") for line in display.run(
            "xdotool", "getwindowgeometry", "--shell", self.id).split())
        self.x, self.y = int(geometry["X"]), int(geometry["Y"])
        self.width, self.height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])

    def first_change(self, display, process, started):
        """Seconds from start to the first capture most of which differs from the first paint."""
        deadline = started + WINDOW_TIMEOUT
        while time.monotonic() < deadline:
            shot_at = time.monotonic()
            shot = display.capture(self.id)
            if shot and shot.differs_mostly(self.first):
                return shot_at - started
            check_alive(process, "before dealing")
            time.sleep(POLL_SECONDS)
        raise RuntimeError(f"showed no deal for {WINDOW_TIMEOUT:.0f} s")

    def point(self, fx, fy):
        return round(self.width * fx), round(self.height * fy)


def drag(display, window, contender):
    """Presses on the card, moves 180 times over 3 s out and back along a straight
    line, releases where it started. Halfway, with the card farthest away, the
    window is captured beside the moving pointer: the card's old place must have
    changed, or the press missed the card. Returns (wall seconds, lifted, capture)."""
    ax, ay = window.point(*contender.aim)
    dx, dy = window.point(*contender.reach)
    half = DRAG_MOVES // 2
    args = ["xdotool", "mousemove", str(window.x + ax), str(window.y + ay), "mousedown", "1"]
    for i in range(1, DRAG_MOVES + 1):
        t = (i if i <= half else DRAG_MOVES - i) / half
        args += ["mousemove", str(window.x + ax + round(dx * t)), str(window.y + ay + round(dy * t)),
                 "sleep", f"{DRAG_SECONDS / DRAG_MOVES:.4f}"]
    args += ["mouseup", "1"]
    box = (max(ax - 15, 0), max(ay - 15, 0), min(ax + 15, window.width), min(ay + 15, window.height))
    before = display.capture(window.id)
    middle = {}
    timer = threading.Timer(DRAG_SECONDS / 2, lambda: middle.update(shot=display.capture(window.id)))
    started = time.monotonic()
    timer.start()
    display.run(*args)
    wall = time.monotonic() - started
    timer.join()
    shot = middle.get("shot")
    lifted = bool(before and shot and shot.changed_fraction(before, box) > 0.5)
    return wall, lifted, shot


def measure(display, contender, scratch, run, shots):
    home = tempfile.mkdtemp(prefix="run-", dir=scratch)
    env = fresh_environment(display.name, home, contender.env)
    command = contender.command + (["--data-dir", f"{home}/data"] if contender.ours else [])
    display.run("xdotool", "mousemove", str(SCREEN[0] - 1), str(SCREEN[1] - 1))
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        window = Window(display, process, started)
        first_deal = window.first_change(display, process, started) if contender.ours else window.first_paint
        time.sleep(max(0.0, started + BOOT_SECONDS - time.monotonic()))
        rss, pss, anonymous = memory_mib(process.pid)
        # The X server's CPU beside the program's: a toolkit may leave part of its
        # drawing to the server, which then does it on the program's behalf.
        watched = (process.pid, display.server.pid)
        before, at = [cpu_seconds(pid) for pid in watched], time.monotonic()
        time.sleep(IDLE_SECONDS)
        check_alive(process, "while idle")
        idle, idle_x = per_10s(watched, before, time.monotonic() - at)
        before = [cpu_seconds(pid) for pid in watched]
        wall, lifted, middle = drag(display, window, contender)
        check_alive(process, "during the drag")
        dragging, drag_x = per_10s(watched, before, wall)
        if shots:
            stem = os.path.join(shots, f"{run}-{contender.name.replace(', ', '-').replace(' ', '-')}")
            window.first.save_png(stem + "-first.png")
            if middle:
                middle.save_png(stem + "-drag.png")
        return Figures(window.first_paint, first_deal, rss, pss, anonymous, idle, dragging, idle_x, drag_x, lifted)
    finally:
        stop(process)
        shutil.rmtree(home, ignore_errors=True)


def measure_again_once(display, contender, scratch, run, shots):
    """One run's figures. A program that fails once is started again (seldom, a
    program has quit before its first paint), and a second failure stops the
    benchmark."""
    for attempt in (1, 2):
        try:
            return measure(display, contender, scratch, run, shots)
        except RuntimeError as error:
            message = f"{contender.name}, run {run + 1}: {error}"
            if attempt == 2:
                fail(message)
            print(f"peers: {message}; starting it again", file=sys.stderr)


def check_alive(process, when):
    if process.poll() is not None:
        raise RuntimeError(f"ended {when} (exit status {process.returncode})")


def stop(process):
    """Asks the program to quit (SIGTERM), then kills its process group after 5 s."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            pass
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()


# --- 6. Report -------------------------------------------------------------------------

ROWS = [  # figure, unit, digits, field
    ("first paint", "s", 3, "first_paint"),
    ("first deal", "s", 3, "first_deal"),
    ("RSS after boot", "MiB", 1, "rss"),
    ("PSS after boot", "MiB", 1, "pss"),
    ("anonymous after boot", "MiB", 1, "anonymous"),
    ("idle CPU per 10 s", "s", 3, "idle_cpu"),
    ("drag CPU per 10 s", "s", 3, "drag_cpu"),
    ("X server CPU idle per 10 s", "s", 3, "idle_x"),
    ("X server CPU drag per 10 s", "s", 3, "drag_x"),
]

# One clock tick, the finest CPU time the kernel reports, as a figure per 10 s.
TICK_PER_10S = {"idle_cpu": 10 / TICK / IDLE_SECONDS, "drag_cpu": 10 / TICK / DRAG_SECONDS,
                "idle_x": 10 / TICK / IDLE_SECONDS, "drag_x": 10 / TICK / DRAG_SECONDS}

# field, allowed value for ours given Aisleriot's median, how the target reads
TARGETS = [
    ("idle_cpu", lambda theirs: theirs + 0.05, "idle CPU at most Aisleriot's + 0.05 s per 10 s"),
    ("drag_cpu", lambda theirs: 2 * theirs, "drag CPU at most 2x Aisleriot's"),
    ("rss", lambda theirs: theirs, "RSS at most 1.0x Aisleriot's"),
    ("first_paint", lambda theirs: theirs, "first paint at most 1.0x Aisleriot's"),
    ("first_deal", lambda theirs: 0.5, "first playable deal under 0.5 s"),
]


def ratio(mine, theirs, field):
    """ours / Aisleriot; against a CPU time under one tick, a lower bound."""
    if theirs > 0:
        return f"{mine / theirs:.2f}"
    return f"over {mine / TICK_PER_10S[field]:.0f}" if field in TICK_PER_10S and mine > 0 else "-"


def median(results, field):
    return statistics.median(getattr(f, field) for f in results)


def report(results, ours, aisleriot, runs, load):
    """Prints the medians as a table with one ratio (ours / Aisleriot) column for
    each of our variants, then each target's verdict; True when one failed. The
    machine's load (other work slows first paint most) is given beside them."""
    names = [c.name for c in ours] + [aisleriot.name]
    ratios = [f"{c.name} / Aisleriot" for c in ours]
    print(f"\nmedians of {runs} interleaved runs each; load average {load[0]:.1f} at the start, "
          f"{load[1]:.1f} at the end, on {os.cpu_count()} processors\n")
    print("| figure | " + " | ".join(names + ratios) + " |")
    print("|---" * (1 + len(names) + len(ratios)) + "|")
    for label, unit, digits, field in ROWS:
        theirs = median(results[aisleriot.name], field)
        cells = [f"{median(results[n], field):.{digits}f} {unit}" for n in names]
        cells += [ratio(median(results[c.name], field), theirs, field) for c in ours]
        print(f"| {label} | " + " | ".join(cells) + " |")
    failed = False
    for c in ours:
        print(f"\ntargets for {c.name}:")
        missed = sum(not f.lifted for name in (c.name, aisleriot.name) for f in results[name])
        for field, allowed, text in TARGETS:
            mine, limit = median(results[c.name], field), allowed(median(results[aisleriot.name], field))
            ok, note = mine <= limit, ""
            if field == "drag_cpu" and missed:
                ok, note = False, f" ({missed} drags did not lift a card)"
            failed |= not ok
            print(f"  {'PASS' if ok else 'FAIL'}  {text}: {mine:.3f} against at most {limit:.3f}{note}")
    if runs < 5:
        print("\nfewer than 5 runs each: the medians are indicative only")
    return failed


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=6, help="runs of each program (default 6)")
    parser.add_argument("--game", default=DEFAULT_GAME, help="our game's executable")
    parser.add_argument("--renderer", action="append", default=[], metavar="NAME",
                        help="also run our game with SDL_RENDER_DRIVER=NAME (opengl, software); repeatable")
    parser.add_argument("--software", action="append_const", dest="renderer", const="software",
                        help="the same as --renderer software")
    parser.add_argument("--report-only", action="store_true", help="exit 0 even when a target fails")
    parser.add_argument("--shots", help="save each run's first frame and mid-drag frame as PNGs here")
    options = parser.parse_args()
    if options.runs < 1:
        parser.error("--runs must be at least 1")
    ensure_tools()
    ensure_game(options.game)
    if options.shots:
        os.makedirs(options.shots, exist_ok=True)
    ours, aisleriot = contenders(os.path.abspath(options.game), list(dict.fromkeys(options.renderer)))
    everyone = ours + [aisleriot]
    results = {c.name: [] for c in everyone}
    load_before = os.getloadavg()[0]
    with tempfile.TemporaryDirectory(prefix="peers-") as scratch, VirtualDisplay() as display:
        for run in range(options.runs):
            # Each run starts with the next program in turn, so drift in the machine's
            # load falls on every program alike.
            order = everyone[run % len(everyone):] + everyone[:run % len(everyone)]
            for contender in order:
                figures = measure_again_once(display, contender, scratch, run, options.shots)
                results[contender.name].append(figures)
                print(f"run {run + 1} {contender.name:<32} first paint {figures.first_paint:.3f} s  deal {figures.first_deal:.3f} s  "
                      f"RSS {figures.rss:.0f} MiB  PSS {figures.pss:.0f} MiB  anonymous {figures.anonymous:.0f} MiB  idle {figures.idle_cpu:.3f} s  "
                      f"drag {figures.drag_cpu:.3f} s  X server {figures.idle_x:.3f} s, {figures.drag_x:.3f} s"
                      f"{'' if figures.lifted else '  (no card lifted)'}",
                      file=sys.stderr, flush=True)
    failed = report(results, ours, aisleriot, options.runs, (load_before, os.getloadavg()[0]))
    return 0 if options.report_only or not failed else 1


if __name__ == "__main__":
    sys.exit(main())
