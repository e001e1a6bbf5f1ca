/*
 * Decodes an XPM array into 32-bit pixels in one pass: the values line, then the colour lines into
 * a palette, then the pixel rows looked up in it. decodeXpm() drives this, and the helpers above
 * it split a line into words and turn words into numbers or colours. A helper that cannot read its
 * input returns nothing and decodeXpm() passes that on, so a caller gets a whole picture or none.
 * Words and palette keys are views into the caller's lines; only the finished image owns its data.
 */
#include "Xpm.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>
#include <string_view>

namespace zh958r::form {

namespace {

std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
      ++i;
    }
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
      ++i;
    }
    // Blanks at the end of the text leave start at the end, and no empty word is added.
    if (i > start) {
      out.push_back(text.substr(start, i - start));
    }
  }
  return out;
}

std::optional<int> number(std::string_view word) {
  int value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars stops at the first character it cannot use and still reports success, so "16x" is
  // caught only by the check on end. It also accepts a minus sign, hence the test for a negative
  // value.
  if (error != std::errc() || end != word.data() + word.size() || value < 0) {
    return std::nullopt;
  }
  return value;
}

std::optional<unsigned> hexDigits(std::string_view digits) {
  unsigned value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return value;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// "None", "#RRGGBB" or "#RRRRGGGGBBBB" (each channel's high byte counts).
std::optional<std::uint32_t> colourValue(std::string_view text) {
  if (equalsNoCase(text, "None")) {
    return transparentPixel;
  }
  if (text.empty() || text[0] != '#') {
    return std::nullopt;
  }
  std::string_view digits = text.substr(1);
  if (digits.size() != 6 && digits.size() != 12) {
    return std::nullopt;
  }
  std::size_t perChannel = digits.size() / 3;
  std::uint32_t rgb = 0;
  for (std::size_t channel = 0; channel < 3; ++channel) {
    // Two digits from the start of each channel are its high byte in both forms. "#A2FFB8FFE3FF"
    // has four digits per channel, so offsets 0, 4 and 8 give A2, B8 and E3.
    auto value = hexDigits(digits.substr(channel * perChannel, 2));
    if (!value) {
      return std::nullopt;
    }
    rgb = rgb << 8 | *value;
  }
  // Full alpha keeps black, 0xFF000000, distinct from transparentPixel, which is 0.
  return 0xFF000000u | rgb;
}

// The colour of the "c" key in the part of a colour line after its pixel key, for example
// " c #A2B8E3" or " s shade c #7B8EDC".
std::optional<std::uint32_t> colourOfLine(std::string_view rest) {
  static constexpr std::string_view contextKeys[] = {"m", "s", "g4", "g", "c"};
  std::vector<std::string_view> w = words(rest);
  for (std::size_t i = 0; i < w.size(); ++i) {
    if (w[i] != "c") {
      continue;
    }
    std::size_t end = i + 1;
    // A value runs up to the next context key or the end of the line. For "s shade c #7B8EDC" the
    // "c" is word 2 and end becomes 4, which is i + 2: exactly one word.
    while (end < w.size() && std::ranges::find(contextKeys, w[end]) == std::end(contextKeys)) {
      ++end;
    }
    if (end != i + 2) {
      return std::nullopt; // no value, or a colour name of several words
    }
    return colourValue(w[i + 1]);
  }
  return std::nullopt;
}

} // namespace

std::optional<Image> decodeXpm(std::span<const char* const> lines) {
  if (lines.empty() || lines[0] == nullptr) {
    return std::nullopt;
  }
  std::vector<std::string_view> values = words(lines[0]);
  if (values.size() < 4) {
    return std::nullopt;
  }
  auto width = number(values[0]);
  auto height = number(values[1]);
  auto colourCount = number(values[2]);
  auto charsPerPixel = number(values[3]);
  if (!width || !height || !colourCount || !charsPerPixel || *charsPerPixel == 0) {
    return std::nullopt;
  }
  std::size_t cpp = static_cast<std::size_t>(*charsPerPixel);
  // The values line, one line per colour and one per row. Lines beyond these are ignored.
  std::size_t needed =
      1 + static_cast<std::size_t>(*colourCount) + static_cast<std::size_t>(*height);
  if (lines.size() < needed) {
    return std::nullopt;
  }

  std::map<std::string_view, std::uint32_t> palette;
  for (int i = 0; i < *colourCount; ++i) {
    const char* raw = lines[1 + i];
    if (raw == nullptr) {
      return std::nullopt;
    }
    std::string_view line = raw;
    // The pixel key is cut off by length before the line is split into words, because the key
    // itself may consist of blanks.
    if (line.size() < cpp) {
      return std::nullopt;
    }
    auto colour = colourOfLine(line.substr(cpp));
    // emplace() reports false for a key that is already there, so a pixel key defined twice is
    // rejected.
    if (!colour || !palette.emplace(line.substr(0, cpp), *colour).second) {
      return std::nullopt;
    }
  }

  Image image{*width, *height, {}};
  image.pixels.reserve(static_cast<std::size_t>(*width) * static_cast<std::size_t>(*height));
  for (int y = 0; y < *height; ++y) {
    const char* raw = lines[1 + *colourCount + y];
    if (raw == nullptr) {
      return std::nullopt;
    }
    std::string_view row = raw;
    // An exact length means the loop below always cuts whole keys and adds exactly width pixels
    // per row, which the index arithmetic of Image::at() depends on. A width of 16 with 2
    // characters per pixel needs 32 characters.
    if (row.size() != static_cast<std::size_t>(*width) * cpp) {
      return std::nullopt;
    }
    for (std::size_t x = 0; x < row.size(); x += cpp) {
      auto found = palette.find(row.substr(x, cpp));
      if (found == palette.end()) {
        return std::nullopt;
      }
      image.pixels.push_back(found->second);
    }
  }
  return image;
}

} // namespace zh958r::form
