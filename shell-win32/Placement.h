// Size and place of the top-level windows.
#pragma once

#include <windows.h>

namespace zh958r::win32 {

// Gives the window a client area of exactly width × height, whatever its frame and menu bar
// take (a menu bar that wraps is measured, not assumed).
void setClientSize(HWND hwnd, int width, int height, int dpi);

// Centres the whole window, frame included, on the screen: (screen − window) / 2, truncated,
// and never less than 0.
void centreOnScreen(HWND hwnd);

} // namespace zh958r::win32
