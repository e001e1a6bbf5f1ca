// Key presses as the controller takes them: the character each types.
#pragma once

#include <QString>

#include <optional>

namespace zh958r::qt {

// The character a key press types: Enter (main or keypad) U+000D, Backspace U+0008, Esc
// U+001B, else the one character of its text. Nothing for a key that types no character
// (arrows, function keys, modifiers) or more than one.
std::optional<char32_t> typedCharacter(int qtKey, const QString& text);

} // namespace zh958r::qt
