// The UTF-8 texts the display holds: character counts ("ЕГГОГ" is five characters) and the
// encoding of one character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zh958r {

inline bool isContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

inline std::size_t characterCount(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) {
    n += !isContinuationByte(c);
  }
  return n;
}

// The first `count` characters of `s` (all of it when it is shorter).
inline std::string firstCharacters(std::string_view s, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < s.size(); ++i) {
    if (!isContinuationByte(s[i]) && seen++ == count) {
      break;
    }
  }
  return std::string(s.substr(0, i));
}

// Appends the UTF-8 form of the character `c` (at most U+10FFFF) to `out`.
inline void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

} // namespace zh958r
