// Conversions between the UTF-8 of the engine and the form tables and the UTF-16 of Win32, and
// the Windows-1251 byte a typed character stands for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zh958r::win32 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

// The byte of the Windows-1251 code page for a typed character, or nothing for a character
// that code page does not hold.
std::optional<std::uint8_t> windows1251Byte(wchar_t ch);

} // namespace zh958r::win32
