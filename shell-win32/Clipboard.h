// The system clipboard as the context menu uses it: Unicode text, which Windows also offers
// to and takes from 8-bit programs in their code page.
#pragma once

#include "Calculator.h"

#include <string_view>

#include <windows.h>

namespace zh958r::win32 {

// What the clipboard offers as text now, opened on behalf of `owner`; busy when another
// program holds it open.
ClipboardContent readClipboardText(HWND owner);

// Puts `utf8` on the clipboard as text. Does nothing when the clipboard cannot be opened or
// no memory block can be had.
void writeClipboardText(HWND owner, std::string_view utf8);

} // namespace zh958r::win32
