#include "Placement.h"

#include "Dpi.h"

#include <algorithm>

namespace zh958r::win32 {

void setClientSize(HWND hwnd, int width, int height, int dpi) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
  RECT frame{0, 0, width, height};
  adjustWindowRect(frame, style, GetMenu(hwnd) != nullptr, exStyle, dpi);
  SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Correct by what the client area really came out as.
  RECT client;
  GetClientRect(hwnd, &client);
  const int dw = width - (client.right - client.left);
  const int dh = height - (client.bottom - client.top);
  if (dw != 0 || dh != 0) {
    RECT window;
    GetWindowRect(hwnd, &window);
    SetWindowPos(hwnd, nullptr, 0, 0, window.right - window.left + dw,
                 window.bottom - window.top + dh, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void centreOnScreen(HWND hwnd) {
  RECT window;
  GetWindowRect(hwnd, &window);
  const int w = window.right - window.left;
  const int h = window.bottom - window.top;
  const int left = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - w) / 2);
  const int top = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - h) / 2);
  SetWindowPos(hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace zh958r::win32
