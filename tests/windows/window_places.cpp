// What the Windows program's own windows are as the system holds them, for the end-to-end test
// that sees them from the X server: the screen's size, each shown window of the program's two
// classes with its title and its whole rectangle (frame included), and which of them is the
// foreground window. Under wine the X window manager draws a frame of its own around them,
// which the program cannot know; this is where the program put them.
//
//   window_places.exe        prints, in UTF-8, one line each:
//     screen WIDTH HEIGHT
//     window LEFT TOP WIDTH HEIGHT TITLE
//     foreground TITLE                     (empty when the foreground is none of them)
#include "program_windows.h"

#include <cstdio>
#include <string>

namespace {

bool ofTheProgram(HWND hwnd) {
  wchar_t name[16] = {};
  GetClassNameW(hwnd, name, 16);
  return lstrcmpW(name, L"TForm1") == 0 || lstrcmpW(name, L"TForm2") == 0;
}

std::string title(HWND hwnd) {
  wchar_t text[128] = {};
  GetWindowTextW(hwnd, text, 128);
  return probe::narrow(text);
}

BOOL CALLBACK printWindow(HWND hwnd, LPARAM) {
  RECT r;
  if (ofTheProgram(hwnd) && IsWindowVisible(hwnd) && GetWindowRect(hwnd, &r)) {
    std::printf("window %ld %ld %ld %ld %s\n", r.left, r.top, r.right - r.left, r.bottom - r.top,
                title(hwnd).c_str());
  }
  return TRUE;
}

} // namespace

int wmain() {
  std::printf("screen %d %d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  EnumWindows(printWindow, 0);
  const HWND foreground = GetForegroundWindow();
  std::printf("foreground %s\n",
              foreground != nullptr && ofTheProgram(foreground) ? title(foreground).c_str() : "");
  return 0;
}
