// What a screen reader is told about a control beyond its name: what a click does, what it does
// after F or П, and the keyboard key that stands for it. Both windows take their descriptions
// and shortcuts from here, so a blind user hears the same on every platform.
#pragma once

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

} // namespace zh958r::form
