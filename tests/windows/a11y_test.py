#!/usr/bin/env python3
"""Runs a probe (a11y_probe.exe, message_probe.exe) against zh958r.exe under wine on a virtual
X server of its own.

    a11y_test.py WINE_RUN PROBE.exe PROGRAM.exe
"""
import os
import subprocess
import sys
import tempfile
import time


def main():
    wine_run, probe, program = sys.argv[1:4]
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=[write],
                            stderr=subprocess.DEVNULL)
    os.close(write)
    # To the end of the line: the server writes the number and the line's end apart, and ends
    # ("Cannot write display number to fd") when the pipe was closed in between.
    with os.fdopen(read, "rb") as f:
        display = f.readline().decode().strip()
    env = dict(os.environ, DISPLAY=f":{display}", LC_ALL="C.UTF-8", LANG="C.UTF-8")
    try:
        # Until the X server answers, within a minute.
        end = time.monotonic() + 60
        while subprocess.run(["xdpyinfo"], env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL).returncode != 0:
            if xvfb.poll() is not None or time.monotonic() > end:
                print(f"FAIL: the X server on :{display} does not answer")
                return 1
            time.sleep(0.1)
        # The program by its Windows path: wine shows the Linux file system as drive Z:.
        windows_path = "Z:" + os.path.abspath(program).replace("/", "\\")
        # Into files, and only the probe waited for: a program that crashed leaves wine's
        # debugger behind, which holds the output open until the wine server is ended.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            probe_run = subprocess.Popen([wine_run, probe, windows_path], env=env, stdout=out,
                                         stderr=err)
            returncode = probe_run.wait(timeout=240)
            out.seek(0)
            err.seek(0)
            print(out.read().decode("utf-8", "replace"), end="")
            print(err.read().decode("utf-8", "replace"), end="", file=sys.stderr)
        print(f"probe exit code {returncode}")
        return returncode
    finally:
        # A server held for the test (ZH958R_WINE_SERVER=held) is ended by whoever holds it;
        # else the server is ended here and waited for, so that the next user of the prefix
        # does not meet it ending.
        if os.environ.get("ZH958R_WINE_SERVER") != "held":
            wine_env = dict(env, WINEPREFIX=os.environ.get("ZH958R_WINEPREFIX", ""))
            subprocess.run(["wineserver", "-k"], env=wine_env, stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "-w"], env=wine_env, stderr=subprocess.DEVNULL,
                           timeout=120)
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
