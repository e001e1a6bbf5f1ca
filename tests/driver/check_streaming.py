#!/usr/bin/env python3
"""Each state line is written out as soon as its event has run: the start line before any input,
then one line per event while the script is still open (a program feeding events one at a time
can read each answer before it sends the next).

    check_streaming.py DRIVER
"""

import json
import os
import selectors
import subprocess
import sys

from driver_output import line_problems

TIMEOUT = 20


def read_line(process, selector):
    if not selector.select(TIMEOUT):
        raise TimeoutError("no line within the time limit")
    line = process.stdout.readline()
    if not line:
        raise EOFError("the driver ended")
    return line.decode("utf-8")


def main():
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANG"}
    process = subprocess.Popen([sys.argv[1], "--separator", ","], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, env=env)
    selector = selectors.DefaultSelector()
    selector.register(process.stdout, selectors.EVENT_READ)
    failures = []
    try:
        for send, event in [(None, "start"), ("Button7\n", "Button7"),
                            ("# a comment\n\nkey 50\r\n", "key 50"), ("BitBtn7\n", "BitBtn7")]:
            if send:
                process.stdin.write(send.encode())
                process.stdin.flush()
            line = read_line(process, selector)
            problems = line_problems(line)
            if problems:
                failures.append(f"{event}: " + "; ".join(problems))
            elif json.loads(line)["event"] != event:
                failures.append(f"got the line of {json.loads(line)['event']!r}, expected {event!r}")
        process.stdin.close()
        rest = process.stdout.read()
        if rest:
            failures.append(f"more output after the last event: {rest!r}")
        if process.wait(TIMEOUT) != 0:
            failures.append(f"exit status {process.returncode}")
    except (TimeoutError, EOFError) as e:
        failures.append(str(e))
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    for failure in failures:
        print(failure)
    print("streaming: " + ("FAILED" if failures else "ok"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
