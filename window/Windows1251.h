// Typed characters as the calculator's key map reads them: bytes of the Windows-1251 code page,
// in which the program's keyboard has always spoken.
#pragma once

#include <cstdint>
#include <optional>

namespace zh958r::window {

// The Windows-1251 byte of a Unicode character, or nothing for a character that code page does
// not hold. ASCII and the control characters are their own bytes.
std::optional<std::uint8_t> windows1251Byte(char32_t character);

// The Unicode character of a Windows-1251 byte; every byte stands for one.
char32_t unicodeOfWindows1251(std::uint8_t byte);

} // namespace zh958r::window
