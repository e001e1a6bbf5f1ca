// Powers: Y to the power X, ten and two to the power X, each the true power rounded to extended
// and then to a double. A whole exponent with a base in range gives its power whatever its size,
// any other power fails where x·ln|b| reaches its limit, and the arguments the power function
// refuses show "Error".
#include "KeySequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace zh958r::test {
namespace {

const double twoTo63 = 9223372036854775808.0;

struct PowerRow {
  double base;
  double exponent;
  std::optional<double> result; // empty: "Error", and X holds the base
  int ulps = 0;
};

TEST(PowerYX, RulesOfThePowerFunction) {
  const std::vector<PowerRow> rows{
      // A zero base (a subnormal one is a number like any other: see below).
      {0, 0, {}},
      {0, 2, 0.0},
      {0, -1, {}},
      {0, 1e-310, {}},
      {0, 1e-300, 0.0},
      {-0.0, 3, 0.0},
      // A zero or subnormal exponent.
      {5, 0, 1.0},
      {-3, 0, 1.0},
      {-3, -0.0, 1.0},
      {5, 1e-310, 1.0},
      {-5, -1e-310, 1.0},
      // Fractional or huge exponents of negative bases.
      {-8, 0.5, {}},
      {-1, twoTo63, {}},
      {1, twoTo63, 1.0},
      {4, 0.5, 2.0},
      // Whole exponents.
      {2, 10, 1024.0},
      {-2, 3, -8.0},
      {-2, 2, 4.0},
      {-2, -2, 0.25},
      {-10, 3, -1000.0},
      {0.5, 1000, std::ldexp(1.0, -1000)},
      {10, 300, 1e300, 4},
      {-2, 1000, std::ldexp(1.0, 1000), 8},
      {-2, 1001, -std::ldexp(1.0, 1001), 8},
      {-2, -1001, -std::ldexp(1.0, -1001), 8},
      {1.2, -4000, std::pow(1.2, -4000), 2},
      // Beyond the limit of x·ln|b|.
      {-2, 4097, {}},
      {0.5, 1074, {}},
      {1.5, 1800, {}},
      {1.2, 4000.5, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.base << " ↑ " << row.exponent << " F yˣ");
    auto calc = startedCalculator();
    setStack(*calc, row.exponent, row.base, 3, 7);
    press(*calc, "F ↔");
    const State& s = calc->state();
    // The stack has dropped whether or not the power could be formed.
    EXPECT_EQ(s.Y, 3);
    EXPECT_EQ(s.Z, 7);
    EXPECT_BITS(s.X1, row.exponent);
    EXPECT_EQ(s.entryState, EntryResult);
    EXPECT_EQ(s.prefixMode, PrefixNone);
    if (row.result) {
      EXPECT_ULPS(s.X, *row.result, row.ulps);
      EXPECT_EQ(calc->text("Label37"), NumberText(s.X, ','));
    } else {
      EXPECT_BITS(s.X, row.base);
      EXPECT_EQ(calc->text("Label37"), errorWord);
    }
  }
}

struct SubnormalBaseRow {
  double base;
  double exponent;
  std::optional<std::uint64_t> X; // empty: "Error", and X holds the base
  const char* xLine = nullptr;    // checked where given
};

// A subnormal base is a number: rule by rule like any other, with its true value. The powers
// were computed outside the project (mpmath at 150 digits), rounded to extended, then to a
// double. v = e·ln|b| is about −713.8·e for 1E-310 and −744.4·e for the smallest subnormal.
TEST(PowerYX, ASubnormalBaseHasItsTruePowers) {
  const double tiniest = 0x1p-1074;
  const double largestSubnormal = 0x0.fffffffffffffp-1022;
  const std::vector<SubnormalBaseRow> rows{
      {1e-310, 0.5, 0x1fc1297872d9cbae, "9,99999999999999E-156"},
      {1e-310, 0, 0x3ff0000000000000, "1"},
      {1e-310, -0.5, 0x601dd55745cbb7fa, "1E155"},
      {1e-310, 1e-310, 0x3ff0000000000000, "1"}, // a subnormal exponent
      {1e-310, 1e-300, 0x3ff0000000000000, "1"}, // 1 − 7·10^−298
      {1e-310, 0.99, 0x0036a1b1910ad683},        // v = −706.7
      {1e-310, 0.995, {}},                       // v = −710.2: an underflow
      {1e-310, 1, {}},                           // v = −713.8
      {1e-310, 2, {}},
      {1e-310, -1, {}}, // v = 713.8: an overflow
      {-1e-310, 0.5, {}},
      {-1e-310, 0, 0x3ff0000000000000},
      {-1e-310, 3, {}},
      {tiniest, 0.5, 0x1e60000000000000}, // 2^−537
      {tiniest, -0.5, 0x6180000000000000},
      {tiniest, 0.25, 0x2f26a09e667f3bcd},
      {tiniest, -0.66, 0x6c3ca40b9e178bc3},
      {tiniest, -0.953, 0x7fe6f9a0f37ff894}, // v = 709.45: about 1.29E308
      {tiniest, -0.954, {}},                 // v = 710.2
      {-tiniest, -0.5, {}},
      {largestSubnormal, 0.5, 0x1fffffffffffffff},
      {largestSubnormal, 0.9, 0x0672611186bae622},
      {2.5e-315, -0.7, 0x6da795bff26af262},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.base << " ↑ " << row.exponent << " F yˣ");
    auto calc = startedCalculator();
    setStack(*calc, row.exponent, row.base, 3, 7);
    press(*calc, "F ↔");
    const State& s = calc->state();
    EXPECT_EQ(s.Y, 3);
    EXPECT_BITS(s.X1, row.exponent);
    EXPECT_EQ(s.entryState, EntryResult);
    if (row.X) {
      EXPECT_BITS(s.X, fromBits(*row.X));
      EXPECT_EQ(calc->text("Label37"), NumberText(s.X, ','));
      if (row.xLine) {
        EXPECT_EQ(calc->text("Label37"), row.xLine);
      }
    } else {
      EXPECT_BITS(s.X, row.base);
      EXPECT_EQ(calc->text("Label37"), errorWord);
    }
  }
}

struct ExactPowerRow {
  double y, x;
  const char* keys;
  std::uint64_t X;
};

// Powers that e^(x·ln y) or repeated squaring missed by a double: the double that X receives is
// that of the true power rounded to extended, here each the double nearest to the true power
// (computed outside the project: exact rationals for whole exponents, mpmath at 150 digits
// otherwise).
TEST(Powers, XIsTheDoubleOfTheTruePower) {
  const std::vector<ExactPowerRow> rows{
      {0, -290, "F 1", 0x03b8f2b061aea072}, // the double nearest to 1E-290
      {0, 273, "F 1", 0x789d9388b3aa30a5},       {0, -273, "F 1", 0x07414fa7ddefe3a0},
      {0, 127.94, "F 1", 0x5a80154b0c870142},    {0, -107.62, "F 1", 0x299688f8b6284383},
      {0, 722.609, "F 2", 0x6d186739d948a81a},   {0, -725.886, "F 2", 0x129150cac9f29cc7},
      {1.2, 3890, "F ↔", 0x7fe26d9ab23bd7ce}, // whole, by the range test: 1,03525449596980E308
      {5.53, 245.8, "F ↔", 0x65d5f7ab97ee3434},  {1.55, -241.1, "F ↔", 0x3667972a193eef34},
      {-0.89, -1849, "F ↔", 0xd35d0525de3873df}, {-0.544, -1128, "F ↔", 0x7ddad85a0d5dd05d},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.y << " " << row.x << " " << row.keys);
    auto calc = startedCalculator();
    setStack(*calc, row.x, row.y);
    press(*calc, row.keys);
    EXPECT_EQ(calc->state().entryState, EntryResult);
    EXPECT_BITS(calc->state().X, fromBits(row.X));
  }
}

// The power of ten of exponent entry: 1 ВП 273 is 1E273, the double nearest to it, and so is
// 1E-273 after the sign key (10^−273 × 1).
TEST(Powers, ExponentEntryGivesTheTruePowerOfTen) {
  checkRows({
      {.keys = "1 ВП 273", .X = fromBits(0x789d9388b3aa30a5)},
      {.keys = "1 ВП 273 /-/", .X = fromBits(0x07414fa7ddefe3a0)},
  });
}

TEST(PowerYX, KeySequences) {
  checkRows({
      {.keys = "0 ↑ 0 F ↔", .X = 0.0, .Y = 0, .xLine = "Error", .entryState = EntryResult},
      {.keys = "0 ↑ 2 F ↔", .X = 0.0, .xLine = "0"},
      {.keys = "0 ↑ 1 /-/ F ↔", .X = 0.0, .xLine = "Error"},
      {.keys = "8 /-/ ↑ 0,5 F ↔", .X = -8, .xLine = "Error"},
      {.keys = "2 /-/ ↑ 3 F ↔", .X = -8, .xLine = "-8"},
      {.keys = "1,2 ↑ 4000,5 F ↔", .X = 1.2, .xLine = "Error", .ulps = 1},
      {.keys = "5 ↑ 0 ↑ 0 F ↔", .X = 0.0, .Y = 5, .xLine = "Error"},
  });
}

// 1,2 to the power 4000 is formed whatever its size (its base passes the range test) and only
// then found too large for a double: the overflow failure, not "Error".
TEST(PowerYX, AWholePowerBeyondTheRangeOverflows) {
  auto calc = startedCalculator();
  press(*calc, "1,2 ↑ 4000");
  const double base = calc->state().Y;
  const State before = calc->state();
  EXPECT_THROW(press(*calc, "F ↔"), EOverflow);
  const State& s = calc->state();
  EXPECT_BITS(s.X, base);
  EXPECT_BITS(s.X1, 4000.0);
  EXPECT_BITS(s.Y, 0.0);
  EXPECT_EQ(s.entryState, EntryResult);
  EXPECT_EQ(s.prefixMode, PrefixF);
  EXPECT_EQ(s.lines, before.lines);
}

struct FixedBaseRow {
  const char* key; // "1" for 10ˣ, "2" for 2ˣ
  double x;
  std::optional<double> result; // empty: "Error", and X holds the operand again
  int ulps = 0;
};

TEST(PowerOfTenAndTwo, ThresholdsOfTheRange) {
  const std::vector<FixedBaseRow> rows{
      {"1", 2, 100.0},
      {"1", -3, 0.001, 1},
      {"1", 255, 1e255, 2},
      {"1", 308.25, std::pow(10.0, 308.25), 8},
      {"1", -308.25, std::pow(10.0, -308.25), 8},
      {"1", 308.26, {}},
      {"1", -308.26, {}},
      {"1", 1e300, {}},
      {"2", 511, std::ldexp(1.0, 511)},
      {"2", -511, std::ldexp(1.0, -511)},
      {"2", 1000, std::ldexp(1.0, 1000), 8},
      {"2", 1023.997, std::pow(2.0, 1023.997), 8},
      {"2", 1023.998, {}},
      {"2", 1024, {}},
      {"2", -1024, {}},
      {"2", 0.5, std::sqrt(2.0), 4},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.x << " F " << row.key);
    auto calc = startedCalculator();
    setStack(*calc, row.x, 5);
    press(*calc, std::string("F ") + row.key);
    const State& s = calc->state();
    EXPECT_EQ(s.Y, 5);
    EXPECT_BITS(s.X1, row.x);
    EXPECT_EQ(s.entryState, EntryResult);
    if (row.result) {
      EXPECT_ULPS(s.X, *row.result, row.ulps);
      EXPECT_EQ(calc->text("Label37"), NumberText(s.X, ','));
    } else {
      EXPECT_BITS(s.X, row.x);
      EXPECT_EQ(calc->text("Label37"), errorWord);
    }
  }
}

} // namespace
} // namespace zh958r::test
