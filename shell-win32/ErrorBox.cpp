#include "ErrorBox.h"

#include "Form.h"
#include "Text.h"

namespace zh958r::win32 {

namespace {
HWND mainWindow_ = nullptr;
HWND helpWindow_ = nullptr;
} // namespace

void setProgramWindows(HWND mainWindow, HWND helpWindow) {
  mainWindow_ = mainWindow;
  helpWindow_ = helpWindow;
}

void showErrorBox(const std::string& text) {
  ReleaseCapture();
  HWND active = GetActiveWindow();
  if (active != mainWindow_ && active != helpWindow_) {
    active = mainWindow_;
  }
  // The box disables its owner itself; the other window is disabled here, so that the box
  // is the only window of the program that takes input.
  HWND other = active == mainWindow_ ? helpWindow_ : mainWindow_;
  const bool disableOther = other != nullptr && IsWindowEnabled(other);
  if (disableOther) {
    EnableWindow(other, FALSE);
  }
  const std::wstring title = widen(form::applicationTitle);
  MessageBoxW(active, widen(text).c_str(), title.c_str(), MB_OK | MB_ICONERROR);
  if (disableOther) {
    EnableWindow(other, TRUE);
  }
  if (active != nullptr && IsWindow(active)) {
    SetActiveWindow(active);
  }
}

} // namespace zh958r::win32
