"""Orca in a virtual desktop (desktop.py), heard through a speech server that writes every
utterance to a file (scripts/orca/zh958r_speech_recorder.py) instead of speaking it.

Only one Orca can run on a machine at a time (a second one finds the first by its process
name and quits at once), so whoever starts one holds machine_lock() meanwhile, whatever clone
it runs from.
"""
import fcntl
import os
import re
import sys
import time

import desktop

HERE = os.path.dirname(os.path.abspath(__file__))
RECORDER = os.path.join(HERE, "..", "..", "scripts", "orca")
LOCK = "/tmp/zh958r-orca-session.lock"

# Orca reads these before it chooses its speech server: the recorder, and nothing else.
SETTINGS = """{"general": {"speechServerFactory": "zh958r_speech_recorder",
             "speechFactoryModules": ["zh958r_speech_recorder"], "enableSpeech": true,
             "activeProfile": ["Default", "default"], "startingProfile": ["Default", "default"]},
 "profiles": {"default": {"profile": ["Default", "default"],
                          "speechServerFactory": "zh958r_speech_recorder",
                          "speechFactoryModules": ["zh958r_speech_recorder"]}},
 "pronunciations": {}, "keybindings": {}}
"""


def machine_lock():
    """Waits for the one Orca session of the machine; the lock goes with the process."""
    f = open(LOCK, "a")
    end = time.monotonic() + 600
    while True:
        try:
            fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return f
        except BlockingIOError:
            if time.monotonic() > end:
                sys.exit("another Orca session held the machine for 10 minutes")
            time.sleep(0.2)


class Speech:
    """The lines the recorder has written, read as they come."""

    def __init__(self, path):
        self.path = path
        self.seen = 0

    def lines(self):
        try:
            with open(self.path, encoding="utf-8") as f:
                return [line.rstrip("\n").split("\t", 1) for line in f]
        except FileNotFoundError:
            return []

    def lines_of(self, kind):
        return [line for line in self.lines() if line[0] == kind]

    def settle(self, seconds=5.0):
        """Waits, up to `seconds`, until Orca says something new; returns what it said."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            lines = self.lines()
            fresh = [line for line in lines[self.seen:] if line[0] == "speak"]
            if fresh:
                self.seen = len(lines)
                return fresh
            time.sleep(0.05)
        return []

    def wait_for(self, pattern, what):
        """The spoken lines from the last match up to one that matches `pattern`."""
        end = time.monotonic() + desktop.PATIENCE
        regex = re.compile(pattern)
        while time.monotonic() < end:
            lines = self.lines()
            for i in range(self.seen, len(lines)):
                kind, text = (lines[i] + [""])[:2]
                if kind == "speak" and regex.search(text):
                    heard = lines[self.seen:i + 1]
                    self.seen = i + 1
                    return heard
            time.sleep(0.05)
        heard = self.lines()[self.seen:]
        raise AssertionError(f"{what}: Orca did not say /{pattern}/; it said {heard!r}")


def start_orca(session, work, debug_file=None):
    """Starts Orca in `session` (a desktop.Desktop whose X server, accessibility bus and
    window manager run) with its settings in `work`, and waits until it has spoken."""
    prefs = os.path.join(work, "prefs")
    os.makedirs(prefs)
    with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as f:
        f.write(SETTINGS)
    speech = Speech(os.path.join(work, "speech.log"))
    env = dict(session.env, ZH958R_SPEECH_LOG=speech.path, PYTHONPATH=RECORDER)
    # debug_file keeps Orca's own account of the events it took and dropped.
    debug = ["--debug-file", debug_file] if debug_file else []
    session.start(["orca", "-u", prefs] + debug, env=env)
    speech.wait_for(r".", "Orca starts")
    return speech
