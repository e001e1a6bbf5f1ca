#!/usr/bin/env python3
"""Runs one script through zh958r-keys and checks what the script's comments expect.

    run_script.py DRIVER SCRIPT.keys

A script is a driver script whose comment lines may also say what to expect:

    # args: --separator .        command-line arguments (default: --separator ,)
    # env: LC_ALL=ru_RU.UTF-8    locale variables; all others are removed
    # exit: 2                    the exit status (default 0)
    # error: line 7:             standard error starts with this text
    # expect: X="402e000000000000" lines.Label37="15" registers.17=double(1.5)

An "expect" line checks the state printed for the nearest event line above it, or the start
line when there is none. A member is named by its path (`colours.Label61`, `registers.17`); the
value is JSON, or double(N): the bit pattern of the 64-bit value N.

Every line printed must have the members of the state line in their order, and there must be one
line for the start and one for each event up to the end, or up to the line the error names.
"""

import json
import re
import shlex
import struct
import sys
from pathlib import Path

from driver_output import line_problems, run_driver

DIRECTIVE = re.compile(r"#\s*(args|env|exit|error|expect):(.*)")


def double_bits(text):
    return struct.pack(">d", float(text)).hex()


def parse_expectations(text):
    """Pairs of (member path, expected value) from the text after "expect:"."""
    decoder = json.JSONDecoder()
    pairs, pos = [], 0
    while True:
        while pos < len(text) and text[pos].isspace():
            pos += 1
        if pos == len(text):
            return pairs
        name_end = text.index("=", pos)
        path = text[pos:name_end]
        pos = name_end + 1
        match = re.compile(r"double\(([^)]*)\)").match(text, pos)
        if match:
            value, pos = double_bits(match.group(1)), match.end()
        else:
            value, pos = decoder.raw_decode(text, pos)
        pairs.append((path, value))


def member(state, path):
    value = state
    for step in path.split("."):
        value = value[int(step)] if isinstance(value, list) else value[step]
    return value


class Script:
    def __init__(self, path):
        self.args = ["--separator", ","]
        self.env = {}
        self.exit = 0
        self.error = None
        self.events = []        # (line number, trimmed line)
        self.expectations = []  # (line number, index of the state line, path, value)
        for number, raw in enumerate(path.read_bytes().split(b"\n"), start=1):
            line = raw.decode("utf-8").strip(" \t\r")
            directive = DIRECTIVE.fullmatch(line)
            if directive:
                self.directive(number, directive.group(1), directive.group(2).strip())
            elif line and not line.startswith("#"):
                self.events.append((number, line))

    def directive(self, number, kind, text):
        if kind == "args":
            self.args = shlex.split(text)
        elif kind == "env":
            self.env.update(item.split("=", 1) for item in shlex.split(text))
        elif kind == "exit":
            self.exit = int(text)
        elif kind == "error":
            self.error = text
        else:
            for path, value in parse_expectations(text):
                self.expectations.append((number, len(self.events), path, value))

    def expected_line_count(self):
        if self.error is None:
            return 1 + len(self.events)
        bad = re.match(r"line (\d+):", self.error)
        if not bad:
            return 0  # a command-line error: nothing runs
        return 1 + sum(1 for number, _ in self.events if number < int(bad.group(1)))


def check(driver, path):
    script = Script(path)
    result = run_driver(driver, path.read_bytes(), script.args, script.env)
    failures = []
    stderr = result.stderr.decode("utf-8", "replace")
    if result.returncode != script.exit:
        failures.append(f"exit status {result.returncode}, expected {script.exit}: {stderr}")
    if script.error is not None and not stderr.startswith(script.error):
        failures.append(f"standard error {stderr!r} does not start with {script.error!r}")
    if script.error is None and stderr:
        failures.append(f"unexpected standard error {stderr!r}")

    lines = result.stdout.decode("utf-8").splitlines()
    if len(lines) != script.expected_line_count():
        failures.append(f"{len(lines)} lines printed, expected {script.expected_line_count()}")
    states = []
    for index, raw in enumerate(lines):
        problems = line_problems(raw)
        if problems:
            failures.append(f"output line {index + 1}: " + "; ".join(problems))
            states.append(None)
            continue
        states.append(json.loads(raw))
        wanted = "start" if index == 0 else (
            script.events[index - 1][1] if index <= len(script.events) else None)
        if states[-1]["event"] != wanted:
            failures.append(f"output line {index + 1} is for {states[-1]['event']!r}, "
                            f"expected {wanted!r}")

    for number, index, path_, value in script.expectations:
        if index >= len(states) or states[index] is None:
            failures.append(f"{path.name}:{number}: no state line to check")
            continue
        try:
            actual = member(states[index], path_)
        except (KeyError, IndexError, ValueError):
            failures.append(f"{path.name}:{number}: no member {path_}")
            continue
        if actual != value:
            failures.append(f"{path.name}:{number}: after {states[index]['event']!r}: "
                            f"{path_} = {json.dumps(actual, ensure_ascii=False)}, "
                            f"expected {json.dumps(value, ensure_ascii=False)}")
    return failures


def main():
    driver, path = sys.argv[1], Path(sys.argv[2])
    failures = check(driver, path)
    for failure in failures:
        print(failure)
    print(f"{path.name}: {'FAILED' if failures else 'ok'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
