// Conversions between the UTF-8 of the engine and the form tables and the UTF-16 of Win32.
#pragma once

#include <string>
#include <string_view>

namespace zh958r::win32 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

} // namespace zh958r::win32
