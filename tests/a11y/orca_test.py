#!/usr/bin/env python3
"""Tasks done by keyboard alone in the calculator, with what Orca says for each.

    orca_test.py PROGRAM

Run inside its own D-Bus session (dbus-run-session). Starts a virtual X server, the
accessibility bus, openbox, Orca with a speech server that writes every utterance to a file
(scripts/orca/zh958r_speech_recorder.py), then the program, and works through TASKS: each step
types its keys with xdotool and waits until Orca has said something that matches its pattern.
At the end it prints, for each task, what Orca said while it ran.

Only one Orca can run on a machine at a time (a second one quits at once), so the whole session
holds a lock on a file in /tmp that every run of this test takes, whatever clone it runs from.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import desktop
import orca_session

PATIENCE = desktop.PATIENCE


class Clipboard:
    """A step's end that is no utterance: the clipboard holds `text`."""

    def __init__(self, text):
        self.text = text

    def wait(self, env, what):
        end = time.monotonic() + PATIENCE
        while time.monotonic() < end:
            got = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=env,
                                 capture_output=True, text=True, timeout=PATIENCE).stdout
            if got == self.text:
                return
            time.sleep(0.1)
        raise AssertionError(f"{what}: the clipboard does not hold {self.text!r}")


def tabs(n, shift=False):
    return ["shift+Tab" if shift else "Tab"] * n


# The field is heard as "Строка Y: … Значение X <the X line> …" when it gets the focus, and as
# the X line alone when the X line changes while it has the focus. Orca 43 says the value before
# the role ("Значение X 0 spin button"), Orca 48 after it ("Значение X spin button 0").
def field(x):
    return r"Значение X (?:spin button )?" + re.escape(x) + r"\b"


def alone(text):
    return "^" + re.escape(text) + r"\.?$"


CHECKED = r"(?<!не )отмечено"

# Orca 48 keeps the text it last spoke of an object that is not editable for up to 2 s (its
# generator's cache, emptied every 2 s) and speaks that again for a value change within that
# time, whatever the object's text now is: the switch, just announced with "Г", would be heard
# as "Г" after Left. A step whose keys start with this waits the cache out first: nothing tells
# when Orca empties it, so this is a pause, not a poll.
AFTER_TEXT_CACHE = "after Orca's text cache"
# Keys that are tapped alone and act on their release (Alt opens the menu bar).
LONE_MODIFIERS = [("alt",)]
TEXT_CACHE_SECONDS = 2.5

# Each task starts and ends with the focus on the keyboard field. A step is (keys, pattern):
# the keys are typed, then Orca must say a line that matches the pattern.
TASKS = [
    ("sin 30 in degrees: F by Tab and Space, then 7", [
        (["3", "0"], alone("30")),
        (tabs(1), r"^Функция F .*не отмечено"),
        (["space"], "^" + CHECKED),
        (tabs(3), r"F: синус \(sin\)"),
        (["space"], field("0,5")),
        # "where am I" (the keypad's Enter) tells Y as well as X.
        (["KP_Enter"], r"Строка Y: 0\b.*" + field("0,5")),
    ]),
    ("42 stored with П into register 4, recalled from its panel", [
        (["Escape"], alone("0")),
        (["4", "2"], alone("42")),
        (tabs(2), r"^Запись в регистр .*не отмечено"),
        (["space"], "^" + CHECKED),
        (tabs(7), r"П: запись X в регистр 4"),
        (["space"], field("42")),
        (["Escape"], alone("0")),
        (tabs(13, shift=True), r"^Регистр 4: 42\b"),
        (["space"], field("42")),
    ]),
    ("L = 0,001 and C = 1E-6 marked, f computed", [
        (["Escape"], alone("0")),
        (["0", "comma", "0", "0", "1"], alone("0,001")),
        (tabs(2), r"^Запись в регистр"),
        (["space"], "^" + CHECKED),
        (tabs(5, shift=True), r"^Параметр L: 0\b"),
        (["space"], field("0,001")),
        (tabs(4, shift=True), r"^Пометка параметра L .*" + CHECKED),
        (tabs(4), field("0,001")),
        (["1"], alone("1")),
        (tabs(22), r"F: параллельное соединение"),  # ВП
        (["space"], field("1 E0")),
        (tabs(21), r"F: натуральный логарифм"),  # /–/
        (["space"], field("1 E-0")),
        (["6"], alone("1 E-6")),
        (tabs(2), r"^Запись в регистр"),
        (["space"], "^" + CHECKED),
        (tabs(7, shift=True), r"^Параметр C: 0\b"),
        (["space"], field("1E-6")),
        (tabs(6, shift=True), r"^Пометка параметра C .*" + CHECKED),
        (tabs(6), r"Значение X"),
        (tabs(1), r"^Функция F"),
        (["space"], "^" + CHECKED),
        (tabs(8, shift=True), r"^Параметр f: 0\b"),
        (["space"], field("5032,9212104487")),
    ]),
    ("the angle switch moved to radians", [
        (tabs(3), r"^Единица углов .*\bГ\b"),
        ([AFTER_TEXT_CACHE, "Left"], alone("Р")),
        (tabs(3, shift=True), r"Значение X"),
    ]),
    ("X copied and pasted into register 0 through the Menu key", [
        (["Menu"], alone("Копировать")),
        # Nothing is said when the menu closes: the copy is seen on the clipboard.
        (["Return"], Clipboard("5032,9212104487")),
        (tabs(9, shift=True), r"^Регистр 0: 0\b"),
        (["Menu"], alone("Копировать")),
        (["Down"], alone("Вставить")),
        (["Return"], r"^Регистр 0: 5032,9212104487\b"),
        (tabs(9), r"Значение X"),
    ]),
    ("the help window opened from the menu bar and read", [
        (["alt"], alone("Файл")),
        (["Right"], alone("Справка")),
        (["Down"], alone("Кратко...")),
        (["Return"], r"^Краткая справка"),
        (["Down"], r"КАЛЬКУЛЯТОР +Ж9-58Р"),
        (["Down"], r"v1\.06"),
        (["alt+F4"], r"Значение X"),
    ]),
    ("an overflow box read and closed", [
        (["Escape"], alone("0")),
        (["1"], alone("1")),
        (tabs(22), r"F: параллельное соединение"),  # ВП
        (["space"], field("1 E0")),
        (["2", "0", "0"], alone("1 E200")),
        (["Return"], alone("1E200")),
        (["asterisk"], r"Floating point overflow\."),
        (["Return"], r"Значение X"),
    ]),
]


def x_focus(env):
    """The window that holds the X keyboard focus, by name, and the one the window manager
    calls active: what a failed step leaves behind."""
    def name(which):
        got = subprocess.run(["xdotool", which, "getwindowname"], env=env, capture_output=True,
                             text=True, timeout=PATIENCE)
        return got.stdout.strip() if got.returncode == 0 else f"none ({got.stderr.strip()})"
    return f"focus on {name('getwindowfocus')!r}, active {name('getactivewindow')!r}"


def run(program, work):
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    session = desktop.Desktop(dict(os.environ, LANG="ru_RU.UTF-8", LANGUAGE="ru",
                                   XDG_RUNTIME_DIR=runtime, HOME=work))
    session.env.pop("LC_ALL", None)
    report = []
    try:
        session.start_all()
        env = session.env
        # ZH958R_ORCA_DEBUG=FILE keeps Orca's own account of the events it took and dropped.
        speech = orca_session.start_orca(session, work, os.environ.get("ZH958R_ORCA_DEBUG"))
        session.start([program], env=dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                          QT_ACCESSIBILITY="1", QT_QPA_PLATFORM="xcb"))
        speech.wait_for(field("0"), "the window opens with the focus on the field")

        def xdotool(*keys):
            if keys in LONE_MODIFIERS:
                tap_modifier(keys[0])
                return
            subprocess.run(["xdotool", "key", "--delay", "30"] + list(keys), env=env, check=True)

        def tap_modifier(key):
            # Held down until Orca has echoed it, as a person holds it. Qt's bridge holds every
            # key event back until the screen reader has seen it and then sends it again; a
            # release that comes before Orca has answered for the press (a 30 ms tap on a
            # loaded machine) lets QMenuBar see Alt pressed and released twice, so the menu bar
            # it opened at the first release closes again at the second.
            echoes = len(speech.lines_of("key"))
            subprocess.run(["xdotool", "keydown", key], env=env, check=True)
            try:
                if not desktop.wait_for(lambda: len(speech.lines_of("key")) > echoes):
                    raise AssertionError(f"Orca did not echo {key} held down")
            finally:
                subprocess.run(["xdotool", "keyup", key], env=env, check=True)

        for title, steps in TASKS:
            said = []
            for keys, pattern in steps:
                if keys[0] == AFTER_TEXT_CACHE:
                    time.sleep(TEXT_CACHE_SECONDS)
                    keys = keys[1:]
                # Each Tab but the last waits until Orca has spoken of the focus it moved: a
                # screen reader that gets a burst of focus changes may pass over some of them.
                for key in keys[:-1] if keys[-1].endswith("Tab") else []:
                    xdotool(key)
                    said += [text for kind, text in speech.settle()]
                xdotool(*(keys[-1:] if keys[-1].endswith("Tab") else keys))
                try:
                    if isinstance(pattern, Clipboard):
                        pattern.wait(env, f"{title}: {keys}")
                        continue
                    heard = speech.wait_for(pattern, f"{title}: {keys}")
                except AssertionError:
                    print(f"FAIL: {title}; said before: {said!r}")
                    raise
                said += [text for kind, text in heard if kind == "speak"]
            report.append((title, said))
            print(f"ok: {title}")
            for text in said:
                print(f"    «{text}»")
        return 0
    except AssertionError as e:
        for title, said in report:
            print(f"ok: {title}")
        print(f"FAIL: {e}")
        print(f"the X focus then: {x_focus(session.env)}")
        return 1
    finally:
        session.stop()


def main():
    program = os.path.abspath(sys.argv[1])
    for tool in ["orca", "xdotool", "xclip", "Xvfb", "openbox"]:
        if shutil.which(tool) is None:
            print(f"SKIP: {tool} is not installed")
            return 77
    lock = orca_session.machine_lock()
    work = tempfile.mkdtemp(prefix="zh958r-orca-")
    try:
        return run(program, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
        lock.close()


if __name__ == "__main__":
    sys.exit(main())
