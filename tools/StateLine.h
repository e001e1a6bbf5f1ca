// The JSON line that shows the whole calculator state after one event.
#pragma once

#include "Calculator.h"

#include <optional>
#include <string>
#include <string_view>

namespace zh958r::keys {

// What the driver itself saw while the event ran.
struct EventOutcome {
  // the text of the error box the event showed
  std::optional<std::string> errorBox;
  // the event was "Копировать": `clipboard` is written
  bool copied = false;
  // the text it put on the clipboard, if any
  std::optional<std::string> clipboard;
};

std::string stateLine(std::string_view event, const Calculator& calc, const EventOutcome& outcome);

} // namespace zh958r::keys
