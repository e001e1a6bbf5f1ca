#include "Startup.h"

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

namespace zh958r::qt {

namespace {

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

std::vector<std::string> splitList(const std::string& list) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(';', start), list.size());
    if (end > start) {
      entries.push_back(list.substr(start, end - start));
    }
    start = end + 1;
  }
  return entries;
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  for (const std::string& part : parts) {
    text += (text.empty() ? "" : separator) + part;
  }
  return text;
}

bool isX11(const std::string& name) {
  return name == "xcb";
}
bool isWayland(const std::string& name) {
  return name.rfind("wayland", 0) == 0;
}

std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// The X display Qt's X11 plugin opens: -display wins over DISPLAY.
std::string x11DisplayOf(const DisplayRequest& request) {
  return request.displayArgument.value_or(request.x11Display.value_or(""));
}

// The socket libwayland connects to, as it resolves WAYLAND_DISPLAY; empty with the reason when
// there is none.
std::string waylandSocketPath(const DisplayRequest& request, std::string& problem) {
  const std::string name = request.waylandDisplay.value_or("wayland-0");
  if (!name.empty() && name.front() == '/') {
    return name;
  }
  if (request.runtimeDir.empty()) {
    problem =
        "XDG_RUNTIME_DIR is not set, so the Wayland display " + quoted(name) + " cannot be found";
    return {};
  }
  return request.runtimeDir + "/" + name;
}

std::optional<std::string> probeX11(const std::string& display) {
  if (display.empty()) {
    return std::string("DISPLAY is not set");
  }
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  std::optional<std::string> problem;
  if (xcb_connection_has_error(connection) != 0) {
    problem = "cannot open the X display " + quoted(display);
  } else if (xcb_get_input_focus_reply_t* reply =
                 xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)) {
    std::free(reply);
  } else {
    problem = "the X display " + quoted(display) + " broke the connection";
  }
  xcb_disconnect(connection);
  return problem;
}

bool writeAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::send(fd, bytes, size, MSG_NOSIGNAL);
    if (n <= 0) {
      return false;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool readAll(int fd, void* data, std::size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = ::recv(fd, bytes, size, 0);
    if (n <= 0) {
      return false;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// One round trip of the core protocol, the same in every version: wl_display.sync on object 1
// with the new callback 2, answered by its done event before anything else the compositor has
// to say about object 2.
bool waylandAnswers(int fd) {
  const std::uint32_t sync[] = {1, (12u << 16) | 0u, 2};
  if (!writeAll(fd, sync, sizeof sync)) {
    return false;
  }
  for (;;) {
    std::uint32_t header[2];
    if (!readAll(fd, header, sizeof header)) {
      return false;
    }
    const std::uint32_t size = header[1] >> 16;
    if (size < sizeof header || size % 4 != 0) {
      return false;
    }
    std::vector<char> rest(size - sizeof header);
    if (!readAll(fd, rest.data(), rest.size())) {
      return false;
    }
    if (header[0] == 2 && (header[1] & 0xffffu) == 0) {
      return true;
    }
  }
}

std::optional<std::string> probeWayland(const DisplayRequest& request) {
  if (request.waylandSocket) {
    return std::nullopt; // a connection handed over is Qt's to use, not ours to try
  }
  std::string problem;
  const std::string path = waylandSocketPath(request, problem);
  if (path.empty()) {
    return problem;
  }
  const std::string name = quoted(request.waylandDisplay.value_or("wayland-0"));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    return "the Wayland display " + name + " has a socket path too long to connect to";
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return std::string("no socket for the Wayland display: ") + std::strerror(errno);
  }
  std::optional<std::string> result;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    result = "cannot connect to the Wayland display " + name + ": " + std::strerror(errno);
  } else if (!waylandAnswers(fd)) {
    result = "the Wayland display " + name + " broke the connection";
  }
  ::close(fd);
  return result;
}

using Answer = std::optional<std::string>;

// Runs `probe` on a thread of its own; the thread is left to itself when its answer is not waited
// for, as a display that never answers would hold it for ever.
std::future<Answer> started(std::function<Answer()> probe) {
  auto task = std::make_shared<std::packaged_task<Answer()>>(std::move(probe));
  std::future<Answer> answer = task->get_future();
  std::thread([task] { (*task)(); }).detach();
  return answer;
}

} // namespace

DisplayRequest displayRequestOf(int argc, char** argv) {
  DisplayRequest request;
  for (int i = 1; i + 1 < argc; ++i) {
    // Qt takes "-name value" and "--name value", the last one counting.
    const char* arg = argv[i][0] == '-' && argv[i][1] == '-' ? argv[i] + 1 : argv[i];
    if (std::strcmp(arg, "-platform") == 0) {
      request.platformArgument = argv[++i];
    } else if (std::strcmp(arg, "-display") == 0) {
      request.displayArgument = argv[++i];
    }
  }
  request.qpaPlatform = environment("QT_QPA_PLATFORM").value_or("");
  request.x11Display = environment("DISPLAY");
  request.waylandDisplay = environment("WAYLAND_DISPLAY");
  request.sessionType = environment("XDG_SESSION_TYPE").value_or("");
  request.runtimeDir = environment("XDG_RUNTIME_DIR").value_or("");
  request.waylandSocket = environment("WAYLAND_SOCKET").has_value();
  return request;
}

std::string platformName(const std::string& entry) {
  std::string name = entry.substr(0, entry.find(':'));
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

// Qt 6's rule: X11 when DISPLAY is set, Wayland before it when WAYLAND_DISPLAY is set or the
// session says so, X11 last as the built-in default; QT_QPA_PLATFORM and then -platform replace
// the whole list.
std::vector<std::string> platformsQtTries(const DisplayRequest& request) {
  if (request.platformArgument) {
    return splitList(*request.platformArgument);
  }
  if (!request.qpaPlatform.empty()) {
    return splitList(request.qpaPlatform);
  }
  std::vector<std::string> order;
  if (request.waylandDisplay || request.sessionType == "wayland") {
    order.push_back("wayland");
  }
  order.push_back("xcb");
  return order;
}

StartupPlan planStartup(const DisplayRequest& request, const DisplayProbes& probes,
                        std::chrono::milliseconds timeLimit) {
  const std::vector<std::string> platforms = platformsQtTries(request);
  if (!request.platformArgument && request.qpaPlatform.empty() && !request.x11Display &&
      !request.waylandDisplay && !request.displayArgument && request.sessionType != "wayland") {
    return {"zh958r: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); start it in a "
            "graphical session",
            platforms};
  }
  std::vector<std::optional<std::future<Answer>>> answers;
  for (const std::string& entry : platforms) {
    const std::string name = platformName(entry);
    if (isX11(name)) {
      answers.emplace_back(started(
          [probe = probes.x11, display = x11DisplayOf(request)] { return probe(display); }));
    } else if (isWayland(name)) {
      answers.emplace_back(started([probe = probes.wayland, request] { return probe(request); }));
    } else {
      answers.emplace_back(std::nullopt);
    }
  }
  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  std::vector<std::string> problems;
  std::size_t first = 0; // the first platform whose display answers, or that has none to ask
  for (; first < platforms.size(); ++first) {
    if (!answers[first]) {
      break;
    }
    std::future<Answer>& answer = *answers[first];
    if (answer.wait_until(deadline) != std::future_status::ready) {
      const std::string name = platformName(platforms[first]);
      problems.push_back(isX11(name)
                             ? "the X display " + quoted(x11DisplayOf(request)) + " does not answer"
                             : "the Wayland display " +
                                   quoted(request.waylandDisplay.value_or("wayland-0")) +
                                   " does not answer");
      continue;
    }
    const Answer problem = answer.get();
    if (!problem) {
      break;
    }
    problems.push_back(*problem);
  }
  if (first == platforms.size()) {
    return {"zh958r: no display: " + (problems.empty() ? std::string("no platform plugin is named")
                                                       : joined(problems, "; ")),
            platforms};
  }
  // Those after the first that answered stay, for Qt to fall back on if its plugin is missing.
  return {"", {platforms.begin() + static_cast<long>(first), platforms.end()}, first > 0};
}

DisplayProbes realProbes() {
  return {probeX11, probeWayland};
}

std::vector<char*> argumentsWithoutPlatform(int argc, char** argv) {
  std::vector<char*> arguments;
  for (int i = 0; i < argc; ++i) {
    const char* arg = argv[i][0] == '-' && argv[i][1] == '-' ? argv[i] + 1 : argv[i];
    if (i > 0 && i + 1 < argc && std::strcmp(arg, "-platform") == 0) {
      ++i;
      continue;
    }
    arguments.push_back(argv[i]);
  }
  arguments.push_back(nullptr);
  return arguments;
}

std::string platformList(const std::vector<std::string>& platforms) {
  return joined(platforms, ";");
}

std::string pluginFailureMessage(const std::vector<std::string>& platforms) {
  std::string message =
      "zh958r: no display: Qt could not start its platform plugin for " + joined(platforms, ", ");
  const bool wayland = std::any_of(platforms.begin(), platforms.end(),
                                   [](const std::string& p) { return isWayland(platformName(p)); });
  if (wayland) {
    message += " (the Wayland one comes with the package qt6-wayland)";
  }
  return message;
}

} // namespace zh958r::qt
