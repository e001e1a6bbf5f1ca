// The box that shows an error which escaped an event handler, and the guard that catches it.
#pragma once

#include "Errors.h"

#include <exception>
#include <string>

#include <windows.h>

namespace zh958r::win32 {

// The program's top-level windows, which the box disables while it is open.
void setProgramWindows(HWND mainWindow, HWND helpWindow);

// A modal box with `text`, the application title, one OK button and the error icon. While it
// is open no window of the program takes input; afterwards the window that was active is
// active again.
void showErrorBox(const std::string& text);

// Runs one event handler. An error that escapes it ends it where it stands and is shown in
// the error box, its message followed by a full stop; the program then goes on. Returns
// whether the handler ran to its end.
template <typename Handler> bool guarded(Handler&& handler) {
  try {
    handler();
    return true;
  } catch (const EMathError& e) {
    showErrorBox(errorBoxText(e.what()));
  } catch (const std::exception& e) {
    showErrorBox(errorBoxText(e.what()));
  }
  return false;
}

} // namespace zh958r::win32
