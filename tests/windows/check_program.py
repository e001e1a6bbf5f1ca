#!/usr/bin/env python3
"""Checks the file zh958r.exe: one program that needs no DLL beyond those of Windows and loads
the accessibility ones only when asked, with a manifest that declares it dpi-aware and asks for
common controls 6, and the program icon made from resources/zh958r.xpm.

    check_program.py zh958r.exe WINDRES OBJDUMP zh958r.xpm
"""

import re
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "shell-win32"))
from xpm2ico import read_xpm  # noqa: E402

# DLLs that every Windows has; a DLL of the compiler's run-time libraries is not among them.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "msvcrt.dll",
               "advapi32.dll", "shell32.dll", "ole32.dll", "oleaut32.dll", "oleacc.dll", "imm32.dll",
               "uxtheme.dll"}
# Loaded when a screen reader first asks (shell-win32/Accessible.cpp): imported, they and OLE
# behind them were loaded before the first window, which most sessions never need.
ON_DEMAND_DLLS = {"ole32.dll", "oleaut32.dll", "oleacc.dll"}
RT_ICON, RT_GROUP_ICON, RT_MANIFEST = 3, 14, 24


def resources(res):
    """(type, name, data) of each resource in a .res file."""
    out, pos = [], 0
    while pos + 8 <= len(res):
        data_size, header_size = struct.unpack_from("<II", res, pos)

        def ident(at):
            if struct.unpack_from("<H", res, at)[0] == 0xFFFF:
                return struct.unpack_from("<H", res, at + 2)[0], at + 4
            end = at
            while struct.unpack_from("<H", res, end)[0] != 0:
                end += 2
            return res[at:end].decode("utf-16-le"), end + 2

        rtype, at = ident(pos + 8)
        name, _ = ident(at)
        data = res[pos + header_size:pos + header_size + data_size]
        out.append((rtype, name, data))
        pos += header_size + data_size
        pos += (-pos) % 4
    return out


def icon_pixels(image):
    """The 32-bit icon image as rows of (r, g, b) or None for a transparent pixel."""
    size, width, height2, _, bpp = struct.unpack_from("<IiiHH", image)
    height = height2 // 2
    assert bpp == 32, f"icon image has {bpp} bits a pixel"
    xor = image[size:size + width * height * 4]
    mask_stride = ((width + 31) // 32) * 4
    mask = image[size + width * height * 4:]
    rows = []
    for y in range(height):
        bottom_up = height - 1 - y
        row = []
        for x in range(width):
            b, g, r, a = xor[(bottom_up * width + x) * 4:(bottom_up * width + x) * 4 + 4]
            masked = mask[bottom_up * mask_stride + x // 8] & (0x80 >> (x % 8))
            if bool(masked) != (a == 0):
                raise AssertionError(f"pixel ({x}, {y}): mask and alpha disagree")
            row.append(None if masked else (r, g, b))
        rows.append(row)
    return width, height, rows


def read_resources(windres, exe):
    """(type, name, data) of each resource of a Windows program."""
    with tempfile.TemporaryDirectory() as tmp:
        res_file = Path(tmp) / "program.res"
        subprocess.run([windres, "-i", exe, "-O", "res", "-o", str(res_file)], check=True)
        return resources(res_file.read_bytes())


def icon_failures(found, xpm):
    """What is wrong with the first icon among the resources `found`, compared with the
    picture in the file `xpm`."""
    groups = [(n, d) for t, n, d in found if t == RT_GROUP_ICON]
    icons = {n: d for t, n, d in found if t == RT_ICON}
    if not groups:
        return ["no program icon"]
    _, group = groups[0]
    _, _, count = struct.unpack_from("<HHH", group)
    entries = [struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i) for i in range(count)]
    w, h, *_rest, icon_id = entries[0]
    width, height, expected = read_xpm(Path(xpm).read_text(encoding="utf-8"))
    if (w, h) != (width % 256, height % 256):
        return [f"icon is {w} × {h}, the picture {width} × {height}"]
    if icon_id not in icons:
        return ["the icon group names a missing image"]
    _, _, rows = icon_pixels(icons[icon_id])
    wrong = [(x, y) for y in range(height) for x in range(width)
             if rows[y][x] != expected[y][x]]
    if wrong:
        return [f"{len(wrong)} icon pixels differ from the picture, first at {wrong[0]}"]
    return []


def check(exe, windres, objdump, xpm):
    """What is wrong with the program file `exe`: an empty list when nothing is."""
    failures = []

    dump = subprocess.run([objdump, "-p", exe], capture_output=True, text=True, check=True).stdout
    dlls = {d.lower() for d in re.findall(r"DLL Name: (\S+)", dump)}
    if not dlls:
        failures.append("no imported DLL found: not a Windows program?")
    if dlls - SYSTEM_DLLS:
        failures.append(f"needs DLLs that are not part of Windows: {sorted(dlls - SYSTEM_DLLS)}")
    if dlls & ON_DEMAND_DLLS:
        failures.append(f"imports {sorted(dlls & ON_DEMAND_DLLS)}, which start-up does not need")
    if not re.search(r"Subsystem\s+00000002", dump):
        failures.append("not a window program (subsystem is not Windows GUI)")

    found = read_resources(windres, exe)

    manifests = [d for t, _, d in found if t == RT_MANIFEST]
    if len(manifests) != 1:
        failures.append(f"{len(manifests)} manifests")
    else:
        manifest = manifests[0].decode("utf-8")
        if not re.search(r"<dpiAwareness[^>]*>\s*PerMonitorV2", manifest):
            failures.append("the manifest does not declare per-monitor (v2) dpi awareness")
        if not re.search(r"<dpiAware[^>]*>\s*true", manifest):
            failures.append("the manifest does not declare dpi awareness for older systems")
        if not re.search(r'name="Microsoft.Windows.Common-Controls"\s+version="6\.0\.0\.0"',
                         manifest):
            failures.append("the manifest does not ask for common controls 6")

    failures += icon_failures(found, xpm)
    return failures


def main():
    failures = check(*sys.argv[1:5])
    for failure in failures:
        print(failure)
    print("zh958r.exe:", "FAILED" if failures else "ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
