// An X client that takes the CLIPBOARD selection over and then serves it badly, the way a hung,
// slow, crashing or unusual program does:
//
//   hostile-owner MODE [ARG]
//
//   silent          owns the clipboard and never answers a request
//   slow MS [TEXT]  answers every request MS milliseconds late, with TEXT (default "42")
//   dies            starts an incremental transfer of a number and dies after the first part
//   html            offers only text/html
//   png             offers only image/png
//   bytes [TEXT]    offers TEXT as UTF-8, read with the escapes \0 and \xNN (default "12", a
//                   zero byte, invalid UTF-8 and " 9")
//   trickle         sends a number incrementally, one byte every 200 ms, for a minute
//   pieces          sends 1 MiB ending in "5" incrementally, in parts of 64 KiB 200 ms apart
//   huge            offers 16 MiB of blanks ending in "5", incrementally in parts of 64 KiB
//
// It prints "owner" on stdout once it owns the clipboard, and ends when another program takes
// the clipboard over or when it is killed. When a requestor has taken the empty last part of an
// incremental transfer, and so has the whole text, it prints "whole text taken in MS ms", MS
// counted from the first request it was sent; when the requestor stops before that, or another
// program takes the clipboard over meanwhile, "text left untaken after N bytes".
#include "XcbAtom.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using zh958r::test::atom;

struct Atoms {
  xcb_atom_t clipboard, targets, utf8, incr, html, png;
};

enum class Mode { Silent, Slow, Dies, Trickle, Pieces, Html, Png, Bytes, Huge };

struct Offer {
  std::vector<xcb_atom_t> targets; // besides TARGETS
  std::string data;
  bool incremental = false;
  std::size_t part = std::size_t{64} * 1024;
};

// TEXT with \0 and \xNN turned into their bytes.
std::string unescaped(const char* text) {
  std::string bytes;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '\\' && p[1] == '0') {
      bytes += '\0';
      ++p;
    } else if (p[0] == '\\' && p[1] == 'x' && p[2] != '\0' && p[3] != '\0') {
      const char hex[3] = {p[2], p[3], '\0'};
      bytes += static_cast<char>(std::strtol(hex, nullptr, 16));
      p += 3;
    } else {
      bytes += *p;
    }
  }
  return bytes;
}

void notify(xcb_connection_t* c, const xcb_selection_request_event_t& req, xcb_atom_t property) {
  xcb_selection_notify_event_t ev{};
  ev.response_type = XCB_SELECTION_NOTIFY;
  ev.time = req.time;
  ev.requestor = req.requestor;
  ev.selection = req.selection;
  ev.target = req.target;
  ev.property = property;
  xcb_send_event(c, 0, req.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
  xcb_flush(c);
}

// Waits for the requestor to delete `property` on `window`; false when the requestor is gone or
// another program has taken the clipboard over (then `lost` is set).
bool waitForDelete(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, bool& lost) {
  while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
    const uint8_t type = e->response_type & 0x7f;
    if (type == XCB_SELECTION_CLEAR) {
      std::free(e);
      lost = true;
      return false;
    }
    if (type == XCB_PROPERTY_NOTIFY) {
      auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
      const bool deleted =
          p->window == window && p->atom == property && p->state == XCB_PROPERTY_DELETE;
      std::free(e);
      if (deleted) {
        return true;
      }
      continue;
    }
    std::free(e);
  }
  return false;
}

void put(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
         const char* data, std::size_t size) {
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, type, 8, static_cast<uint32_t>(size),
                      data);
}

using Clock = std::chrono::steady_clock;

void serve(xcb_connection_t* c, const Atoms& a, Mode mode, const Offer& offer,
           const xcb_selection_request_event_t& req, Clock::time_point firstRequest, bool& lost) {
  const xcb_atom_t property = req.property != XCB_ATOM_NONE ? req.property : req.target;
  if (req.target == a.targets) {
    std::vector<xcb_atom_t> targets{a.targets};
    targets.insert(targets.end(), offer.targets.begin(), offer.targets.end());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, req.requestor, property, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(targets.size()), targets.data());
    notify(c, req, property);
    return;
  }
  bool offered = false;
  for (xcb_atom_t t : offer.targets) {
    offered = offered || t == req.target;
  }
  if (!offered) {
    notify(c, req, XCB_ATOM_NONE);
    return;
  }
  if (!offer.incremental) {
    put(c, req.requestor, property, req.target, offer.data.data(), offer.data.size());
    notify(c, req, property);
    return;
  }
  // Incremental: announce the size, then one part each time the requestor deletes the
  // property, and an empty part at the end.
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(c, req.requestor, XCB_CW_EVENT_MASK, &events);
  const auto size = static_cast<uint32_t>(offer.data.size());
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, req.requestor, property, a.incr, 32, 1, &size);
  notify(c, req, property);
  std::size_t sent = 0;
  bool whole = false;
  while (waitForDelete(c, req.requestor, property, lost)) {
    if (mode == Mode::Dies && sent > 0) {
      std::fprintf(stderr, "hostile-owner: dying in the middle of the transfer\n");
      _exit(3);
    }
    if (mode == Mode::Trickle || mode == Mode::Pieces) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    const std::size_t n = std::min(offer.part, offer.data.size() - sent);
    put(c, req.requestor, property, req.target, offer.data.data() + sent, n);
    xcb_flush(c);
    sent += n;
    if (n == 0) {
      // Taking the empty part deletes it: then the requestor has every byte.
      if (waitForDelete(c, req.requestor, property, lost)) {
        whole = true;
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - firstRequest);
        std::printf("whole text taken in %lld ms\n", static_cast<long long>(ms.count()));
      }
      break;
    }
  }
  if (!whole) {
    std::printf("text left untaken after %zu bytes\n", sent);
  }
  std::fflush(stdout);
  const uint32_t none = 0;
  xcb_change_window_attributes(c, req.requestor, XCB_CW_EVENT_MASK, &none);
  xcb_flush(c);
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: hostile-owner silent|slow MS "
                         "[TEXT]|dies|trickle|pieces|html|png|bytes [TEXT]|huge\n");
    return 2;
  }
  const std::string name = argv[1];
  Mode mode;
  if (name == "silent") {
    mode = Mode::Silent;
  } else if (name == "slow") {
    mode = Mode::Slow;
  } else if (name == "dies") {
    mode = Mode::Dies;
  } else if (name == "trickle") {
    mode = Mode::Trickle;
  } else if (name == "pieces") {
    mode = Mode::Pieces;
  } else if (name == "html") {
    mode = Mode::Html;
  } else if (name == "png") {
    mode = Mode::Png;
  } else if (name == "bytes") {
    mode = Mode::Bytes;
  } else if (name == "huge") {
    mode = Mode::Huge;
  } else {
    std::fprintf(stderr, "hostile-owner: unknown mode %s\n", argv[1]);
    return 2;
  }
  const int delayMs = mode == Mode::Slow && argc > 2 ? std::atoi(argv[2]) : 0;

  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c) != 0) {
    std::fprintf(stderr, "hostile-owner: no X display\n");
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const Atoms a{atom(c, "CLIPBOARD"), atom(c, "TARGETS"),   atom(c, "UTF8_STRING"),
                atom(c, "INCR"),      atom(c, "text/html"), atom(c, "image/png")};

  Offer offer;
  switch (mode) {
  case Mode::Silent:
  case Mode::Slow:
    offer.targets = {a.utf8, XCB_ATOM_STRING};
    offer.data = mode == Mode::Slow && argc > 3 ? argv[3] : "42";
    break;
  case Mode::Dies:
    offer.targets = {a.utf8, XCB_ATOM_STRING};
    offer.data = std::string(4096, ' ') + "42";
    offer.incremental = true;
    offer.part = 1024;
    break;
  case Mode::Trickle:
    offer.targets = {a.utf8, XCB_ATOM_STRING};
    offer.data = std::string(300, ' ') + "42";
    offer.incremental = true;
    offer.part = 1;
    break;
  case Mode::Pieces:
    offer.targets = {a.utf8, XCB_ATOM_STRING};
    offer.data = std::string((std::size_t{1} << 20) - 1, ' ') + "5";
    offer.incremental = true;
    break;
  case Mode::Html:
    offer.targets = {a.html};
    offer.data = "<b>42</b>";
    break;
  case Mode::Png:
    offer.targets = {a.png};
    offer.data = std::string("\x89PNG\r\n\x1a\n", 8);
    break;
  case Mode::Bytes:
    offer.targets = {a.utf8, XCB_ATOM_STRING};
    offer.data = unescaped(argc > 2 ? argv[2] : "12\\0\\xff\\xfe 9");
    break;
  case Mode::Huge:
    offer.targets = {a.utf8, XCB_ATOM_STRING};
    offer.data = std::string(std::size_t{16} * 1024 * 1024, ' ') + "5";
    offer.incremental = true;
    break;
  }

  const xcb_window_t w = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
  xcb_set_selection_owner(c, w, a.clipboard, XCB_CURRENT_TIME);
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, a.clipboard), nullptr);
  const bool owns = owner != nullptr && owner->owner == w;
  std::free(owner);
  if (!owns) {
    std::fprintf(stderr, "hostile-owner: could not take the clipboard over\n");
    return 1;
  }
  std::printf("owner\n");
  std::fflush(stdout);

  std::optional<Clock::time_point> firstRequest;
  while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
    const uint8_t type = e->response_type & 0x7f;
    if (type == XCB_SELECTION_REQUEST && !firstRequest) {
      firstRequest = Clock::now();
    }
    if (type == XCB_SELECTION_CLEAR) {
      std::free(e);
      break;
    }
    if (type == XCB_SELECTION_REQUEST && mode != Mode::Silent) {
      const auto req = *reinterpret_cast<xcb_selection_request_event_t*>(e);
      if (delayMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      }
      bool lost = false;
      serve(c, a, mode, offer, req, *firstRequest, lost);
      if (lost) {
        std::free(e);
        break;
      }
    }
    std::free(e);
  }
  xcb_disconnect(c);
  return 0;
}
