// A small XPM reader with no toolkit behind it, for the Win32 shell and for tests: it reads the
// pictures of Pictures.h into plain pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zh958r::form {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels; // 0xAARRGGBB, row by row; "None" is 0x00000000

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline constexpr std::uint32_t transparentPixel = 0x00000000u;

// Reads XPM lines as they stand in the C array (values line, colours, pixel rows). Colours are
// "#RRGGBB", "#RRRRGGGGBBBB" or "None"; the "c" (colour) key of each colour line is used.
// Nothing on malformed data: a short or long row, an unknown pixel key, a colour it cannot read.
std::optional<Image> decodeXpm(std::span<const char* const> lines);

} // namespace zh958r::form
