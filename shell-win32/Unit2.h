// The help window: a second top-level window with the fixed help text in a read-only memo.
// It is created hidden, shown without blocking the main window, and only hidden when closed.
#pragma once

#include <windows.h>

namespace zh958r::win32 {

class TForm2 {
public:
  TForm2(HINSTANCE instance, HWND owner);
  ~TForm2();
  TForm2(const TForm2&) = delete;
  TForm2& operator=(const TForm2&) = delete;

  HWND hwnd() const { return hwnd_; }
  // "Кратко...": shows the window (centred the first time) and makes it the active window.
  void showHelp();

private:
  static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void layout(int dpi);

  HWND hwnd_ = nullptr;
  HWND memo_ = nullptr;
  HFONT font_ = nullptr;
  bool placed_ = false;
};

} // namespace zh958r::win32
