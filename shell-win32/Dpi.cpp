/*
 * Finds a window's resolution and the outer rectangle its frame needs there, looking the newer
 * system functions up at run time so that the program still starts where user32 lacks them.
 */
#include "Dpi.h"

namespace zh958r::win32 {

namespace {

// The per-monitor functions exist from Windows 10 1607 on; older systems get the system dpi.
template <typename F> F user32Function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                : nullptr;
}

} // namespace

int windowDpi(HWND hwnd) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  // Looked up on the first call only; a null result is kept too, so later calls go straight to the
  // fallback.
  static const auto getDpiForWindow = user32Function<GetDpiForWindowFn>("GetDpiForWindow");
  if (getDpiForWindow != nullptr && hwnd != nullptr) {
    // 0 means the window handle was not valid; the screen's dpi is used then.
    if (UINT dpi = getDpiForWindow(hwnd)) {
      return static_cast<int>(dpi);
    }
  }
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

void adjustWindowRect(RECT& rect, DWORD style, bool menu, DWORD exStyle, int dpi) {
  using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = user32Function<AdjustForDpiFn>("AdjustWindowRectExForDpi");
  if (adjustForDpi != nullptr) {
    adjustForDpi(&rect, style, menu, exStyle, static_cast<UINT>(dpi));
  } else {
    // `dpi` has no effect here; place() in Placement.cpp corrects any difference from the measured
    // client area.
    AdjustWindowRectEx(&rect, style, menu, exStyle);
  }
}

} // namespace zh958r::win32
