#!/usr/bin/env python3
"""Writes a Windows icon file with one 32-bit image from an XPM picture.

    xpm2ico.py picture.xpm picture.ico

The XPM is the C array form: a values line "width height colours chars-per-pixel", the colour
lines ("#RRGGBB", "#RRRRGGGGBBBB" or "None" under the "c" key) and the pixel rows. "None" pixels
become transparent, both in the alpha channel and in the icon's AND mask.
"""
import re
import struct
import sys


def read_xpm(text):
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', re.sub(r"/\*.*?\*/", "", text, flags=re.S))
    width, height, ncolours, cpp = (int(v) for v in strings[0].split()[:4])
    colours = {}
    for line in strings[1:1 + ncolours]:
        key, rest = line[:cpp], line[cpp:].split()
        value = rest[rest.index("c") + 1]
        if value.lower() == "none":
            colours[key] = None
        elif value.startswith("#") and len(value) == 7:
            colours[key] = tuple(int(value[i:i + 2], 16) for i in (1, 3, 5))
        elif value.startswith("#") and len(value) == 13:
            colours[key] = tuple(int(value[i:i + 4], 16) >> 8 for i in (1, 5, 9))
        else:
            raise ValueError(f"colour {value!r} is not #RRGGBB, #RRRRGGGGBBBB or None")
    rows = strings[1 + ncolours:1 + ncolours + height]
    if len(rows) != height or any(len(r) != width * cpp for r in rows):
        raise ValueError("pixel rows do not match the picture's size")
    return width, height, [[colours[r[x * cpp:(x + 1) * cpp]] for x in range(width)] for r in rows]


def icon(width, height, pixels):
    xor = bytearray()
    mask = bytearray()
    mask_stride = ((width + 31) // 32) * 4
    for row in reversed(pixels):  # bitmaps run bottom-up
        bits = bytearray(mask_stride)
        for x, p in enumerate(row):
            if p is None:
                xor += b"\0\0\0\0"
                bits[x // 8] |= 0x80 >> (x % 8)
            else:
                r, g, b = p
                xor += bytes((b, g, r, 255))
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, len(xor) + len(mask),
                         0, 0, 0, 0)
    image = header + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        width, height, pixels = read_xpm(f.read())
    with open(sys.argv[2], "wb") as f:
        f.write(icon(width, height, pixels))


if __name__ == "__main__":
    main()
