#!/usr/bin/env python3
"""Bad command lines and bad script lines: exit status 2, "line N: ..." on standard error for a
script line, and nothing run after the bad line.

    check_errors.py DRIVER
"""

import json
import sys

from driver_output import line_problems, run_driver

SEP = ["--separator", ","]

# (what is wrong, arguments, script, start of standard error, events run before it)
CASES = [
    ("no separator character", ["--separator"], "Button1\n", "", []),
    ("two separator characters", ["--separator", ",,"], "Button1\n", "", []),
    ("an empty separator", ["--separator", ""], "Button1\n", "", []),
    ("a separator of two UTF-8 bytes", ["--separator", "ж"], "Button1\n", "", []),
    ("an unknown option", ["--sep", ","], "Button1\n", "", []),
    ("an argument too many", ["--separator", ",", "x"], "Button1\n", "", []),
    ("a bare argument", ["script.keys"], "Button1\n", "", []),
    ("a line that is no event", SEP, "Button1\nhello\nButton2\n", "line 2: ", ["Button1"]),
    ("line numbers count comments and blank lines", SEP,
     "# a comment\n\nButton1\n   \n\t\n#\nButton99\nButton2\n", "line 7: ", ["Button1"]),
    ("line numbers with Windows line ends", SEP, "Button1\r\n\r\nkey 256\r\nButton2\r\n",
     "line 3: ", ["Button1"]),
    ("the bad line is the last one, with no line end", SEP, "Button1\nButton2\nBitBtn0",
     "line 3: ", ["Button1", "Button2"]),
    ("an unknown control", SEP, "Panel20\nButton1\n", "line 1: ", []),
    ("a control that takes no click", SEP, "Button1\nLabel37\n", "line 2: ", ["Button1"]),
    ("a click with an argument", SEP, "Button1 2\n", "line 1: ", []),
    ("a misspelt control", SEP, "button1\n", "line 1: ", []),
    ("Копировать before any popup", SEP, "Button1\nN4Click\nButton2\n", "line 2: ",
     ["Button1"]),
    ("Вставить before any popup", SEP, "Button1\nButton2\nN8Click\n", "line 3: ",
     ["Button1", "Button2"]),
    ("a character code beyond one byte", SEP, "key 49\nkey 256\nkey 50\n", "line 2: ",
     ["key 49"]),
    ("a negative character code", SEP, "key -1\n", "line 1: ", []),
    ("a character instead of its code", SEP, "key a\n", "line 1: ", []),
    ("a key without a code", SEP, "key\n", "line 1: ", []),
    ("an angle switch position of 2", SEP, "TrackBar1 0\nTrackBar1 2\n", "line 2: ",
     ["TrackBar1 0"]),
    ("an angle switch without position", SEP, "TrackBar1\n", "line 1: ", []),
    ("a popup on a key", SEP, "popup Button1 null\n", "line 1: ", []),
    ("a popup without clipboard", SEP, "popup Label37\n", "line 1: ", []),
    ("a popup with an unterminated string", SEP, "popup Label37 \"12\nButton1\n", "line 1: ",
     []),
    ("a popup with a bad escape", SEP, "Button1\npopup Label37 \"\\x41\"\n", "line 2: ",
     ["Button1"]),
    ("a popup with a lone surrogate", SEP, "popup Panel6 \"\\udc00\"\n", "line 1: ", []),
    ("a popup with text after the string", SEP, "popup Panel6 \"1\" \"2\"\n", "line 1: ", []),
    ("a popup with bytes that are not UTF-8", SEP, b"popup Panel6 \"\xff\"\n", "line 1: ", []),
    ("a menu item with an argument", SEP, "popup Panel6 null\nN4Click x\n", "line 2: ",
     ["popup Panel6 null"]),
]

# A bad line shows in its message by its first 80 bytes at most, with "…" where it was cut, and
# with zero and control bytes escaped: (what, script, the whole of standard error)
MESSAGES = [
    ("a line of 10 MB", b"Panel" + b"9" * 10_000_000 + b"\n",
     "line 1: unknown event or control 'Panel" + "9" * 75 + "…'\n"),
    ("a zero byte in the line", b"Button1\nkey 1\x002\n",
     "line 2: key needs a character code 0 … 255, got '1\\x002'\n"),
    ("control bytes in the line", b"TrackBar1 \x1b[2J\x7f\n",
     "line 1: TrackBar1 needs the position 0 or 1, got '\\x1b[2J\\x7f'\n"),
    ("an escaped zero after a backslash", b"popup Label37 \"\\\x00\"\n",
     "line 1: popup clipboard text: unknown escape '\\\\\\x00' in a JSON string\n"),
]


def check_message(driver, case):
    what, script, expected = case
    result = run_driver(driver, script, SEP)
    stderr = result.stderr.decode("utf-8", "replace")
    if result.returncode != 2:
        return [f"{what}: exit status {result.returncode}"]
    if stderr != expected:
        shown = stderr if len(stderr) < 400 else f"{stderr[:400]!r}… ({len(stderr)} characters)"
        return [f"{what}: standard error {shown!r}, expected {expected!r}"]
    return []


def check(driver, case):
    what, args, script, error, events_run = case
    data = script if isinstance(script, bytes) else script.encode("utf-8")
    result = run_driver(driver, data, args)
    failures = []
    stderr = result.stderr.decode("utf-8", "replace")
    if result.returncode != 2:
        failures.append(f"exit status {result.returncode}")
    if not stderr.strip():
        failures.append("no message on standard error")
    elif not stderr.startswith(error):
        failures.append(f"standard error {stderr!r} does not start with {error!r}")
    lines = result.stdout.decode("utf-8").splitlines()
    # A command-line error runs nothing; a script error runs the start and the events before it.
    expected = [] if not error else ["start", *events_run]
    events = []
    for raw in lines:
        problems = line_problems(raw)
        if problems:
            failures.append("bad output line: " + "; ".join(problems))
        else:
            events.append(json.loads(raw)["event"])
    if events != expected and not failures:
        failures.append(f"printed the events {events}, expected {expected}")
    return [f"{what}: {failure}" for failure in failures]


def main():
    failures = [failure for case in CASES for failure in check(sys.argv[1], case)]
    failures += [failure for case in MESSAGES for failure in check_message(sys.argv[1], case)]
    for failure in failures:
        print(failure)
    print(f"{len(CASES) + len(MESSAGES)} cases, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
