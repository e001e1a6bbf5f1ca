// The order in which Tab moves the keyboard focus through the main window, and Shift+Tab back:
// the keyboard field, then the keypad's keys and the angle switch in reading order (the top row
// F, П and the switch, then the four rows of the grid, each from left to right), then the
// fourteen register panels from the top (register d) down to register 0, then the parameter
// block from the top, each parameter's label before its panel. Both windows move the focus by
// this table, so a blind user finds the controls in the same places on every platform.
#pragma once

#include <span>
#include <string_view>

namespace zh958r::form {

std::span<const std::string_view> tabOrder();

// The control that Tab (or Shift+Tab, `backwards`) moves the focus to from `control`; from a
// control that is not in the order, the first one after the keyboard field (or the last one).
std::string_view nextInTabOrder(std::string_view control, bool backwards);

} // namespace zh958r::form
