#!/usr/bin/env python3
"""Checks the files a Windows user downloads: the portable zip holds the program, README.txt
and LICENSE.txt and nothing else, the texts with Windows line ends, README.txt the user guide
and not the developer's README, the program stripped of its debugging information and still
all that check_program.py asks of it; the installer is a 64-bit Windows program with the
program's icon, and the program and the installer name the same product, publisher and
copyright in their file properties. The installer's and the uninstaller's texts, read from the
compiled installer, name the program in the case each sentence needs, and "Запустить" of the
finish page starts the program through the user's shell.

    check_packages.py ZIP SETUP VERSION WINDRES OBJDUMP zh958r.xpm LICENSE
"""

import lzma
import re
import struct
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

from check_program import check, icon_failures, read_resources

RT_VERSION = 16
TITLE = "Калькулятор Ж9-58Р"
# The file properties both programs show; the installer describes itself, the program itself.
PROPERTIES = {
    "ProductName": TITLE,
    "CompanyName": "The zh958r developers",
    "LegalCopyright": "Copyright (c) 2026 The zh958r developers",
}
DESCRIPTIONS = {"program": TITLE, "installer": "Установка калькулятора Ж9-58Р 1.0.6"}

# What a Windows user reads in README.txt: the user guide, each part of it, a table of it set
# in columns; and what stays out: the build, its tools, and the README's picture.
GUIDE_TEXTS = [
    "Ж9-58Р: user guide",
    "A desktop calculator in reverse Polish notation",
    "Installed, it is in the Start menu as \"Калькулятор Ж9-58Р\".",
    "start zh958r.exe in the folder it was unpacked to.",
    "Reverse Polish entry",
    "The registers",
    "The F functions",
    "The reactance calculator",
    "the resonance frequency of L = 1 mH and C = 1 µF",
]
GUIDE_LINES = [r"7 +sin +sine of X", r"f +L, C +1 / \(2π·√\(L·C\)\) +resonance frequency"]
NOT_GUIDE_TEXTS = ["make run", "make test", "apt-get", "docs/screenshot.png", "cmake",
                   "Debian", "mingw", "![", "```", "|---|"]

# Every text of the installer's and the uninstaller's pages that names the program, as it
# must read; NSIS's own texts, which put the name in as it stands, must be replaced by them.
INSTALLER_TEXTS = [
    "Установка калькулятора Ж9-58Р",
    "Перед установкой калькулятора Ж9-58Р ознакомьтесь с лицензионным соглашением.",
    "Выберите папку для установки калькулятора Ж9-58Р.",
    "Программа установит калькулятор Ж9-58Р в указанную папку.",
    "Укажите папку для установки калькулятора Ж9-58Р:",
    "Подождите, идёт копирование файлов калькулятора Ж9-58Р...",
    "Завершение работы мастера установки калькулятора Ж9-58Р",
    "Калькулятор Ж9-58Р установлен на ваш компьютер.",
    "&Запустить калькулятор Ж9-58Р",
    "Вы действительно хотите отменить установку калькулятора Ж9-58Р?",
]
UNINSTALLER_TEXTS = [
    "Удаление калькулятора Ж9-58Р",
    "Удаление калькулятора Ж9-58Р с компьютера.",
    "Калькулятор Ж9-58Р будет удалён с вашего компьютера.",
    "Подождите, идёт удаление файлов калькулятора Ж9-58Р...",
]
# In a Unicode installer's strings NSIS marks a language string put in at run time with 1, a
# shell folder with 2 and a variable with 3, each followed by one character of its number.
LANG_CODE, SHELL_CODE, VAR_CODE = "\x01", "\x02", "\x03"
NSIS_SIGNATURE = b"\xef\xbe\xad\xdeNullsoftInst"
BOM = b"\xef\xbb\xbf"


def text_failures(name, data, source):
    failures = []
    if data.replace(b"\r\n", b"\n") != Path(source).read_bytes().replace(b"\r\n", b"\n"):
        failures.append(f"{name} is not the text of {Path(source).name}")
    if b"\n" in data.replace(b"\r\n", b""):
        failures.append(f"{name} has lines that do not end with CR LF")
    return failures


def guide_failures(name, data):
    """Failures of README.txt as the user guide: Notepad's UTF-8 with Windows line ends."""
    failures = []
    if not data.startswith(BOM):
        failures.append(f"{name} does not start with the UTF-8 byte order mark")
    if b"\n" in data.replace(b"\r\n", b""):
        failures.append(f"{name} has lines that do not end with CR LF")
    text = data.removeprefix(BOM).decode("utf-8").replace("\r\n", "\n")
    failures += [f"{name} lacks {t!r}" for t in GUIDE_TEXTS if t not in text]
    failures += [f"{name} lacks a line like {p!r}" for p in GUIDE_LINES
                 if not re.search(f"^{p}$", text, re.M)]
    failures += [f"{name} has {t!r} of the developer's README" for t in NOT_GUIDE_TEXTS
                 if t in text]
    return failures


def zip_failures(zip_path, windres, objdump, xpm, licence):
    failures = []
    with zipfile.ZipFile(zip_path) as archive, tempfile.TemporaryDirectory() as tmp:
        names = sorted(archive.namelist())
        if names != ["LICENSE.txt", "README.txt", "zh958r.exe"]:
            return [f"the zip holds {names}"]
        failures += guide_failures("README.txt", archive.read("README.txt"))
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
        failures += properties_failures("program", read_resources(windres, exe))
    return failures


def version_strings(block, at=0):
    """The strings of a VS_VERSIONINFO resource: {name: value} of its StringFileInfo."""
    strings = {}
    length, value_length, kind = struct.unpack_from("<HHH", block, at)
    end = at + length
    key_end = at + 6
    while block[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = block[at + 6:key_end].decode("utf-16-le")
    pos = (key_end + 2 + 3) & ~3
    if kind == 1 and value_length and not key.endswith("Info") and len(key) != 8:
        value = block[pos:pos + 2 * value_length].decode("utf-16-le").rstrip("\0")
        return {key: value}
    if kind == 0:
        pos += value_length  # the fixed binary part
    pos = (pos + 3) & ~3
    while pos < end:
        child_length, = struct.unpack_from("<H", block, pos)
        if not child_length:
            break
        strings.update(version_strings(block, pos))
        pos = (pos + child_length + 3) & ~3
    return strings


def properties_failures(what, found):
    versions = [d for t, _, d in found if t == RT_VERSION]
    if not versions:
        return [f"the {what} has no file properties"]
    strings = version_strings(versions[0])
    want = dict(PROPERTIES, FileDescription=DESCRIPTIONS[what])
    return [f"the {what}'s file properties: {key} is {strings.get(key)!r}, not {value!r}"
            for key, value in want.items() if strings.get(key) != value]


def nsis_header(data):
    """The uncompressed header of an NSIS program (the script compiled with SetCompressor
    /SOLID lzma) and all that follows it in the solid block."""
    sig = data.find(NSIS_SIGNATURE)
    if sig < 0:
        raise ValueError("no NSIS data")
    body = data[sig + 24:]
    props, dict_size = body[0], struct.unpack_from("<I", body, 1)[0]
    filters = [{"id": lzma.FILTER_LZMA1, "dict_size": dict_size, "lc": props % 9,
                "lp": props // 9 % 5, "pb": props // 45}]
    out = lzma.LZMADecompressor(format=lzma.FORMAT_RAW, filters=filters).decompress(body[5:])
    size, = struct.unpack_from("<I", out)
    return out[4:4 + size], out[4 + size:]


def nsis_texts(header):
    """The strings of an NSIS header: its texts and the arguments of its commands."""
    return [s for s in header.decode("utf-16-le", errors="replace").split("\0") if s]


def pages_failures(what, strings, wanted):
    failures = [f"the {what} lacks the text {t!r}" for t in wanted
                if not any(s.startswith(t) for s in strings)]
    for s in strings:
        if re.search("[А-Яа-яЁё]", s) and LANG_CODE in s:
            failures.append(f"the {what} puts a language string into {s!r} (the program's "
                            "name, undeclined?)")
        if re.search(r"[а-яё,] Калькулятор Ж9-58Р", s):
            failures.append(f"the {what} names the program undeclined in {s!r}")
    return failures


def start_failures(strings):
    """The finish page's "Запустить" hands the program to Explorer, which starts it in the
    user's unelevated shell; the installer itself starts no zh958r.exe."""
    var = f"{VAR_CODE}.\\\\"
    through_shell = re.compile(f'"{SHELL_CODE}.\\\\explorer\\.exe" "{var}zh958r\\.exe"')
    direct = re.compile(f'^"{var}zh958r\\.exe"')
    failures = []
    if not any(through_shell.fullmatch(s) for s in strings):
        failures.append("the installer does not start the program through Explorer")
    failures += [f"the installer starts the program itself: {s!r}" for s in strings
                 if direct.match(s)]
    return failures


def texts_failures(setup):
    header, rest = nsis_header(Path(setup).read_bytes())
    installer = nsis_texts(header)
    # The uninstaller is a file of the installer's data, an NSIS program of its own.
    at = rest.find(NSIS_SIGNATURE)
    if at < 0:
        return ["the installer holds no uninstaller"]
    uninstaller = nsis_texts(nsis_header(rest[at - 4:])[0])
    return (pages_failures("installer", installer, INSTALLER_TEXTS)
            + pages_failures("uninstaller", uninstaller, UNINSTALLER_TEXTS)
            + start_failures(installer))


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
    failures += properties_failures("installer", found)
    failures += texts_failures(setup)
    return failures


def main():
    zip_path, setup, version, windres, objdump, xpm, licence = sys.argv[1:8]
    failures = zip_failures(zip_path, windres, objdump, xpm, licence)
    failures += setup_failures(setup, version, windres, objdump, xpm)
    for failure in failures:
        print(failure)
    print("Windows packages:", "FAILED" if failures else "ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
