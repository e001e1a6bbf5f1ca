// An X11 program that takes the CLIPBOARD selection and then serves it badly, for the window
// test of the Windows program: wine's clipboard waits on the X owner when it converts the
// selection, and the program must not wait with it.
//
//   clipboard-owner silent          never answers a request
//   clipboard-owner mute TEXT       offers text when asked for its targets, never delivers it
//   clipboard-owner slow S TEXT     answers every request, S seconds after it came
//
// Prints "owner" once it holds the selection, then "request TARGET" for each request as it
// comes (TARGET one of TARGETS, UTF8_STRING, STRING, TEXT or "other"): wine's clipboard
// thread asks the new owner for its targets as soon as it has taken in the owner before, so
// that line tells a test where wine is. Ends when another program takes the selection.
#include "XcbAtom.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>

namespace {

using zh958r::test::atom;

using Clock = std::chrono::steady_clock;

struct Atoms {
  xcb_atom_t clipboard, targets, utf8, text;
};

struct Request {
  xcb_selection_request_event_t event;
  Clock::time_point due;
};

void answer(xcb_connection_t* c, const Atoms& atoms, const xcb_selection_request_event_t& r,
            const std::string& text) {
  const xcb_atom_t property = r.property != XCB_ATOM_NONE ? r.property : r.target;
  xcb_atom_t given = property;
  if (r.target == atoms.targets) {
    // One text format: wine fetches each text format it was offered in turn, seconds each
    // from an owner that does not answer, and its clipboard thread, busy longer than five
    // seconds, counts as hung; it then misses that the program has taken the clipboard over,
    // and the program's copy never reaches the X clipboard while this owner lives.
    const xcb_atom_t offered[] = {atoms.targets, atoms.utf8};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, r.requestor, property, XCB_ATOM_ATOM, 32,
                        sizeof offered / sizeof offered[0], offered);
  } else if (r.target == atoms.utf8 || r.target == XCB_ATOM_STRING || r.target == atoms.text) {
    const xcb_atom_t type = r.target == XCB_ATOM_STRING ? xcb_atom_t{XCB_ATOM_STRING} : atoms.utf8;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, r.requestor, property, type, 8,
                        static_cast<uint32_t>(text.size()), text.data());
  } else {
    given = XCB_ATOM_NONE; // a target this owner does not have
  }
  xcb_selection_notify_event_t notify{};
  notify.response_type = XCB_SELECTION_NOTIFY;
  notify.time = r.time;
  notify.requestor = r.requestor;
  notify.selection = r.selection;
  notify.target = r.target;
  notify.property = given;
  xcb_send_event(c, 0, r.requestor, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&notify));
  xcb_flush(c);
}

const char* targetName(const Atoms& atoms, xcb_atom_t target) {
  if (target == atoms.targets) {
    return "TARGETS";
  }
  if (target == atoms.utf8) {
    return "UTF8_STRING";
  }
  if (target == XCB_ATOM_STRING) {
    return "STRING";
  }
  return target == atoms.text ? "TEXT" : "other";
}

int usage() {
  std::fputs("usage: clipboard-owner silent | mute TEXT | slow SECONDS TEXT\n", stderr);
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    return usage();
  }
  const std::string_view mode = argv[1];
  std::string text;
  double delaySeconds = 0;
  if (mode == "mute" && argc == 3) {
    text = argv[2];
  } else if (mode == "slow" && argc == 4) {
    delaySeconds = std::atof(argv[2]);
    text = argv[3];
  } else if (mode != "silent" || argc != 2) {
    return usage();
  }

  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fputs("clipboard-owner: no X display\n", stderr);
    return 1;
  }
  const Atoms atoms{atom(c, "CLIPBOARD"), atom(c, "TARGETS"), atom(c, "UTF8_STRING"),
                    atom(c, "TEXT")};
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t window = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_set_selection_owner(c, window, atoms.clipboard, XCB_CURRENT_TIME);
  auto* owner =
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atoms.clipboard), nullptr);
  const bool holds = owner != nullptr && owner->owner == window;
  std::free(owner);
  if (!holds) {
    std::fputs("clipboard-owner: could not take the selection\n", stderr);
    return 1;
  }
  std::puts("owner");
  std::fflush(stdout);

  const auto delay =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds));
  std::deque<Request> pending; // due in the order they came, as the delay is the same
  pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
  for (;;) {
    while (!pending.empty() && pending.front().due <= Clock::now()) {
      answer(c, atoms, pending.front().event, text);
      pending.pop_front();
    }
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      const auto type = event->response_type & 0x7F;
      if (type == XCB_SELECTION_CLEAR) {
        std::free(event);
        return 0;
      }
      if (type == XCB_SELECTION_REQUEST) {
        const auto& r = *reinterpret_cast<xcb_selection_request_event_t*>(event);
        std::printf("request %s\n", targetName(atoms, r.target));
        std::fflush(stdout);
        const bool served = mode == "slow" || (mode == "mute" && r.target == atoms.targets);
        if (served) {
          pending.push_back({r, Clock::now() + delay});
        }
      }
      std::free(event);
    }
    if (xcb_connection_has_error(c)) {
      return 1;
    }
    int timeout = -1;
    if (!pending.empty()) {
      const auto left = pending.front().due - Clock::now();
      timeout = static_cast<int>(
          std::max<long long>(0, std::chrono::ceil<std::chrono::milliseconds>(left).count()));
    }
    poll(&fd, 1, timeout);
  }
}
