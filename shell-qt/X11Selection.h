// Reads the CLIPBOARD selection of an X display as text over a connection of its own, on the
// thread of a SelectionRead: every wait for the owner ends at the read's deadline, also in the
// middle of an incremental transfer.
#pragma once

#include "SelectionRead.h"
#include "SelectionText.h"

#include <optional>
#include <string>

namespace zh958r::qt {

// The text on the clipboard of `display` as selectionText gives it; nothing when it offers no
// text, or not before progress.deadline().
std::optional<std::string> readX11Selection(const std::string& display,
                                            const SelectionRead::Progress& progress);

} // namespace zh958r::qt
