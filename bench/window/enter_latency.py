#!/usr/bin/env python3
"""Enter on a valid contact to the window drawn, timed from outside the program.

Starts the built program (with openbox) over a contest folder whose log of N
contacts ends a minute ago (made by tesk_folder_now), so that the logging
grid shows what it shows during the contest: Remembrance Day (RD, the band's
last 180 minutes), CQ WorldWide (CQ, the band's contacts), ARRL International
DX from outside the USA and Canada (AR, the band's contacts), John Moyle (JM,
the band's current block), VK Shires (VS, the band's contacts), ALARA (AL,
the band's last 60 minutes), QRP Day (QP, the band's contacts of the
clock's hour, in a log of the contest's four hours), VK/trans-Tasman (TT,
six hours on 80 m and 160 m), Jock White (JW, 80 m and 40 m), Harry Angel
(HA, the sprint's two hours on its one band), Jack Files (JF, six hours on
its one band), All Asian DX from outside Asia (AA), WARO (WA, its one band),
the NZART Memorial (ME, its one band), Ross Hull (RH) and the VHF-UHF field
days (VU) on five VHF-UHF bands, or the Station Log (SL). A fifth of the log
is on the band shown (20,000 of 100,000; a third in QRP Day's three bands),
or as many as the contest allows where it has fewer than five bands: half on
each of two, the whole log on a contest's one band. Each trial types a new station's call and exchange (untimed,
then waits for the window to be quiet), presses Return through the X test
extension and reads the frame window's damage through the X DAMAGE
extension: the time from the key to the first damage (the entry cleared)
and to the last damage before the window is quiet again (the grid with the
new row drawn). The first letter of each trial's call is pressed the same
way and timed to its last damage (the typed call's look-up and the grid
showing the stations that begin with it). The start is timed too: from
starting the program to the last damage of its frame other than the idle
window's (its clock), read until a second passes with no other drawing (the
frame's first damage is read only once the window exists), and again after
the trials, when the program has been closed and is started once more over
the same folder.

Run it under an X server with DAMAGE and XTEST, after building tesk, the
tools and tesk_folder_now:
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \\
        python3 bench/window/enter_latency.py build [RD|CQ|...|SL] 20000 [trials]
The contest is Remembrance Day when none is named. For each contest:
    python3 bench/window/enter_latency.py build RD 100000 9
    python3 bench/window/enter_latency.py build CQ 100000 9
    python3 bench/window/enter_latency.py build JM 100000 9
    python3 bench/window/enter_latency.py build VS 100000 9
    python3 bench/window/enter_latency.py build AL 100000 9
and so on for AR, QP, TT, JW, HA, JF, AA, WA, ME, RH, VU and SL.
ENTER_LATENCY_PROGRAM names another program file to start (an older build;
the folder maker and the home folder's tools are still build's);
ENTER_LATENCY_VERBOSE=1 lists each damage (milliseconds from the key, size,
place); ENTER_LATENCY_QUIET is the quiet time that ends a trial (1 s; the
places the idle window draws, its clock, are left out of the timing, and a
start or a trial that would see a minute begin waits until it has);
ENTER_LATENCY_SHOTS=<folder> keeps a screen shot after each trial's first
letter and after its Return (look at them to see the stations beginning with
the letter shown, and each contact stored as a valid one, not a repeat or an
error, and drawn in the grid).
"""
import ctypes
import ctypes.util
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


class XRectangle(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort)]


class XDamageNotifyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("drawable", ctypes.c_ulong), ("damage", ctypes.c_ulong),
                ("level", ctypes.c_int), ("more", ctypes.c_int), ("timestamp", ctypes.c_ulong),
                ("area", XRectangle), ("geometry", XRectangle)]


class X:
    """The few Xlib, XTest and XDamage calls the timing needs."""

    def __init__(self):
        self.xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.damage = ctypes.CDLL(ctypes.util.find_library("Xdamage") or "libXdamage.so.1")
        self.xtest = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        x = self.xlib
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XStringToKeysym.restype = ctypes.c_ulong
        x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x.XKeysymToKeycode.restype = ctypes.c_ubyte
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                      ctypes.POINTER(ctypes.c_int)]
        self.damage.XDamageCreate.restype = ctypes.c_ulong
        self.damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.dpy = x.XOpenDisplay(None)
        if not self.dpy:
            sys.exit("no X display")
        base, err = ctypes.c_int(), ctypes.c_int()
        if not self.damage.XDamageQueryExtension(self.dpy, ctypes.byref(base), ctypes.byref(err)):
            sys.exit("the X server has no DAMAGE extension")
        self.damage_event = base.value  # XDamageNotify is the extension's first event
        self.fd = x.XConnectionNumber(self.dpy)

    def watch(self, window):
        self.damage.XDamageCreate(self.dpy, window, 0)  # every drawing reported (raw rectangles)
        self.xlib.XSync(self.dpy, 0)

    def damages_until_quiet(self, quiet, longest):
        """Arrival times (monotonic) of the damage events until none came for
        `quiet` seconds, or for at most `longest` seconds."""
        times = []
        event = (ctypes.c_long * 24)()
        begun = time.monotonic()
        end = begun + longest
        while True:
            while self.xlib.XPending(self.dpy):
                self.xlib.XNextEvent(self.dpy, ctypes.byref(event))
                damage = ctypes.cast(event, ctypes.POINTER(XDamageNotifyEvent)).contents
                a = damage.area
                place = (a.x, a.y, a.width, a.height)
                if damage.type == self.damage_event and place not in self.ignored:
                    times.append(time.monotonic())
                    self.drawn.append((times[-1], place))
                    if os.environ.get("ENTER_LATENCY_VERBOSE"):
                        print("  damage %.1f ms: %dx%d at %d,%d" % ((times[-1] - self.mark) * 1000, a.width,
                                                                   a.height, a.x, a.y))
            # Quiet counts from the call when nothing was drawn (a key that
            # changes nothing on the screen).
            now = time.monotonic()
            last = times[-1] if times else begun
            wait = min(end - now, quiet - (now - last))
            if now >= end or now - last >= quiet:
                return times
            select.select([self.fd], [], [], max(0.0, wait))

    mark = 0.0  # the time the verbose listing counts from
    ignored = set()  # the places the idle window draws (the clock's)

    drawn = []  # (arrival, place) of every damage counted

    def start_drawing(self, longest):
        """The arrival of the last drawing of the window's start, and the
        places the idle window draws (the clock, once a second) taken out of
        the timing from then on. The start is read until the window is
        quiet for half a second, then in turns of 3.2 s: a place drawn three
        times in a turn is the idle window's; the start goes on while a
        turn's last second has other drawing of some size (a grid filled
        after a long computation; a thin strip is the toolkit's scroll bar
        hiding its indicator)."""
        self.drawn = []
        end = time.monotonic() + longest
        self.damages_until_quiet(0.5, longest)
        quiet = len(self.drawn)
        while True:
            turn = len(self.drawn)
            self.damages_until_quiet(float("inf"), 3.2)
            counts = {}
            for _, place in self.drawn[turn:]:
                counts[place] = counts.get(place, 0) + 1
            self.ignored = {place for place, n in counts.items() if n >= 3}
            # The idle window's places are left out from the first drawing
            # on: its clock's first tick, a second or less after the frame
            # appears, is no part of the start.
            busy = [t for n, (t, place) in enumerate(self.drawn)
                    if place not in self.ignored and (n < quiet or min(place[2], place[3]) >= 20)]
            now = time.monotonic()
            if not busy or busy[-1] < now - 1.0 or now >= end:
                return busy[-1] if busy else None

    def key(self, name, press=True):
        code = self.xlib.XKeysymToKeycode(self.dpy, self.xlib.XStringToKeysym(name.encode()))
        self.xtest.XTestFakeKeyEvent(self.dpy, code, 1 if press else 0, 0)
        self.xlib.XFlush(self.dpy)


def clear_of_minute_change(seconds):
    """Waits, when the wall clock's minute would change within the given
    seconds, until just after it has: as a minute begins the program's clock
    draws its hourly figures again (the hour left, say), a drawing of some
    size that is no part of a start or a trial."""
    second = time.time() % 60
    if second > 60 - seconds:
        time.sleep(60 - second + 0.3)


def window_named(name, env):
    # xdotool stops with an X error, printing nothing, when a window is
    # destroyed while it reads the windows' names: the walk is made again.
    for _ in range(50):
        out = subprocess.run(["xdotool", "search", "--name", name], env=env, capture_output=True, text=True)
        if "X Error" not in out.stderr:
            break
    ids = out.stdout.split()
    return int(ids[0]) if ids else 0


def letters(n):
    """Two letters for trial n: the trials' calls differ from each other."""
    return chr(ord("A") + n // 26 % 26) + chr(ord("A") + n % 26)


# Each contest's frame title and what a trial types: steps of text typed and
# keys pressed before the timed Return. The calls are new to the folder
# maker's logs (none of their suffixes begins with Z) and the exchanges valid.
CONTESTS = {
    "RD": ("Contest:  Remembrance Day",
           lambda n: [("type", "VK3N%04d 57%03d" % (n, n % 999 + 1))]),
    "CQ": ("Contest:  CQ WorldWide DX",
           lambda n: [("type", "DL1Z%s 14" % letters(n))]),
    "AR": ("Contest:  ARRL Intnl DX",
           lambda n: [("type", "W1Z%s 599MA" % letters(n))]),
    "JM": ("Contest:  John Moyle Field Day",
           lambda n: [("type", "VK3Z%s 599%03d" % (letters(n), n % 999 + 1))]),
    "VS": ("Contest:  VK Shires",
           lambda n: [("type", "VK4Z%s 599BU4" % letters(n))]),
    # Return in the received field goes on to the name (the worked
    # operator's category letter and name); Return there saves.
    "AL": ("Contest:  ALARA",
           lambda n: [("type", "VK3Z%s 59%03d" % (letters(n), n % 999 + 1)), ("key", "Return"),
                      ("type", "M Mary")]),
    "QP": ("Contest:  QRP Day",
           lambda n: [("type", "VK3Z%s 59%03d" % (letters(n), n % 999 + 1))]),
    "TT": ("Contest:  VK/trans-Tasman",
           lambda n: [("type", "VK3Z%s 599%03d" % (letters(n), n % 999 + 1))]),
    # A New Zealand station's branch after its serial.
    "JW": ("Contest:  Jock White Mem FD",
           lambda n: [("type", "ZL1Z%s 599%03d/%02d" % (letters(n), n % 999 + 1, n % 40 + 8))]),
    "HA": ("Contest:  Harry Angel Sprint",
           lambda n: [("type", "VK3Z%s 59%03d" % (letters(n), n % 999 + 1))]),
    "JF": ("Contest:  Jack Files Memorial",
           lambda n: [("type", "VK3Z%s 59%03d" % (letters(n), n % 999 + 1))]),
    # The report and the operator's age.
    "AA": ("Contest:  All Asian DX",
           lambda n: [("type", "JA1Z%s 599%02d" % (letters(n), 20 + n % 60))]),
    # As ALARA's: Return in the received field goes on to the name.
    "WA": ("Contest:  WARO Thelma Souper",
           lambda n: [("type", "VK3Z%s 599%03d" % (letters(n), n % 999 + 1)), ("key", "Return"),
                      ("type", "M Mary")]),
    "ME": ("Contest:  NZART Memorial",
           lambda n: [("type", "VK3Z%s 599%03d" % (letters(n), n % 999 + 1))]),
    # The worked station's locator in the fourth field (Tab from the
    # received field); Return there saves.
    "RH": ("Contest:  Ross Hull Mem VHF-UHF",
           lambda n: [("type", "VK3Z%s 59%03d" % (letters(n), n % 999 + 1)), ("key", "Tab"),
                      ("type", "QF44%s" % letters(n))]),
    "VU": ("Contest:  Spr/Sum/Win VHF-UHF",
           lambda n: [("type", "VK3Z%s 59%03d" % (letters(n), n % 999 + 1)), ("key", "Tab"),
                      ("type", "QF44%s" % letters(n))]),
    "SL": ("Contest:  Station Log",
           lambda n: [("type", "VK3Z%s 57" % letters(n))]),
}


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(fraction * (len(ordered) - 1))))]


def main():
    args = sys.argv[1:]
    if len(args) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(args.pop(0))
    code = args.pop(0) if not args[0].isdigit() else "RD"
    if code not in CONTESTS or not args:
        sys.exit(__doc__)
    title, steps = CONTESTS[code]
    contacts = int(args[0])
    trials = int(args[1]) if len(args) > 1 else 15
    src = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    tmp = tempfile.mkdtemp(prefix="tesk-latency-")
    home, run, contest = (os.path.join(tmp, d) for d in ("home", "run", "contest"))
    for d in (home, run):
        os.makedirs(d)
    subprocess.run(["bash", os.path.join(src, "scripts/prepare-home.sh"), build, run], check=True,
                   stdout=subprocess.DEVNULL)
    with open(os.path.join(home, ".Tesk3"), "w") as f:
        f.write("[Config]\ndbPath=%s\n" % contest)
    # No blinking text cursor and no theme animations: their drawing would
    # be taken for the program's.
    os.makedirs(os.path.join(home, ".config/gtk-3.0"))
    with open(os.path.join(home, ".config/gtk-3.0/settings.ini"), "w") as f:
        f.write("[Settings]\ngtk-cursor-blink=false\ngtk-enable-animations=false\n")
    # Made in the home folder: the contest's rescoring reads its tables.
    subprocess.run([os.path.join(build, "bench/tesk_folder_now"), code, contest, str(contacts)], cwd=run,
                   check=True)

    env = dict(os.environ, HOME=home, NO_AT_BRIDGE="1", GTK_A11Y="none",
               DBUS_SESSION_BUS_ADDRESS="disabled:")
    x = X()

    def start(what, program):
        """Starts the program and times its start; the program and its frame."""
        clear_of_minute_change(8)
        started = time.monotonic()
        program = subprocess.Popen([os.environ.get("ENTER_LATENCY_PROGRAM", os.path.join(build, "tesk"))],
                                   cwd=run, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        frame = 0
        while not frame and time.monotonic() - started < 30:
            frame = window_named(title, env)
            if not frame:
                time.sleep(0.005)
        if not frame:
            sys.exit("the frame did not appear")
        found = time.monotonic()
        x.mark = started
        x.watch(frame)
        shown = x.start_drawing(60)
        start_ms = ((shown or found) - started) * 1000
        print("%s %s with %d contacts: %.0f ms to the frame's last drawing (%.0f ms to the frame)"
              % (code, what, contacts, start_ms, (found - started) * 1000))
        return program, frame

    def close(program, frame):
        # A key sent to a window (--window) is a synthetic event the toolkit
        # ignores: the frame is activated and the key pressed.
        subprocess.run(["xdotool", "windowactivate", "--sync", str(frame)], env=env)
        subprocess.run(["xdotool", "key", "alt+F4"], env=env)
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            pass
    wm = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program = None
    try:
        time.sleep(1.0)
        program, frame = start("start", program)
        if os.environ.get("ENTER_LATENCY_VERBOSE"):
            print("  drawn while idle, left out:", sorted(x.ignored))
        first, last, letter = [], [], []
        for n in range(trials):
            clear_of_minute_change(6)
            for step, (kind, what) in enumerate(steps(n)):
                if kind == "type" and step == 0:
                    # The call's first letter is timed as the Return is: every
                    # station beginning with it is looked up and coloured.
                    t0 = x.mark = time.monotonic()
                    x.key(what[0])
                    x.key(what[0], press=False)
                    times = x.damages_until_quiet(float(os.environ.get("ENTER_LATENCY_QUIET", "1.0")), 20)
                    if times:
                        letter.append((times[-1] - t0) * 1000)
                    if os.environ.get("ENTER_LATENCY_SHOTS"):
                        subprocess.run(["import", "-window", "root",
                                        os.path.join(os.environ["ENTER_LATENCY_SHOTS"],
                                                     "%s-%d-letter%d.png" % (code, contacts, n))], env=env)
                    what = what[1:]
                if kind == "type":
                    subprocess.run(["xdotool", "type", "--delay", "15", what], env=env, check=True)
                else:
                    subprocess.run(["xdotool", "key", what], env=env, check=True)
                x.damages_until_quiet(0.3, 20)
            x.damages_until_quiet(1.0, 20)
            # Pressed and released at once: a key held down repeats.
            t0 = x.mark = time.monotonic()
            x.key("Return")
            x.key("Return", press=False)
            times = x.damages_until_quiet(float(os.environ.get("ENTER_LATENCY_QUIET", "1.0")), 20)
            if not times:
                print("trial %d: no drawing after Enter" % n)
                continue
            if os.environ.get("ENTER_LATENCY_SHOTS"):
                subprocess.run(["import", "-window", "root", os.path.join(os.environ["ENTER_LATENCY_SHOTS"],
                                                                          "%s-%d-enter%d.png" % (code, contacts, n))],
                               env=env)
            first.append((times[0] - t0) * 1000)
            last.append((times[-1] - t0) * 1000)
        if letter:
            print("%s first letter of the call with %d contacts, %d trials: last drawing median %.1f ms "
                  "(p90 %.1f, min %.1f, max %.1f)" % (code, contacts, len(letter), statistics.median(letter),
                                                       percentile(letter, 0.9), min(letter), max(letter)))
        if last:
            print("%s Enter with %d contacts, %d trials: first drawing median %.1f ms (min %.1f, max %.1f); "
                  "last drawing median %.1f ms (p90 %.1f, min %.1f, max %.1f)"
                  % (code, contacts, len(last), statistics.median(first), min(first), max(first),
                     statistics.median(last), percentile(last, 0.9), min(last), max(last)))
        close(program, frame)
        # Started again after the clean close, as an operator starts it on
        # the contest's second day: the log and its backup were left in step,
        # and are not compared again.
        if program.poll() is not None:
            program, frame = start("start after a clean close", None)
            close(program, frame)
    finally:
        if program and program.poll() is None:
            program.kill()
        wm.terminate()
        wm.wait()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
