#include "Probes.h"

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace zh958r::qt {

namespace {

// Not named quoted(): with a std::string argument, lookup would also find std::quoted.
std::string inQuotes(const std::string& text) {
  return "\"" + text + "\"";
}

// The socket libwayland connects to, as it resolves WAYLAND_DISPLAY; empty with the reason when
// there is none.
std::string waylandSocketPath(const DisplayRequest& request, std::string& problem) {
  std::string name = request.waylandDisplay.value_or("wayland-0");
  if (!name.empty() && name.front() == '/') {
    return name;
  }
  if (request.runtimeDir.empty()) {
    problem =
        "XDG_RUNTIME_DIR is not set, so the Wayland display " + inQuotes(name) + " cannot be found";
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
    problem = "cannot open the X display " + inQuotes(display);
  } else if (xcb_get_input_focus_reply_t* reply =
                 xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)) {
    std::free(reply);
  } else {
    problem = "the X display " + inQuotes(display) + " broke the connection";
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
  const std::string name = inQuotes(request.waylandDisplay.value_or("wayland-0"));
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

} // namespace

DisplayProbes realProbes() {
  return {probeX11, probeWayland};
}

} // namespace zh958r::qt
