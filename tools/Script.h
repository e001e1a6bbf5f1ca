// The events of a driver script, one a line, and how a line is read into one.
#pragma once

#include "Calculator.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace zh958r::keys {

// A left click on a key, a value panel or a parameter label.
struct Click {
  std::string control;
};
// A click on the angle switch, which is left at `position`.
struct AngleSwitch {
  int position;
};
// A typed character: one Windows-1251 byte.
struct TypedKey {
  std::uint8_t code;
};
// The main window becomes the active window again.
struct Activation {};
// A right click on `control` opens the context menu while the clipboard holds `clipboard`.
struct Popup {
  std::string control;
  ClipboardContent clipboard;
};
// "Копировать" and "Вставить" in the context menu opened last.
struct CopyItem {};
struct PasteItem {};

using Event = std::variant<Click, AngleSwitch, TypedKey, Activation, Popup, CopyItem, PasteItem>;

// A script line that is not one of the events; the message says why.
class ScriptError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// `line` without its leading and trailing blanks (spaces, tabs, carriage returns).
std::string_view trimBlanks(std::string_view line);

// True for a trimmed line that holds no event: an empty line or a comment.
bool holdsNoEvent(std::string_view trimmed);

// The event of a trimmed line that holds one. Throws ScriptError for any other line.
Event parseEvent(std::string_view trimmed);

// The controls a plain left click reaches: the keys, value panels and parameter labels.
bool isClickable(std::string_view control);
// The controls that carry the context menu: the X line and the value panels.
bool carriesContextMenu(std::string_view control);

} // namespace zh958r::keys
