#!/usr/bin/env python3
"""The installer under wine, run silently as an administrator deploys it: what it puts into
Program Files, the Start menu and the list of installed programs, README.txt the user guide;
the installed program passes the window test; the silent uninstaller named in the registry
takes everything away again, and leaves alone what the user has put into the program's folder;
installed through its pages on a virtual X server, the finish page's "Запустить" has the shell
start the program, not the elevated installer.

    installer_test.py WINE-RUN zh958r-VERSION-setup.exe STAGE-DIR VERSION PREFIX

STAGE-DIR holds the files the installer was made from; PREFIX is the wine prefix the test
makes anew for itself.
"""

import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

from check_packages import guide_failures

WINE_RUN, SETUP, STAGE, VERSION, PREFIX = sys.argv[1:6]
del sys.argv[1:6]  # the rest is for unittest
PREFIX = Path(PREFIX).resolve()
WINDOW_TEST = Path(__file__).resolve().with_name("window_test.py")

TITLE = "Калькулятор Ж9-58Р"
INSTALL_DIR = r"C:\Program Files\zh958r"
PROGRAM_FILES = ["LICENSE.txt", "README.txt", "Uninstall.exe", "zh958r.exe"]
SHORTCUT = f"ProgramData/Microsoft/Windows/Start Menu/Programs/{TITLE}.lnk"
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\zh958r"
# Of the window test, what shows that the installed copy starts, draws its window and
# pictures, computes, carries an escaped floating-point error to its box and ends with 0; the
# rest of it runs on the program in the build tree.
WINDOW_CASES = [f"WindowsProgram.{name}" for name in (
    "test_1_window_is_centred_with_the_client_area_of_the_form",
    "test_2_display_and_pictures_at_start",
    "test_5_overflow_shows_the_error_box_and_goes_on",
    "test_7_exit_from_the_menu_ends_the_program")]

# Wine writes the Cyrillic name of the shortcut as UTF-8 whatever locale the tests run in; no
# display, so that nothing of the silent installer can show up on the developer's screen.
WINE_ENV = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
WINE_ENV.update(ZH958R_WINEPREFIX=str(PREFIX), WINEPREFIX=str(PREFIX), LC_ALL="C.UTF-8")


def wine(*args, timeout=180, output=None):
    done = subprocess.run([WINE_RUN, *args], env=WINE_ENV, capture_output=True, text=True,
                          timeout=timeout)
    # The uninstaller returns at once and works on from a copy of itself: wait for every
    # program of the prefix, and for wine to write its registry files.
    subprocess.run(["wineserver", "-w"], env=WINE_ENV, check=True, timeout=timeout)
    if output is not None:
        output.append(done.stdout + done.stderr)
    return done.returncode


def new_prefix():
    """A wine prefix made afresh; True when wine could make it."""
    subprocess.run(["wineserver", "-k"], env=WINE_ENV, stderr=subprocess.DEVNULL)
    shutil.rmtree(PREFIX, ignore_errors=True)
    output = []
    if wine("wineboot", output=output) == 0:
        return True
    print("wineboot failed:\n" + "".join(output))
    return False


def unix(windows_path):
    drive, rest = windows_path.split(":", 1)
    assert drive.upper() == "C", windows_path
    return PREFIX / "drive_c" / rest.lstrip("\\").replace("\\", "/")


def temp_folder():
    """The temporary folder of the prefix's user, where wine puts it (C:\\users\\NAME\\Temp
    in wine 8)."""
    output = []
    assert wine("cmd", "/c", "echo", "%TEMP%", output=output) == 0, output
    folder = [line.strip() for line in output[0].splitlines() if re.match(r"[A-Za-z]:\\", line)]
    assert folder, f"no temporary folder in {output}"
    return unix(folder[-1])


def digest(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


def files(temp, uninstallers=frozenset()):
    """Every file and folder of drive C: but wine's own and the uninstaller's copy of itself.
    An NSIS uninstaller cannot delete the file it runs from: it copies itself into a folder of
    its own in the temporary folder (~nsuA.tmp\\Un_A.exe up to NSIS 3.08, ~nsuN.tmp\\Un.exe
    since, and in Debian 12's 3.08), runs the copy and has Windows delete it at the next
    restart. So of the temporary folder this leaves out the files that are byte for byte an
    uninstaller that ran (UNINSTALLERS, their SHA-256) and folders that hold nothing else;
    anything else there counts like everywhere."""
    root = PREFIX / "drive_c"
    out = set()
    for path in root.rglob("*"):
        rel = path.relative_to(root).as_posix()
        if rel == "windows" or rel.startswith("windows/"):
            continue
        if temp in path.parents and nsis_copy(path, temp, uninstallers):
            continue
        out.add(rel)
    return out


def nsis_copy(path, temp, uninstallers):
    if path.is_file():
        return digest(path) in uninstallers
    return path.parent == temp and all(nsis_copy(p, temp, uninstallers) for p in path.iterdir())


def processes():
    """Name, parent's process id and process id of every process of the prefix."""
    done = subprocess.run([WINE_RUN, "wmic", "process", "get", "name,parentprocessid,processid"],
                          env=WINE_ENV, capture_output=True, timeout=120)
    out = done.stdout
    text = out.decode("utf-16") if out[:2] in (b"\xff\xfe", b"\xfe\xff") else out.decode()
    rows = [line.split() for line in text.splitlines()[1:]]
    return [(row[0], int(row[1]), int(row[2])) for row in rows if len(row) == 3]


class Display:
    """A virtual X server with a window manager, for the installer's pages."""

    def __init__(self, tmp):
        read, write = os.pipe()
        self.log = open(Path(tmp) / "xvfb.log", "w+b")
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                      "1024x768x24", "-nolisten", "tcp", "-noreset"],
                                     pass_fds=[write], stderr=self.log)
        os.close(write)
        # To the end of the line: the server writes the number and the line's end apart, and
        # ends ("Cannot write display number to fd") when the pipe was closed in between. Its
        # number is then free, and the next X server started on the machine, another test's,
        # gets it: what this one's tools saw there was that server's windows.
        with os.fdopen(read, "rb") as pipe:
            self.name = ":" + pipe.readline().decode().strip()
        self.env = dict(os.environ, DISPLAY=self.name, LC_ALL="C.UTF-8")
        end = time.monotonic() + 60
        try:
            while subprocess.run(["xdpyinfo"], env=self.env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL).returncode != 0:
                self.check_running()
                assert time.monotonic() < end, f"the X server on {self.name} does not answer"
                time.sleep(0.1)
        except AssertionError:
            self.close()
            raise
        self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)

    def check_running(self):
        """Fails when the X server has ended: its number may be another's by now."""
        if self.xvfb.poll() is not None:
            self.log.seek(0)
            raise AssertionError(f"the X server on {self.name} ended ({self.xvfb.returncode}): "
                                 + self.log.read().decode(errors="replace")[-2000:])

    def x(self, *args):
        """What an X tool writes; nothing when it hangs (the next round asks again)."""
        self.check_running()
        try:
            return subprocess.run(list(args), env=self.env, capture_output=True, text=True,
                                  timeout=20).stdout
        except subprocess.TimeoutExpired:
            return ""

    def windows(self):
        """{window: its name} of the windows shown."""
        ids = self.x("xdotool", "search", "--onlyvisible", "--name", ".").split()
        return {w: self.x("xdotool", "getwindowname", w).strip() for w in ids}

    def close(self):
        for process in (getattr(self, "wm", None), self.xvfb):
            if process is not None:
                process.terminate()
                process.wait()
        self.log.close()


def unescape(text):
    """A string value as wine's registry files write it."""
    out, i = [], 0
    while i < len(text):
        if text[i] != "\\":
            out.append(text[i])
            i += 1
        elif text[i + 1] == "x":
            digits = re.match(r"[0-9a-fA-F]{1,4}", text[i + 2:]).group()
            out.append(chr(int(digits, 16)))
            i += 2 + len(digits)
        else:
            out.append({"n": "\n", "r": "\r", "t": "\t", "0": "\0"}.get(text[i + 1], text[i + 1]))
            i += 2
    return "".join(out)


def registry_key(key):
    """The values of a key of HKEY_LOCAL_MACHINE, None when there is no such key."""
    header = "[" + key.replace("\\", "\\\\") + "]"
    lines = (PREFIX / "system.reg").read_text(encoding="utf-8").splitlines()
    starts = [i for i, line in enumerate(lines) if line.lower().startswith(header.lower() + " ")]
    if not starts:
        return None
    values = {}
    for line in lines[starts[0] + 1:]:
        if not line:
            break
        m = re.match(r'"((?:[^"\\]|\\.)*)"=(.*)$', line)
        if not m:
            continue
        name, value = unescape(m.group(1)), m.group(2)
        if value.startswith('"'):
            values[name] = unescape(value[1:-1])
        elif value.startswith("dword:"):
            values[name] = int(value[6:], 16)
        else:
            values[name] = value
    return values


def shortcut(path):
    """Target, working folder, description, icon and icon index of a Windows shortcut (.lnk)."""
    data = path.read_bytes()
    assert struct.unpack_from("<I", data)[0] == 0x4C, "not a shell link"
    flags, = struct.unpack_from("<I", data, 20)
    icon_index, = struct.unpack_from("<i", data, 56)
    pos = 76
    if flags & 0x01:  # an item id list: the target as the shell names it
        pos += 2 + struct.unpack_from("<H", data, pos)[0]
    target = None
    if flags & 0x02:  # link info: the target as a path
        size, _, info_flags, _, base_offset = struct.unpack_from("<IIIII", data, pos)
        if info_flags & 1:
            end = data.index(b"\0", pos + base_offset)
            target = data[pos + base_offset:end].decode("cp1252")
        pos += size
    strings = {}
    for bit, name in ((0x04, "description"), (0x08, "relative"), (0x10, "folder"),
                      (0x20, "arguments"), (0x40, "icon")):
        if flags & bit:
            count, = struct.unpack_from("<H", data, pos)
            width = 2 if flags & 0x80 else 1
            raw = data[pos + 2:pos + 2 + count * width]
            # Wine counts the terminating zero of the working folder.
            strings[name] = raw.decode("utf-16-le" if width == 2 else "cp1252").rstrip("\0")
            pos += 2 + count * width
    return dict(strings, target=target, icon_index=icon_index)


class Installer(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Wine now and then fails to make a prefix on its first start on a machine (the failure
        # is printed); a second try from scratch tells that from a lasting fault.
        assert new_prefix() or new_prefix(), "no wine prefix"
        cls.temp = temp_folder()
        cls.uninstallers = set()
        cls.before = cls.files()
        cls.install_status = wine(SETUP, "/S")

    @classmethod
    def files(cls):
        return files(cls.temp, cls.uninstallers)

    def uninstall(self, program, *args):
        """Runs an uninstaller; the copy of itself it leaves in the temporary folder is NSIS's."""
        self.uninstallers.add(digest(unix(program)))
        return wine(program, *args)

    def test_1_installs_the_program_files_and_the_shortcut_only(self):
        self.assertEqual(self.install_status, 0)
        folder = "Program Files/zh958r"
        self.assertEqual(self.files() - self.before,
                         {folder, SHORTCUT} | {f"{folder}/{name}" for name in PROGRAM_FILES})
        for name in ("zh958r.exe", "README.txt", "LICENSE.txt"):
            with self.subTest(name):
                self.assertEqual((unix(INSTALL_DIR) / name).read_bytes(),
                                 (Path(STAGE) / name).read_bytes())
        self.assertEqual(guide_failures("README.txt",
                                        (unix(INSTALL_DIR) / "README.txt").read_bytes()), [])

    def test_2_start_menu_entry_starts_the_program_with_its_icon(self):
        link = shortcut(PREFIX / "drive_c" / SHORTCUT)
        exe = INSTALL_DIR + r"\zh958r.exe"
        self.assertEqual(link["target"].lower(), exe.lower())
        self.assertEqual(link["folder"].lower(), INSTALL_DIR.lower())
        self.assertEqual(link["icon"].lower(), exe.lower())
        self.assertEqual(link["icon_index"], 0)
        self.assertEqual(link["description"], TITLE)
        self.assertEqual(link.get("arguments", ""), "")

    def test_3_entry_among_the_installed_programs(self):
        values = registry_key(UNINSTALL_KEY)
        self.assertIsNotNone(values, "no uninstall entry in the 64-bit registry")
        size = values.pop("EstimatedSize")
        on_disk = sum((unix(INSTALL_DIR) / name).stat().st_size for name in PROGRAM_FILES)
        self.assertLessEqual(abs(size - on_disk / 1024), len(PROGRAM_FILES), "EstimatedSize")
        self.assertEqual(values, {
            "DisplayName": TITLE,
            "DisplayVersion": VERSION,
            "Publisher": "The zh958r developers",
            "DisplayIcon": INSTALL_DIR + r"\zh958r.exe,0",
            "InstallLocation": INSTALL_DIR,
            "UninstallString": f'"{INSTALL_DIR}\\Uninstall.exe"',
            "QuietUninstallString": f'"{INSTALL_DIR}\\Uninstall.exe" /S',
            "NoModify": 1,
            "NoRepair": 1,
        })

    def test_4_installed_program_passes_the_window_test(self):
        def window_test():
            return subprocess.run(
                [sys.executable, str(WINDOW_TEST), WINE_RUN,
                 str(unix(INSTALL_DIR) / "zh958r.exe"), *WINDOW_CASES],
                env=dict(os.environ, ZH958R_WINEPREFIX=str(PREFIX)), capture_output=True,
                text=True, timeout=300)
        done = window_test()
        if done.returncode != 0:
            # On a loaded machine wine now and then places the window as on a screen 640 pixels
            # wide and then loses it, a start-up race of its own; a fault of the program fails
            # twice.
            print("window test failed, once more:\n" + done.stdout + done.stderr)
            done = window_test()
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_5_quiet_uninstall_leaves_nothing_behind(self):
        command = registry_key(UNINSTALL_KEY)["QuietUninstallString"]
        program, args = re.fullmatch(r'"([^"]+)"\s*(.*)', command).groups()
        self.assertEqual(self.uninstall(program, *args.split()), 0)
        self.assertEqual(self.files() ^ self.before, set(), "files left or taken away")
        self.assertIsNone(registry_key(UNINSTALL_KEY))
        for name in ("system.reg", "user.reg"):
            text = (PREFIX / name).read_text(encoding="utf-8")
            self.assertNotIn("zh958r", text.lower(), f"{name} still names the program")

    def test_6_uninstall_keeps_the_users_files_in_the_folder(self):
        # Installed into a folder the user keeps other files in: those must survive.
        folder = PREFIX / "drive_c" / "Tools"
        (folder / "notes").mkdir(parents=True)
        (folder / "notes" / "list.txt").write_text("1\n")
        (folder / "sum.txt").write_text("2\n")
        ours = self.files()
        self.assertEqual(wine(SETUP, "/S", r"/D=C:\Tools"), 0)
        self.assertTrue((folder / "zh958r.exe").is_file())
        self.assertEqual(self.uninstall(r"C:\Tools\Uninstall.exe", "/S"), 0)
        self.assertEqual(self.files(), ours)
        self.assertIsNone(registry_key(UNINSTALL_KEY))

    def test_7_run_from_the_finish_page_is_started_by_the_shell(self):
        # The installer's pages, each taken with Return, its default button: "Принимаю",
        # "Установить", and "Готово" with "Запустить" ticked, as it is by default. Wine has no
        # elevation to see; what shows is who starts the program: not the installer but
        # Explorer, which on Windows starts it with the rights of the user's shell. Under wine
        # the Explorer the installer calls starts the program itself and ends at once, so the
        # installer's process id is taken while its pages are up.
        for tool in ("Xvfb", "xdpyinfo", "xdotool", "openbox"):
            if shutil.which(tool) is None:
                self.skipTest(f"{tool} is not installed")
        with tempfile.TemporaryDirectory() as tmp:
            display = Display(tmp)
            env = dict(WINE_ENV, DISPLAY=display.name)
            setup = None
            try:
                setup = subprocess.Popen([WINE_RUN, SETUP], env=env, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
                captions, program, installer = set(), None, None
                end = time.monotonic() + 240
                while program is None and time.monotonic() < end:
                    shown = display.windows()
                    program = next((w for w, name in shown.items() if name == TITLE), None)
                    pages = [w for w, name in shown.items() if name.startswith("Установка")]
                    captions |= {shown[w] for w in pages}
                    if pages and installer is None:
                        installer = [pid for name, _, pid in processes()
                                     if name.lower() == Path(SETUP).name.lower()]
                    if pages and program is None:
                        display.x("xdotool", "windowactivate", "--sync", pages[0],
                                  "key", "Return")
                    time.sleep(1)
                self.assertIsNotNone(program, f"no program window; windows: {shown}")
                self.assertEqual({c.strip() for c in captions}, {"Установка калькулятора Ж9-58Р"})
                table = processes()
                names = {pid: name.lower() for name, _, pid in table}
                started = [(parent, pid) for name, parent, pid in table
                           if name.lower() == "zh958r.exe"]
                self.assertEqual(len(started), 1, table)
                self.assertEqual(len(installer), 1, "the installer's process")
                self.assertNotEqual(started[0][0], installer[0], "started by the installer")
                # Where the process that started it is still there, it is Explorer.
                self.assertIn(names.get(started[0][0], "explorer.exe"), {"explorer.exe"}, table)
                setup.wait(timeout=120)  # the installer ends, the program goes on
            finally:
                subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
                if setup is not None:
                    setup.wait(timeout=60)
                display.close()


if __name__ == "__main__":
    unittest.main(verbosity=2)
