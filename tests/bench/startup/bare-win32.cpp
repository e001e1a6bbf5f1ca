// The yardstick for the Windows program's start-up: a bare Win32 window with a menu and 30
// push buttons, nothing behind them.
#include <windows.h>

namespace {

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  // Closing the window reaches DefWindowProcW, which destroys it; the quit message posted here
  // then ends the loop in wWinMain.
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = windowProcedure;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  // A system colour index passed as a class brush needs 1 added, so that index 0 is not taken for
  // no brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"Bare";
  RegisterClassW(&wc);
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, 1, L"Exit");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"File");
  HWND window =
      CreateWindowExW(0, L"Bare", L"bare", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT,
                      CW_USEDEFAULT, 326, 420, nullptr, bar, instance, nullptr);
  for (int i = 0; i < 30; ++i) {
    // Two digits, so 7 gives "07"; the two zero elements left over end the string.
    wchar_t text[4] = {static_cast<wchar_t>(L'0' + i / 10), static_cast<wchar_t>(L'0' + i % 10)};
    // Six to a row: button 29 is in column 5, row 4, at x 258, y 310.
    CreateWindowExW(0, L"BUTTON", text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 8 + (i % 6) * 50,
                    150 + (i / 6) * 40, 40, 30, window, reinterpret_cast<HMENU>(100 + i), instance,
                    nullptr);
  }
  ShowWindow(window, show);
  MSG msg;
  // GetMessageW gives 0 for the quit message and -1 on an error, and either ends the loop.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
