// The box that shows an error which escaped an event handler.
#pragma once

#include <string>

#include <windows.h>

namespace zh958r::win32 {

// The program's top-level windows, which the box disables while it is open.
void setProgramWindows(HWND mainWindow, HWND helpWindow);

// A modal box with `text`, the application title, one OK button and the error icon. While it
// is open no window of the program takes input; afterwards the window that was active is
// active again.
void showErrorBox(const std::string& text);

} // namespace zh958r::win32
