// Moving along the tab order of the screen-reader table (ScreenReader.h), for a window that
// moves the focus itself rather than through its toolkit's focus chain.
#pragma once

#include <string_view>

namespace zh958r::form {

// The control that Tab (or Shift+Tab, `backwards`) moves the focus to from `control`, going
// round at either end; from a control that is not in the order, the first one after the
// keyboard field (or the last one).
std::string_view nextInTabOrder(std::string_view control, bool backwards);

} // namespace zh958r::form
