#include "Quote.h"

namespace zh958r::keys {

namespace {

bool continuesCharacter(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string quotedPart(std::string_view text) {
  std::size_t length = text.size();
  if (length > quotedBytes) {
    length = quotedBytes;
    // A UTF-8 character is at most 4 bytes: back off over the rest of one that the cut splits.
    for (int i = 0; i < 3 && length > 0 && continuesCharacter(text[length]); ++i) {
      --length;
    }
  }
  constexpr char digits[] = "0123456789abcdef";
  std::string out = "'";
  for (const char c : text.substr(0, length)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      out += digits[byte >> 4];
      out += digits[byte & 0xF];
    } else {
      out += c;
    }
  }
  if (length < text.size()) {
    out += "…";
  }
  out += '\'';
  return out;
}

} // namespace zh958r::keys
