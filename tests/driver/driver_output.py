"""What every line that zh958r-keys prints must look like, and how to run the driver."""

import json
import os
import re
import subprocess

HEX16 = re.compile(r"[0-9a-f]{16}")
HEX6 = re.compile(r"[0-9a-f]{6}")

DISPLAY_LINES = ["Label34", "Label35", "Label36", "Label37"]
VALUE_PANELS = [f"Panel{n}" for n in range(6, 20)] + [f"Panel{n}" for n in range(21, 25)]
COLOURED = ([f"Label{n}" for n in range(61, 65)] + [f"Label{n}" for n in range(39, 43)]
            + [f"Panel{n}" for n in range(21, 25)])
FOCUS_OWNERS = {"Edit1", "BitBtn12", "Button23", "TrackBar1"}


def _is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def _text(value):
    return isinstance(value, str)


def _text_or_null(value):
    return value is None or isinstance(value, str)


# The members of a state line, in their order, with a test of each value.
MEMBERS = [
    ("event", _text),
    ("X", lambda v: _text(v) and HEX16.fullmatch(v)),
    ("Y", lambda v: _text(v) and HEX16.fullmatch(v)),
    ("Z", lambda v: _text(v) and HEX16.fullmatch(v)),
    ("T", lambda v: _text(v) and HEX16.fullmatch(v)),
    ("X1", lambda v: _text(v) and HEX16.fullmatch(v)),
    ("registers", lambda v: isinstance(v, list) and len(v) == 23
     and all(_text(r) and HEX16.fullmatch(r) for r in v)),
    ("fractionWeight", lambda v: _text(v) and HEX16.fullmatch(v)),
    ("exponentValue", lambda v: _text(v) and HEX16.fullmatch(v)),
    ("exponentNegative", lambda v: v in (0, 1) and _is_int(v)),
    ("exponentTextPos", _is_int),
    ("keyTag", _is_int),
    ("entryState", lambda v: _is_int(v) and 0 <= v <= 5),
    ("prefixMode", lambda v: v in (0, 2, 4) and _is_int(v)),
    ("markedParams", lambda v: _is_int(v) and 0 <= v <= 15),
    ("olderMark", lambda v: v in (0, 1, 2, 4, 8) and _is_int(v)),
    ("newestMark", lambda v: v in (0, 1, 2, 4, 8) and _is_int(v)),
    ("lines", lambda v: isinstance(v, dict) and list(v) == DISPLAY_LINES
     and all(_text(t) for t in v.values())),
    ("panels", lambda v: isinstance(v, dict) and list(v) == VALUE_PANELS
     and all(_text(t) for t in v.values())),
    ("colours", lambda v: isinstance(v, dict) and list(v) == COLOURED
     and all(_text(c) and HEX6.fullmatch(c) for c in v.values())),
    ("focus", lambda v: v in FOCUS_OWNERS),
    ("angle", lambda v: v in (0, 1) and _is_int(v)),
    ("pasteEnabled", lambda v: isinstance(v, bool)),
    ("errorBox", _text_or_null),
]
CLIPBOARD = ("clipboard", _text_or_null)


# A \uXXXX escape that follows an even number of backslashes (so is not itself escaped).
UNICODE_ESCAPE = re.compile(r"(?<!\\)(?:\\\\)*\\u([0-9a-fA-F]{4})")


def line_problems(raw):
    """The ways in which one output line breaks the format; empty when it is right."""
    # Texts are written as UTF-8; only control characters are escaped.
    for escape in UNICODE_ESCAPE.finditer(raw):
        code = int(escape.group(1), 16)
        if code >= 0x20 and code != 0x7F:
            return [f"the character U+{code:04X} is escaped instead of written as UTF-8"]
    try:
        state = json.loads(raw)
    except ValueError as e:
        return [f"not JSON: {e}"]
    if not isinstance(state, dict):
        return ["not a JSON object"]
    members = MEMBERS + ([CLIPBOARD] if state.get("event") == "N4Click" else [])
    problems = []
    if list(state) != [name for name, _ in members]:
        problems.append(f"members {list(state)}")
    for name, valid in members:
        if name in state and not valid(state[name]):
            problems.append(f"{name} = {state[name]!r}")
    return problems


LOCALE_VARIABLES = ("LC_ALL", "LC_NUMERIC", "LANG", "LANGUAGE")


def run_driver(driver, script, args=(), env=None):
    """Runs the driver on `script` (bytes) with the locale variables of `env` only."""
    environment = {k: v for k, v in os.environ.items()
                   if k not in LOCALE_VARIABLES and not k.startswith("LC_")}
    environment.update(env or {})
    return subprocess.run([driver, *args], input=script, capture_output=True,
                          env=environment, timeout=60)
