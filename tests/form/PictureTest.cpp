// The key pictures and the icon, decoded from the data the programs embed.
#include "FormControls.h"
#include "Pictures.h"
#include "Xpm.h"

#include <ostream>
#include <set>

namespace zh958r::form {
namespace {

// Puts full alpha above a colour written as 0xRRGGBB, giving the form that decoded pixels have:
// 0xA2B8E3 becomes 0xFFA2B8E3. The tables below leave alpha out, so their colours must pass
// through here before a comparison.
constexpr std::uint32_t opaque(std::uint32_t rgb) {
  return 0xFF000000u | rgb;
}

// Fetches and decodes a picture by name. The checks are non-fatal because gtest's ASSERT macros
// work only in functions returning void. After a failure the caller gets a default Image, which is
// why tests assert the size before they read single pixels.
Image decoded(std::string_view name) {
  auto lines = picture(name);
  EXPECT_FALSE(lines.empty()) << "no picture " << name;
  auto image = decodeXpm(lines);
  EXPECT_TRUE(image.has_value()) << name << " does not decode";
  return image.value_or(Image{});
}

// Collects the distinct pixel values. They are compared with alpha included, so a transparent
// value among the pixels counts as a colour of its own.
std::set<std::uint32_t> colours(const Image& image) {
  return {image.pixels.begin(), image.pixels.end()};
}

// What one key picture must look like. Colours are given without alpha. The box is inclusive on
// all sides: 8, 11, 16, 11 for BitBtn5 means a single row, nine pixels wide.
struct KeyPicture {
  std::string_view name;
  std::uint32_t face, shade, dark, ink;
  // The box that holds every ink pixel: left, top, right, bottom, all inclusive.
  int left, top, right, bottom;
};

// The palette shared by BitBtn2 to BitBtn7; the other two pictures bring their own colours.
constexpr std::uint32_t blueFace = 0xA2B8E3, blueShade = 0x7B8EDC, blueDark = 0x495AB5;

// Each row feeds the parameterized tests, and StrokesWhereTheyBelong looks up ink and face here as
// well. BitBtn1 uses one colour for both dark and ink, which causes no clash because the symbol is
// searched for only inside the frame.
constexpr KeyPicture keyPictures[] = {
    {"BitBtn2", blueFace, blueShade, blueDark, 0x000000, 9, 8, 15, 14},
    {"BitBtn3", blueFace, blueShade, blueDark, 0x000000, 8, 7, 16, 15},
    {"BitBtn4", blueFace, blueShade, blueDark, 0x000000, 8, 7, 16, 15},
    {"BitBtn5", blueFace, blueShade, blueDark, 0x000000, 8, 11, 16, 11},
    {"BitBtn6", blueFace, blueShade, blueDark, 0x000000, 6, 1, 19, 21},
    {"BitBtn7", blueFace, blueShade, blueDark, 0x000000, 9, 6, 15, 17},
    {"BitBtn1", 0xF1ACAC, 0xF05858, 0xD22424, 0xD22424, 6, 6, 19, 15},
    {"BitBtn12", 0xA7A778, 0x7C7C36, 0x333300, 0x444400, 9, 7, 14, 16},
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of KeyPicture.
// Without it, failures would show the parameter as raw bytes.
void PrintTo(const KeyPicture& k, std::ostream* os) {
  *os << k.name;
}

class KeyPictureTest : public ::testing::TestWithParam<KeyPicture> {
protected:
  // Runs before each test, so every test and parameter pair decodes its own copy.
  void SetUp() override { image = decoded(GetParam().name); }
  Image image;
};

TEST_P(KeyPictureTest, Is26By26InAtMost16Colours) {
  EXPECT_EQ(image.width, 26);
  EXPECT_EQ(image.height, 26);
  EXPECT_LE(colours(image).size(), 16u);
}

// Checks the frame from the outside in: column and row 25 are transparent, 24 dark, 23 shade. The
// size is asserted first because the loops read fixed positions up to 25.
TEST_P(KeyPictureTest, HasTheSharedFrame) {
  ASSERT_EQ(image.width, 26);
  ASSERT_EQ(image.height, 26);
  const KeyPicture& k = GetParam();
  for (int i = 0; i < 26; ++i) {
    EXPECT_EQ(image.at(25, i), transparentPixel) << "last column, row " << i;
    EXPECT_EQ(image.at(i, 25), transparentPixel) << "last row, column " << i;
  }
  // Stops at 24, since index 25 is already transparent. Both lines meet at (24, 24), which is
  // checked twice.
  for (int i = 0; i <= 24; ++i) {
    EXPECT_EQ(image.at(24, i), opaque(k.dark)) << "dark column, row " << i;
    EXPECT_EQ(image.at(i, 24), opaque(k.dark)) << "dark row, column " << i;
  }
  // Starts at 1 because the shade does not reach the outer ends: (23, 0) and (0, 23) keep the face
  // colour, as checked below.
  for (int i = 1; i <= 23; ++i) {
    EXPECT_EQ(image.at(23, i), opaque(k.shade)) << "shade column, row " << i;
    EXPECT_EQ(image.at(i, 23), opaque(k.shade)) << "shade row, column " << i;
  }
  EXPECT_EQ(image.at(0, 0), opaque(k.face));
  EXPECT_EQ(image.at(23, 0), opaque(k.face));
  EXPECT_EQ(image.at(0, 23), opaque(k.face));
}

TEST_P(KeyPictureTest, DrawsItsSymbolInItsBoxOnTheFace) {
  ASSERT_EQ(image.width, 26);
  ASSERT_EQ(image.height, 26);
  const KeyPicture& k = GetParam();
  // Inverted start values, so the first ink pixel sets all four sides. If there is no ink they
  // stay 26 and -1, and the comparisons at the end fail.
  int left = 26, top = 26, right = -1, bottom = -1;
  // Columns and rows 0 to 22 are the area inside the frame. Going further would meet shade and
  // dark pixels, which are not face.
  for (int y = 0; y < 23; ++y) {
    for (int x = 0; x < 23; ++x) {
      std::uint32_t p = image.at(x, y);
      if (p == opaque(k.ink)) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      } else {
        // Only two colours are allowed here, so a symbol with softened edges in a third colour
        // would fail.
        EXPECT_EQ(p, opaque(k.face)) << "at (" << x << ", " << y << ")";
      }
    }
  }
  EXPECT_EQ(left, k.left);
  EXPECT_EQ(top, k.top);
  EXPECT_EQ(right, k.right);
  EXPECT_EQ(bottom, k.bottom);
}

// Names each case after its picture, as in Keys/KeyPictureTest.HasTheSharedFrame/BitBtn2. gtest
// needs these names to be unique and made of letters, digits or underscores, so new table rows
// must keep to that.
INSTANTIATE_TEST_SUITE_P(Keys, KeyPictureTest, ::testing::ValuesIn(keyPictures),
                         [](const auto& info) { return std::string(info.param.name); });

// Single pixels of the symbols: ink where a stroke runs, face beside it.
TEST(KeySymbols, StrokesWhereTheyBelong) {
  // The box test alone would accept any shape that touches the same four sides. These samples pin
  // the shape itself, with ink true for a stroke and false for bare face.
  struct Pixel {
    std::string_view picture;
    int x, y;
    bool ink;
  };
  constexpr Pixel pixels[] = {
      // × : both diagonals through (12, 11)
      {"BitBtn2", 12, 11, true},
      {"BitBtn2", 9, 8, true},
      {"BitBtn2", 15, 14, true},
      {"BitBtn2", 9, 14, true},
      {"BitBtn2", 15, 8, true},
      {"BitBtn2", 12, 8, false},
      {"BitBtn2", 9, 11, false},
      // + : bar and stem through (12, 11)
      {"BitBtn3", 8, 11, true},
      {"BitBtn3", 16, 11, true},
      {"BitBtn3", 12, 7, true},
      {"BitBtn3", 12, 15, true},
      {"BitBtn3", 11, 10, false},
      // ÷ : bar on row 11, dots on rows 7-8 and 14-15 of column 12
      {"BitBtn4", 8, 11, true},
      {"BitBtn4", 16, 11, true},
      {"BitBtn4", 12, 7, true},
      {"BitBtn4", 12, 8, true},
      {"BitBtn4", 12, 14, true},
      {"BitBtn4", 12, 15, true},
      {"BitBtn4", 12, 10, false},
      {"BitBtn4", 12, 12, false},
      {"BitBtn4", 11, 7, false},
      // − : row 11, columns 8-16
      {"BitBtn5", 8, 11, true},
      {"BitBtn5", 12, 11, true},
      {"BitBtn5", 16, 11, true},
      {"BitBtn5", 7, 11, false},
      {"BitBtn5", 17, 11, false},
      // ↑ : shaft in column 12 from row 6 to 17, head at the top
      {"BitBtn7", 12, 6, true},
      {"BitBtn7", 12, 12, true},
      {"BitBtn7", 12, 17, true},
      {"BitBtn7", 11, 7, true},
      {"BitBtn7", 13, 7, true},
      {"BitBtn7", 11, 16, false},
      {"BitBtn7", 12, 18, false},
      // Cx: the C opens to the right; the x stands on the baseline
      {"BitBtn1", 6, 10, true},
      {"BitBtn1", 7, 10, true},
      {"BitBtn1", 10, 10, false},
      {"BitBtn1", 14, 11, true},
      {"BitBtn1", 19, 15, true},
      {"BitBtn1", 16, 13, true},
      {"BitBtn1", 16, 9, false},
      // F: stem, top bar, middle bar, open below the middle
      {"BitBtn12", 9, 16, true},
      {"BitBtn12", 14, 7, true},
      {"BitBtn12", 12, 11, true},
      {"BitBtn12", 14, 14, false},
  };
  for (const Pixel& p : pixels) {
    // Finds the table row that holds the picture's colours. A sample naming a picture absent from
    // keyPictures ends the test at the assertion below.
    const KeyPicture* key = nullptr;
    for (const KeyPicture& k : keyPictures) {
      if (k.name == p.picture) {
        key = &k;
      }
    }
    ASSERT_NE(key, nullptr);
    Image image = decoded(p.picture);
    ASSERT_EQ(image.width, 26);
    EXPECT_EQ(image.at(p.x, p.y), opaque(p.ink ? key->ink : key->face))
        << p.picture << " at (" << p.x << ", " << p.y << ")";
  }
}

// The swap key: X and Y side by side on rows 7-15, an arrow above and one below.
TEST(KeySymbols, SwapKeyShowsXAndYBetweenTwoArrows) {
  Image image = decoded("BitBtn6");
  ASSERT_EQ(image.width, 26);
  // Counts ink pixels in a rectangle whose four bounds are all inclusive; each true comparison
  // adds 1.
  auto inkInRows = [&](int top, int bottom, int left, int right) {
    int n = 0;
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        n += image.at(x, y) == opaque(0x000000);
      }
    }
    return n;
  };
  // The two column ranges leave out column 12, so ink there counts for neither letter.
  EXPECT_GT(inkInRows(7, 15, 0, 11), 0) << "X";
  EXPECT_GT(inkInRows(7, 15, 13, 22), 0) << "Y";
  EXPECT_EQ(inkInRows(6, 6, 0, 22), 0) << "gap above the letters";
  EXPECT_EQ(inkInRows(16, 16, 0, 22), 0) << "gap below the letters";
  // An arrow is a shaft (its row with the most ink) that ends in a tip at the side it points
  // to and bends towards the letters at the other end.
  auto ends = [&](int top, int bottom) {
    // The strict comparison below keeps the uppermost row when two rows have equal ink, and
    // starting most at -1 lets even an empty row be taken first.
    int shaft = top, most = -1;
    for (int y = top; y <= bottom; ++y) {
      int n = inkInRows(y, y, 0, 22);
      if (n > most) {
        most = n;
        shaft = y;
      }
    }
    int leftmost = 26, leftRow = -1, rightmost = -1, rightRow = -1;
    for (int y = top; y <= bottom; ++y) {
      for (int x = 0; x < 23; ++x) {
        if (image.at(x, y) == opaque(0x000000)) {
          // When several rows reach the same outermost column, the shaft's row wins. Without this
          // the topmost of them would be kept, and a tip could be missed.
          if (x < leftmost || (x == leftmost && y == shaft)) {
            leftmost = x;
            leftRow = y;
          }
          if (x > rightmost || (x == rightmost && y == shaft)) {
            rightmost = x;
            rightRow = y;
          }
        }
      }
    }
    // Each half tells whether the shaft itself reaches that side. At a tip it does; at the bent
    // end another row reaches furthest, so an arrow pointing left gives (true, false).
    return std::pair{leftRow == shaft, rightRow == shaft};
  };
  EXPECT_EQ(ends(1, 5), std::pair(true, false)) << "the upper arrow points left";
  EXPECT_EQ(ends(17, 21), std::pair(false, true)) << "the lower arrow points right";
}

// For a BitBtn control, text holds the name of its picture rather than a caption, so a new picture
// key needs an embedded picture under that name.
TEST(KeyPictures, EveryPictureKeyOfTheWindowHasItsPicture) {
  for (const Control& c : form1Controls()) {
    if (c.kind == Kind::BitBtn) {
      EXPECT_FALSE(picture(c.text).empty()) << c.name << " shows " << c.text;
    }
  }
  // An unknown name must give an empty result and no substitute, since decoded() relies on that to
  // report a missing picture.
  EXPECT_TRUE(picture("BitBtn8").empty());
  EXPECT_TRUE(picture("").empty());
}

// The icon: a grey calculator body, a black display with three green bars, 3 x 3 keys.
class Icon : public ::testing::Test {
protected:
  void SetUp() override { image = decoded("zh958r"); }

  // Starts inverted, beyond the 32 pixels of the icon, so a colour that never occurs leaves right
  // at -1. Tests assert right >= 0 before they use a box.
  struct Box {
    int left = 99, top = 99, right = -1, bottom = -1;
  };
  // The smallest box around all pixels of exactly this value, alpha included. Separate areas of
  // one colour share a box, so both blue keys fall into one.
  Box boxOf(std::uint32_t colour) const {
    Box b;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (image.at(x, y) == colour) {
          b.left = std::min(b.left, x);
          b.top = std::min(b.top, y);
          b.right = std::max(b.right, x);
          b.bottom = std::max(b.bottom, y);
        }
      }
    }
    return b;
  }
  Image image;
};

// These already carry alpha and can be compared with pixels directly.
constexpr std::uint32_t iconLime = opaque(0x00FF00), iconBlue = opaque(0x0000FF),
                        iconRed = opaque(0xFF0000), iconBlack = opaque(0x000000);

TEST_F(Icon, Is32By32InAtMost16ColoursTransparentOutsideTheBody) {
  EXPECT_EQ(image.width, 32);
  EXPECT_EQ(image.height, 32);
  EXPECT_LE(colours(image).size(), 16u);
  ASSERT_EQ(image.width, 32);
  for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) {
    EXPECT_EQ(image.at(x, y), transparentPixel) << x << ", " << y;
  }
  EXPECT_NE(image.at(16, 16), transparentPixel);
  // Transparent only around the body: no hole inside it.
  Box body;
  // Takes the bounds of everything that is not transparent; the second pass then requires that box
  // to be filled completely, so the body must be a plain rectangle.
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (image.at(x, y) != transparentPixel) {
        body.left = std::min(body.left, x);
        body.top = std::min(body.top, y);
        body.right = std::max(body.right, x);
        body.bottom = std::max(body.bottom, y);
      }
    }
  }
  for (int y = body.top; y <= body.bottom; ++y) {
    for (int x = body.left; x <= body.right; ++x) {
      EXPECT_NE(image.at(x, y), transparentPixel) << x << ", " << y;
    }
  }
  // The bounds are inclusive, so a difference of 24 means at least 25 rows, and 20 at least 21
  // columns.
  EXPECT_GE(body.bottom - body.top, 24);
  EXPECT_GE(body.right - body.left, 20);
}

TEST_F(Icon, DisplayShowsThreeShortGreenBarsOnBlack) {
  ASSERT_EQ(image.width, 32);
  Box bars = boxOf(iconLime);
  ASSERT_GE(bars.right, 0) << "no green";
  int runs = 0;
  // Counts the bars along their top row. A run starts at a green pixel with no green one directly
  // to its left, so green, green, black, green counts as two. The first column of the box has no
  // predecessor to look at.
  for (int x = bars.left; x <= bars.right; ++x) {
    bool lime = image.at(x, bars.top) == iconLime;
    bool before = x > bars.left && image.at(x - 1, bars.top) == iconLime;
    runs += lime && !before;
  }
  EXPECT_EQ(runs, 3);
  // Black all round the bars.
  for (int x = bars.left - 1; x <= bars.right + 1; ++x) {
    // The rows just above and below the bars are tested one column further on each side, so the
    // corners are covered too.
    EXPECT_EQ(image.at(x, bars.top - 1), iconBlack) << x;
    EXPECT_EQ(image.at(x, bars.bottom + 1), iconBlack) << x;
  }
}

TEST_F(Icon, KeysBelowTheDisplayBlueAtTopRightRedAtBottomRight) {
  ASSERT_EQ(image.width, 32);
  Box bars = boxOf(iconLime);
  Box blue = boxOf(iconBlue);
  Box red = boxOf(iconRed);
  ASSERT_GE(blue.right, 0) << "no blue";
  ASSERT_GE(red.right, 0) << "no red";
  // y grows downwards, so a larger top lies lower in the icon. The order from above is bars, blue
  // keys, red key.
  EXPECT_GT(blue.top, bars.bottom);
  EXPECT_GT(red.top, blue.bottom) << "red below the blue keys";
  EXPECT_EQ(red.left, blue.left) << "in one column";
  EXPECT_EQ(red.right, blue.right);
  // When this holds, blue.left is at least 17, and the samples taken 7 and 14 columns to its left
  // stay inside the icon, at column 3 or beyond.
  EXPECT_GT(blue.left, 16) << "in the right column";
  // Two blue keys: a row without blue parts the blue box in two.
  int rowsWithoutBlue = 0;
  // Walks down the left edge of the shared blue box. One solid key would be blue on every row, so
  // a row of another colour shows the gap between two keys.
  for (int y = blue.top; y <= blue.bottom; ++y) {
    rowsWithoutBlue += image.at(blue.left, y) != iconBlue;
  }
  EXPECT_GT(rowsWithoutBlue, 0);
  // Grey keys to the left of the blue ones, on the same rows.
  for (int x : {blue.left - 7, blue.left - 14}) {
    // The key columns are seven pixels apart, so the same offset from a blue key's left edge lands
    // on the left edge of each grey key.
    EXPECT_EQ(image.at(x, blue.top), opaque(0x808080)) << x;
    EXPECT_EQ(image.at(x, red.top), opaque(0x808080)) << x;
  }
}

} // namespace
} // namespace zh958r::form
