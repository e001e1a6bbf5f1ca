#!/usr/bin/env python3
"""The decimal separator: --separator C, else the locale named by LC_ALL, LC_NUMERIC or LANG
(the first that is set and not empty). Typing 1 , 5 ↑ shows it: the comma key always writes
",", the number text after ↑ writes the separator.

    check_locale.py DRIVER
"""

import json
import sys

from driver_output import run_driver

SCRIPT = b"Button1\nButton11\nButton5\nBitBtn7\npopup Label37 null\nN4Click\n"

RU, EN = "ru_RU.UTF-8", "en_US.UTF-8"

# (arguments, locale variables, separator)
CASES = [
    ([], {}, "."),
    ([], {"LANG": "C"}, "."),
    ([], {"LANG": "POSIX"}, "."),
    ([], {"LANG": EN}, "."),
    ([], {"LANG": RU}, ","),
    ([], {"LC_NUMERIC": RU}, ","),
    ([], {"LC_ALL": RU}, ","),
    ([], {"LC_NUMERIC": RU, "LANG": "C"}, ","),
    ([], {"LC_NUMERIC": "C", "LANG": RU}, "."),
    ([], {"LC_NUMERIC": EN, "LANG": RU}, "."),
    ([], {"LC_ALL": RU, "LC_NUMERIC": "C", "LANG": EN}, ","),
    ([], {"LC_ALL": "C", "LC_NUMERIC": RU, "LANG": RU}, "."),
    ([], {"LC_ALL": EN, "LANG": RU}, "."),
    # an empty variable counts as not set
    ([], {"LC_ALL": "", "LC_NUMERIC": RU}, ","),
    ([], {"LC_ALL": "", "LC_NUMERIC": "", "LANG": RU}, ","),
    # only the numeric category decides
    ([], {"LC_MONETARY": RU, "LC_CTYPE": RU, "LANG": "C"}, "."),
    # the option wins over every locale
    (["--separator", "."], {"LC_ALL": RU}, "."),
    (["--separator", ","], {"LC_ALL": "C"}, ","),
    (["--separator", ";"], {"LANG": RU}, ";"),
]


def check(driver, case):
    args, env, separator = case
    result = run_driver(driver, SCRIPT, args, env)
    what = f"{' '.join(args) or 'no option'} with {env or 'no locale variable'}"
    if result.returncode != 0:
        return [f"{what}: exit status {result.returncode}: {result.stderr.decode()}"]
    states = [json.loads(line) for line in result.stdout.decode("utf-8").splitlines()]
    typed, pushed, copied = states[2]["lines"]["Label37"], states[4], states[6]
    failures = []
    if typed != "1,":
        failures.append(f"the comma key wrote {typed!r}")
    if pushed["lines"]["Label37"] != f"1{separator}5":
        failures.append(f"the X line shows {pushed['lines']['Label37']!r}")
    if copied.get("clipboard") != f"1{separator}5":
        failures.append(f"copied {copied.get('clipboard')!r}")
    return [f"{what}: {failure}, separator {separator!r} expected" for failure in failures]


def main():
    failures = [failure for case in CASES for failure in check(sys.argv[1], case)]
    for failure in failures:
        print(failure)
    print(f"{len(CASES)} cases, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
