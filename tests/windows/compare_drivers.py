#!/usr/bin/env python3
"""Runs one driver script through the Linux driver and the Windows driver (under wine) and
compares what they print.

    compare_drivers.py LINUX-DRIVER WINDOWS-DRIVER SCRIPT.keys

Both must exit alike and print the same bytes, line for line, with one allowance: the C
libraries of the two systems compute logarithms, exponentials and trigonometric functions
each in their own way, so a value that comes from one of them may differ in the last place of
the 64-bit number, and so may the values later computed from it and the texts that show them.
Concretely, where two lines differ:
  - every member that holds no number or text of a number (event, integers, focus, angle,
    pasteEnabled, colours, errorBox) is still identical;
  - each 64-bit value (the 16-hex-digit members and registers) is identical or one unit in the
    last place away, and such a difference starts only at an F function of the library
    (10ˣ, 2ˣ, eˣ, yˣ, lg, lg₂, ln, the six trigonometric functions) or is carried by an
    earlier difference still in the state;
  - a display or panel text or the copied text differs only on a line whose values differ.
A driver given as a command with arguments (the Windows one: "wine-run.sh zh958r-keys.exe")
is written as one argument with blanks.
"""

import json
import os
import shlex
import struct
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "driver"))
from run_script import Script  # noqa: E402  (the script's # args and # env lines)
from driver_output import LOCALE_VARIABLES  # noqa: E402

VALUE_MEMBERS = ["X", "Y", "Z", "T", "X1", "fractionWeight", "exponentValue"]
TEXT_MEMBERS = ["lines", "panels", "clipboard"]
PREFIX_F = 2
# The keys whose F function calls the C library's log, exp or trigonometric functions.
LIBRARY_KEYS = {
    "Button1", "Button2", "Button3",   # 10ˣ 2ˣ eˣ
    "Button4", "Button5", "Button6",   # asin acos atg
    "Button7", "Button8", "Button9",   # sin cos tg
    "Button10", "Button11", "Button12",  # lg lg₂ ln
    "BitBtn6",                         # yˣ
}


def run(driver, script_path, script):
    environment = {k: v for k, v in os.environ.items()
                   if k not in LOCALE_VARIABLES and not k.startswith("LC_")}
    environment.update(script.env)
    return subprocess.run([*shlex.split(driver), *script.args], input=script_path.read_bytes(),
                          capture_output=True, env=environment, timeout=300)


def bits(hex16):
    return struct.unpack(">q", bytes.fromhex(hex16))[0]


def one_ulp_apart(a, b):
    x, y = bits(a), bits(b)
    return (x < 0) == (y < 0) and abs(x - y) == 1


def values(state):
    pairs = [(name, state[name]) for name in VALUE_MEMBERS]
    pairs += [(f"registers.{i}", r) for i, r in enumerate(state["registers"])]
    return pairs


def compare_states(linux, windows, library_event, carried):
    """The problems of one pair of differing lines, and whether values differ on it."""
    problems = []
    if list(linux) != list(windows):
        return [f"members differ: {list(linux)} / {list(windows)}"], False
    for name in linux:
        if name in VALUE_MEMBERS or name in TEXT_MEMBERS or name == "registers":
            continue
        if linux[name] != windows[name]:
            problems.append(f"{name}: {json.dumps(linux[name], ensure_ascii=False)} on Linux, "
                            f"{json.dumps(windows[name], ensure_ascii=False)} on Windows")
    values_differ = False
    for (name, a), (_, b) in zip(values(linux), values(windows)):
        if a == b:
            continue
        values_differ = True
        if not one_ulp_apart(a, b):
            problems.append(f"{name}: {a} on Linux, {b} on Windows: more than the last place")
        elif not (library_event or carried):
            problems.append(f"{name}: {a} on Linux, {b} on Windows, not after a library function")
    for name in TEXT_MEMBERS:
        if linux.get(name) != windows.get(name) and not values_differ:
            problems.append(f"{name} differs while every value is the same: "
                            f"{json.dumps(linux.get(name), ensure_ascii=False)} / "
                            f"{json.dumps(windows.get(name), ensure_ascii=False)}")
    return problems, values_differ


def compare(linux_driver, windows_driver, script_path):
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
    linux_lines = linux.stdout.split(b"\n")
    windows_lines = windows.stdout.split(b"\n")
    if len(linux_lines) != len(windows_lines):
        failures.append(f"{len(linux_lines)} lines on Linux, {len(windows_lines)} on Windows")
    carried = False
    previous_prefix = None
    allowed = 0
    for number, (a, b) in enumerate(zip(linux_lines, windows_lines), start=1):
        if a == b:
            carried = False
            if a:
                previous_prefix = json.loads(a)["prefixMode"]
            continue
        try:
            sa, sb = json.loads(a), json.loads(b)
        except ValueError:
            failures.append(f"line {number} differs: {a!r} / {b!r}")
            continue
        library_event = previous_prefix == PREFIX_F and sa["event"] in LIBRARY_KEYS
        problems, carried = compare_states(sa, sb, library_event, carried)
        failures += [f"line {number} ({sa['event']}): {p}" for p in problems]
        allowed += not problems
        previous_prefix = sa["prefixMode"]
    return failures, allowed


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    path = Path(sys.argv[3])
    failures, allowed = compare(sys.argv[1], sys.argv[2], path)
    for failure in failures:
        print(failure)
    note = f" ({allowed} lines differ in the last place of library values)" if allowed else ""
    print(f"{path.name}: {'FAILED' if failures else 'identical' + note}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
