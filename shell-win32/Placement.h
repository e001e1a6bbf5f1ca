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

// Both in one move, as the frame is computed before the window is moved: under wine every move
// of a top-level window costs round trips to the server and to the X server. A menu bar that
// wraps costs one move more.
void placeCentred(HWND hwnd, int width, int height, int dpi);

} // namespace zh958r::win32
