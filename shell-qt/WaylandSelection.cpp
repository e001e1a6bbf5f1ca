#include "WaylandSelection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace zh958r::qt {

namespace {

// The text formats in the order Qt asks for them, and how each is encoded.
struct TextFormat {
  const char* type;
  SelectionEncoding encoding;
};
constexpr std::array<TextFormat, 5> textFormats = {{
    {"text/plain;charset=utf-8", SelectionEncoding::Utf8},
    {"UTF8_STRING", SelectionEncoding::Utf8},
    {"text/plain", SelectionEncoding::Utf8},
    {"TEXT", SelectionEncoding::Utf8},
    {"STRING", SelectionEncoding::Latin1},
}};

// A data device of Qt's, with the handlers Qt gave it.
struct Device {
  wl_data_device* device;
  const wl_data_device_listener* listener;
  void* data;
};

// Qt's data devices and the selection the compositor offered last. This is state of the
// process, not of a window: the handler installation it watches is the process's own.
class Devices {
public:
  static Devices& ofProcess() {
    static Devices devices;
    return devices;
  }

  void add(const Device& device) {
    std::lock_guard lock(mutex_);
    all_.erase(std::remove_if(all_.begin(), all_.end(),
                              [&](const Device& d) { return d.device == device.device; }),
               all_.end());
    all_.push_back(device);
  }
  Device of(wl_data_device* device) const {
    std::lock_guard lock(mutex_);
    const auto it =
        std::find_if(all_.begin(), all_.end(), [&](const Device& d) { return d.device == device; });
    return it != all_.end() ? *it : Device{device, nullptr, nullptr};
  }
  bool any() const {
    std::lock_guard lock(mutex_);
    return !all_.empty();
  }
  void select(wl_data_offer* offer) {
    std::lock_guard lock(mutex_);
    selection_ = offer;
  }
  // Qt destroys the offer of a selection when the next one comes, after these handlers have
  // noted it, on the thread that reads it here.
  wl_data_offer* selection() const {
    std::lock_guard lock(mutex_);
    return selection_;
  }

private:
  mutable std::mutex mutex_;
  std::vector<Device> all_;
  wl_data_offer* selection_ = nullptr;
};

// Each event goes on to Qt's handler; the selection is noted first.
void dataOffer(void*, wl_data_device* device, wl_data_offer* offer) {
  const Device d = Devices::ofProcess().of(device);
  d.listener->data_offer(d.data, device, offer);
}
void enter(void*, wl_data_device* device, uint32_t serial, wl_surface* surface, wl_fixed_t x,
           wl_fixed_t y, wl_data_offer* offer) {
  const Device d = Devices::ofProcess().of(device);
  d.listener->enter(d.data, device, serial, surface, x, y, offer);
}
void leave(void*, wl_data_device* device) {
  const Device d = Devices::ofProcess().of(device);
  d.listener->leave(d.data, device);
}
void motion(void*, wl_data_device* device, uint32_t time, wl_fixed_t x, wl_fixed_t y) {
  const Device d = Devices::ofProcess().of(device);
  d.listener->motion(d.data, device, time, x, y);
}
void drop(void*, wl_data_device* device) {
  const Device d = Devices::ofProcess().of(device);
  d.listener->drop(d.data, device);
}
void selection(void*, wl_data_device* device, wl_data_offer* offer) {
  Devices::ofProcess().select(offer);
  const Device d = Devices::ofProcess().of(device);
  d.listener->selection(d.data, device, offer);
}
const wl_data_device_listener passedOn = {dataOffer, enter, leave, motion, drop, selection};

using AddListener = int (*)(wl_proxy*, void (**)(void), void*);

} // namespace

} // namespace zh958r::qt

// Every handler installation of the process comes here first, Qt's included (the program
// exports this function, so that it comes before libwayland's); all but a data device's go on
// unchanged. A data device keeps Qt's data, so that Qt finds its own object in it.
extern "C" int wl_proxy_add_listener(wl_proxy* proxy, void (**implementation)(void), void* data) {
  using namespace zh958r::qt;
  static const auto next = reinterpret_cast<AddListener>(dlsym(RTLD_NEXT, "wl_proxy_add_listener"));
  if (next == nullptr) {
    return -1;
  }
  if (std::strcmp(wl_proxy_get_class(proxy), wl_data_device_interface.name) != 0) {
    return next(proxy, implementation, data);
  }
  Devices::ofProcess().add({reinterpret_cast<wl_data_device*>(proxy),
                            reinterpret_cast<const wl_data_device_listener*>(implementation),
                            data});
  return next(proxy,
              reinterpret_cast<void (**)(void)>(const_cast<wl_data_device_listener*>(&passedOn)),
              data);
}

namespace zh958r::qt {

std::unique_ptr<WaylandSelection> WaylandSelection::ofQtDisplay() {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    return nullptr;
  }
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  auto* display = static_cast<wl_display*>(
      native != nullptr ? native->nativeResourceForIntegration("wl_display") : nullptr);
  if (display == nullptr || !Devices::ofProcess().any()) {
    return nullptr;
  }
  return std::unique_ptr<WaylandSelection>(new WaylandSelection(display));
}

SelectionPipe::~SelectionPipe() {
  if (fd >= 0) {
    ::close(fd);
  }
}

std::shared_ptr<const SelectionPipe> WaylandSelection::receiveText() {
  wl_data_offer* offer = Devices::ofProcess().selection();
  // The formats are those of the same offer, as Qt keeps them: asking for them needs no owner.
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  if (offer == nullptr || data == nullptr) {
    return nullptr;
  }
  const QStringList types = data->formats();
  const auto* format =
      std::find_if(textFormats.begin(), textFormats.end(),
                   [&](const TextFormat& f) { return types.contains(QLatin1String(f.type)); });
  if (format == textFormats.end()) {
    return nullptr;
  }
  auto pipe = std::make_shared<SelectionPipe>();
  pipe->encoding = format->encoding;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    return nullptr;
  }
  pipe->fd = fds[0];
  // The request takes a copy of the write end; ours goes, so that the pipe ends with the owner's.
  wl_data_offer_receive(offer, format->type, fds[1]);
  ::close(fds[1]);
  wl_display_flush(display_);
  return pipe;
}

std::optional<std::string> readSelectionPipe(const SelectionPipe& pipe,
                                             const SelectionRead::Progress& progress) {
  std::string bytes;
  std::array<char, 65536> buffer;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(progress.deadline() -
                                                                   SelectionRead::Clock::now());
    if (left.count() <= 0) {
      return std::nullopt;
    }
    pollfd p{pipe.fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000))) < 0 &&
        errno != EINTR) {
      return std::nullopt;
    }
    if (p.revents == 0) {
      continue;
    }
    const ssize_t n = ::read(pipe.fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) {
        continue;
      }
      return std::nullopt;
    }
    if (n == 0) {
      progress.received();
      return selectionText(bytes, pipe.encoding);
    }
    if (bytes.size() + static_cast<std::size_t>(n) > maxSelectionBytes) {
      return std::nullopt;
    }
    bytes.append(buffer.data(), static_cast<std::size_t>(n));
  }
}

} // namespace zh958r::qt
