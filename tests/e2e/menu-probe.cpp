// Measures how a window behaves while it opens a context menu:
//
//   menu-probe [--close-at MS] WINDOW TIMEOUT_MS COMMAND...
//
// runs COMMAND (the right click, e.g. "xdotool click 3"), waits for a pop-up window (an
// override-redirect window on the root) to be mapped, and all the while sends _NET_WM_PING to
// WINDOW every 50 ms. It prints one line:
//
//   menu_ms=N ping_max_ms=N pings=N unanswered=N
//
// menu_ms is the time from the start of COMMAND to the mapping of the menu (-1: none within
// TIMEOUT_MS); ping_max_ms is the longest a ping waited for its answer, an unanswered one
// counting until the end; pings continue for 300 ms after the menu has appeared, and until the
// menu has taken the keyboard (so that keys sent next reach it), at most a second. --close-at
// asks WINDOW to close (WM_DELETE_WINDOW, as a window manager's close button does) MS after the
// start of COMMAND.
#include "XcbAtom.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using zh958r::test::atom;

using Clock = std::chrono::steady_clock;

long msSince(Clock::time_point t, Clock::time_point now) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(now - t).count());
}

} // namespace

int main(int argc, char** argv) {
  long closeAtMs = -1;
  if (argc > 2 && std::strcmp(argv[1], "--close-at") == 0) {
    closeAtMs = std::atol(argv[2]);
    argc -= 2;
    argv += 2;
  }
  if (argc < 4) {
    std::fprintf(stderr, "usage: menu-probe [--close-at MS] WINDOW TIMEOUT_MS COMMAND...\n");
    return 2;
  }
  const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
  const long timeoutMs = std::atol(argv[2]);
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c) != 0) {
    std::fprintf(stderr, "menu-probe: no X display\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
  const xcb_atom_t ping = atom(c, "_NET_WM_PING");
  const xcb_atom_t deleteWindow = atom(c, "WM_DELETE_WINDOW");
  // Qt answers a ping to the root with the structure-notify mask, not the substructure one.
  const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_void_cookie_t selected =
      xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask);
  if (xcb_generic_error_t* e = xcb_request_check(c, selected)) {
    std::fprintf(stderr, "menu-probe: cannot watch the root window\n");
    std::free(e);
    return 1;
  }
  // A pop-up that takes the keyboard takes the focus from the window: FocusOut, mode Grab.
  const uint32_t focus = XCB_EVENT_MASK_FOCUS_CHANGE;
  xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &focus);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[3], argv + 3);
    _exit(127);
  }

  std::map<uint32_t, Clock::time_point> pending; // ping serial → when it was sent
  uint32_t serial = 1;
  long pingMax = 0;
  int pings = 0;
  long menuMs = -1;
  bool grabbed = false;
  Clock::time_point mappedAt{};
  Clock::time_point nextPing = start;
  Clock::time_point end = start + std::chrono::milliseconds(timeoutMs);
  const int fd = xcb_get_file_descriptor(c);
  for (;;) {
    const Clock::time_point now = Clock::now();
    if (now >= end) {
      break;
    }
    if (closeAtMs >= 0 && now >= start + std::chrono::milliseconds(closeAtMs)) {
      closeAtMs = -1;
      xcb_client_message_event_t ev{};
      ev.response_type = XCB_CLIENT_MESSAGE;
      ev.format = 32;
      ev.window = window;
      ev.type = protocols;
      ev.data.data32[0] = deleteWindow;
      ev.data.data32[1] = XCB_CURRENT_TIME;
      xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
      xcb_flush(c);
    }
    if (now >= nextPing) {
      xcb_client_message_event_t ev{};
      ev.response_type = XCB_CLIENT_MESSAGE;
      ev.format = 32;
      ev.window = window;
      ev.type = protocols;
      ev.data.data32[0] = ping;
      ev.data.data32[1] = serial;
      ev.data.data32[2] = window;
      xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
      xcb_flush(c);
      pending[serial++] = now;
      ++pings;
      nextPing = now + std::chrono::milliseconds(50);
    }
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
      const uint8_t type = e->response_type & 0x7f;
      const Clock::time_point at = Clock::now();
      if (type == XCB_MAP_NOTIFY) {
        auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
        if (m->override_redirect != 0 && menuMs < 0) {
          menuMs = msSince(start, at);
          mappedAt = at;
          end = std::min(end, at + std::chrono::milliseconds(grabbed ? 300 : 1000));
        }
      } else if (type == XCB_FOCUS_OUT) {
        auto* f = reinterpret_cast<xcb_focus_out_event_t*>(e);
        if (f->mode == XCB_NOTIFY_MODE_GRAB && !grabbed) {
          grabbed = true;
          if (menuMs >= 0) {
            end = std::min(end, std::max(mappedAt + std::chrono::milliseconds(300), at));
          }
        }
      } else if (type == XCB_CLIENT_MESSAGE) {
        auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
        if (m->type == protocols && m->data.data32[0] == ping) {
          const auto it = pending.find(m->data.data32[1]);
          if (it != pending.end()) {
            pingMax = std::max(pingMax, msSince(it->second, at));
            if (std::getenv("MENU_PROBE_TRACE") != nullptr) {
              std::fprintf(stderr, "ping %u sent %ld answered %ld\n", it->first,
                           msSince(start, it->second), msSince(start, at));
            }
            pending.erase(it);
          }
        }
      }
      std::free(e);
    }
    if (xcb_connection_has_error(c) != 0) {
      break;
    }
    pollfd p{fd, POLLIN, 0};
    poll(&p, 1, 5);
  }
  const Clock::time_point finished = Clock::now();
  for (const auto& [s, sent] : pending) {
    pingMax = std::max(pingMax, msSince(sent, finished));
  }
  waitpid(child, nullptr, 0);
  std::printf("menu_ms=%ld ping_max_ms=%ld pings=%d unanswered=%zu grabbed=%d\n", menuMs, pingMax,
              pings, pending.size(), grabbed ? 1 : 0);
  xcb_disconnect(c);
  return 0;
}
