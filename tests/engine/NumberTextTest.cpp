// The conversions between numbers and texts: the 15-digit general format, the digit text of
// number entry and the reader of pasted numbers.
#include "KeySequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zh958r::test {
namespace {

// Tables of numbers and texts are run through NumberText, IntegerText and ParseNumber directly,
// with no calculator involved. The decimal separator is an argument of both NumberText and
// ParseNumber, so the expected texts do not depend on the user's locale. ParseNumber has two
// failures that must stay apart: EConvertError for a text it refuses and EOverflow for a readable
// number too large for a double. The last test joins writer and reader.
struct TextRow {
  double value;
  const char* text;
};

// The notation is chosen after rounding to 15 significant digits: 999999999999999.5 rounds up to a
// 16-digit whole number and so becomes 1E15, while 999999999999999 stays fixed. At the small end
// 0.0001 is still fixed and 0.000099 is not. The sign is dropped for zero and for infinity.
TEST(NumberText, GeneralFormatWithFifteenDigits) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<TextRow> rows{
      {0.0, "0"},
      {-0.0, "0"},
      {12, "12"},
      {100, "100"},
      {0.1, "0,1"},
      {0.1 + 0.2, "0,3"},
      {1.0 / 3.0, "0,333333333333333"},
      {2.0 / 3.0, "0,666666666666667"},
      {-0.5, "-0,5"},
      {1234.5, "1234,5"},
      {12345678901234.5, "12345678901234,5"},
      {0.0001, "0,0001"},
      {0.00012345, "0,00012345"},
      {0.00001, "1E-5"},
      {0.000099, "9,9E-5"},
      {1.5e-7, "1,5E-7"},
      {-2.5e-10, "-2,5E-10"},
      {999999999999999.0, "999999999999999"},
      {999999999999999.5, "1E15"},
      {1e15, "1E15"},
      {1e16, "1E16"},
      {-1e20, "-1E20"},
      {9007199254740992.0, "9,00719925474099E15"},
      {123456789012345678.0, "1,23456789012346E17"},
      {pi, "3,14159265358979"},
      {180.0 / pi, "57,2957795130823"},
      {std::numeric_limits<double>::max(), "1,79769313486232E308"},
      {std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
      {inf, "INF"},
      {-inf, "INF"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
      // The 16th digit 5 always rounds up, never to even.
      {1000000000000005.0, "1,00000000000001E15"},
      {100000000000000.5, "100000000000001"},
      // A value just under 0.0001 rounds up to it and is then written in fixed notation.
      {std::nextafter(0.0001, 0.0), "0,0001"},
      // The whole 15 digits, carried: 0.9999999999999999 rounds to 1.
      {0.9999999999999999, "1"},
      {123456789012345.6, "123456789012346"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(NumberText(row.value, ','), row.text);
  }
}

// The separator also applies to the mantissa of the exponent form, and a whole number such as 12
// gets none.
TEST(NumberText, WritesTheGivenSeparator) {
  const std::vector<TextRow> rows{{0.1, "0.1"},
                                  {-2.5e-10, "-2.5E-10"},
                                  {1234.5, "1234.5"},
                                  {12, "12"},
                                  {pi, "3.14159265358979"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(NumberText(row.value, '.'), row.text);
  }
}

TEST(IntegerText, DecimalDigitsWithSign) {
  // The minimum has no positive counterpart in 32 bits, so negating it before taking digits would
  // overflow.
  const std::vector<std::pair<std::int32_t, const char*>> rows{
      {7, "7"},
      {10, "10"},
      {-5, "-5"},
      {0, "0"},
      {2147483647, "2147483647"},
      {std::numeric_limits<std::int32_t>::min(), "-2147483648"}};
  for (const auto& [n, text] : rows) {
    SCOPED_TRACE(text);
    EXPECT_EQ(IntegerText(n), text);
  }
}

struct ParseRow {
  std::string text;
  double value;
  int ulps; // 0: bit-exact
};

// Blanks around the number are skipped, and digits may be missing on either side of the separator
// or after E. A value too small for a double, such as 1E-400, quietly becomes 0.
TEST(ParseNumber, ReadsNumbers) {
  const std::vector<ParseRow> rows{
      {"12,5", 12.5, 0},
      {"  -1,5E3 ", -1500, 0},
      {"+,5", 0.5, 0},
      {",", 0, 0},
      {"5,", 5, 0},
      {"1e-3", 0.001, 1},
      {"1E", 1, 0},
      {"1E-400", 0, 0},
      {"1E+2", 100, 0},
      {"-0", -0.0, 0},
      {"0E4932", 0, 0},
      {"0E-4999", 0, 0},
      {"007", 7, 0},
      {"0,1", 0.1, 1},
      {"1,79769313486231E308", 1.79769313486231e308, 2},
      {"4,9E-324", std::numeric_limits<double>::denorm_min(), 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("'" + row.text + "'");
    double value = 0;
    ASSERT_NO_THROW(value = ParseNumber(row.text, ','));
    // Zero tolerance compares bits because ordinary equality would accept 0.0 for the text "-0".
    if (row.ulps == 0)
      EXPECT_BITS(value, row.value);
    else
      EXPECT_ULPS(value, row.value, row.ulps);
  }
}

TEST(ParseNumber, RejectsTextsThatAreNoNumber) {
  // Blanks inside the number, tabs and line ends are refused, and a sign alone is no number
  // although a lone separator reads as 0. In "0,0E4934" the power stays too high even with the
  // fraction digit taken off: 4934 − 1 = 4933, where 4932 is still accepted.
  const std::vector<std::string> rows{"12.5", "", "-", "1 000", "12,5\n", "\t5", "1E5000", "+",
                                      "E5", "1,2,3", "abc", "5 x", "1E-5000", "--1", "1e+-2",
                                      // the power of ten beyond the extended range
                                      "0E4933", "0e4933", ",E4933", "-0E4999", "0,0E4934"};
  for (const auto& text : rows) {
    SCOPED_TRACE("'" + text + "'");
    try {
      ParseNumber(text, ',');
      ADD_FAILURE() << "accepted";
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid floating point value");
    } catch (const std::exception& e) {
      ADD_FAILURE() << "wrong failure: " << e.what();
    }
  }
}

// These powers are low enough to be read, unlike 1E5000, but the values exceed the largest double,
// about 1,797E308. The zero in "1E0500" is just a leading zero of the exponent 500.
TEST(ParseNumber, ValuesBeyondTheDoubleRangeOverflow) {
  for (const std::string text : {"1E0500", "1E400", "-1E309", "1,8E308"}) {
    SCOPED_TRACE(text);
    try {
      ParseNumber(text, ',');
      ADD_FAILURE() << "accepted";
    } catch (const EOverflow& e) {
      EXPECT_STREQ(e.what(), "Floating point overflow");
    } catch (const std::exception& e) {
      ADD_FAILURE() << "wrong failure: " << e.what();
    }
  }
}

TEST(ParseNumber, ExpectsTheGivenSeparator) {
  EXPECT_BITS(ParseNumber("12.5", '.'), 12.5);
  EXPECT_BITS(ParseNumber(" -.5E1", '.'), -5.0);
  EXPECT_THROW(ParseNumber("12,5", '.'), EConvertError);
  EXPECT_THROW(ParseNumber("12.5", ','), EConvertError);
}

// Texts are compared, not doubles: 1/3 is written with 15 digits and reads back as a slightly
// different double, which must still give the same text.
TEST(ParseNumber, ReadsBackEveryNumberText) {
  for (double x : {0.1, 1.0 / 3.0, 1234.5, 1.5e-7, -2.5e-10, 1e16, 123456789012345678.0, pi}) {
    SCOPED_TRACE(x);
    const std::string text = NumberText(x, ',');
    EXPECT_EQ(NumberText(ParseNumber(text, ','), ','), text);
  }
}

} // namespace
} // namespace zh958r::test
