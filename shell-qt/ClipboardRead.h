// The clipboard as the context menu finds it when it opens. On X11 and Wayland the text comes
// from another program, which may hang: the wait for it is short and keeps the window alive.
#pragma once

#include "Controller.h"

#include <memory>
#include <string>

namespace zh958r::qt {

class WaylandSelection;

// The system clipboard as the controller reads and writes it.
class SystemClipboard final : public window::Clipboard {
public:
  SystemClipboard();
  ~SystemClipboard();
  SystemClipboard(const SystemClipboard&) = delete;
  SystemClipboard& operator=(const SystemClipboard&) = delete;

  // The plain text the clipboard offers now. On X11 and Wayland an owner that has not handed
  // the whole text over within a fraction of a second counts as offering none; meanwhile the
  // window repaints and answers the window manager, while mouse and keys wait.
  ClipboardContent read() override;
  void write(const std::string& text) override;

private:
  std::unique_ptr<WaylandSelection> wayland_; // on Wayland only
};

} // namespace zh958r::qt
