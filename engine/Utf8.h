// Character counts of the UTF-8 texts the display holds ("ЕГГОГ" is five characters).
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

} // namespace zh958r
