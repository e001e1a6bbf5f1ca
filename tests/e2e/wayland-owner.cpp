// A Wayland client that takes the clipboard over and then serves it badly, the way a hung, slow
// or broken program does:
//
//   wayland-owner MODE [ARG...]
//
//   silent          offers text/plain and never writes the pipe, nor closes it
//   slow MS [TEXT]  writes TEXT (default "42") a byte every MS milliseconds, then closes
//   closes          closes the pipe at once, without a byte
//   text TEXT       writes TEXT at once, as a sound owner does
//
// It needs no window: a selection may be set with a serial the compositor has handed out, and
// wl_display.sync's answer carries the latest one. It prints "owner" on stdout once the
// selection is set, and ends when another program takes the clipboard over or when it is killed.
#include <wayland-client.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

enum class Mode { Silent, Slow, Closes, Text };

struct Owner {
  Mode mode = Mode::Text;
  int delayMs = 0;
  std::string text = "42";
  wl_seat* seat = nullptr;
  wl_data_device_manager* manager = nullptr;
  uint32_t serial = 0;
  bool serialKnown = false;
  bool cancelled = false;
  std::vector<int> held; // pipes never written, kept open
};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto* owner = static_cast<Owner*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && owner->seat == nullptr) {
    owner->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, wl_data_device_manager_interface.name) == 0) {
    owner->manager = static_cast<wl_data_device_manager*>(
        wl_registry_bind(registry, name, &wl_data_device_manager_interface, 1));
  }
}
void globalRemoved(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registryListener = {global, globalRemoved};

void synced(void* data, wl_callback* callback, uint32_t serial) {
  auto* owner = static_cast<Owner*>(data);
  owner->serial = serial;
  owner->serialKnown = true;
  wl_callback_destroy(callback);
}
const wl_callback_listener syncListener = {synced};

void target(void*, wl_data_source*, const char*) {}
void send(void* data, wl_data_source*, const char* type, int fd) {
  auto* owner = static_cast<Owner*>(data);
  std::fprintf(stderr, "wayland-owner: asked for %s\n", type);
  switch (owner->mode) {
  case Mode::Silent:
    owner->held.push_back(fd);
    return;
  case Mode::Closes:
    break;
  case Mode::Slow:
    // The compositor and the reader wait; this client answers nothing else meanwhile.
    for (char c : owner->text) {
      std::this_thread::sleep_for(std::chrono::milliseconds(owner->delayMs));
      if (write(fd, &c, 1) != 1) {
        break;
      }
    }
    break;
  case Mode::Text:
    if (write(fd, owner->text.data(), owner->text.size()) < 0) {
      std::fprintf(stderr, "wayland-owner: the reader is gone\n");
    }
    break;
  }
  close(fd);
}
void cancelled(void* data, wl_data_source*) {
  static_cast<Owner*>(data)->cancelled = true;
}
const wl_data_source_listener sourceListener = {target, send, cancelled, nullptr, nullptr, nullptr};

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: wayland-owner silent|slow MS [TEXT]|closes|text TEXT\n");
    return 2;
  }
  Owner owner;
  const std::string mode = argv[1];
  if (mode == "silent") {
    owner.mode = Mode::Silent;
  } else if (mode == "slow" && argc > 2) {
    owner.mode = Mode::Slow;
    owner.delayMs = std::atoi(argv[2]);
    if (argc > 3) {
      owner.text = argv[3];
    }
  } else if (mode == "closes") {
    owner.mode = Mode::Closes;
  } else if (mode == "text" && argc > 2) {
    owner.mode = Mode::Text;
    owner.text = argv[2];
  } else {
    std::fprintf(stderr, "wayland-owner: unknown mode %s\n", argv[1]);
    return 2;
  }
  // A reader that goes away must not end this owner.
  std::signal(SIGPIPE, SIG_IGN);

  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "wayland-owner: no Wayland display\n");
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registryListener, &owner);
  wl_display_roundtrip(display);
  if (owner.seat == nullptr || owner.manager == nullptr) {
    std::fprintf(stderr, "wayland-owner: the compositor has no seat or no clipboard\n");
    return 1;
  }
  wl_callback_add_listener(wl_display_sync(display), &syncListener, &owner);
  while (!owner.serialKnown && wl_display_dispatch(display) >= 0) {
  }
  wl_data_device* device = wl_data_device_manager_get_data_device(owner.manager, owner.seat);
  wl_data_source* source = wl_data_device_manager_create_data_source(owner.manager);
  wl_data_source_add_listener(source, &sourceListener, &owner);
  wl_data_source_offer(source, "text/plain;charset=utf-8");
  wl_data_source_offer(source, "text/plain");
  // One past the latest serial: newer than the selection it replaces, which the compositor
  // requires.
  wl_data_device_set_selection(device, source, owner.serial + 1);
  wl_display_roundtrip(display);
  std::printf("owner\n");
  std::fflush(stdout);
  while (!owner.cancelled && wl_display_dispatch(display) >= 0) {
  }
  wl_display_disconnect(display);
  return 0;
}
