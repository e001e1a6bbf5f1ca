#!/usr/bin/env python3
"""README.txt of the Windows packages from a small README: the opening paragraph, how to start
the program, the user-guide section and nothing after it, headings underlined, tables in
columns, code marks and notes to the editors dropped, CR LF and the UTF-8 byte order mark.

    user_guide_test.py packaging/windows/user_guide.py
"""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = sys.argv.pop(1)

README = """# Ж9-58Р

A calculator
in two lines.

```
make run
```

## User guide

<!-- a note to the editors -->

### Keys

Press `F` first.

| Key | After F |
|---|---|
| 7 | sin |
| X↔Y | yˣ |


## The Windows program

Built with make windows.
"""

GUIDE = (
    "\ufeffЖ9-58Р: user guide\r\n"
    "==================\r\n"
    "\r\n"
    "A calculator\r\n"
    "in two lines.\r\n"
    "\r\n"
    "Starting it\r\n"
    "-----------\r\n"
    "\r\n"
    "Installed, it is in the Start menu as \"Калькулятор\". The portable zip needs no installing:\r\n"
    "start zh958r.exe in the folder it was unpacked to.\r\n"
    "\r\n"
    "Keys\r\n"
    "----\r\n"
    "\r\n"
    "Press F first.\r\n"
    "\r\n"
    "Key  After F\r\n"
    "---  -------\r\n"
    "7    sin\r\n"
    "X↔Y  yˣ\r\n"
)


class UserGuide(unittest.TestCase):
    def test_guide_of_a_small_readme(self):
        with tempfile.TemporaryDirectory() as tmp:
            source, target = Path(tmp, "README.md"), Path(tmp, "README.txt")
            source.write_text(README, encoding="utf-8")
            subprocess.run([sys.executable, SCRIPT, source, target, "Калькулятор"], check=True)
            self.assertEqual(target.read_bytes().decode("utf-8"), GUIDE)

    def test_a_readme_without_the_section_is_an_error(self):
        with tempfile.TemporaryDirectory() as tmp:
            source = Path(tmp, "README.md")
            source.write_text("# Ж9-58Р\n\nText.\n", encoding="utf-8")
            done = subprocess.run([sys.executable, SCRIPT, source, Path(tmp, "out"), "К"],
                                  capture_output=True, text=True)
            self.assertNotEqual(done.returncode, 0)
            self.assertIn("User guide", done.stderr)
            self.assertFalse(Path(tmp, "out").exists())


if __name__ == "__main__":
    unittest.main(verbosity=2)
