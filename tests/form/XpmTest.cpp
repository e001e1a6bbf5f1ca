// The XPM reader on small pictures written for the purpose.
#include "Xpm.h"

#include <gtest/gtest.h>

#include <vector>

namespace zh958r::form {
namespace {

TEST(Xpm, ReadsSizeColoursAndPixelsRowByRow) {
  // The first line gives width 3, height 2, three colours and one character per pixel. The colour
  // lines follow, then one line for each pixel row.
  const char* const xpm[] = {
      "3 2 3 1", ". c None", "a c #FF8000", "b c #000000", "ab.", ".ba",
  };
  auto image = decodeXpm(xpm);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->pixels, (std::vector<std::uint32_t>{0xFFFF8000, 0xFF000000, transparentPixel,
                                                       transparentPixel, 0xFF000000, 0xFFFF8000}));
  // Column 2 of row 1 is element 1 * 3 + 2 = 5, the last pixel.
  EXPECT_EQ(image->at(2, 1), 0xFFFF8000u);
}

TEST(Xpm, ReadsTwoCharacterKeysLongColoursAndOtherColourKeys) {
  // Of the four digits per channel the upper two are kept, so 1234, ABCD and 5678 give 12, AB and
  // 56. Two spaces are a valid key, so neither the third line nor the last may be trimmed.
  const char* const xpm[] = {
      "2 1 2 2",
      "ab s shade c #1234ABCD5678 m black",
      "  c none",
      "ab  ",
  };
  auto image = decodeXpm(xpm);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->pixels, (std::vector<std::uint32_t>{0xFF12AB56, transparentPixel}));
}

// Each case but the empty one is a one-pixel or two-pixel picture with a single defect, so a
// failure points to the check named in `what`.
TEST(Xpm, RefusesMalformedData) {
  struct Case {
    const char* what;
    std::vector<const char*> lines;
  };
  const Case cases[] = {
      {"no lines", {}},
      {"values line too short", {"1 1 1", "a c #000000", "a"}},
      {"values not numbers", {"x 1 1 1", "a c #000000", "a"}},
      {"missing pixel row", {"1 2 1 1", "a c #000000", "a"}},
      {"row too short", {"2 1 1 1", "a c #000000", "a"}},
      {"row too long", {"1 1 1 1", "a c #000000", "aa"}},
      {"unknown pixel key", {"1 1 1 1", "a c #000000", "b"}},
      {"colour key twice", {"1 1 2 1", "a c #000000", "a c #FFFFFF", "a"}},
      {"no c colour", {"1 1 1 1", "a m #000000", "a"}},
      {"bad hex", {"1 1 1 1", "a c #00G000", "a"}},
      {"colour name", {"1 1 1 1", "a c red", "a"}},
      {"five hex digits", {"1 1 1 1", "a c #00000", "a"}},
      {"null line", {"1 1 1 1", "a c #000000", nullptr}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(decodeXpm(c.lines).has_value()) << c.what;
  }
}

} // namespace
} // namespace zh958r::form
