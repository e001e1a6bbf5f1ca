// Typed characters as the calculator's key map reads them: bytes of the Windows-1251 code page.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace zh958r::qt {

// The byte a key press types: Enter (main or keypad) 13, Backspace 8, Esc 27, an ASCII
// character as it is, a Cyrillic letter as its Windows-1251 byte. Nothing for a key that types
// no character (arrows, function keys, modifiers) or a character outside that code page.
std::optional<std::uint8_t> windows1251Byte(int qtKey, const QString& text);

} // namespace zh958r::qt
