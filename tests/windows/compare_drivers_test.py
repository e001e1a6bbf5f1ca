#!/usr/bin/env python3
"""The rules of compare_drivers.py, on made-up driver output: only the same bytes pass, any
difference between the Linux and the Windows driver fails; and the generated random script."""

import copy
import json
import shlex
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from compare_drivers import compare  # noqa: E402
import random_functions  # noqa: E402

SIN = "3fe0000000000000"        # 0.5
SIN_NEXT = "3fe0000000000001"   # one unit in the last place above
SIN_NEXT2 = "3fe0000000000002"
ZERO = "0000000000000000"


def state(event, X=ZERO, prefix=0, text="0", **members):
    s = {"event": event, "X": X, "Y": ZERO, "Z": ZERO, "T": ZERO, "X1": ZERO,
         "registers": [ZERO] * 23, "fractionWeight": "3ff0000000000000",
         "exponentValue": ZERO, "exponentNegative": 0, "exponentTextPos": 0, "keyTag": 0,
         "entryState": 0, "prefixMode": prefix, "markedParams": 0, "olderMark": 0,
         "newestMark": 0,
         "lines": {"Label34": "0", "Label35": "0", "Label36": "0", "Label37": text},
         "panels": {f"Panel{n}": "0 " for n in [*range(6, 20), *range(21, 25)]},
         "colours": {}, "focus": "Edit1", "angle": 1, "pasteEnabled": False, "errorBox": None}
    s.update(members)
    return s


# A run: start, F, a function key, then one more key. Each case changes the Windows output.
def linux_run(key="Button7"):
    return [state("start"), state("BitBtn12", prefix=2), state(key, X=SIN, text="0,5"),
            state("BitBtn7", X=SIN, text="0,5")]


def with_windows(change, key="Button7"):
    run = copy.deepcopy(linux_run(key))
    change(run)
    return run


def set_x(lines, value, indices=(2, 3)):
    for i in indices:
        lines[i]["X"] = value


class CompareRules(unittest.TestCase):
    CASES = [
        # (what, key after F, change to the Windows output, passes)
        ("identical output", "Button7", lambda r: None, True),
        ("sine one unit in the last place off, carried to the next line", "Button7",
         lambda r: set_x(r, SIN_NEXT), False),
        ("natural logarithm one unit off", "Button12", lambda r: set_x(r, SIN_NEXT), False),
        ("y to the x one unit off, and its text with it", "BitBtn6",
         lambda r: (set_x(r, SIN_NEXT), r[2]["lines"].update(Label37="0,500000000000001")),
         False),
        ("two units off", "Button7", lambda r: set_x(r, SIN_NEXT2), False),
        ("one unit off after a function that is no library call (1/x)", "BitBtn4",
         lambda r: set_x(r, SIN_NEXT), False),
        ("a text differs while the values are equal", "Button7",
         lambda r: r[2]["lines"].update(Label37="0.5"), False),
        ("an integer member differs", "Button7", lambda r: r[2].update(entryState=2), False),
        ("the error box differs", "Button7", lambda r: r[3].update(errorBox="x."), False),
        ("a line is missing", "Button7", lambda r: r.pop(), False),
        ("the same states, members in another order", "Button7",
         lambda r: r[3].update(event=r[3].pop("event")), False),
    ]

    def run_case(self, key, change):
        with tempfile.TemporaryDirectory() as tmp:
            tmp = Path(tmp)
            script = tmp / "case.keys"
            script.write_text("BitBtn12\n" + key + "\nBitBtn7\n", encoding="utf-8")
            printer = tmp / "print.py"
            printer.write_text("import sys\nsys.stdout.write(open(sys.argv[1]).read())\n")
            drivers = []
            for name, lines in (("linux", linux_run(key)), ("windows", with_windows(change, key))):
                out = tmp / f"{name}.jsonl"
                out.write_text("".join(json.dumps(s, ensure_ascii=False) + "\n" for s in lines),
                               encoding="utf-8")
                # The script's default arguments (--separator ,) end up after the file name.
                drivers.append(shlex.join([sys.executable, str(printer), str(out)]))
            return compare(drivers[0], drivers[1], script)

    def test_rules(self):
        for what, key, change, passes in self.CASES:
            with self.subTest(what):
                failures = self.run_case(key, change)
                if passes:
                    self.assertEqual(failures, [])
                else:
                    self.assertNotEqual(failures, [])

    def test_a_difference_names_the_line_and_the_member(self):
        failures = self.run_case("Button7", lambda r: set_x(r, SIN_NEXT, indices=(3,)))
        self.assertIn("1 of 4 lines differ", failures)
        self.assertIn(f'line 4 (BitBtn7): X: "{SIN}" on Linux, "{SIN_NEXT}" on Windows', failures)


class RandomScript(unittest.TestCase):
    """The generated script of random library calls that both drivers run."""

    def test_every_part_calls_every_function_in_both_angle_units(self):
        total = 0
        for part in range(random_functions.PARTS):
            lines = random_functions.script(part)
            calls = [b for a, b in zip(lines, lines[1:]) if a == "BitBtn12"]
            total += len(calls)
            self.assertEqual(set(calls), set(random_functions.FUNCTIONS), part)
            self.assertIn("TrackBar1 0", lines)
            self.assertIn("TrackBar1 1", lines)
        self.assertGreaterEqual(total, 100_000)

    def test_the_script_is_the_same_at_every_run(self):
        self.assertEqual(random_functions.script(3), random_functions.script(3))
        self.assertNotEqual(random_functions.script(3), random_functions.script(4))

    def test_pasted_texts_read_back_as_the_arguments(self):
        lines = random_functions.script(0)
        texts = [line.split('"')[1] for line in lines if line.startswith("popup Label37")]
        for text in texts[:2000]:
            value = float(text.replace(",", "."))
            self.assertTrue(value == value and abs(value) != float("inf"), text)
            self.assertEqual(random_functions.number_text(value), text)


if __name__ == "__main__":
    unittest.main()
