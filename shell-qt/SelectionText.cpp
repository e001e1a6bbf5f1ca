#include "SelectionText.h"

#include "Utf8.h"

#include <algorithm>

namespace zh958r::qt {

namespace {

// The length of the valid UTF-8 sequence at the start of `s`, 0 when there is none: no
// overlong forms, no surrogates, nothing beyond U+10FFFF.
std::size_t validSequence(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF; // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  if (s.size() < length || byte(1) < low || byte(1) > high) {
    return 0;
  }
  for (std::size_t i = 2; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      return 0;
    }
  }
  return length;
}

} // namespace

std::string selectionText(std::string_view bytes, SelectionEncoding encoding) {
  bytes = bytes.substr(0, bytes.find('\0'));
  std::string text;
  text.reserve(bytes.size());
  if (encoding == SelectionEncoding::Latin1) {
    for (char c : bytes) {
      appendUtf8(text, static_cast<unsigned char>(c));
    }
    return text;
  }
  while (!bytes.empty()) {
    // Runs of ASCII, such as the blanks around a number, go over whole.
    const auto ascii = std::find_if(bytes.begin(), bytes.end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    const auto run = static_cast<std::size_t>(ascii - bytes.begin());
    text.append(bytes.substr(0, run));
    bytes.remove_prefix(run);
    if (bytes.empty()) {
      break;
    }
    const std::size_t n = validSequence(bytes);
    if (n == 0) {
      appendUtf8(text, U'\uFFFD');
      bytes.remove_prefix(1);
    } else {
      text.append(bytes.substr(0, n));
      bytes.remove_prefix(n);
    }
  }
  return text;
}

} // namespace zh958r::qt
