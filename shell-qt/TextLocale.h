// The character type of the C library, which Xlib uses to write the window titles.
#pragma once

namespace zh958r::qt {

// Qt writes every 8-bit text as UTF-8, whatever the locale; Xlib converts a window's legacy
// title WM_NAME from the character type of the C library's locale. Where the user's locale is
// not installed (the C library then stays in "C") or is not UTF-8, the two disagree and the title
// arrives garbled. This switches the character type alone to the UTF-8 variant of the locale, or
// to C.UTF-8; numbers and messages keep the user's locale. Call it after QApplication is built,
// which sets the locale from the environment.
void useUtf8CharacterType();

} // namespace zh958r::qt
