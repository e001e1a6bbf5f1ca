// Fonts of the form tables as GDI fonts, by character height in pixels, scaled for the dpi.
#pragma once

#include "Dpi.h"
#include "Form.h"

#include <windows.h>

namespace zh958r::win32 {

// The caller owns the font (DeleteObject).
HFONT createFont(const form::Font& font, const Scale& scale);

} // namespace zh958r::win32
