#include "Startup.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <system_error>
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

using Answer = std::optional<std::string>;

// Runs `probe` on a thread of its own; the thread is left to itself when its answer is not waited
// for, as a display that never answers would hold it for ever.
std::future<Answer> started(std::function<Answer()> probe) {
  auto task = std::make_shared<std::packaged_task<Answer()>>(std::move(probe));
  std::future<Answer> answer = task->get_future();
  try {
    std::thread([task] { (*task)(); }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the display is left to Qt, as it was before it was asked at all.
    std::promise<Answer> unasked;
    unasked.set_value(std::nullopt);
    return unasked.get_future();
  }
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
  // A probe starts only when each before it has failed or has been silent for a while: a
  // display that answers keeps the program from every display after it, X included.
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + timeLimit;
  const auto stagger = timeLimit / 3;
  std::vector<std::optional<std::future<Answer>>> answers(platforms.size());
  std::size_t begun = 0; // probes started, in Qt's order
  auto lastBegun = start;
  const auto beginNext = [&] {
    const std::string name = platformName(platforms[begun]);
    if (isX11(name)) {
      answers[begun] =
          started([probe = probes.x11, display = x11DisplayOf(request)] { return probe(display); });
    } else if (isWayland(name)) {
      answers[begun] = started([probe = probes.wayland, request] { return probe(request); });
    }
    ++begun;
    lastBegun = std::chrono::steady_clock::now();
  };
  std::vector<std::string> problems;
  std::size_t first = 0; // the first platform whose display answers, or that has none to ask
  for (; first < platforms.size(); ++first) {
    while (begun <= first) {
      beginNext();
    }
    if (!answers[first]) {
      break;
    }
    std::future<Answer>& answer = *answers[first];
    bool ready = false;
    for (;;) {
      const auto until =
          begun < platforms.size() ? std::min(lastBegun + stagger, deadline) : deadline;
      ready = answer.wait_until(until) == std::future_status::ready;
      if (ready || until >= deadline) {
        break;
      }
      beginNext();
    }
    if (!ready) {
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
