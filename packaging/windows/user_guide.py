#!/usr/bin/env python3
"""Writes README.txt of the Windows packages: the user guide of README.md, as a text that
Notepad opens with a double click.

    user_guide.py README.md README.txt TITLE

TITLE is the program's name in the Start menu.

The guide is README.md's opening paragraph (what the program is), how to start it on Windows,
and the section "## User guide" up to the next section of that level: the build, apt and the
screenshot stay out. Markdown becomes plain text: headings underlined, tables as columns
padded with blanks, code marks dropped. Lines end with CR LF, and the file starts with the
UTF-8 byte order mark, without which older Notepads read the Cyrillic as ANSI. One-line HTML
comments, notes to the README's editors, are left out.
"""

import re
import sys
from pathlib import Path

SECTION = "## User guide"
STARTING = """### Starting it

Installed, it is in the Start menu as "{title}". The portable zip needs no installing:
start zh958r.exe in the folder it was unpacked to.
"""


def guide_lines(markdown):
    """The title, the opening paragraph and the user-guide section of the README."""
    lines = markdown.splitlines()
    title = lines[0].removeprefix("# ").strip()
    rest = lines[1:]
    while rest and not rest[0].strip():
        rest = rest[1:]
    intro = []
    while rest and rest[0].strip():
        intro.append(rest.pop(0))
    try:
        start = lines.index(SECTION)
    except ValueError:
        sys.exit(f"user_guide.py: no section {SECTION!r} in the README")
    section = []
    for line in lines[start + 1:]:
        if line.startswith("## "):
            break
        section.append(line)
    return title, intro, section


def cells(row):
    return [cell.strip() for cell in row.strip().strip("|").split("|")]


def table_text(rows):
    """A Markdown table as columns; the line of dashes under the head stays a line of dashes."""
    body = [cells(row) for row in rows if not re.fullmatch(r"\|?[\s|:-]+\|?", row.strip())]
    count = max(len(row) for row in body)
    body = [row + [""] * (count - len(row)) for row in body]
    widths = [max(len(row[i]) for row in body) for i in range(count)]

    def line(row):
        return "  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip()

    rule = "  ".join("-" * width for width in widths)
    return [line(body[0]), rule] + [line(row) for row in body[1:]]


def plain(markdown_lines):
    """Markdown of headings, paragraphs and tables as plain text."""
    out = []
    i = 0
    while i < len(markdown_lines):
        line = markdown_lines[i]
        if line.startswith("|"):
            rows = []
            while i < len(markdown_lines) and markdown_lines[i].startswith("|"):
                rows.append(markdown_lines[i])
                i += 1
            out += table_text(rows)
            continue
        heading = re.match(r"#+\s+(.*)", line)
        if re.fullmatch(r"<!--.*-->", line.strip()):
            pass  # a note to the README's editors
        elif heading:
            out += [heading.group(1), "-" * len(heading.group(1))]
        else:
            out.append(line)
        i += 1
    return [line.replace("`", "") for line in out]


def guide(markdown, start_menu_name):
    title, intro, section = guide_lines(markdown)
    heading = f"{title}: user guide"
    starting = STARTING.format(title=start_menu_name).splitlines()
    lines = [heading, "=" * len(heading), ""] + intro + [""] + plain(starting + [""] + section)
    # One blank line between blocks, none at the end.
    text = re.sub(r"\n{3,}", "\n\n", "\n".join(lines)).strip("\n")
    return text.replace("\n", "\r\n") + "\r\n"


def main():
    source, target, start_menu_name = sys.argv[1:4]
    text = guide(Path(source).read_text(encoding="utf-8"), start_menu_name)
    Path(target).write_bytes(b"\xef\xbb\xbf" + text.encode("utf-8"))


if __name__ == "__main__":
    main()
