#!/usr/bin/env python3
"""Draws the key pictures and the program icon as 16-colour XPM files in this folder.

The XPM files are the sources the programs build from; this script is how they were made and
how to remake them after a change. Run it from anywhere: python3 resources/draw_pictures.py

Every key picture is 26 x 26: the key's face colour fills it, a shade line runs down column 23
and along row 23, a dark line down column 24 and along row 24, and the last column and row are
the transparent grey (149,149,149), written as the colour None so that a toolkit lets the key's
own face show through without any special case.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

SIZE = 26
TRANSPARENT = "None"  # the grey (149,149,149) of the original pictures

BLUE = {"face": "#A2B8E3", "shade": "#7B8EDC", "dark": "#495AB5", "ink": "#000000"}
CLEAR = {"face": "#F1ACAC", "shade": "#F05858", "dark": "#D22424", "ink": "#D22424"}
FUNCTION = {"face": "#A7A778", "shade": "#7C7C36", "dark": "#333300", "ink": "#444400"}

# Symbols as text art: '#' is ink, anything else leaves the face. Each is placed with its top
# left corner at (column, row).
CROSS = ["#.....#", ".#...#.", "..#.#..", "...#...", "..#.#..", ".#...#.", "#.....#"]
PLUS = ["....#...."] * 4 + ["#########"] + ["....#...."] * 4
DIVIDE = ["....#....", "....#....", ".........", ".........", "#########",
          ".........", ".........", "....#....", "....#...."]
MINUS = ["#########"]
UP = [
    "...#...",
    "..###..",
    ".#####.",
    "#######",
] + ["...#..."] * 8
SWAP = [
    # a curved arrow pointing left, then X and Y, then a curved arrow pointing right
    "...#...........",
    "..##...........",
    ".############..",
    "..##.........#.",
    "...#.........#.",
    "...............",
    "#...#...#...#..",
    "#...#...#...#..",
    ".#.#.....#.#...",
    ".#.#.....#.#...",
    "..#.......#....",
    ".#.#......#....",
    ".#.#......#....",
    "#...#.....#....",
    "#...#.....#....",
    "...............",
    ".#.........#...",
    ".#.........##..",
    "..############.",
    "...........##..",
    "...........#...",
]
CX = [
    "..####.........",
    ".######........",
    "###..##........",
    "##.............",
    "##.............",
    "##......##..##.",
    "##.......####..",
    "###..##...##...",
    ".######..####..",
    "..####..##..##.",
]
F = ["######", "######", "##....", "##....", "#####.", "#####.", "##....", "##....",
     "##....", "##...."]

KEYS = {
    "BitBtn2": (BLUE, CROSS, 9, 8),  # centred at (12, 11)
    "BitBtn3": (BLUE, PLUS, 8, 7),  # centred at (12, 11)
    "BitBtn4": (BLUE, DIVIDE, 8, 7),  # bar on row 11, dots in column 12
    "BitBtn5": (BLUE, MINUS, 8, 11),  # row 11, columns 8-16
    "BitBtn6": (BLUE, SWAP, 6, 1),  # letters on rows 7-15, centred on column 12
    "BitBtn7": (BLUE, UP, 9, 6),  # shaft in column 12, rows 6-17
    "BitBtn1": (CLEAR, CX, 6, 6),  # C in columns 6-12, x in columns 14-19
    "BitBtn12": (FUNCTION, F, 9, 7),  # columns 9-14, rows 7-16
}


def key_picture(colours, symbol, left, top):
    grid = [["face"] * SIZE for _ in range(SIZE)]
    for i in range(1, 24):
        grid[i][23] = "shade"
        grid[23][i] = "shade"
    for i in range(0, 25):
        grid[i][24] = "dark"
        grid[24][i] = "dark"
    for i in range(SIZE):
        grid[i][25] = "none"
        grid[25][i] = "none"
    for r, line in enumerate(symbol):
        for c, ch in enumerate(line):
            if ch == "#":
                grid[top + r][left + c] = "ink"
    palette = {"none": TRANSPARENT, **colours}
    return grid, palette


# The icon: a pocket calculator in the 16 standard colours, transparent outside its body.
ICON_COLOURS = {
    "none": TRANSPARENT,
    "black": "#000000",
    "white": "#FFFFFF",
    "silver": "#C0C0C0",
    "grey": "#808080",
    "lime": "#00FF00",
    "blue": "#0000FF",
    "red": "#FF0000",
}
ICON_SIZE = 32


def icon_picture():
    grid = [["none"] * ICON_SIZE for _ in range(ICON_SIZE)]

    def fill(left, top, right, bottom, colour):
        for r in range(top, bottom + 1):
            for c in range(left, right + 1):
                grid[r][c] = colour

    # The body: outlined, lit from the top left.
    fill(3, 1, 28, 30, "black")
    fill(4, 2, 27, 29, "white")
    fill(5, 3, 27, 29, "grey")
    fill(5, 3, 26, 28, "silver")
    # The display, sunk into the body, with three short bars at its right.
    fill(6, 4, 25, 11, "white")
    fill(6, 4, 24, 10, "grey")
    fill(7, 5, 24, 10, "black")
    for left in (10, 15, 20):
        fill(left, 7, left + 3, 8, "lime")
    # The keys: 3 x 3, each with a shadow on its right and bottom edge.
    key_colours = [["grey", "grey", "blue"], ["grey", "grey", "blue"], ["grey", "grey", "red"]]
    for row, top in enumerate((14, 19, 24)):
        for column, left in enumerate((6, 13, 20)):
            fill(left, top, left + 5, top + 3, "black")
            fill(left, top, left + 4, top + 2, key_colours[row][column])
    return grid


def write_xpm(name, rows, colour_of):
    """rows: lists of colour keys; colour_of: key -> XPM colour. One character per pixel."""
    keys = sorted({k for row in rows for k in row}, key=lambda k: (colour_of[k] != TRANSPARENT, k))
    chars = {}
    for k in keys:
        chars[k] = "." if colour_of[k] == TRANSPARENT else "abcdefghijklmnop"[len(chars) - 1]
    assert len(keys) <= 16, name
    lines = [f"{len(rows[0])} {len(rows)} {len(keys)} 1"]
    lines += [f"{chars[k]} c {colour_of[k]}" for k in keys]
    lines += ["".join(chars[k] for k in row) for row in rows]
    with open(os.path.join(HERE, name + ".xpm"), "w") as f:
        f.write("/* XPM */\n")
        f.write(f"static const char* const {name}_xpm[] = {{\n")
        f.write(",\n".join(f'"{line}"' for line in lines))
        f.write("};\n")


def main():
    for name, (colours, symbol, left, top) in KEYS.items():
        grid, palette = key_picture(colours, symbol, left, top)
        write_xpm(name, grid, palette)
    write_xpm("zh958r", icon_picture(), ICON_COLOURS)


if __name__ == "__main__":
    main()
