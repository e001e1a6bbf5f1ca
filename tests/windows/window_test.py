#!/usr/bin/env python3
"""The Windows program under wine on a virtual X server, worked like a user: window size and
place, what the display shows, keys clicked and typed, the angle switch, copy and paste through
the X clipboard (wine hands the Windows clipboard to X11), also while an X program holds it
and answers late or never, the error box, the help window and "Выход".

    window_test.py WINE-RUN zh958r.exe [CLIPBOARD-OWNER] [unittest arguments, e.g. WindowsProgram]

CLIPBOARD-OWNER is the X11 program of clipboard-owner.cpp, which holds the clipboard and
answers late or never; without it the test of such an owner is skipped. Each test class runs the
program in a wine prefix of its own in the build directory, or in ZH958R_WINEPREFIX when that is
set.
"""

import contextlib
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

WINE_RUN, EXE = sys.argv[1], sys.argv[2]
OWNER = sys.argv[3] if len(sys.argv) > 3 and os.path.isfile(sys.argv[3]) else None
del sys.argv[1:3 + (OWNER is not None)]  # the rest is for unittest

CLIENT_W, CLIENT_H = 310, 364
SCREEN_W, SCREEN_H = 1024, 768
MAIN_TITLE = "Калькулятор Ж9-58Р"
HELP_TITLE = "Краткая справка"
ERROR_TITLE = "Ж9-58Р"

# Centres of controls in client coordinates.
KEYS = {
    "1": (165, 301), "2": (197, 301), "3": (229, 301), "0": (165, 341),
    "+": (293, 221), "↑": (293, 301), "ВП": (261, 341), "F": (165, 177), "Cx": (293, 341),
    "П": (212, 177), "7": (165, 221), "9": (229, 221),
}
X_LINE = (150, 44)     # Label37 inside the display
PANEL6 = (76, 349)     # register 0
PANEL7 = (76, 329)     # register 1
PANEL19 = (76, 81)     # register d
PANEL19_MARGIN = ((14, 74), 75)  # a face pixel of its margin, and the row the focus frame takes
MENU_FILE, MENU_HELP = 16, 62  # x of the two menus in the menu bar
PARAMETER_NAMES = {"R": (150, 143), "L": (151, 123), "C": (151, 103)}  # Label61 … Label63
SWITCH = (262, 168, 28, 22)    # the angle slider TrackBar1: left, top, width, height
SWITCH_FACE = (253, 168)       # its panel, beside it


def wait_for(what, test, timeout=30.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = test()
        if value:
            return value
        time.sleep(0.2)
    raise AssertionError(f"timed out waiting for {what}")


def wait_for_or_none(test, timeout):
    """test()'s first true value within timeout seconds, else None."""
    try:
        return wait_for("", test, timeout)
    except AssertionError:
        return None


# ZH958R_WINE_SERVER=held: the prefix's wine server runs for the whole test (cmake/wine-server.sh
# run), which ends it; a session leaves it running. Otherwise a session ends it, and waits for
# it to end, so that whoever comes next in the prefix does not meet it ending.
SERVER_HELD = os.environ.get("ZH958R_WINE_SERVER") == "held"
WINE_SERVER = str(Path(WINE_RUN).with_name("wine-server.sh"))


def wait_for_line(process, start, timeout):
    """Reads what `process` prints, a line at a time, until a line that begins with `start`;
    within `timeout` seconds."""
    end = time.monotonic() + timeout
    fd = process.stdout.fileno()
    line = b""
    while True:
        left = end - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise AssertionError(f"timed out waiting for a line {start!r}")
        byte = os.read(fd, 1)  # no further: the rest is for the next call
        if not byte:
            raise AssertionError(f"the program ended before a line {start!r}")
        if byte != b"\n":
            line += byte
        elif line.startswith(start):
            return line
        else:
            line = b""


def read_display(fd):
    """The display number an X server started with -displayfd FD writes, read to the end of
    its line, and FD closed. The server writes the number and the line's end apart, and ends
    ("Cannot write display number to fd") when the reader has closed the pipe in between."""
    text = b""
    while not text.endswith(b"\n"):
        part = os.read(fd, 64)
        if not part:
            break
        text += part
    os.close(fd)
    return text.decode().strip()


def becomes(read, expected, timeout=15.0):
    """What read() gives once it gives `expected`, or at the end of `timeout`: for the checks of
    what the window shows after a click, which it draws when it has handled the click."""
    end = time.monotonic() + timeout
    value = read()
    while value != expected and time.monotonic() < end:
        time.sleep(0.1)
        value = read()
    return value


def px(v, dpi):
    """A length of the layout at `dpi`, rounded as Windows' MulDiv rounds."""
    return (v * dpi + 48) // 96


class ProgramSession(unittest.TestCase):
    """The program on its own X server and in its own wine prefix, at the resolution DPI."""

    DPI = 96
    PREFIX = "wineprefix-gui"

    @classmethod
    def setUpClass(cls):
        cls.client_w, cls.client_h = px(CLIENT_W, cls.DPI), px(CLIENT_H, cls.DPI)
        for tool in ("Xvfb", "xdotool", "xwininfo", "xclip", "import", "openbox"):
            if shutil.which(tool) is None:
                raise unittest.SkipTest(f"{tool} is not installed")
        cls.tmp = tempfile.TemporaryDirectory()
        cls.xvfb = cls.wm = cls.program = None
        cls.wine_env = None
        cls.logs = []
        try:
            cls.start()
        except BaseException:
            # Nothing of a session that did not come up is left running: a program left in its
            # prefix would keep that prefix's wine server, and the next session's waits, alive.
            cls.tearDownClass()
            raise

    @classmethod
    def start_display(cls):
        """A virtual X server with a window manager, and the environments that name it."""
        if cls.start_x_server() is None:
            cls.xvfb_log.seek(0)
            raise AssertionError("the X server ended at its start; it wrote:\n"
                                 + cls.xvfb_log.read().decode(errors="replace")[-2000:])
        if cls.wine_env is not None:
            cls.wine_env["DISPLAY"] = cls.env["DISPLAY"]
        cls.wm = subprocess.Popen(["openbox"], env=cls.env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)

    @classmethod
    def start_x_server(cls):
        """Xvfb on a display it chooses, once it answers; None if it ended before that."""
        read, write = os.pipe()
        cls.xvfb_log = open(Path(cls.tmp.name) / f"xvfb-{len(cls.logs)}.log", "w+b")
        cls.logs.append(cls.xvfb_log)
        cls.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
             "-nolisten", "tcp", "-noreset", "-dpi", "96"], pass_fds=[write],
            stderr=cls.xvfb_log)
        os.close(write)
        display = read_display(read)
        # The X tools read window names in a locale this machine has; the program gets a
        # Russian one (wine takes it from the environment), whose decimal separator is ",".
        cls.env = dict(os.environ, DISPLAY=f":{display}", LC_ALL="C.UTF-8", LANG="C.UTF-8")

        def answers():
            if cls.xvfb.poll() is not None:
                return "ended"
            return subprocess.run(["xdpyinfo"], env=cls.env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL).returncode == 0
        if not display or wait_for(f"the X server on :{display} to answer", answers,
                                   timeout=60) == "ended":
            cls.xvfb.wait()
            return None
        return display

    @classmethod
    def stop_display(cls):
        for name, process in (("openbox", cls.wm), ("Xvfb", cls.xvfb)):
            if process is not None:
                process.terminate()
                try:
                    process.wait(timeout=30)
                except subprocess.TimeoutExpired:
                    print(f"{name} did not end within 30 s of SIGTERM: killed", file=sys.stderr)
                    process.kill()
                    process.wait()
        cls.wm = cls.xvfb = None

    @classmethod
    def start(cls):
        cls.start_display()
        # A wine prefix of its own: the console tests may run beside this one without a display.
        # A caller that has installed the program into a prefix names that one.
        prefix = (os.environ.get("ZH958R_WINEPREFIX")
                  or str(Path(EXE).resolve().parents[1] / cls.PREFIX))
        cls.wine_env = dict(cls.env, LC_ALL="ru_RU.UTF-8", LANG="ru_RU.UTF-8",
                            ZH958R_WINEPREFIX=prefix, WINEPREFIX=prefix)
        # The resolution the program finds, as a user sets it in the display settings. In a
        # prefix wine has just made, its own set-up may still write the default afterwards: the
        # value is read back until it holds.
        key = r"HKCU\Control Panel\Desktop"
        for _ in range(5):
            subprocess.run([WINE_RUN, "reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD",
                            "/d", str(cls.DPI), "/f"], env=cls.wine_env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
            cls.wait_for_wine()
            shown = subprocess.run([WINE_RUN, "reg", "query", key, "/v", "LogPixels"],
                                   env=cls.wine_env, capture_output=True, text=True).stdout
            cls.wait_for_wine()
            if re.search(rf"LogPixels\s+REG_DWORD\s+(0x{cls.DPI:x}|{cls.DPI})\b", shown):
                break
            time.sleep(1)
        # Now and then wine starts the first program of a new prefix at 96 dpi whatever the
        # registry says (a program that ignores the resolution is at 96 dpi twice), and now and
        # then the first window of a new prefix never comes up: the program is started afresh.
        attempts = 3
        for attempt in range(attempts):
            log = open(Path(cls.tmp.name) / f"program-{attempt}.log", "w+b")
            cls.logs.append(log)
            cls.program = subprocess.Popen([WINE_RUN, EXE], env=cls.wine_env,
                                           stdout=log, stderr=log)
            def shown():
                if cls.xvfb.poll() is not None:
                    raise AssertionError("the X server has ended")
                return cls.find(MAIN_TITLE)
            try:
                wait_for("the main window", shown, timeout=90)
                # Wine may make the window anew soon after it first appears: it is taken once
                # the window manager has framed it and it is the same window in the same place
                # from one look to the next.
                cls.seen = None
                cls.window = wait_for("the main window to settle", cls.settled_main)
                width = cls.geometry(cls.window)[2]
            except (AssertionError, subprocess.CalledProcessError):
                log.seek(0)
                tree = subprocess.run(["xwininfo", "-root", "-tree"], env=cls.env,
                                      capture_output=True, text=True)
                ended = cls.xvfb.poll() is not None
                cls.xvfb_log.seek(0)
                print(f"no lasting main window (attempt {attempt + 1}); the program wrote:",
                      log.read().decode(errors="replace")[-2000:],
                      "windows on the screen:", (tree.stdout + tree.stderr)[-2000:],
                      f"the X server {'has ended' if ended else 'is running'}; it wrote:",
                      cls.xvfb_log.read().decode(errors="replace")[-2000:],
                      sep="\n", file=sys.stderr)
                if attempt + 1 == attempts:
                    raise
                cls.restart_wine()
                # Once the X server had ended under the program: then the next start has a
                # new one.
                if ended or tree.returncode != 0:
                    cls.stop_display()
                    cls.start_display()
                continue
            if attempt + 1 == attempts or cls.DPI == 96 or width == cls.client_w:
                break
            print(f"the window came up at 96 dpi, not {cls.DPI}: started once more",
                  file=sys.stderr)
            cls.restart_wine()

    @classmethod
    def settled_main(cls):
        """The main window once framed and where it was at the last call, else None."""
        window = cls.find(MAIN_TITLE)
        seen = None
        if window is not None and " = " in cls.x("xprop", "-id", window, "_NET_FRAME_EXTENTS",
                                                 check=False):
            try:
                seen = (window, cls.geometry(window))
            except subprocess.CalledProcessError:
                pass  # gone again since
        last, cls.seen = cls.seen, seen
        return window if seen is not None and seen == last else None

    @classmethod
    def wait_for_wine(cls):
        """Until the programs of the prefix have ended, when its server ends with them; a
        server held for the run has them done by the time they return."""
        if not SERVER_HELD:
            subprocess.run(["wineserver", "-w"], env=cls.wine_env, check=True, timeout=120)

    @classmethod
    def end_wine(cls):
        """Ends every program of the prefix: with its server, which is waited for, and
        started again when it is held for the run."""
        subprocess.run([WINE_SERVER, "stop", cls.wine_env["WINEPREFIX"]], env=cls.wine_env,
                       timeout=300)
        if SERVER_HELD:
            subprocess.run([WINE_SERVER, "start", cls.wine_env["WINEPREFIX"]], env=cls.wine_env,
                           check=True, timeout=300)

    @classmethod
    def restart_wine(cls):
        cls.program.kill()
        cls.end_wine()

    @classmethod
    def tearDownClass(cls):
        if cls.program is not None and cls.program.poll() is None:
            cls.program.kill()
        # Ends the program's wine processes, which are not children of this one (under a
        # held server, whoever holds it ends them).
        if cls.wine_env is not None and not SERVER_HELD:
            cls.end_wine()
        cls.stop_display()
        for log in cls.logs:
            log.close()
        cls.tmp.cleanup()

    # --- X helpers -------------------------------------------------------------------------

    @classmethod
    def x(cls, *args, check=True):
        return subprocess.run(list(args), env=cls.env, capture_output=True, text=True,
                              check=check).stdout

    @classmethod
    def find(cls, title):
        # Compared here rather than by xdotool's pattern, which reads the window's name in the
        # legacy encoding of WM_NAME; getwindowname gives the UTF-8 name.
        for window in cls.x("xdotool", "search", "--onlyvisible", "--name", ".",
                            check=False).split():
            if cls.x("xdotool", "getwindowname", window, check=False).strip() == title:
                return window
        return None

    @classmethod
    def geometry(cls, window):
        """Left, top, width and height of the window on the screen, without the frame that
        the window manager adds."""
        out = cls.x("xwininfo", "-id", window)
        value = {k.strip(): v.strip() for k, v in
                 (line.split(":", 1) for line in out.splitlines() if ":" in line)}
        return (int(value["Absolute upper-left X"]), int(value["Absolute upper-left Y"]),
                int(value["Width"]), int(value["Height"]))

    def client_origin(self):
        # The X window holds the menu bar and the client area below it.
        left, top, width, height = self.geometry(self.window)
        return left, top + height - self.client_h

    # Clicks and keys follow each other without a pause: the X server queues them for the
    # program in the order they were sent, and wine hands them on in that order. What comes of
    # them is waited for where it is read: a menu until it is open (by then the program has
    # handled everything sent before), what the window shows until it shows it, the clipboard
    # until the copy is on it.
    def click(self, point, button=1):
        left, top = self.client_origin()
        x, y = (px(v, self.DPI) for v in point)
        self.x("xdotool", "mousemove", str(left + x), str(top + y),
               "click", str(button))

    def popups(self):
        """The program's windows on the screen: the main window and the menus open."""
        return set(self.x("xdotool", "search", "--onlyvisible", "--classname", "zh958r.exe",
                          check=False).split())

    def open_menu(self, open_it):
        """Runs open_it() and waits until one more window of the program, its menu, is on the
        screen: by then the program has handled everything sent before."""
        before = self.popups()
        open_it()
        wait_for("the menu", lambda: self.popups() - before, timeout=30)

    def menu_bar(self, x, *keys):
        """Opens the menu at `x` in the menu bar and chooses an entry with the keyboard."""
        left, top, width, height = self.geometry(self.window)
        menu_h = height - self.client_h
        self.open_menu(lambda: self.x("xdotool", "mousemove", str(left + x),
                                      str(top + menu_h // 2), "click", "1"))
        self.keys(*keys, "Return")

    def keys(self, *names):
        self.x("xdotool", "key", "--delay", "80", *names)

    def activate_main(self):
        self.x("xdotool", "windowactivate", "--sync", self.window, check=False)

    def context_menu(self, point, item, before_choosing=None):
        """Opens the context menu on `point` and chooses item 0 (Копировать) or 1 (Вставить),
        running before_choosing() while the menu is open."""
        self.open_menu(lambda: self.click(point, button=3))
        if before_choosing is not None:
            before_choosing()
        self.keys(*(["Down"] * (item + 1)), "Return")

    def copied(self, point=X_LINE):
        # A known empty text, so that a copy that writes nothing shows; put there while the
        # menu is open, when the program has handled every click and key before, a paste too.
        self.context_menu(point, 0, before_choosing=lambda: self.offer(""))
        return wait_for("the copied text", lambda: self.x(
            "xclip", "-selection", "clipboard", "-o", check=False) or None, timeout=10)

    def offer(self, text):
        # xclip stays behind to serve the text: it must not hold on to our output.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(),
                       env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True)
        wait_for("xclip to hold the clipboard", lambda: self.clipboard_text() == text or None,
                 timeout=10)

    def clipboard_text(self):
        """What the X clipboard holds now, or None when its owner does not hand it over."""
        try:
            return subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=self.env,
                                  capture_output=True, text=True, timeout=2).stdout
        except subprocess.TimeoutExpired:
            return None

    def menu_delay(self, point):
        """Seconds from a right click on `point` until the context menu is on the screen."""
        shown = self.popups
        before = shown()
        left, top = self.client_origin()
        self.x("xdotool", "mousemove", str(left + px(point[0], self.DPI)),
               str(top + px(point[1], self.DPI)))
        start = time.monotonic()
        self.x("xdotool", "click", "3")
        wait_for("the context menu", lambda: shown() - before, timeout=20)
        return time.monotonic() - start

    def pixels(self):
        """The colour at a point of the client area, given in pixels at 96 dpi."""
        left, top = self.client_origin()
        w, h = self.client_w, self.client_h
        raw = subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{left}+{top}",
                              "-depth", "8", "rgb:-"],
                             env=self.env, capture_output=True, check=True).stdout

        def at(x, y):
            i = (px(y, self.DPI) * w + px(x, self.DPI)) * 3
            return tuple(raw[i:i + 3])
        return at

    def thumb_columns(self):
        """The columns of the angle slider, from its left edge, in which its thumb is drawn:
        those of the rows above the channel that differ from the panel around it."""
        at = self.pixels()
        left, top, width, _ = SWITCH
        face = at(*SWITCH_FACE)
        # The outermost columns carry the focus frame.
        return {x - left for x in range(left + 1, left + width - 1)
                for y in range(top + 3, top + 6) if at(x, y) != face}

    def check_switch(self, radians):
        """The thumb lies wholly in the half of its unit, and the engine computes in it."""
        with self.subTest("thumb", radians=radians):
            half = SWITCH[2] // 2
            becomes(lambda: {c < half for c in self.thumb_columns()}, {radians})
            columns = self.thumb_columns()
            self.assertTrue(columns, "no thumb drawn")
            side = {c < half for c in columns}
            self.assertEqual(side, {radians}, f"thumb in columns {sorted(columns)}")
        with self.subTest("unit", radians=radians):
            # After a result the first digit starts a new number.
            for key in ("9", "0", "F", "7"):  # sin 90
                self.click(KEYS[key])
            self.assertEqual(self.copied(), "0,893996663600558" if radians else "1")

    def click_switch(self, x):
        """A click on the angle slider, `x` pixels from its left edge."""
        self.activate_main()
        self.click((SWITCH[0] + x, SWITCH[1] + SWITCH[3] // 2))

    def clear(self):
        self.activate_main()
        self.click(KEYS["Cx"])
        self.click(KEYS["Cx"])

    def check_size_and_place(self):
        left, top, width, height = self.geometry(self.window)
        self.assertEqual(width, self.client_w)
        self.assertTrue(self.client_h + 15 <= height <= self.client_h + 60, f"height {height}")
        # Centred as a whole window: allow for the frame the window manager adds.
        self.assertLessEqual(abs(left + width // 2 - SCREEN_W // 2), 8)
        self.assertLessEqual(abs(top + height // 2 - SCREEN_H // 2), 20)

    def check_parameter_marks(self):
        """A click on a parameter's name marks it, which shows its name in black; two newer
        marks unmark it. The names are drawn by the main window, which passes the clicks on."""
        def r_in_black():
            at = self.pixels()
            return (0, 0, 0) in {at(x, y) for x in range(144, 157) for y in range(134, 152)}
        before = becomes(r_in_black, False)
        self.click(PARAMETER_NAMES["R"])
        marked = becomes(r_in_black, True)
        self.click(PARAMETER_NAMES["L"])
        self.click(PARAMETER_NAMES["C"])
        self.assertEqual((before, marked, becomes(r_in_black, False)), (False, True, False))

    def check_display_and_pictures(self):
        at = self.pixels()
        display = [at(x, y) for x in range(20, 290, 3) for y in range(2, 62, 3)]
        self.assertGreater(display.count((0, 0, 0)), len(display) * 3 // 4, "display not black")
        x_line = {at(x, y) for x in range(240, 290) for y in range(34, 56)}
        y_line = {at(x, y) for x in range(240, 290) for y in range(10, 32)}
        self.assertIn((0, 255, 0), x_line, "no lime digit on the X line")
        self.assertIn((0, 128, 0), y_line, "no green digit on the Y line")
        self.assertNotIn((0, 255, 0), y_line)
        for name, (x, y), face in [("Cx", (280 + 4, 328 + 4), (241, 172, 172)),
                                   ("F", (152 + 4, 164 + 4), (167, 167, 120)),
                                   ("+", (280 + 4, 208 + 4), (162, 184, 227))]:
            with self.subTest(key=name):
                self.assertEqual(at(x, y), face)


class WindowsProgram(ProgramSession):
    def test_1_window_is_centred_with_the_client_area_of_the_form(self):
        self.check_size_and_place()

    def test_2_display_and_pictures_at_start(self):
        self.check_display_and_pictures()

    def test_3_keyboard_and_mouse_enter_and_compute(self):
        cases = [
            # (what, xdotool keys or clicks, the X value copied afterwards)
            ("typed push and add", ["key:3", "key:Return", "key:4", "key:plus"], "7"),
            ("Backspace pushes like Enter", ["key:3", "key:BackSpace", "key:4", "key:plus"], "7"),
            ("typed full stop is the comma", ["key:1", "key:2", "key:period", "key:5"], "12,5"),
            ("Esc clears", ["key:9", "key:Escape"], "0"),
            ("letters and blanks do nothing", ["key:5", "key:a", "key:space", "key:equal"], "5"),
            ("clicked keys", ["click:1", "click:↑", "click:2", "click:+"], "3"),
            ("F takes the keyboard: a typed 7 is not handled", ["click:F", "key:7", "click:Cx"], "0"),
        ]
        for what, steps, expected in cases:
            with self.subTest(what):
                self.clear()
                for step in steps:
                    kind, name = step.split(":", 1)
                    if kind == "key":
                        self.keys(name)
                    else:
                        self.click(KEYS[name])
                self.assertEqual(self.copied(), expected)

    def test_35_keyboard_alone(self):
        """Tab and Space work the keys, the focus frame shows where the focus is, and the Menu
        key opens the context menu of the X line (or of the focused register panel)."""
        self.clear()
        # 30, Tab to F (a typed 7 is not taken there), Space, Tab past П and the switch to 7,
        # Space: sin 30 in degrees.
        self.keys("3", "0", "Tab", "7", "space", "Tab", "Tab", "Tab", "space")
        self.assertEqual(self.copied_by_menu_key(), "0,5")
        # Tab on to the first register panel: its focus frame is drawn inside its bevel, and
        # Space recalls it.
        self.clear()
        self.keys("4", "2")
        self.click(KEYS["П"])
        self.click(PANEL19)  # register d holds 42
        self.click(KEYS["Cx"])

        def frame_drawn():
            at = self.pixels()
            face = at(*PANEL19_MARGIN[0])
            return any(at(x, PANEL19_MARGIN[1]) != face for x in range(20, 100))
        self.assertFalse(frame_drawn(), "a frame on the panel before Tab")
        self.keys(*["Tab"] * 24)
        wait_for("the focus frame on register d", frame_drawn, timeout=10)
        self.assertEqual(self.copied_by_menu_key(), "42")  # the panel's text, not X
        self.keys("space")
        self.assertEqual(self.copied_by_menu_key(), "42")  # recalled into X

    def copied_by_menu_key(self):
        """Copies with the Menu key's context menu from where the focus is."""
        def shown():
            return set(self.x("xdotool", "search", "--onlyvisible", "--classname", "zh958r.exe",
                              check=False).split())
        self.offer("")
        before = shown()
        self.keys("Menu")
        wait_for("the context menu", lambda: shown() - before, timeout=20)
        self.keys("Down", "Return")
        return wait_for("the copied text", lambda: self.x(
            "xclip", "-selection", "clipboard", "-o", check=False) or None, timeout=10)

    def test_4_copy_and_paste_through_the_x_clipboard(self):
        self.clear()
        self.assertEqual(self.copied(PANEL7), "0 ")  # an untouched panel, trailing blank kept
        self.offer("2,5")
        self.context_menu(X_LINE, 1)
        self.assertEqual(self.copied(), "2,5")
        self.offer("-7,25")
        self.context_menu(PANEL6, 1)   # paste into register 0
        self.click(KEYS["Cx"])
        self.click(PANEL6)             # recall it
        self.assertEqual(self.copied(), "-7,25")
        self.offer("буквы")            # not a number: "Вставить" stays disabled
        self.click(KEYS["Cx"])
        self.context_menu(X_LINE, 1)
        self.assertEqual(self.copied(), "0")

    def test_45_an_owner_that_does_not_answer_holds_up_no_menu(self):
        if OWNER is None:
            self.skipTest("no clipboard-owner program given")
        self.clear()
        self.offer("2,5")
        usual = self.menu_delay(X_LINE)  # an owner that answers at once
        self.keys("Escape")
        cases = [
            # (what, the owner's arguments)
            ("it never answers", ["silent"]),
            ("it names its text but never sends it", ["mute", "2,5"]),
            ("it answers after 3 s", ["slow", "3", "2,5"]),
        ]
        for what, args in cases:
            with self.subTest(what), contextlib.ExitStack() as owners:
                # Wine mirrors the X clipboard into the program's in its own thread: the text
                # of the owner before stays on the Windows clipboard until that thread has
                # taken in the new owner, and a menu opened earlier pastes it. So an owner
                # that answers at once offers a number first, taken in by wine (it asked for
                # the targets) but never read: on the Windows clipboard it waits to be fetched
                # from whoever holds the X clipboard. The owner under test is then waited for
                # until wine asks it too, when wine is done with the one before.
                owners.enter_context(self.clipboard_owner("slow", "0", "2,5"))
                self.clear()
                self.click(KEYS["3"])
                owners.enter_context(self.clipboard_owner(*args))
                delay = self.menu_delay(X_LINE)
                self.keys("Down", "Down", "Return")  # "Вставить": no number arrived
                self.assertLess(delay - usual, 0.5, f"menu after {delay:.2f} s, "
                                f"{usual:.2f} s with an owner that answers")
                # Copying needs nothing from the owner; the copy replaces its text. But the
                # reading the menu gave up on still holds the clipboard open, waiting for wine
                # to fetch the text from this owner: wine gives up on it only after seconds
                # (more on a loaded machine), and the copy is made once that reading has
                # ended. A menu opened while wine's
                # clipboard thread holds the clipboard finds it busy and copies nothing, as
                # with any program holding it. So the copy is chosen again, as a user would,
                # until it lands.
                def copied():
                    self.context_menu(X_LINE, 0)
                    return wait_for_or_none(lambda: self.clipboard_text() == "3", 3)
                wait_for("the copied X on the clipboard", copied, timeout=120)

    @contextlib.contextmanager
    def clipboard_owner(self, *args):
        """The clipboard-owner program with ARGS, once it holds the X clipboard and wine has
        asked it for something; killed at the end."""
        with subprocess.Popen([OWNER, *args], env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL) as owner:
            try:
                wait_for_line(owner, b"owner", timeout=30)
                wait_for_line(owner, b"request ", timeout=30)
                yield owner
            finally:
                owner.kill()

    def test_5_overflow_shows_the_error_box_and_goes_on(self):
        self.clear()
        self.keys("1")
        self.click(KEYS["ВП"])
        self.keys("3", "0", "8")
        self.click(KEYS["ВП"])
        self.keys("5")
        box = wait_for("the error box", lambda: self.find(ERROR_TITLE), timeout=15)
        self.x("xdotool", "windowactivate", "--sync", box, check=False)
        self.keys("Return")
        wait_for("the box to close", lambda: self.find(ERROR_TITLE) is None, timeout=10)
        self.assertEqual(self.copied(), "1E308")

    def test_6_help_window_and_return_from_it(self):
        self.clear()
        self.keys("1", "2")
        self.menu_bar(MENU_HELP, "Down")  # "Справка" → "Кратко..."
        help_window = wait_for("the help window", lambda: self.find(HELP_TITLE), timeout=15)
        left, top, width, height = self.geometry(help_window)
        self.assertEqual(width, 469)
        self.assertLessEqual(abs(left + width // 2 - SCREEN_W // 2), 8)
        self.x("xdotool", "windowactivate", "--sync", help_window, check=False)
        self.keys("alt+F4")  # closing only hides it
        wait_for("the help window to hide", lambda: self.find(HELP_TITLE) is None, timeout=10)
        self.activate_main()
        # Coming back from the help window finished the number: 3 starts a new one.
        self.keys("3", "plus")
        self.assertEqual(self.copied(), "15")

    def test_65_a_value_panel_sinks_while_pressed(self):
        self.clear()
        self.keys("4")
        self.click(KEYS["П"])
        self.click(PANEL6)  # register 0 holds 4
        self.click(KEYS["Cx"])
        # Copied once the program has handled the clicks, the panel's own among them.
        self.assertEqual(self.copied(), "0")
        corner = (12, 340)  # the top left pixel of Panel6's bevel
        raised = self.pixels()(*corner)
        left, top = self.client_origin()
        self.x("xdotool", "mousemove", str(left + px(PANEL6[0], self.DPI)),
               str(top + px(PANEL6[1], self.DPI)), "mousedown", "1")
        wait_for("the panel to sink", lambda: self.pixels()(*corner) != raised)
        pressed = self.pixels()(*corner)
        # Released outside the panel: it rises again and recalls nothing.
        self.x("xdotool", "mousemove", str(left + px(76, self.DPI)), str(top + px(150, self.DPI)),
               "mouseup", "1")
        self.assertNotEqual(raised, pressed, "the panel did not sink")
        self.assertGreater(sum(raised), sum(pressed), "a raised bevel is light at the top left")
        self.assertEqual(becomes(lambda: self.pixels()(*corner), raised), raised)
        self.assertEqual(self.copied(), "0")  # register 0 was not recalled
        self.click(PANEL6)
        self.assertEqual(self.copied(), "4")  # while a click inside recalls it

    def test_655_a_click_on_a_parameter_name_marks_it(self):
        self.check_parameter_marks()

    def test_66_the_angle_switch_shows_and_takes_its_unit(self):
        self.clear()
        self.check_switch(radians=False)  # degrees at start
        cases = [
            # (what, the click on the slider from its left edge, keys then pressed, radians)
            ("a click on the left half", 4, [], True),
            ("a click on the right half", 24, [], False),
            ("a click beside the thumb near the middle", 11, [], True),
            ("a click on the thumb keeps it", 10, [], True),
            ("Right moves it", 10, ["Right"], False),
            ("Home moves it", 21, ["Home"], True),
            ("End moves it", 10, ["End"], False),
            ("Left moves it", 21, ["Left"], True),
        ]
        for what, x, keys, radians in cases:
            with self.subTest(what):
                self.click_switch(x)
                if keys:
                    self.keys(*keys)
                self.check_switch(radians)

    def test_7_exit_from_the_menu_ends_the_program(self):
        self.activate_main()
        self.menu_bar(MENU_FILE, "Up")  # "Файл" → "Выход", the last entry
        self.assertEqual(self.program.wait(timeout=30), 0)


class WindowsProgramAt144Dpi(ProgramSession):
    """At 150 % the whole layout grows by half, the pictures with it and still sharp."""

    DPI = 144
    PREFIX = "wineprefix-dpi"

    def test_1_window_is_centred_and_half_as_large_again(self):
        self.check_size_and_place()

    def test_2_display_and_pictures_at_their_scaled_places(self):
        self.check_display_and_pictures()

    def test_3_pictures_keep_their_own_colours(self):
        # Nearest-pixel scaling: every pixel of the + key is one of the picture's colours
        # (face, shade, dark line, symbol, and the key face behind the transparent edge).
        at = self.pixels()
        picture = {(162, 184, 227), (123, 142, 220), (73, 90, 181), (0, 0, 0)}
        seen = {at(x, y) for x in range(280, 280 + 24) for y in range(208, 208 + 24)}
        self.assertLessEqual(seen - picture, set(), "blended colours in the picture")

    def test_35_the_angle_switch_at_its_scaled_place(self):
        self.clear()
        self.check_switch(radians=False)
        self.click_switch(4)
        self.check_switch(radians=True)

    def test_4_clicks_land_on_the_scaled_keys(self):
        self.clear()
        for key in ("2", "↑", "3", "+"):
            self.click(KEYS[key])
        self.assertEqual(self.copied(), "5")

    def test_5_clicks_land_on_the_scaled_parameter_names(self):
        self.check_parameter_marks()


if __name__ == "__main__":
    unittest.main(verbosity=2)
