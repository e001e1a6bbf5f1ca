#include "X11Selection.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <vector>

namespace zh958r::qt {

namespace {

template <typename T> struct Freed {
  T* p;
  explicit Freed(T* pointer) : p(pointer) {}
  ~Freed() { std::free(p); }
  Freed(const Freed&) = delete;
  Freed& operator=(const Freed&) = delete;
  T* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};

enum Name {
  Clipboard,
  Targets,
  Utf8String,
  TextPlainUtf8,
  Text,
  TextPlain,
  Incr,
  Property,
  NameCount
};
constexpr std::array<const char*, NameCount> names = {
    "CLIPBOARD", "TARGETS",    "UTF8_STRING", "text/plain;charset=utf-8",
    "TEXT",      "text/plain", "INCR",        "ZH958R_SELECTION"};

// One read on its own connection: every wait ends at the read's deadline, which the parts of an
// incremental transfer do not push on.
class Reader {
public:
  Reader(xcb_connection_t* c, const SelectionRead::Progress& progress)
      : c_(c), progress_(progress) {}

  std::optional<std::string> read() {
    if (!internAtoms() || !createWindow()) {
      return std::nullopt;
    }
    if (!watchOwner()) {
      return std::nullopt;
    }
    std::vector<xcb_atom_t> offered;
    if (convert(atoms_[Targets])) {
      const std::optional<std::string> list = property();
      if (!list) {
        return std::nullopt;
      }
      offered.resize(list->size() / sizeof(xcb_atom_t));
      std::memcpy(offered.data(), list->data(), offered.size() * sizeof(xcb_atom_t));
    } else if (ownerGone_ || timedOut_) {
      return std::nullopt;
    } else {
      offered = {atoms_[Utf8String]}; // an owner that lists nothing may still give text
    }
    // The text formats in the order Qt asks for them.
    const xcb_atom_t preferred[] = {atoms_[Utf8String], atoms_[TextPlainUtf8], XCB_ATOM_STRING,
                                    atoms_[Text], atoms_[TextPlain]};
    for (xcb_atom_t target : preferred) {
      if (std::find(offered.begin(), offered.end(), target) == offered.end()) {
        continue;
      }
      if (!convert(target)) {
        if (ownerGone_ || timedOut_) {
          return std::nullopt;
        }
        continue;
      }
      std::optional<std::string> bytes = property();
      if (!bytes) {
        return std::nullopt;
      }
      progress_.received();
      // Done here, off the window's thread: a text may be 16 MiB long.
      return selectionText(*bytes, type_ == XCB_ATOM_STRING ? SelectionEncoding::Latin1
                                                            : SelectionEncoding::Utf8);
    }
    return std::nullopt; // no text offered: html, a picture, nothing
  }

private:
  bool internAtoms() {
    std::array<xcb_intern_atom_cookie_t, NameCount> cookies{};
    for (std::size_t i = 0; i < NameCount; ++i) {
      cookies[i] = xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
    }
    bool ok = true;
    for (std::size_t i = 0; i < NameCount; ++i) {
      Freed reply(xcb_intern_atom_reply(c_, cookies[i], nullptr));
      atoms_[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
      ok = ok && reply;
    }
    return ok;
  }

  bool createWindow() {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    if (screen == nullptr) {
      return false;
    }
    window_ = xcb_generate_id(c_);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &events);
    return true;
  }

  // A dead owner takes its windows with it: watching the owner's window tells at once that no
  // answer will come, also in the middle of a transfer.
  bool watchOwner() {
    Freed owner(
        xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, atoms_[Clipboard]), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE) {
      return false;
    }
    owner_ = owner->owner;
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    Freed error(xcb_request_check(
        c_, xcb_change_window_attributes_checked(c_, owner_, XCB_CW_EVENT_MASK, &events)));
    return !error;
  }

  // Asks the owner for `target`; true when it has put the answer into the property.
  bool convert(xcb_atom_t target) {
    xcb_convert_selection(c_, window_, atoms_[Clipboard], target, atoms_[Property],
                          XCB_CURRENT_TIME);
    xcb_flush(c_);
    bool answered = false;
    bool done = false;
    waitFor([&](const xcb_generic_event_t* e) {
      if ((e->response_type & 0x7f) != XCB_SELECTION_NOTIFY) {
        return false;
      }
      const auto* n = reinterpret_cast<const xcb_selection_notify_event_t*>(e);
      if (n->requestor != window_ || n->target != target) {
        return false;
      }
      answered = n->property != XCB_ATOM_NONE;
      done = true;
      return true;
    });
    return done && answered;
  }

  // The property the owner wrote, deleted as it is read; an incremental transfer is followed to
  // its empty last part.
  std::optional<std::string> property() {
    std::optional<std::string> value = takeProperty();
    if (!value || type_ != atoms_[Incr]) {
      return value;
    }
    // Deleting the INCR announcement asked for the first part.
    std::string text;
    for (;;) {
      bool written = false;
      waitFor([&](const xcb_generic_event_t* e) {
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
          return false;
        }
        const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        written = p->window == window_ && p->atom == atoms_[Property] &&
                  p->state == XCB_PROPERTY_NEW_VALUE;
        return written;
      });
      if (!written) {
        return std::nullopt;
      }
      std::optional<std::string> part = takeProperty();
      if (!part) {
        return std::nullopt;
      }
      if (part->empty()) {
        return text;
      }
      if (text.size() + part->size() > maxSelectionBytes) {
        return std::nullopt;
      }
      text += *part;
    }
  }

  std::optional<std::string> takeProperty() {
    Freed reply(xcb_get_property_reply(
        c_,
        xcb_get_property(c_, 1, window_, atoms_[Property], XCB_GET_PROPERTY_TYPE_ANY, 0,
                         static_cast<uint32_t>(maxSelectionBytes / 4 + 1)),
        nullptr));
    if (!reply || reply->bytes_after > 0) {
      return std::nullopt;
    }
    type_ = reply->type;
    const auto* data = static_cast<const char*>(xcb_get_property_value(reply.p));
    const int length = xcb_get_property_value_length(reply.p);
    return std::string(data, static_cast<std::size_t>(std::max(length, 0)));
  }

  // Handles events until `wanted` accepts one, the owner dies, the connection breaks or the
  // deadline passes.
  template <typename Wanted> void waitFor(Wanted wanted) {
    const int fd = xcb_get_file_descriptor(c_);
    for (;;) {
      while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
        Freed event(e);
        if ((e->response_type & 0x7f) == XCB_DESTROY_NOTIFY &&
            reinterpret_cast<const xcb_destroy_notify_event_t*>(e)->window == owner_) {
          ownerGone_ = true;
          return;
        }
        if (wanted(e)) {
          return;
        }
      }
      if (xcb_connection_has_error(c_) != 0) {
        ownerGone_ = true;
        return;
      }
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(progress_.deadline() -
                                                                     SelectionRead::Clock::now());
      if (left.count() <= 0) {
        timedOut_ = true;
        return;
      }
      pollfd p{fd, POLLIN, 0};
      poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    }
  }

  xcb_connection_t* c_;
  const SelectionRead::Progress& progress_;
  std::array<xcb_atom_t, NameCount> atoms_{};
  xcb_window_t window_ = XCB_WINDOW_NONE;
  xcb_window_t owner_ = XCB_WINDOW_NONE;
  xcb_atom_t type_ = XCB_ATOM_NONE;
  bool ownerGone_ = false;
  bool timedOut_ = false;
};

} // namespace

std::optional<std::string> readX11Selection(const std::string& display,
                                            const SelectionRead::Progress& progress) {
  // Closed also when a text too large for memory ends the read with an exception.
  const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> c(
      xcb_connect(display.c_str(), nullptr), xcb_disconnect);
  if (xcb_connection_has_error(c.get()) != 0) {
    return std::nullopt;
  }
  return Reader(c.get(), progress).read();
}

} // namespace zh958r::qt
