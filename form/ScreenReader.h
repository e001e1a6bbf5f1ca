// What a screen reader is told about a control: what kind of object it is, its name with the
// value it shows, its states, what a click does, what it does after F or П, the keyboard key
// that stands for it, and where Tab takes the focus. Both windows take all of it from here, so
// a blind user hears the same on every platform; each window only names it in its own terms.
#pragma once

#include "Calculator.h"
#include "Form.h"

#include <span>
#include <string>
#include <string_view>

namespace zh958r::form {

struct AccessibleInfo {
  std::string_view control;     // the control's name in the form table
  std::string_view fMeaning;    // what the key does after F, "" for none
  std::string_view storeTarget; // the register П and this key store into, "" for none
  std::string_view action;      // what a click does, for controls that are not plain keys
  std::string_view shortcut;    // the key typed for it ("7", "Enter", "Esc"), "" for none
  std::string_view alsoKey;     // a second key with the same effect ("." for ","), "" for none
  // The olive captions above the key that show its F meaning: they are the key's labels.
  std::span<const std::string_view> captions;
};

// The names of the main window's parts that are no control of the table.
inline constexpr std::string_view menuBarName = "Главное меню";
inline constexpr std::string_view clientAreaName = "Клавиши и индикатор";

// Every key, value panel, parameter label, the angle switch and the keyboard field, in the
// order of the form table.
std::span<const AccessibleInfo> accessibleInfos();
const AccessibleInfo* accessibleInfo(std::string_view control);

// The description a screen reader speaks after the name, e.g. "F: синус (sin); П: запись X в
// регистр 7; клавиша 7". Empty for a control without an entry.
std::string accessibleDescription(std::string_view control);

// The key of the form table whose F caption `caption` is, or "" when it is no caption.
std::string_view keyOfCaption(std::string_view caption);

// What kind of object a control is to a screen reader. A window maps each to its own roles.
enum class Role {
  PushButton,   // a key, a value panel: a click does something
  ToggleButton, // F and П: held down while their prefix waits for the next key
  CheckBox,     // a parameter label: checked while its parameter is marked
  Slider,       // the angle switch, heard with its value text
  Text,         // the keyboard field, which presents the X line
  StaticText,   // a label that only shows something
  Grouping,     // the display and the angle switch's frame, which hold other controls
};
Role accessibleRole(const Control& c);

// Whether a screen reader hears the control with what it shows: the value panels and the
// display lines, whose texts the calculator rewrites ("Регистр 0: 0").
bool heardWithValue(const Control& c);
// The name a screen reader speaks for `c` while it shows `shown`: the table's name, followed
// by ": " and the shown text without its trailing blanks when it is heard with its value.
std::string accessibleName(const Control& c, std::string_view shown);

// The control whose spoken name labels `c`, or nullptr: the Y line labels the keyboard field,
// so that a screen reader tells Y beside X when the field gets the focus and on "where am I".
const Control* labelledBy(const Control& c);

// Whether a screen reader can offer the control's default action: every control a click
// reaches, with the effect of that click, and the angle switch, which it moves to the other
// position.
bool offersDefaultAction(const Control& c);

// The states a screen reader hears beside the role.
struct AccessibleState {
  bool checkable = false; // F, П and the parameter labels
  bool checked = false;   // F or П pending; the label's parameter marked
  bool operator==(const AccessibleState&) const = default;
};
AccessibleState accessibleState(const Control& c, const State& state);

// The value a screen reader hears for the angle switch: "Р" (радианы) at position 0, "Г"
// (градусы) at 1; "" for any other control.
std::string_view accessibleValueText(const Control& c, int angleSwitchPosition);
inline std::string_view accessibleValueText(const Control& c, const State& state) {
  return accessibleValueText(c, state.angleSwitchPosition);
}

// The controls Tab visits, in order (Shift+Tab the other way round): the keyboard field, the
// keypad's keys and the angle switch in reading order, the register panels from the top, then
// the parameter labels and panels row by row.
std::span<const std::string_view> tabOrder();

} // namespace zh958r::form
