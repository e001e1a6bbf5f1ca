#!/usr/bin/env python3
"""Runs one driver script through the Linux driver and the Windows driver (under wine) and
checks that they print the same bytes.

    compare_drivers.py LINUX-DRIVER WINDOWS-DRIVER SCRIPT.keys
    compare_drivers.py LINUX-DRIVER WINDOWS-DRIVER --random PART

Both must exit alike and print exactly the same standard output and standard error: there is
no allowance, not even in the last place of a value from the math library, whose functions are
correctly rounded on both systems. --random PART compares part PART of the generated script of
random library calls (random_functions.py), written to a temporary file first. Where lines
differ, the first few are shown with the members that differ.
A driver given as a command with arguments (the Windows one: "wine-run.sh zh958r-keys.exe")
is written as one argument with blanks.
"""

import json
import os
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

here = Path(__file__).resolve().parent
sys.path.insert(0, str(here.parent / "driver"))
sys.path.insert(0, str(here))
from run_script import Script  # noqa: E402  (the script's # args and # env lines)
from driver_output import LOCALE_VARIABLES  # noqa: E402
import random_functions  # noqa: E402

SHOWN = 5  # differing lines shown in full


def run(driver, script_path, script):
    environment = {k: v for k, v in os.environ.items()
                   if k not in LOCALE_VARIABLES and not k.startswith("LC_")}
    environment.update(script.env)
    return subprocess.run([*shlex.split(driver), *script.args], input=script_path.read_bytes(),
                          capture_output=True, env=environment, timeout=600)


def differing_members(a, b):
    """What differs between two printed lines: the members, or the raw lines if not JSON."""
    try:
        sa, sb = json.loads(a), json.loads(b)
    except ValueError:
        return [f"{a!r} on Linux, {b!r} on Windows"]
    if list(sa) != list(sb):
        return [f"members {list(sa)} on Linux, {list(sb)} on Windows"]
    return [f"{path}: {json.dumps(x, ensure_ascii=False)} on Linux, "
            f"{json.dumps(y, ensure_ascii=False)} on Windows"
            for path, x, y in differences(sa, sb)]


def differences(a, b, path=""):
    """(member path, Linux value, Windows value) of each differing leaf: "lines.Label37"."""
    if isinstance(a, dict) and isinstance(b, dict) and list(a) == list(b):
        return [d for key in a for d in differences(a[key], b[key], f"{path}{key}.")]
    if isinstance(a, list) and isinstance(b, list) and len(a) == len(b):
        return [d for i, (x, y) in enumerate(zip(a, b)) for d in differences(x, y, f"{path}{i}.")]
    return [] if a == b else [(path.rstrip("."), a, b)]


def lines_of(output):
    lines = output.split(b"\n")
    return lines[:-1] if lines and not lines[-1] else lines


def compare(linux_driver, windows_driver, script_path):
    """The failures, one text each; none when the two drivers printed the same bytes."""
    script = Script(script_path)
    linux = run(linux_driver, script_path, script)
    windows = run(windows_driver, script_path, script)
    failures = []
    if linux.returncode != windows.returncode:
        failures.append(f"exit status {linux.returncode} on Linux, {windows.returncode} on Windows")
    if linux.stderr != windows.stderr:
        failures.append(f"standard error {linux.stderr!r} on Linux, {windows.stderr!r} on Windows")
    if not linux.stdout:
        failures.append("the Linux driver printed nothing")
    if linux.stdout == windows.stdout:
        return failures
    linux_lines = lines_of(linux.stdout)
    windows_lines = lines_of(windows.stdout)
    if len(linux_lines) != len(windows_lines):
        failures.append(f"{len(linux_lines)} lines on Linux, {len(windows_lines)} on Windows")
    differing = [(number, a, b)
                 for number, (a, b) in enumerate(zip(linux_lines, windows_lines), start=1)
                 if a != b]
    if differing:
        failures.append(f"{len(differing)} of {min(len(linux_lines), len(windows_lines))} lines "
                        "differ")
    for number, a, b in differing[:SHOWN]:
        event = ""
        try:
            event = f" ({json.loads(a)['event']})"
        except (ValueError, KeyError, TypeError):
            pass
        failures += [f"line {number}{event}: {d}" for d in differing_members(a, b)]
    return failures


def main():
    if len(sys.argv) != 4 and not (len(sys.argv) == 5 and sys.argv[3] == "--random"):
        sys.exit(__doc__)
    if sys.argv[3] == "--random":
        part = int(sys.argv[4])
        with tempfile.TemporaryDirectory() as tmp:
            path = Path(tmp) / f"random-functions-{part}.keys"
            path.write_text("\n".join(random_functions.script(part)) + "\n", encoding="utf-8")
            failures = compare(sys.argv[1], sys.argv[2], path)
    else:
        path = Path(sys.argv[3])
        failures = compare(sys.argv[1], sys.argv[2], path)
    for failure in failures:
        print(failure)
    print(f"{path.name}: {'FAILED' if failures else 'identical'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
