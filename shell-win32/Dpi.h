// Scaling of the layout, which is given in pixels at 96 dpi, to the window's resolution.
#pragma once

#include <windows.h>

namespace zh958r::win32 {

struct Scale {
  int dpi = USER_DEFAULT_SCREEN_DPI;

  int px(int pixelsAt96) const { return MulDiv(pixelsAt96, dpi, USER_DEFAULT_SCREEN_DPI); }
};

// The resolution the window is shown at (per monitor on Windows 10 and later).
int windowDpi(HWND hwnd);

// AdjustWindowRectEx for that resolution.
void adjustWindowRect(RECT& rect, DWORD style, bool menu, DWORD exStyle, int dpi);

} // namespace zh958r::win32
