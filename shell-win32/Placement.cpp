#include "Placement.h"

#include "Dpi.h"

#include <algorithm>

namespace zh958r::win32 {

namespace {

constexpr UINT moveFlags = SWP_NOZORDER | SWP_NOACTIVATE;

// The top-left corner that centres a window of that size on the screen.
POINT centred(int width, int height) {
  return {std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2),
          std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2)};
}

// Sizes the window for a client area of width × height, and centres it when `centre`.
void place(HWND hwnd, int width, int height, int dpi, bool centre) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
  RECT frame{0, 0, width, height};
  adjustWindowRect(frame, style, GetMenu(hwnd) != nullptr, exStyle, dpi);
  const UINT flags = moveFlags | (centre ? 0 : SWP_NOMOVE);
  POINT at = centred(frame.right - frame.left, frame.bottom - frame.top);
  SetWindowPos(hwnd, nullptr, at.x, at.y, frame.right - frame.left, frame.bottom - frame.top,
               flags);
  // Correct by what the client area really came out as.
  RECT client;
  GetClientRect(hwnd, &client);
  const int dw = width - (client.right - client.left);
  const int dh = height - (client.bottom - client.top);
  if (dw != 0 || dh != 0) {
    RECT window;
    GetWindowRect(hwnd, &window);
    const int w = window.right - window.left + dw;
    const int h = window.bottom - window.top + dh;
    at = centred(w, h);
    SetWindowPos(hwnd, nullptr, at.x, at.y, w, h, flags);
  }
}

} // namespace

void setClientSize(HWND hwnd, int width, int height, int dpi) {
  place(hwnd, width, height, dpi, false);
}

void centreOnScreen(HWND hwnd) {
  RECT window;
  GetWindowRect(hwnd, &window);
  const POINT at = centred(window.right - window.left, window.bottom - window.top);
  SetWindowPos(hwnd, nullptr, at.x, at.y, 0, 0, moveFlags | SWP_NOSIZE);
}

void placeCentred(HWND hwnd, int width, int height, int dpi) {
  place(hwnd, width, height, dpi, true);
}

} // namespace zh958r::win32
