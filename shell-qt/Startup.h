// What the program needs before Qt may start: a display to show its windows on. Qt aborts when
// none of its platform plugins starts and hangs on a display that never answers, so the program
// works out Qt's choice first and asks each display it would use, with a time limit.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zh958r::qt {

// Where Qt would show the windows, as the command line and environment say.
struct DisplayRequest {
  std::optional<std::string> platformArgument; // -platform NAME
  std::string qpaPlatform;                     // QT_QPA_PLATFORM
  std::optional<std::string> displayArgument;  // -display NAME, read by Qt's X11 plugin
  std::optional<std::string> x11Display;       // DISPLAY
  std::optional<std::string> waylandDisplay;   // WAYLAND_DISPLAY
  std::string sessionType;                     // XDG_SESSION_TYPE
  std::string runtimeDir;                      // XDG_RUNTIME_DIR, where Wayland sockets live
  bool waylandSocket = false;                  // WAYLAND_SOCKET: a connection handed over
};

DisplayRequest displayRequestOf(int argc, char** argv);

// The platform plugins Qt tries, in its order, each as written (name, then ":arguments").
std::vector<std::string> platformsQtTries(const DisplayRequest& request);

// The platform plugin's name alone, in lower case, as Qt compares it.
std::string platformName(const std::string& entry);

// Each asks one display and returns what is wrong with it, or nothing when it answered.
struct DisplayProbes {
  std::function<std::optional<std::string>(const std::string& display)> x11;
  std::function<std::optional<std::string>(const DisplayRequest&)> wayland;
};

// How long the displays together may take to answer.
inline constexpr std::chrono::milliseconds probeTime{3000};

struct StartupPlan {
  // Not empty: the one line to print before ending with status 1.
  std::string failure;
  // The platforms Qt is to try, in order.
  std::vector<std::string> platforms;
  // Set when some that Qt would try first are left out because their display does not answer:
  // then `platforms` goes to Qt as a -platform argument in place of the one given, if any.
  bool narrowed = false;
};

// Asks the displays of the platforms Qt would try, in Qt's order, until one answers; platforms
// without a display of their own (offscreen and the like) are left to Qt. Each probe runs on a
// thread of its own, which is left behind if its display never answers; the next starts once
// the one before has failed, or has not answered within a third of the time limit, so that a
// display that answers keeps the program from those after it. A probe left behind may still read
// the environment (libxcb looks for XAUTHORITY): the caller writes it before, never after.
StartupPlan planStartup(const DisplayRequest& request, const DisplayProbes& probes,
                        std::chrono::milliseconds timeLimit = probeTime);

// The command line for Qt when a narrowed StartupPlan replaces the -platform argument; it ends
// with the null pointer that argv has.
std::vector<char*> argumentsWithoutPlatform(int argc, char** argv);

// A list of platforms in the form -platform and QT_QPA_PLATFORM take.
std::string platformList(const std::vector<std::string>& platforms);

// The line for a start-up that Qt itself gave up on although a display answered: the platform
// plugin for it is missing or broken.
std::string pluginFailureMessage(const std::vector<std::string>& platforms);

// The application id the desktop matches the windows to (desktop file, WM_CLASS).
inline constexpr const char* applicationId = "org.zh958r.Calculator";

} // namespace zh958r::qt
