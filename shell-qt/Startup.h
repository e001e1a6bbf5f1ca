// What the program needs before Qt may start: a display to show its windows on.
#pragma once

#include <string>

namespace zh958r::qt {

// Where Qt would show the windows, as the command line and environment say.
struct DisplayRequest {
  bool platformArgument = false; // -platform NAME on the command line
  std::string qpaPlatform;       // QT_QPA_PLATFORM
  std::string x11Display;        // DISPLAY
  std::string waylandDisplay;    // WAYLAND_DISPLAY
};

DisplayRequest displayRequestOf(int argc, char** argv);

// Empty when the windows have somewhere to go; else the one line to print before giving up.
// An X display that is named is also tried, since Qt aborts on one it cannot open.
std::string missingDisplayMessage(const DisplayRequest& request);

// The application id the desktop matches the windows to (desktop file, WM_CLASS).
inline constexpr const char* applicationId = "org.zh958r.Calculator";

} // namespace zh958r::qt
