#!/usr/bin/env python3
"""What Orca says while the calculator is worked from the keyboard: a check by hand, not a test.

    orca_check.py PROGRAM [KEYS...]     (through scripts/orca-check.sh)

Run inside its own D-Bus session (dbus-run-session). Starts the virtual desktop, Orca with the
speech recorder and the program, types the keys with xdotool (default: 1 2 Return 3 plus;
"click:X,Y" clicks that point of the client area, for the keys the keyboard does not reach),
letting Orca finish speaking after each, and prints every line the recorder wrote. ORCA_LANG
sets the locale (ru_RU.UTF-8 by default); with ORCA_KEEP set, the folder with the speech log
and Orca's debug log is kept and named.
"""
import os
import shutil
import subprocess
import sys
import tempfile

import desktop
import orca_session

# The client area's height: the menu bar lies above it, the frame's title above that.
CLIENT_HEIGHT = 364


def window_geometry(env, pid):
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                            env=env, capture_output=True, text=True, check=True,
                            timeout=desktop.PATIENCE).stdout.split()[0]
    info = subprocess.run(["xwininfo", "-id", window], env=env, capture_output=True, text=True,
                          check=True).stdout
    values = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
            int(values["Height"]))


def run(program, keys, work):
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    lang = os.environ.get("ORCA_LANG", "ru_RU.UTF-8")
    with desktop.Desktop(dict(os.environ, LANG=lang, LC_ALL=lang,
                              XDG_RUNTIME_DIR=runtime)) as session:
        session.start_all()
        env = session.env
        speech = orca_session.start_orca(session, work, os.path.join(work, "orca-debug.log"))
        app = session.start([program], env=dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                                QT_ACCESSIBILITY="1", QT_QPA_PLATFORM="xcb"))
        x, y, height = window_geometry(env, app.pid)
        client_top = y + height - CLIENT_HEIGHT
        print(f"window at {x},{y} height {height}", file=sys.stderr)
        speech.settle()
        for key in keys:
            if key.startswith("click:"):
                cx, cy = (int(v) for v in key[len("click:"):].split(","))
                subprocess.run(["xdotool", "mousemove", str(x + cx), str(client_top + cy),
                                "click", "1"], env=env, check=True)
            else:
                subprocess.run(["xdotool", "key", key], env=env, check=True)
            # Until Orca has spoken of the key, and a moment more for what follows it.
            while speech.settle(2.0):
                pass
        for kind, *text in speech.lines():
            print("\t".join([kind] + text))


def main():
    program = os.path.abspath(sys.argv[1])
    keys = sys.argv[2:] or ["1", "2", "Return", "3", "plus"]
    lock = orca_session.machine_lock()
    work = tempfile.mkdtemp(prefix="zh958r-orca-check-")
    try:
        run(program, keys, work)
    finally:
        if os.environ.get("ORCA_KEEP"):
            print(f"kept {work}", file=sys.stderr)
        else:
            shutil.rmtree(work, ignore_errors=True)
        lock.close()


if __name__ == "__main__":
    main()
