// The clipboard as the context menu finds it when it opens. On X11 the text comes from another
// program, which may hang: the wait for it is short and keeps the window alive.
#pragma once

#include "Controller.h"

#include <string>

namespace zh958r::qt {

// The plain text the clipboard offers now. On X11 an owner that has not answered within a
// fraction of a second counts as offering none; meanwhile the window repaints and answers the
// window manager, while mouse and keys wait.
ClipboardContent clipboardAtPopup();

// The system clipboard as the controller reads and writes it.
class SystemClipboard final : public window::Clipboard {
public:
  ClipboardContent read() override { return clipboardAtPopup(); }
  void write(const std::string& text) override;
};

} // namespace zh958r::qt
