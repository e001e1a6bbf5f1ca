#!/usr/bin/env python3
"""Runs a probe (a11y_probe.exe, message_probe.exe) against zh958r.exe under wine on a virtual
X server of its own.

    a11y_test.py WINE_RUN PROBE.exe PROGRAM.exe
"""
import os
import subprocess
import sys
import tempfile


def main():
    wine_run, probe, program = sys.argv[1:4]
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    display = os.read(read, 64).decode().strip()
    os.close(read)
    env = dict(os.environ, DISPLAY=f":{display}", LC_ALL="C.UTF-8", LANG="C.UTF-8")
    try:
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
        subprocess.run(["wineserver", "-k"], env=dict(
            env, WINEPREFIX=os.environ.get("ZH958R_WINEPREFIX", "")), stderr=subprocess.DEVNULL)
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
