// The key pictures and the program icon, embedded in the program as XPM data.
#pragma once

#include <span>
#include <string_view>

namespace zh958r::form {

// The XPM lines of the picture `name` — "BitBtn1" … "BitBtn7", "BitBtn12" (the picture keys,
// named like the key that shows them) or "zh958r" (the program icon) — ready for a toolkit's
// XPM reader or for decodeXpm (Xpm.h). Empty for an unknown name.
std::span<const char* const> picture(std::string_view name);

} // namespace zh958r::form
