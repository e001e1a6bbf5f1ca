#include "Windows1251.h"

#include <array>

namespace zh958r::window {

namespace {

// 0x80 … 0xBF: the letters of the other Cyrillic alphabets and the typographic signs. 0x98,
// which the code page leaves unassigned, Windows takes to and from the control character
// U+0098, as it does with the gaps of its other code pages. From 0xC0 on the code page is
// А … я in Unicode order.
constexpr std::array<char16_t, 64> upperHalf{
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u0098', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457',
};

constexpr char32_t firstLetter = U'\u0410'; // А, byte 0xC0
constexpr char32_t lastLetter = U'\u044F';  // я, byte 0xFF

} // namespace

std::optional<std::uint8_t> windows1251Byte(char32_t character) {
  if (character < 0x80) {
    return static_cast<std::uint8_t>(character);
  }
  if (character >= firstLetter && character <= lastLetter) {
    return static_cast<std::uint8_t>(0xC0 + (character - firstLetter));
  }
  for (std::size_t i = 0; i < upperHalf.size(); ++i) {
    if (upperHalf[i] == character) {
      return static_cast<std::uint8_t>(0x80 + i);
    }
  }
  return std::nullopt;
}

char32_t unicodeOfWindows1251(std::uint8_t byte) {
  if (byte < 0x80) {
    return byte;
  }
  if (byte >= 0xC0) {
    return firstLetter + (byte - 0xC0);
  }
  return upperHalf[byte - 0x80];
}

} // namespace zh958r::window
