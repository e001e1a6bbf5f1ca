#include "Startup.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace zh958r::qt {

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool x11DisplayOpens(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool ok = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return ok;
}

} // namespace

DisplayRequest displayRequestOf(int argc, char** argv) {
  DisplayRequest request;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0 ||
        std::strncmp(argv[i], "-platform=", 10) == 0) {
      request.platformArgument = true;
    }
  }
  request.qpaPlatform = environment("QT_QPA_PLATFORM");
  request.x11Display = environment("DISPLAY");
  request.waylandDisplay = environment("WAYLAND_DISPLAY");
  return request;
}

std::string missingDisplayMessage(const DisplayRequest& request) {
  if (request.platformArgument || !request.qpaPlatform.empty() || !request.waylandDisplay.empty()) {
    return {};
  }
  if (request.x11Display.empty()) {
    return "zh958r: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); start it in a "
           "graphical session";
  }
  if (!x11DisplayOpens(request.x11Display)) {
    return "zh958r: no display: cannot open the X display \"" + request.x11Display + "\"";
  }
  return {};
}

} // namespace zh958r::qt
