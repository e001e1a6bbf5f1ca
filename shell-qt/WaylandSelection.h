// The clipboard of a Wayland compositor as the program reads it itself. Qt's own reading waits
// for the owner on the window's thread, a second at a time for as long as bytes come; here the
// window's thread only asks for the text, and a SelectionRead drains the pipe it comes through.
//
// The asking goes through Qt's own data device: a compositor offers the selection only to the
// client with the keyboard, so only Qt's connection has it, and weston answers only the offer
// it made last, which is the one to the client's first data device, Qt's. Qt hands its device
// to nobody, so the program watches for it where every Wayland client installs the handler of
// a device's events: it takes wl_proxy_add_listener over and passes the events of each data
// device on to Qt's handlers, noting the current selection on the way.
#pragma once

#include "SelectionRead.h"
#include "SelectionText.h"

#include <memory>
#include <optional>
#include <string>

struct wl_display;

namespace zh958r::qt {

// The read end of a pipe the owner of the selection writes its text into; closed with the last
// copy of its pointer, also when no thread came to read it.
struct SelectionPipe {
  int fd = -1;
  SelectionEncoding encoding = SelectionEncoding::Utf8;
  ~SelectionPipe();
};

class WaylandSelection {
public:
  // The selection of Qt's Wayland connection; nothing when Qt is on another platform or its data
  // device was not seen. Runs on the window's thread, as every call does.
  static std::unique_ptr<WaylandSelection> ofQtDisplay();

  // Asks the owner of the current selection for its text, in the best text format it offers;
  // none when it offers no text.
  std::shared_ptr<const SelectionPipe> receiveText();

private:
  explicit WaylandSelection(wl_display* display) : display_(display) {}
  wl_display* display_;
};

// The text written into `pipe` up to its end, as selectionText gives it; nothing when it has not
// ended before progress.deadline() or holds more than maxSelectionBytes.
std::optional<std::string> readSelectionPipe(const SelectionPipe& pipe,
                                             const SelectionRead::Progress& progress);

} // namespace zh958r::qt
