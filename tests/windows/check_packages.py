#!/usr/bin/env python3
"""Checks the files a Windows user downloads: the portable zip holds the program, README.txt
and LICENSE.txt and nothing else, the texts with Windows line ends, the program stripped of its
debugging information and still all that check_program.py asks of it; the installer is a
64-bit Windows program with the program's icon and the version in its file properties.

    check_packages.py ZIP SETUP VERSION WINDRES OBJDUMP zh958r.xpm README.md LICENSE
"""

import re
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

from check_program import check, icon_failures, read_resources

RT_VERSION = 16


def text_failures(name, data, source):
    failures = []
    if data.replace(b"\r\n", b"\n") != Path(source).read_bytes().replace(b"\r\n", b"\n"):
        failures.append(f"{name} is not the text of {Path(source).name}")
    if b"\n" in data.replace(b"\r\n", b""):
        failures.append(f"{name} has lines that do not end with CR LF")
    return failures


def zip_failures(zip_path, windres, objdump, xpm, readme, licence):
    failures = []
    with zipfile.ZipFile(zip_path) as archive, tempfile.TemporaryDirectory() as tmp:
        names = sorted(archive.namelist())
        if names != ["LICENSE.txt", "README.txt", "zh958r.exe"]:
            return [f"the zip holds {names}"]
        failures += text_failures("README.txt", archive.read("README.txt"), readme)
        failures += text_failures("LICENSE.txt", archive.read("LICENSE.txt"), licence)
        exe = archive.extract("zh958r.exe", tmp)
        sections = subprocess.run([objdump, "-h", exe], capture_output=True, text=True,
                                  check=True).stdout
        debug = sorted(set(re.findall(r"^\s*\d+\s+(\.debug\w*)", sections, re.M)))
        if debug:
            failures.append(f"zh958r.exe in the zip keeps its debugging sections {debug}")
        symbols = subprocess.run([objdump, "-t", exe], capture_output=True, text=True,
                                 check=True).stdout
        if "no symbols" not in symbols:
            failures.append("zh958r.exe in the zip keeps its symbol table")
        failures += [f"zh958r.exe in the zip: {f}" for f in check(exe, windres, objdump, xpm)]
    return failures


def setup_failures(setup, version, windres, objdump, xpm):
    failures = []
    dump = subprocess.run([objdump, "-p", setup], capture_output=True, text=True,
                          check=True).stdout
    if not re.search(r"^Magic\s+020b", dump, re.M):
        failures.append("the installer is not a 64-bit program")
    found = read_resources(windres, setup)
    failures += [f"installer: {f}" for f in icon_failures(found, xpm)]
    versions = [d for t, _, d in found if t == RT_VERSION]
    if not versions or version.encode("utf-16-le") not in versions[0]:
        failures.append(f"the installer's file properties do not name version {version}")
    return failures


def main():
    zip_path, setup, version, windres, objdump, xpm, readme, licence = sys.argv[1:9]
    failures = zip_failures(zip_path, windres, objdump, xpm, readme, licence)
    failures += setup_failures(setup, version, windres, objdump, xpm)
    for failure in failures:
        print(failure)
    print("Windows packages:", "FAILED" if failures else "ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
