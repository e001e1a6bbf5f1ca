// The three ways a calculation fails: the math functions' "Error", the refused operations'
// "ЕГГОГ", and the overflow failure that leaves the handler early.
#include "KeySequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace zh958r::test {
namespace {

const double denormMin = std::numeric_limits<double>::denorm_min();
const double dblMax = std::numeric_limits<double>::max();

// One single-operand function applied to x. Y, Z and T have no fields because the test loads 5, 6
// and 7 into them for every row and expects them back. The tolerance counts only where a result is
// given.
struct FunctionRow {
  double x;
  const char* keys;
  std::optional<double> result; // empty: "Error" with X the operand again
  int ulps = 0;
  bool radians = false;
};

TEST(MathErrors, ArgumentsOutsideAFunctionsRangeShowError) {
  // Rows come in pairs around a limit where there is one: 709.7822265625 fails and the double just
  // below it succeeds. Both exponential limits lie slightly inside the range of normal doubles,
  // whose natural logarithms run from about -708.3964 to 709.7827. The last row works in degrees:
  // 2^53 times 60 degrees is about 1.047 times 2^53 radians, so the limit is passed only after
  // conversion.
  const std::vector<FunctionRow> rows{
      // Logarithms: zero, negative values and negative subnormals.
      {0, "F 0", {}},
      {-0.0, "F 0", {}},
      {-8, "F 0", {}},
      {-1e-310, "F 0", {}},
      {0, "F /-/", {}},
      {-8, "F /-/", {}},
      {0, "F ,", {}},
      {-8, "F ,", {}},
      {-1e308, "F ,", {}},
      {-1.3e308, "F ,", {}},
      {-dblMax, "F ,", {}},
      {denormMin, "F /-/", std::log(denormMin), 1},
      // Square root: negative values, subnormal ones included.
      {-4, "F -", {}},
      {-1e-310, "F -", {}},
      {-denormMin, "F -", {}},
      // Arc sine and cosine beyond ±1, also for huge values in degrees.
      {2, "F 4", {}},
      {std::nextafter(1.0, 2.0), "F 4", {}},
      {-std::nextafter(1.0, 2.0), "F 5", {}},
      {1e300, "F 4", {}},
      {-1e308, "F 4", {}},
      {1e308, "F 5", {}},
      {dblMax, "F 5", {}},
      {dblMax, "F 6", 90, 1},
      // The exponential's limits.
      {709.78, "F 3", std::exp(709.78), 4},
      {std::nextafter(709.7822265625, 0.0), "F 3", std::exp(std::nextafter(709.7822265625, 0.0)),
       4},
      {709.7822265625, "F 3", {}},
      {1e300, "F 3", {}},
      {-708.3959, "F 3", std::exp(-708.3959), 4},
      {std::nextafter(-708.39599609375, 0.0), "F 3",
       std::exp(std::nextafter(-708.39599609375, 0.0)), 4},
      {-708.39599609375, "F 3", {}},
      {-1e300, "F 3", {}},
      // Periodic functions of arguments at or beyond 2^53 radians.
      {9007199254740992.0, "F 7", {}, 0, true},
      {-9007199254740992.0, "F 8", {}, 0, true},
      {1e300, "F 9", {}, 0, true},
      {9007199254740991.0, "F 7", std::sin(9007199254740991.0), 2, true},
      {9007199254740991.0, "F 8", std::cos(9007199254740991.0), 2, true},
      {9007199254740992.0 * 60, "F 7", {}, 0, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.x << " " << row.keys << (row.radians ? " (rad)" : ""));
    auto calc = startedCalculator();
    // Position 0 selects radians, as the word "rad" does in press. Other rows keep the position
    // the calculator starts with.
    if (row.radians)
      calc->angleSwitchMoved(0);
    // Loading the stack directly gives exact operands, such as negative subnormals and neighbours
    // of 1, that would be awkward or inexact to type.
    setStack(*calc, row.x, 5, 6, 7);
    press(*calc, row.keys);
    const State& s = calc->state();
    EXPECT_EQ(s.Y, 5);
    EXPECT_EQ(s.Z, 6);
    EXPECT_EQ(s.T, 7);
    // The operand is saved in X1 whether the function succeeds or fails, and in both cases the
    // prefix is cleared and the focus returns to Edit1. Only X and its text tell the outcomes
    // apart.
    EXPECT_BITS(s.X1, row.x);
    EXPECT_EQ(s.entryState, EntryResult);
    EXPECT_EQ(s.prefixMode, PrefixNone);
    EXPECT_EQ(calc->focus(), FocusOwner::Edit1);
    if (row.result) {
      EXPECT_ULPS(s.X, *row.result, row.ulps);
      // Formatting the X actually computed lets the text check hold even where the value differs
      // from the expected one by an ulp.
      EXPECT_EQ(calc->text("Label37"), NumberText(s.X, ','));
    } else {
      EXPECT_BITS(s.X, row.x);
      EXPECT_EQ(calc->text("Label37"), errorWord);
    }
  }
}

// These rows use the shared Row, where a value left out is not checked. In "3 ↑ 2 F 4 +" the arc
// sine of 2 fails, 2 stays in X, and the addition still gives 5. In "0 F 0 5" the failed logarithm
// leaves 0 as a result, so the digit pushes it to Y rather than extending it.
TEST(MathErrors, TheNextKeyWorksOnTheOperandAsAFinishedResult) {
  checkRows({
      {.keys = "0 F 0 5", .X = 5, .Y = 0, .xLine = "5", .entryState = EntryInteger},
      {.keys = "3 ↑ 2 F 4 +", .X = 5, .xLine = "5"},
      {.keys = "4 /-/ F - /-/", .X = 4, .xLine = "4"},
      {.keys = "8 /-/ F , ↑", .X = -8, .Y = -8, .xLine = "-8"},
      {.keys = "2 F 4 ВП", .X = 2, .xLine = "2 E0", .entryState = EntryExponent},
  });
}

TEST(MathErrors, TheErrorWordStaysUntilTheNextRefresh) {
  // The failed operation has returned to a finished result, so the next refresh, here that of
  // the F key, shows the operand's number text again.
  auto calc = startedCalculator();
  press(*calc, "2 F 4");
  EXPECT_EQ(calc->text("Label37"), errorWord);
  press(*calc, "F");
  EXPECT_EQ(calc->text("Label37"), "2");
  EXPECT_EQ(calc->state().prefixMode, PrefixF);
}

// A power of ten out of range in exponent entry leaves the error state standing, and the
// error tests of the functions see it although their own call succeeds.
TEST(MathErrors, AnErrorLeftByNumberEntryReachesTheNextFunction) {
  // The expected result is a function of the X that entry left, since that X is only within
  // rounding of 1e30.
  struct LeftoverRow {
    const char* keys;
    double (*result)(double entered);
    bool errorWordStays;
  };
  // The functions react in three ways. F 0 puts the operand back under the error word, although
  // 1e30 has a logarithm. F - keeps its root, about 1e15, but the word covers it. F × and F ÷ do
  // not look at the old error and show their number.
  const std::vector<LeftoverRow> rows{
      {"F 7", [](double x) { return x; }, true},
      {"F 0", [](double x) { return x; }, true},
      {"F -", [](double x) { return std::sqrt(x); }, true},
      {"F ×", [](double x) { return x * x; }, false},
      {"F ÷", [](double x) { return 1 / x; }, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.keys);
    auto calc = startedCalculator();
    press(*calc, "1 ВП 309");
    ASSERT_EQ(calc->state().entryState, EntryError);
    const double entered = calc->state().X;
    press(*calc, row.keys);
    const State& s = calc->state();
    EXPECT_ULPS(s.X, row.result(entered), 1);
    EXPECT_EQ(s.entryState, EntryResult);
    EXPECT_EQ(calc->text("Label37"), row.errorWordStays ? errorWord : NumberText(s.X, ','));
  }
}

// The exponent entry stops at 1e-30 when 309 goes out of range, so the power is 2 to the 1e-30,
// which rounds to 1. The stack drops and X1 receives the exponent as after any successful power;
// only the X line still carries the error word.
TEST(MathErrors, APowerAfterAnErrorLeftByNumberEntryKeepsItsResult) {
  auto calc = startedCalculator();
  press(*calc, "2 ↑ 1 ВП /-/ 309");
  ASSERT_EQ(calc->state().entryState, EntryError);
  const double exponent = calc->state().X;
  press(*calc, "F ↔");
  const State& s = calc->state();
  EXPECT_ULPS(s.X, std::pow(2.0, exponent), 1);
  EXPECT_BITS(s.X1, exponent);
  EXPECT_BITS(s.Y, 0.0);
  EXPECT_EQ(s.entryState, EntryResult);
  EXPECT_EQ(calc->text("Label37"), errorWord);
}

// A refused operation leaves both operands where they were and ends the entry as a result. "5 ↑ 0
// ÷ +" shows this by adding 5 and 0 afterwards, and "5 ↑ 0 ÷ 7" by lifting 0 to Y and 5 to Z.
// Negative zero is refused like zero and keeps its sign. F ВП refuses 2 and -2 because their sum
// is zero.
TEST(RefusedOperations, ShowTheCyrillicWordAndLeaveTheStack) {
  checkRows({
      {.keys = "5 ↑ 0 ÷",
       .X = 0.0,
       .Y = 5,
       .Z = 0,
       .X1 = 0.0,
       .xLine = "ЕГГОГ",
       .entryState = EntryResult},
      {.keys = "5 ↑ 0 /-/ ÷", .X = -0.0, .Y = 5, .X1 = -0.0, .xLine = "ЕГГОГ"},
      {.keys = "0 F ÷", .X = 0.0, .xLine = "ЕГГОГ"},
      {.keys = "5 ↑ 0 П ÷", .X = 0.0, .Y = 5, .xLine = "ЕГГОГ"},
      {.keys = "2 ↑ 2 /-/ F ВП", .X = -2, .Y = 2, .X1 = -2, .xLine = "ЕГГОГ"},
      {.keys = "5 ↑ 0 ÷ +", .X = 5, .Y = 0, .xLine = "5"},
      {.keys = "5 ↑ 0 ÷ 7", .X = 7, .Y = 0, .Z = 5, .xLine = "7"},
      {.keys = "5 ↑ 0 ÷ Cx", .X = 0.0, .Y = 5, .xLine = "0", .entryState = EntryReplace},
  });
}

TEST(RefusedOperations, SaveXInThePreviousX) {
  auto calc = startedCalculator();
  setStack(*calc, 0, 5, 6, 7);
  // Starting from 9 makes the saved 0 distinguishable from an X1 that was never written.
  CalculatorTestAccess::state(*calc).X1 = 9;
  press(*calc, "F");
  press(*calc, "÷");
  const State& s = calc->state();
  EXPECT_BITS(s.X1, 0.0);
  EXPECT_EQ(s.prefixMode, PrefixNone);
  EXPECT_EQ(calc->text("Label37"), rejectedWord);
  EXPECT_EQ(calc->text("Label36"), "5");
  EXPECT_EQ(calc->focus(), FocusOwner::Edit1);
}

// Register and panel are checked separately, since a write to either alone would be wrong. The
// prefix is cleared here, in contrast to an overflow under П, which leaves it armed.
TEST(RefusedOperations, DivisionByZeroUnderStoreStoresNothing) {
  auto calc = startedCalculator();
  press(*calc, "5 ↑ 0 П ÷");
  for (int reg = 0; reg < memoryRegisterCount; ++reg) {
    EXPECT_BITS(calc->state().registerFile[reg], 0.0);
    EXPECT_EQ(calc->text(memoryPanelName(reg)), "0 ");
  }
  EXPECT_EQ(calc->state().prefixMode, PrefixNone);
}

// A result beyond the largest double is not stored; the operation has dropped the stack and
// finished the entry, then stops before the display is rewritten or the prefix cleared.
TEST(Overflow, TwoOperandResultsLeaveTheStackDroppedAndTheDisplayAsBefore) {
  // x goes to X and y to Y, so the operations read as y ÷ x, y - x and y to the power x. The
  // prefix has its own field because the snapshot is taken between prefix and key.
  struct OverflowRow {
    const char* name;
    double x, y;
    const char* prefixKeys;
    const char* key;
    int prefixAfter;
  };
  // With exactly 1e308 the sum would be zero and the operation refused. One double less leaves a
  // sum of about 2e292, and dividing the product of about 1e616 by it overflows.
  const double belowE308 = std::nextafter(1e308, 0.0);
  const std::vector<OverflowRow> rows{
      {"multiply", 1e200, 1e200, "", "×", PrefixNone},
      {"add", dblMax, dblMax, "", "+", PrefixNone},
      {"subtract", -dblMax, dblMax, "", "-", PrefixNone},
      {"divide", 1e-10, 1e300, "", "÷", PrefixNone},
      {"multiply under П", 1e200, 1e200, "П", "×", PrefixStore},
      {"divide under П", 1e-10, 1e300, "П", "÷", PrefixStore},
      {"parallel connection", -belowE308, 1e308, "F", "ВП", PrefixF},
      {"power", 4000, 1.2, "F", "↔", PrefixF},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto calc = startedCalculator();
    setStack(*calc, row.x, row.y, 3, 7);
    CalculatorTestAccess::state(*calc).X1 = 9;
    press(*calc, row.prefixKeys);
    // Taken after the prefix key, so the display and focus that F or П left are the baseline. An
    // empty prefix presses nothing.
    const State before = calc->state();
    try {
      press(*calc, row.key);
      ADD_FAILURE() << "no overflow";
    } catch (const EOverflow& e) {
      EXPECT_STREQ(e.what(), "Floating point overflow");
    }
    const State& s = calc->state();
    // The drop has already happened: y is in X, 3 in Y, 7 in Z, and T repeats its 7. The old x
    // survives in X1.
    EXPECT_BITS(s.X, row.y);
    EXPECT_EQ(s.Y, 3);
    EXPECT_EQ(s.Z, 7);
    EXPECT_EQ(s.T, 7);
    EXPECT_BITS(s.X1, row.x);
    EXPECT_EQ(s.entryState, EntryResult);
    EXPECT_EQ(s.prefixMode, row.prefixAfter);
    EXPECT_EQ(s.lines, before.lines);
    EXPECT_EQ(s.focus, before.focus);
  }
}

// Squaring 1e200 this way fails after the stack has dropped: Y is already 0 while its line still
// reads "1E200". The entry state moves from EntryReplace to EntryResult, yet the exponent
// accumulator keeps its 200.
TEST(Overflow, AnOverflowFinishesTheEntryButKeepsTheAccumulators) {
  auto calc = startedCalculator();
  press(*calc, "1 ВП 200 ↑");
  ASSERT_EQ(calc->state().entryState, EntryReplace);
  const State before = calc->state();
  EXPECT_THROW(press(*calc, "×"), EOverflow);
  const State& s = calc->state();
  EXPECT_EQ(s.entryState, EntryResult);
  EXPECT_BITS(s.exponentValue, 200.0);
  EXPECT_BITS(s.X, before.Y);
  EXPECT_BITS(s.Y, 0.0);
  EXPECT_EQ(s.lines, before.lines);
  EXPECT_EQ(calc->text("Label37"), "1E200");
  EXPECT_EQ(calc->text("Label36"), "1E200");
}

// With one operand there is no stack to drop, so X keeps its value and is also saved in X1. The
// subnormal 1e-309 is not zero, so its reciprocal of about 1e309 overflows instead of being
// refused. Focus stays on BitBtn12, the F key, because the handler stops before handing it back to
// Edit1.
TEST(Overflow, SquareAndReciprocalLeaveFArmed) {
  struct OverflowRow {
    double x;
    const char* key;
  };
  for (const auto& row : std::vector<OverflowRow>{{1e200, "×"}, {-1e200, "×"}, {1e-309, "÷"}}) {
    SCOPED_TRACE(testing::Message() << row.x << " F " << row.key);
    auto calc = startedCalculator();
    setStack(*calc, row.x, 5, 6, 7);
    CalculatorTestAccess::state(*calc).X1 = 9;
    press(*calc, "F");
    const State before = calc->state();
    EXPECT_THROW(press(*calc, row.key), EOverflow);
    const State& s = calc->state();
    EXPECT_BITS(s.X, row.x);
    EXPECT_BITS(s.X1, row.x);
    EXPECT_EQ(s.Y, 5);
    EXPECT_EQ(s.Z, 6);
    EXPECT_EQ(s.T, 7);
    EXPECT_EQ(s.entryState, EntryResult);
    EXPECT_EQ(s.prefixMode, PrefixF);
    EXPECT_EQ(s.focus, FocusOwner::BitBtn12);
    EXPECT_EQ(s.lines, before.lines);
  }
}

TEST(Overflow, TheArmedFTakesTheNextDigitKey) {
  auto calc = startedCalculator();
  setStack(*calc, 1e200);
  press(*calc, "F");
  EXPECT_THROW(press(*calc, "×"), EOverflow);
  press(*calc, "1"); // ten to the power 10^200: "Error", not the digit 1
  EXPECT_BITS(calc->state().X, 1e200);
  // A plain digit would have pushed 1e200 into Y, so the zero here shows that the key was taken as
  // a function.
  EXPECT_BITS(calc->state().Y, 0.0);
  EXPECT_EQ(calc->text("Label37"), errorWord);
  EXPECT_EQ(calc->state().prefixMode, PrefixNone);
}

} // namespace
} // namespace zh958r::test
