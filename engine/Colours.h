// The colours of the main window as 0xRRGGBB: the engine's colours of the reactance marks and
// the form tables' text and fill colours are these names, written once.
#pragma once

#include <cstdint>

namespace zh958r {

using Colour = std::uint32_t;

inline constexpr Colour black = 0x000000;
inline constexpr Colour green = 0x008000;
inline constexpr Colour lime = 0x00FF00;
inline constexpr Colour olive = 0x808000;
inline constexpr Colour grey = 0x808080;
inline constexpr Colour maroon = 0x800000;
inline constexpr Colour white = 0xFFFFFF;
// Not a colour of its own: the system's button-face colour, which each window looks up.
inline constexpr Colour face = 0xFF000000u;

} // namespace zh958r
