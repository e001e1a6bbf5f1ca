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

# The probe's whole run, each of its own waits bounded inside it: far more than it takes on a
# busy machine (some 25 s).
PROBE_BOUND = 240


def wine_servers(prefix):
    """The process IDs of the wine servers of `prefix` (by the WINEPREFIX they run with)."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                command = f.read().split(b"\0")[0]
            with open(f"/proc/{pid}/environ", "rb") as f:
                environ = f.read().split(b"\0")
        except OSError:
            continue
        if b"wineserver" in os.path.basename(command) and \
                f"WINEPREFIX={prefix}".encode() in environ:
            found.append(int(pid))
    return found


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def why_stuck(prefix):
    """What the prefix's wine server does while the probe does not end: a server that computes
    all the time without a request answered has every program of the prefix waiting for it."""
    lines = []
    for pid in wine_servers(prefix):
        try:
            before = cpu_seconds(pid)
            time.sleep(2)
            busy = (cpu_seconds(pid) - before) / 2
        except OSError:
            continue
        lines.append(f"the wine server of the prefix (process {pid}) used {busy:.0%} of a CPU "
                     "over 2 s" + (": it loops, and every program of the prefix waits for it"
                                   if busy > 0.5 else ""))
    return lines or ["no wine server of the prefix is running"]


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
            try:
                returncode = probe_run.wait(timeout=PROBE_BOUND)
                stuck = []
            except subprocess.TimeoutExpired:
                stuck = why_stuck(os.environ.get("ZH958R_WINEPREFIX", ""))
                probe_run.kill()
                probe_run.wait()
                returncode = None
            out.seek(0)
            err.seek(0)
            print(out.read().decode("utf-8", "replace"), end="")
            # Its steps only for a run that did not end.
            told = err.read().decode("utf-8", "replace").splitlines()
            steps = [line for line in told if line.startswith("step: ")]
            for line in told:
                if not line.startswith("step: "):
                    print(line, file=sys.stderr)
        if returncode is None:
            where = steps[-1][len("step: "):] if steps else "before its first step"
            print(f"FAIL: {os.path.basename(probe)} did not end within {PROBE_BOUND} s; "
                  f"it was at: {where}")
            for line in stuck:
                print(f"  {line}")
            return 1
        print(f"probe exit code {returncode}")
        return returncode
    finally:
        # A server held for the test (ZH958R_WINE_SERVER=held) is ended by whoever holds it;
        # else the server is ended here and waited for, so that the next user of the prefix
        # does not meet it ending.
        if os.environ.get("ZH958R_WINE_SERVER") != "held":
            wine_server = os.path.join(os.path.dirname(wine_run), "wine-server.sh")
            subprocess.run([wine_server, "stop", os.environ.get("ZH958R_WINEPREFIX", "")],
                           env=env, timeout=300)
        xvfb.terminate()
        try:
            xvfb.wait(timeout=30)
        except subprocess.TimeoutExpired:
            print("Xvfb did not end within 30 s of SIGTERM: killed", file=sys.stderr)
            xvfb.kill()
            xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
