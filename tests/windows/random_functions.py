#!/usr/bin/env python3
"""A driver script of random calls of the calculator's library functions, made anew at each run
from a fixed seed, so that the same script is compared every time without a large file in the
repository.

    random_functions.py PART [OUT.keys]     writes part PART (0 … PARTS − 1) to OUT or stdout

The whole script is PARTS parts of CALLS_PER_PART calls each (10 × 10 000 = 100 000), each part
from its own seed, so that the parts can run side by side. A call pastes an argument into X
through the context menu ("popup Label37" and "Вставить"), arms F and presses the function's
key; Y to the power X pastes the base first and pushes it. The arguments span each function's
whole range, with the ends where it reports an error and the regions where a value is hard to
get right: logarithms and square root from the smallest subnormal to the largest double and
close to 1, the exponentials up to and past their overflow and underflow limits, arc sine and
cosine over [−1, 1] and close to ±1, the periodic functions from 2^−40 to past 2^53 and close to
multiples of a right angle, in radians and in degrees (the switch is moved now and then).
"""

import math
import random
import sys

PARTS = 10
CALLS_PER_PART = 10_000
SEED = 958

# The key pressed after F, and the function it runs.
FUNCTIONS = {
    "Button10": "lg", "Button1": "10^x", "Button2": "2^x", "Button3": "e^x",
    "Button4": "asin", "Button5": "acos", "Button6": "atg",
    "Button7": "sin", "Button8": "cos", "Button9": "tg",
    "Button11": "lg2", "Button12": "ln", "BitBtn5": "sqrt", "BitBtn6": "y^x",
}


def number_text(x):
    """A text that the paste reads back as x (Python's shortest repr, with the comma)."""
    return repr(x).replace(".", ",")


class Arguments:
    def __init__(self, rng):
        self.rng = rng

    def signed(self, x, negative=0.5):
        return -x if self.rng.random() < negative else x

    def magnitude(self, low, high):
        """A double with a random significand and a binary exponent uniform in [low, high)."""
        r = self.rng
        x = math.ldexp(1.0 + r.random(), r.randrange(low, high))
        return x if math.isfinite(x) else 1.5

    def near(self, x):
        """x moved by a few units in its last place."""
        for _ in range(self.rng.randrange(0, 4)):
            x = math.nextafter(x, math.inf if self.rng.random() < 0.5 else -math.inf)
        return x

    def logarithm(self):
        r = self.rng.random()
        if r < 0.45:
            return self.magnitude(-1074, 1024)
        if r < 0.9:
            return self.near(1.0 + self.signed(self.magnitude(-53, -1)))
        if r < 0.95:
            return 1.0 + self.rng.random()
        return self.rng.choice([0.0, -0.0, -self.magnitude(-1074, 1024)])

    def square_root(self):
        x = self.magnitude(-1074, 1024)
        return -x if self.rng.random() < 0.05 else x

    def exponential(self, limit):
        """An exponent for a power of the base with overflow at about limit."""
        r = self.rng.random()
        if r < 0.6:
            return self.rng.uniform(-1.02 * limit, 1.02 * limit)
        if r < 0.7:
            return self.near(self.rng.choice([limit, -limit]))
        if r < 0.85:
            return self.signed(self.magnitude(-60, 0))
        return float(self.rng.randrange(-int(limit) - 4, int(limit) + 4))

    def arc(self):
        r = self.rng.random()
        if r < 0.6:
            return self.rng.uniform(-1.0, 1.0)
        if r < 0.95:
            return self.signed(1.0 - self.magnitude(-54, -1))
        return self.signed(self.rng.choice([1.0, math.nextafter(1.0, 2.0), 1.5]))

    def arc_tangent(self):
        return self.signed(self.magnitude(-1074, 1024))

    def periodic(self, degrees):
        r = self.rng.random()
        right_angle = 90.0 if degrees else math.pi / 2
        if r < 0.7:
            x = self.magnitude(-40, 60 if not degrees else 66)
        else:
            x = self.near(self.rng.randrange(1, 1 << self.rng.randrange(1, 50)) * right_angle)
        return self.signed(x)

    def power(self):
        """Base and exponent of Y to the power X."""
        r = self.rng.random()
        base = self.magnitude(-30, 30)
        if r < 0.1:
            base = -base
        if self.rng.random() < 0.3:
            exponent = float(self.rng.randrange(-300, 300))
        else:
            exponent = self.rng.uniform(-60.0, 60.0)
        return base, exponent


def script(part):
    """The lines of part PART of the script."""
    rng = random.Random(SEED * 1000 + part)
    args = Arguments(rng)
    keys = list(FUNCTIONS)
    degrees = True  # the calculator starts in degrees
    lines = [f"# Random library function calls, part {part} of {PARTS} (random_functions.py)"]

    def paste(x):
        lines.append(f'popup Label37 "{number_text(x)}"')
        lines.append("N8Click")

    for _ in range(CALLS_PER_PART):
        key = rng.choice(keys)
        name = FUNCTIONS[key]
        if name in ("sin", "cos", "tg", "asin", "acos", "atg") and rng.random() < 0.05:
            degrees = not degrees
            lines.append(f"TrackBar1 {1 if degrees else 0}")
        if name in ("lg", "lg2", "ln"):
            paste(args.logarithm())
        elif name == "sqrt":
            paste(args.square_root())
        elif name == "10^x":
            paste(args.exponential(308.25))
        elif name == "2^x":
            paste(args.exponential(1024.0))
        elif name == "e^x":
            paste(args.exponential(709.78))
        elif name in ("asin", "acos"):
            paste(args.arc())
        elif name == "atg":
            paste(args.arc_tangent())
        elif name in ("sin", "cos", "tg"):
            paste(args.periodic(degrees))
        else:
            base, exponent = args.power()
            paste(base)
            lines.append("BitBtn7")
            paste(exponent)
        lines.append("BitBtn12")
        lines.append(key)
    return lines


def main():
    if len(sys.argv) not in (2, 3) or not sys.argv[1].isdigit() or int(sys.argv[1]) >= PARTS:
        sys.exit(__doc__)
    text = "\n".join(script(int(sys.argv[1]))) + "\n"
    if len(sys.argv) == 3:
        with open(sys.argv[2], "w", encoding="utf-8") as out:
            out.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
