// Number entry: the digits, comma, sign, exponent, Cx and ↑ keys without a prefix, the X line
// they build and the refusal of keys whose value would not fit a double.
#include "KeySequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zh958r::test {
namespace {

// One case: the keys go to a fresh calculator, and the other fields are what it should hold after
// the last key. The tolerance ulps is used for Y and Z as well as X, so a row with a rounded X
// also loosens the other two.
struct EntryRow {
  const char* keys;
  double X;
  const char* xLine;
  int entryState;
  double Y;
  double Z;
  int ulps; // 0: X bit-exact
};

// Declared in the unnamed namespace, this hides the shared checkRows from the tests here, so their
// positional rows become EntryRow. It does not catch EOverflow: a row that overflows ends the
// whole test.
void checkRows(const std::vector<EntryRow>& rows) {
  for (const auto& row : rows) {
    SCOPED_TRACE(row.keys);
    auto calc = startedCalculator();
    press(*calc, row.keys);
    const State& s = calc->state();
    if (row.ulps == 0) {
      EXPECT_BITS(s.X, row.X);
      EXPECT_BITS(s.Y, row.Y);
      EXPECT_BITS(s.Z, row.Z);
    } else {
      EXPECT_ULPS(s.X, row.X, row.ulps);
      EXPECT_ULPS(s.Y, row.Y, row.ulps);
      EXPECT_ULPS(s.Z, row.Z, row.ulps);
    }
    EXPECT_EQ(calc->text("Label37"), row.xLine);
    EXPECT_EQ(s.entryState, row.entryState);
  }
}

// The X line keeps what was typed, "12,50" or "007", until ↑ rewrites it from the value as "12,5"
// or "7". Whether a new number lifts the stack depends on the entry state: after ↑ or Cx it
// replaces X, so "7 ↑ 5" leaves 7 in Y, while after a result it pushes, so "7 ↑ 1 + 5" leaves 8
// there. The sign key turns the entry into a result, which is why the 3 after "12,5 /-/" moves
// -12.5 to Y.
TEST(NumberEntry, IntegerAndFractionDigits) {
  checkRows({
      {"12,50", 12.5, "12,50", EntryFraction, 0, 0, 0},
      {"12,50 ↑", 12.5, "12,5", EntryReplace, 12.5, 0, 0},
      {"12,50 ↑ 3", 3, "3", EntryInteger, 12.5, 0, 0},
      {"Cx 007", 7, "007", EntryInteger, 0, 0, 0},
      {"Cx 007 ↑", 7, "7", EntryReplace, 7, 0, 0},
      {"9 ↑ 1 + ,", 0, "0,", EntryFraction, 10, 0, 0},
      {"7 ↑ ,", 0, "0,", EntryFraction, 7, 0, 0},
      {"7 ↑ 8 Cx ,", 0, "0,", EntryFraction, 7, 0, 0},
      {"7 ↑ 1 + 5", 5, "5", EntryInteger, 8, 0, 0},
      {"7 ↑ 5", 5, "5", EntryInteger, 7, 0, 0},
      {"0,0", 0, "0,0", EntryFraction, 0, 0, 0},
      {"000", 0, "000", EntryInteger, 0, 0, 0},
      {"1,2,", 1.2, "1,2", EntryFraction, 0, 0, 1},
      {"12,5 /-/", -12.5, "-12,5", EntryResult, 0, 0, 0},
      {"12,5 /-/ 3", 3, "3", EntryInteger, -12.5, 0, 0},
      {"Cx /-/", -0.0, "0", EntryResult, 0, 0, 0},
      {"5 ↑ /-/", -5, "-5", EntryResult, 5, 0, 0},
  });
}

// The expected values are bit patterns because a decimal literal would hide the rounding: 0.3 in
// source is 0x3fd3333333333333, one below what the keys produce.
TEST(NumberEntry, FractionDigitsAreWeightedByRepeatedTenths) {
  // 1,23: X = 1, then 2·0,1 + X, then 3·(0,1·0,1) + X, each sum rounded once; the weight of
  // the next digit, 0,1·0,1·0,1, is one double above 0,001. 0,3 is 3·0,1, above the double 0,3.
  checkRows({
      {"1,23", fromBits(0x3ff3ae147ae147ae), "1,23", EntryFraction, 0, 0, 0},
      {"0,3", fromBits(0x3fd3333333333334), "0,3", EntryFraction, 0, 0, 0},
  });
  auto calc = startedCalculator();
  press(*calc, "1,23");
  EXPECT_BITS(calc->state().fractionWeight, fromBits(0x3f50624dd2f1a9fd));
}

// ВП takes the current X as mantissa, or 1 on a fresh or cleared calculator, and rewrites its text
// from the value, so "25,50" becomes "25,5 E0". A second ВП folds the first exponent in: "2 ВП 3
// ВП" starts again from 2000. On a finished result it edits that result without lifting the stack,
// so Y stays 0 in the 1E20 rows. During exponent entry /-/ changes the sign of the exponent, not
// of the mantissa.
TEST(NumberEntry, ExponentKey) {
  checkRows({
      {"Cx ВП", 1, "1 E0", EntryExponent, 0, 0, 0},
      {"Cx ВП 3", 1000, "1 E3", EntryExponent, 0, 0, 0},
      {"ВП", 1, "1 E0", EntryExponent, 0, 0, 0},
      {"2 ВП 15", 2e15, "2 E15", EntryExponent, 0, 0, 0},
      {"2 ВП 005", 2e5, "2 E5", EntryExponent, 0, 0, 0},
      {"2 ВП /-/", 2, "2 E-0", EntryExponent, 0, 0, 0},
      {"2 ВП /-/ 5", 2e-5, "2 E-5", EntryExponent, 0, 0, 1},
      {"2 ВП /-/ 5 /-/", 200000, "2 E5", EntryExponent, 0, 0, 0},
      {"2 ВП /-/ 0", 2, "2 E0", EntryExponent, 0, 0, 0},
      {"2 ВП /-/ 0 5", 2e-5, "2 E-5", EntryExponent, 0, 0, 1},
      {"9 ↑ 25,50 ВП", 25.5, "25,5 E0", EntryExponent, 9, 0, 0},
      {"1 ВП 20 ↑ 1 × ВП", 1e20, "1E20 E0", EntryExponent, 0, 0, 0},
      {"1 ВП 20 ↑ 1 × ВП 5", 1e25, "1E20 E5", EntryExponent, 0, 0, 1},
      {"2 ВП 3 ВП", 2000, "2000 E0", EntryExponent, 0, 0, 0},
      {"2 ВП 3 ВП 1", 20000, "2000 E1", EntryExponent, 0, 0, 0},
      {"2 ВП 3 ,", 2000, "2 E3", EntryExponent, 0, 0, 0},
      {"1,5 ВП 2 ↑", 150, "150", EntryReplace, 150, 0, 0},
      {"1 ВП 300 /-/", 1e-300, "1 E-300", EntryExponent, 0, 0, 2},
      {"1 ВП 308", 1e308, "1 E308", EntryExponent, 0, 0, 2},
  });
}

// Positions count from 1: in "2 E0" the E is character 3, in "25,5 E1" character 6. The last two
// rows press ВП under П and under F, and expect 1.
TEST(NumberEntry, ExponentTextPositionIsTheE) {
  struct Row {
    const char* keys;
    int pos;
  };
  for (const Row& row : std::vector<Row>{
           {"2 ВП", 3}, {"25,50 ВП 1", 6}, {"2 ВП 3 ВП", 6}, {"12 П ВП", 1}, {"3 ↑ 16 F ВП", 1}}) {
    SCOPED_TRACE(row.keys);
    auto calc = startedCalculator();
    press(*calc, row.keys);
    EXPECT_EQ(calc->state().exponentTextPos, row.pos);
  }
}

// The text reads "2 E0" at this point, but the minus must survive for the next digit: a following
// 5 gives "2 E-5". The value is negative zero, which compares equal to 0, hence signbit.
TEST(NumberEntry, ExponentSignOfZeroStaysNegative) {
  auto calc = startedCalculator();
  press(*calc, "2 ВП /-/ 0");
  EXPECT_EQ(calc->state().exponentNegative, 1);
  EXPECT_EQ(std::signbit(calc->state().exponentValue), true);
}

// The four sequences stop after a comma already typed, in an exponent, in the error state and
// after an exponent sign without digits.
TEST(NumberEntry, TheCommaChangesNothingWhereItHasNoPlace) {
  for (const char* keys : {"1,2", "2 ВП 3", "1 ВП 309", "2 ВП /-/"}) {
    SCOPED_TRACE(keys);
    auto calc = startedCalculator();
    press(*calc, keys);
    // A copy, not a reference: the next key changes the live state.
    const State before = calc->state();
    press(*calc, ",");
    expectSameState(before, calc->state());
  }
}

// The comma key appends a literal comma to the typed text. The calculator's own separator appears
// once ↑ rewrites the line from the number.
TEST(NumberEntry, CommaWritesACommaWhateverTheSeparator) {
  auto calc = startedCalculator('.');
  press(*calc, "12,5");
  EXPECT_EQ(calc->text("Label37"), "12,5");
  press(*calc, "↑");
  EXPECT_EQ(calc->text("Label37"), "12.5");
}

// X follows the exponent digit by digit: 3 gives 1e3, 30 gives 1e30, and 309 is out of range, so X
// stays at 1e30. Further digits and commas leave it there, while Cx, ↑, /-/ and ВП leave the error
// state and work on that 1e30.
TEST(NumberEntry, PowerOfTenOutOfRangeShowsErrorAndKeepsX) {
  checkRows({
      {"1 ВП 309", 1e30, "Error", EntryError, 0, 0, 1},
      {"1 ВП /-/ 309", 1e-30, "Error", EntryError, 0, 0, 1},
      {"1 ВП 309 5 ,", 1e30, "Error", EntryError, 0, 0, 1},
      {"1 ВП 309 Cx", 0, "0", EntryReplace, 0, 0, 0},
      {"1 ВП 309 ↑", 1e30, "1E30", EntryReplace, 1e30, 0, 1},
      {"1 ВП 309 /-/", -1e30, "-1E30", EntryResult, 0, 0, 1},
      {"1 ВП 309 ВП", 1e30, "1E30 E0", EntryExponent, 0, 0, 1},
  });
  // The exponent accumulator has taken the last digit although X has not.
  auto calc = startedCalculator();
  press(*calc, "1 ВП 309");
  EXPECT_EQ(calc->state().exponentValue, 309);
}

TEST(NumberEntry, ADigitInTheErrorStateOnlyRewritesTheUpperLines) {
  auto calc = startedCalculator();
  press(*calc, "1 ВП 309");
  State& s = CalculatorTestAccess::state(*calc);
  // Written straight into the state, these values are not yet on the display, so the lines can
  // show 4, 5 and 6 only if the digit key rewrites them.
  s.Y = 4;
  s.Z = 5;
  s.T = 6;
  const double x = s.X;
  press(*calc, "7");
  EXPECT_EQ(calc->text("Label36"), "4");
  EXPECT_EQ(calc->text("Label35"), "5");
  EXPECT_EQ(calc->text("Label34"), "6");
  EXPECT_EQ(calc->text("Label37"), errorWord);
  EXPECT_BITS(calc->state().X, x);
  EXPECT_EQ(calc->state().entryState, EntryError);
}

// A key whose value would overflow is refused whole: nothing changes but the digit key's own
// bookkeeping, and the failure reaches the window.
TEST(NumberEntry, AKeyThatWouldOverflowIsRefusedWhole) {
  // Here the power of ten itself fits and the product does not: 1e308 times 1e5, 2e308, 2e308
  // again once the exponent turns positive, and 18e307, just above the largest double of about
  // 1.797e308.
  struct Row {
    const char* keys;
    const char* refusedKey;
    const char* xLine;
  };
  const std::vector<Row> rows{
      {"1 ВП 308 ВП", "5", "1E308 E0"},
      {"2 ВП 30", "8", "2 E30"},
      {"2 ВП /-/ 308", "/-/", "2 E-308"},
      {"18 ВП 30", "7", "18 E30"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.keys) + " then " + row.refusedKey);
    auto calc = startedCalculator();
    press(*calc, row.keys);
    ASSERT_EQ(calc->text("Label37"), row.xLine);
    CalculatorTestAccess::state(*calc).Y = 4; // a rewrite of the Y line would show
    const State before = calc->state();
    try {
      press(*calc, row.refusedKey);
      ADD_FAILURE() << "no overflow";
    } catch (const EOverflow& e) {
      EXPECT_STREQ(e.what(), "Floating point overflow");
    }
    expectSameState(before, calc->state(), true);
  }
}

// After 308 nines X is just under 1e308, and one more digit would make it about 1e309.
TEST(NumberEntry, ThreeHundredAndNineNinesOverflow) {
  auto calc = startedCalculator();
  double expected = 0;
  std::string nines;
  for (int i = 0; i < 308; ++i) {
    // Rounding to double after each digit repeats the rounding of digit entry; converting the
    // finished string would round only once.
    expected = double(expected * 10.0L + 9);
    nines += '9';
  }
  press(*calc, nines);
  ASSERT_EQ(bits(calc->state().X), bits(expected));
  ASSERT_EQ(calc->text("Label37"), nines);
  const State before = calc->state();
  EXPECT_THROW(press(*calc, "9"), EOverflow);
  expectSameState(before, calc->state(), true);
  // The refusal left a number that can still be finished.
  press(*calc, "↑");
  EXPECT_EQ(calc->text("Label37"), NumberText(expected, ','));
}

// Pressing ВП again after the refusal sets the exponent to zero and keeps the mantissa, so "/-/ 5"
// gives 1e308 times 1e-5.
TEST(NumberEntry, TheExponentRestartsAfterARefusedDigit) {
  auto calc = startedCalculator();
  press(*calc, "1 ВП 308 ВП");
  const double x = calc->state().X;
  EXPECT_THROW(press(*calc, "5"), EOverflow);
  press(*calc, "ВП");
  EXPECT_EQ(calc->text("Label37"), "1E308 E0");
  EXPECT_BITS(calc->state().X, x);
  EXPECT_BITS(calc->state().exponentValue, 0.0);
  press(*calc, "/-/ 5");
  EXPECT_ULPS(calc->state().X, 1e303, 2);
}

// Each fraction digit multiplies the weight by 0.1. The smallest subnormal is about 4.9e-324, so
// 330 zeros bring the weight to exactly 0; the 5 then adds nothing to X but still appears in the
// text.
TEST(NumberEntry, FractionDigitsNeverOverflowAndFadeOut) {
  auto calc = startedCalculator();
  std::string keys = "0,";
  for (int i = 0; i < 330; ++i)
    keys += '0';
  press(*calc, keys);
  EXPECT_BITS(calc->state().fractionWeight, 0.0);
  press(*calc, "5");
  EXPECT_BITS(calc->state().X, 0.0);
  EXPECT_EQ(calc->text("Label37"), keys + "5");
}

// Cx resets X and the entry state but leaves the exponent at -5 with its sign flag set. ВП has to
// clear both: with the old minus, "3 ВП 2" would give 0.03 instead of 300.
TEST(NumberEntry, CxAndPushKeepTheExponentAccumulators) {
  auto calc = startedCalculator();
  press(*calc, "2 ВП /-/ 5 Cx");
  EXPECT_BITS(calc->state().X, 0.0);
  EXPECT_EQ(calc->state().entryState, EntryReplace);
  EXPECT_EQ(calc->state().exponentNegative, 1);
  EXPECT_EQ(calc->state().exponentValue, -5);
  EXPECT_BITS(calc->state().fractionWeight, 1.0);
  // The next number does not inherit them.
  press(*calc, "3 ВП 2");
  EXPECT_EQ(calc->state().X, 300);
  EXPECT_EQ(calc->text("Label37"), "3 E2");
}

} // namespace
} // namespace zh958r::test
