// The arithmetic keys, the exchange key and the functions behind F.
#include "KeySequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace zh958r::test {
namespace {

// Key sequences are pressed on a calculator, and the stack X, Y, Z, T, the register X1 and the
// display line are compared with expected values. Most tests hand checkRows a table whose rows
// state just the fields they are about, with an optional setup that fills the stack for operands
// awkward to type. Tests that look at the state between two keys drive a calculator themselves. X1
// receives the operand that X held before an operation. The constant is the number of degrees in a
// radian, 180/π.
constexpr double degreeFactor = 57.29577951308232;

// The arguments go to X, Y, Z and T in that order. X1 gets 9, a value found nowhere in the stack,
// so a key that leaves X1 alone, such as π, can be told from one that saves X there.
void oneTwoThreeFour(Calculator& calc) {
  setStack(calc, 1, 2, 3, 4);
  CalculatorTestAccess::state(calc).X1 = 9;
}

// The left operand is Y: 6 ↑ 3 ÷ is 6/3 and 2 ↑ 10 F ↔ is 2 to the power 10. With nothing entered
// before it, 12,5 - is 0 − 12,5.
TEST(Arithmetic, TheSecondOperandTypedIsX) {
  checkRows({
      {.keys = "6 ↑ 3 ÷", .X = 2, .Y = 0, .X1 = 3, .xLine = "2", .entryState = EntryResult},
      {.keys = "6 ↑ 3 -", .X = 3, .Y = 0, .X1 = 3, .xLine = "3"},
      {.keys = "6 ↑ 3 ×", .X = 18, .X1 = 3, .xLine = "18"},
      {.keys = "6 ↑ 3 +", .X = 9, .X1 = 3, .xLine = "9"},
      {.keys = "2 ↑ 10 F ↔", .X = 1024, .X1 = 10, .xLine = "1024"},
      {.keys = "0,1 ↑ 0,2 +", .X = 0.1 + 0.2, .xLine = "0,3"},
      {.keys = "1 ↑ 3 ÷", .X = 1.0 / 3.0, .xLine = "0,333333333333333"},
      {.keys = "12,5 -", .X = -12.5, .Y = 0, .xLine = "-12,5", .entryState = EntryResult},
  });
}

// A drop moves Z to Y and T to Z while T keeps its value, so 1, 2, 3, 4 becomes 2, 3, 4, 4 after
// ×. The last three rows are the contrast: ↔ swaps X and Y, F ↑ rotates X round to T, and F +
// lifts the stack and loses the old T.
TEST(Arithmetic, TwoOperandKeysDropTheStack) {
  checkRows(
      {
          {.keys = "×", .X = 2, .Y = 3, .Z = 4, .T = 4, .X1 = 1},
          {.keys = "+", .X = 3, .Y = 3, .Z = 4, .T = 4, .X1 = 1},
          {.keys = "-", .X = 1, .Y = 3, .Z = 4, .T = 4, .X1 = 1},
          {.keys = "÷", .X = 2, .Y = 3, .Z = 4, .T = 4, .X1 = 1},
          {.keys = "F ВП", .X = 2.0 / 3.0, .Y = 3, .Z = 4, .T = 4, .X1 = 1},
          {.keys = "F ↔", .X = 2, .Y = 3, .Z = 4, .T = 4, .X1 = 1},
          {.keys = "↔", .X = 2, .Y = 1, .Z = 3, .T = 4, .X1 = 1, .xLine = "2"},
          {.keys = "F ↑", .X = 2, .Y = 3, .Z = 4, .T = 1, .X1 = 1, .xLine = "2"},
          {.keys = "F +", .X = pi, .Y = 1, .Z = 2, .T = 3, .X1 = 9, .xLine = "3,14159265358979"},
      },
      oneTwoThreeFour);
}

TEST(Arithmetic, ParallelConnection) {
  // The result is X·Y/(X + Y): 3·6/9 = 2, and with a negative operand 2·(−3)/(2 − 3) = 6.
  checkRows({
      {.keys = "3 ↑ 6 F ВП", .X = 2, .Y = 0, .X1 = 6, .xLine = "2"},
      {.keys = "1 ↑ 1 F ВП", .X = 0.5},
      {.keys = "2 ↑ 3 /-/ F ВП", .X = 6},
  });
  // Neither the product nor the sum is rounded before the division, so 10^300 ∥ 10^300 does
  // not overflow.
  checkRows({{.keys = "F ВП", .X = 1e300 / 2, .ulps = 1}},
            [](Calculator& calc) { setStack(calc, 1e300, 1e300); });
}

TEST(Functions, OneOperandFunctionsReplaceX) {
  // The stack neither drops nor lifts, as the last row shows with 7 and 5 still in Y and Z. A
  // second F leaves the prefix pending, and F 1 with nothing typed works on the 0 in X.
  checkRows({
      {.keys = "4 F -", .X = 2, .Y = 0, .X1 = 4, .xLine = "2", .entryState = EntryResult},
      {.keys = "2 F -", .X = std::sqrt(2.0)},
      {.keys = "12 F ×", .X = 144, .X1 = 12},
      {.keys = "4 F ÷", .X = 0.25, .X1 = 4},
      {.keys = "3 F ÷", .X = 1.0 / 3.0},
      {.keys = "1 F /-/", .X = 0.0, .X1 = 1},
      {.keys = "2 F 1", .X = 100, .X1 = 2},
      {.keys = "12 F 1", .X = 1e12, .xLine = "1000000000000", .entryState = EntryResult},
      {.keys = "10 F 2", .X = 1024},
      {.keys = "F 1", .X = 1},
      {.keys = "2 F F 1", .X = 100},
      {.keys = "1 F 5", .X = 0.0},
      {.keys = "5 ↑ 7 ↑ 4 F -", .X = 2, .Y = 7, .Z = 5},
  });
  // The display is still compared exactly where it is given: a result one double away from 2
  // prints as "2" at 15 digits.
  checkRows({
      {.keys = "100 F 0", .X = 2, .X1 = 100, .xLine = "2", .ulps = 1},
      {.keys = "8 F ,", .X = 3, .X1 = 8, .xLine = "3", .ulps = 1},
      {.keys = "1 F 3", .X = std::numbers::e, .X1 = 1, .ulps = 1},
      {.keys = "2 F /-/", .X = std::numbers::ln2, .ulps = 1},
      {.keys = "0,5 F 1", .X = std::sqrt(10.0), .ulps = 4},
      {.keys = "3 /-/ F 1", .X = 0.001, .ulps = 1},
  });
}

TEST(Functions, TrigonometryInDegrees) {
  checkRows({
      {.keys = "30 F 7", .X = 0.5, .X1 = 30, .xLine = "0,5", .ulps = 2},
      {.keys = "1 F 6", .X = 45, .X1 = 1, .xLine = "45", .ulps = 1},
      {.keys = "1 F 4", .X = 90, .xLine = "90", .ulps = 1},
      {.keys = "0 F 5", .X = 90, .xLine = "90", .ulps = 1},
      {.keys = "45 F 9", .X = 1, .xLine = "1", .ulps = 2},
      {.keys = "60 F 8", .X = 0.5, .xLine = "0,5", .ulps = 4},
      {.keys = "1 /-/ F 4", .X = -90, .xLine = "-90", .ulps = 1},
  });
}

// The function digit itself counts as a digit key, so in "5 rad F 7" the 5 is typed before the
// switch moves, yet the 7 takes the sine of 5 radians.
TEST(Functions, TheNextDigitKeyReadsTheAngleSwitch) {
  checkRows({
      {.keys = "rad F + F 8", .X = -1, .xLine = "-1"},
      {.keys = "rad 1 F 6", .X = std::numbers::pi / 4, .ulps = 1},
      {.keys = "rad F + F 7", .X = std::sin(pi), .ulps = 1},
      {.keys = "5 rad F 7", .X = std::sin(5.0), .ulps = 1},
      {.keys = "rad deg 30 F 7", .X = 0.5, .ulps = 2},
      // π under F is no digit key: the switch is read only by the key 8.
      {.keys = "F + F 8", .X = std::cos(pi / degreeFactor), .ulps = 2},
  });
}

TEST(Functions, AngleFactorIsSetByEveryDigitKey) {
  struct AngleRow {
    const char* keys;
    double factor;
  };
  // Moving the switch alone leaves the stored factor as it was: 0 at the start, and still 1 after
  // "rad 5 deg" until the 0 is pressed. Digits after П or F update it as well.
  const std::vector<AngleRow> rows{
      {"rad", 0.0},       {"5", degreeFactor},           {"rad 5", 1.0},
      {"rad 5 deg", 1.0}, {"rad 5 deg 0", degreeFactor}, {"rad П 3", 1.0},
      {"rad F 0", 1.0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.keys);
    // The factor outlives a key sequence, so each row needs a fresh calculator.
    auto calc = startedCalculator();
    press(*calc, row.keys);
    EXPECT_BITS(calc->state().registerFile[angleFactorSlot], row.factor);
  }
}

// F does not finish the entry: the display and EntryInteger stay until the function key, which
// then takes 12 as its operand instead of appending a third digit.
TEST(Functions, DigitUnderFAppliesToTheNumberBeingTyped) {
  auto calc = startedCalculator();
  press(*calc, "1 2 F");
  EXPECT_EQ(calc->text("Label37"), "12");
  EXPECT_EQ(calc->state().entryState, EntryInteger);
  press(*calc, "1");
  EXPECT_BITS(calc->state().X, 1e12);
  EXPECT_BITS(calc->state().Y, 0.0);
  EXPECT_EQ(calc->state().entryState, EntryResult);
  // After a result a digit begins a new number and lifts the result to Y; the function itself had
  // left Y at 0.
  press(*calc, "5");
  EXPECT_BITS(calc->state().Y, 1e12);
}

TEST(Functions, CancelFKeepsTheNumberBeingTyped) {
  auto calc = startedCalculator();
  press(*calc, "12, F Cx");
  // This reference has to follow the live state, since X is read through it after a further key.
  const State& s = calc->state();
  EXPECT_EQ(s.prefixMode, PrefixNone);
  EXPECT_EQ(s.entryState, EntryFraction);
  EXPECT_EQ(calc->text("Label37"), "12,");
  EXPECT_EQ(calc->focus(), FocusOwner::Edit1);
  press(*calc, "5");
  EXPECT_BITS(s.X, 12.5);
  EXPECT_EQ(calc->text("Label37"), "12,5");
}

// The arguments lie below the normal double range, which ends near 2,2E-308, and must not be
// treated as zero.
TEST(Functions, SubnormalArgumentsGiveTrueResults) {
  const double tiny = 1e-310;
  checkRows({{.keys = "F -", .X = std::sqrt(tiny), .X1 = tiny}},
            [&](Calculator& calc) { setStack(calc, tiny); });
  checkRows({{.keys = "F 0", .X = std::log10(tiny), .X1 = tiny, .xLine = "-310", .ulps = 2}},
            [&](Calculator& calc) { setStack(calc, tiny); });
  checkRows({{.keys = "F /-/", .X = std::log(tiny), .ulps = 2}},
            [&](Calculator& calc) { setStack(calc, tiny); });
  checkRows({{.keys = "F ,", .X = std::log2(tiny), .ulps = 2}},
            [&](Calculator& calc) { setStack(calc, tiny); });
  // This is 2^−1074, so its binary logarithm is −1074 and its square root is exactly 2^−537, which
  // is why the root is allowed no tolerance.
  const double smallest = std::numeric_limits<double>::denorm_min();
  checkRows({{.keys = "F ,", .X = -1074, .ulps = 1}},
            [&](Calculator& calc) { setStack(calc, smallest); });
  checkRows({{.keys = "F -", .X = std::sqrt(smallest), .ulps = 0}},
            [&](Calculator& calc) { setStack(calc, smallest); });
}

// Both zeros print as "0", so only the comparison of X can tell them apart.
TEST(Functions, SquareRootOfZeroKeepsItsSign) {
  checkRows({
      {.keys = "0 F -", .X = 0.0, .xLine = "0"},
      {.keys = "0 /-/ F -", .X = -0.0, .xLine = "0"},
  });
}

// The true product 1E-400 is below the smallest subnormal, about 4,9E-324, and gives 0 with no
// failure, for × and for the square alike.
TEST(Functions, TinyProductsUnderflowSilently) {
  checkRows({{.keys = "×", .X = 0.0, .xLine = "0"}},
            [](Calculator& calc) { setStack(calc, 1e-200, 1e-200); });
  checkRows({{.keys = "F ×", .X = 0.0, .X1 = 1e-200}},
            [](Calculator& calc) { setStack(calc, 1e-200); });
}

} // namespace
} // namespace zh958r::test
