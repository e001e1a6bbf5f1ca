// Powers: Y to the power X, ten and two to the power X. Whole exponents are formed by
// repeated squaring where the base is in range, everything else through e^(x·ln|b|), and the
// arguments the power function refuses show "Error".
#include "KeySequence.h"

#include <gtest/gtest.h>

#include <cmath>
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
      // A zero or subnormal base.
      {0, 0, {}},
      {0, 2, 0.0},
      {0, -1, {}},
      {0, 1e-310, {}},
      {0, 1e-300, 0.0},
      {-0.0, 3, 0.0},
      {1e-310, 0.5, 0.0},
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
      // Beyond the limits of e^v.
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

// 1,2 to the power 4000 is formed exactly by repeated squaring and only then found too large
// for a double: the overflow failure, not "Error".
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
