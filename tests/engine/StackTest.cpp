// The calculator state at start and on activation, the stack primitives and the dispatch on
// the pending prefix.
#include "KeySequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zh958r::test {
namespace {

// The rest of this suite builds on this state: no open entry, no prefix, no marks. EntryResult
// means that the next digit begins a new number.
TEST(Start, EverythingIsZeroAndNothingIsPending) {
  auto calc = startedCalculator();
  const State& s = calc->state();
  for (auto name : displayLineNames)
    EXPECT_EQ(calc->text(name), "0") << name;
  EXPECT_EQ(s.entryState, EntryResult);
  EXPECT_EQ(s.prefixMode, PrefixNone);
  // A weight of 1 and an exponent of 0 are the resting values of the entry accumulators, the same
  // ones FinishOperation restores after a number.
  EXPECT_BITS(s.fractionWeight, 1.0);
  EXPECT_BITS(s.exponentValue, 0.0);
  EXPECT_EQ(s.exponentNegative, 0);
  // The bound is registerFileSize, not memoryRegisterCount, so the whole array is covered.
  for (int i = 0; i < registerFileSize; ++i)
    EXPECT_BITS(s.registerFile[i], 0.0) << "slot " << i;
  for (double v : {s.X, s.Y, s.Z, s.T, s.X1})
    EXPECT_BITS(v, 0.0);
  EXPECT_EQ(s.markedParams, 0);
  EXPECT_EQ(s.olderMark, 0);
  EXPECT_EQ(s.newestMark, 0);
  EXPECT_EQ(calc->focus(), FocusOwner::Edit1);
  EXPECT_EQ(s.angleSwitchPosition, 1);
}

TEST(Start, PanelsShowZeroWithABlankAndNothingIsMarked) {
  auto calc = startedCalculator();
  for (auto name : valuePanelNames)
    EXPECT_EQ(calc->text(name), "0 ") << name;
  // Olive is the colour of unmarked parameter names and values, grey that of their units. A change
  // here must also be made in the window description, whose starting colours are compared with the
  // engine's.
  for (auto name :
       {"Label61", "Label62", "Label63", "Label64", "Panel21", "Panel22", "Panel23", "Panel24"})
    EXPECT_EQ(calc->colour(name), olive) << name;
  for (auto name : {"Label39", "Label40", "Label41", "Label42"})
    EXPECT_EQ(calc->colour(name), grey) << name;
}

// X to X1 are the values expected after the primitive has run; the starting values are the same
// for each row and are set in the test.
struct PrimitiveRow {
  const char* name;
  void (*primitive)(Calculator&);
  double X, Y, Z, T, X1;
};

// From 1, 2, 3, 4 a lift copies X into Y and loses the 4, giving 1, 1, 2, 3. A drop loses the 1
// and repeats T, giving 2, 3, 4, 4. The starting levels all differ, so a swapped pair cannot pass
// unnoticed.
TEST(StackPrimitives, MoveTheLevels) {
  const std::vector<PrimitiveRow> rows{
      {"LiftStack", &CalculatorTestAccess::LiftStack, 1, 1, 2, 3, 9},
      {"DropStack", &CalculatorTestAccess::DropStack, 2, 3, 4, 4, 9},
      {"SaveXAndDrop", &CalculatorTestAccess::SaveXAndDrop, 2, 3, 4, 4, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto calc = startedCalculator();
    setStack(*calc, 1, 2, 3, 4);
    // The 9 occurs in no level, so it shows whether X1 was left alone; only SaveXAndDrop replaces
    // it, with the old X of 1.
    CalculatorTestAccess::state(*calc).X1 = 9;
    row.primitive(*calc);
    const State& s = calc->state();
    EXPECT_EQ(s.X, row.X);
    EXPECT_EQ(s.Y, row.Y);
    EXPECT_EQ(s.Z, row.Z);
    EXPECT_EQ(s.T, row.T);
    EXPECT_EQ(s.X1, row.X1);
  }
}

TEST(RefreshDisplay, KeepsTheTypedXLineButRewritesTheOthers) {
  auto calc = startedCalculator();
  press(*calc, "12,50");
  // Writing the levels straight into the state leaves the old texts on the lines, so the new texts
  // can only come from RefreshDisplay. "12,50" must survive because its entry is still open;
  // formatted from X it would lose the last zero.
  State& s = CalculatorTestAccess::state(*calc);
  s.Y = 7;
  s.Z = 8;
  s.T = 9;
  CalculatorTestAccess::RefreshDisplay(*calc);
  EXPECT_EQ(calc->text("Label37"), "12,50");
  EXPECT_EQ(calc->text("Label36"), "7");
  EXPECT_EQ(calc->text("Label35"), "8");
  EXPECT_EQ(calc->text("Label34"), "9");
}

TEST(RefreshDisplay, RewritesTheXLineAfterPushOrClear) {
  for (const char* keys : {"12,50 ↑", "12,50 Cx"}) {
    SCOPED_TRACE(keys);
    auto calc = startedCalculator();
    press(*calc, keys);
    // EntryReplace is the state in which the next digit overwrites X. No typed text needs keeping
    // then, so the X line follows the value again.
    ASSERT_EQ(calc->state().entryState, EntryReplace);
    CalculatorTestAccess::state(*calc).X = 2.5;
    CalculatorTestAccess::RefreshDisplay(*calc);
    EXPECT_EQ(calc->text("Label37"), "2,5");
  }
}

// The order matters: RefreshDisplay runs first, to show that it leaves the word and the error
// state alone, and only then does FinishOperation turn the line back into the number in X.
TEST(RefreshDisplay, KeepsAnErrorWordWhichFinishOperationReplaces) {
  auto calc = startedCalculator();
  press(*calc, "1 ВП 309");
  ASSERT_EQ(calc->state().entryState, EntryError);
  ASSERT_EQ(calc->text("Label37"), errorWord);
  CalculatorTestAccess::RefreshDisplay(*calc);
  EXPECT_EQ(calc->text("Label37"), errorWord);
  CalculatorTestAccess::FinishOperation(*calc);
  EXPECT_EQ(calc->text("Label37"), NumberText(calc->state().X, ','));
  EXPECT_EQ(calc->state().entryState, EntryResult);
}

TEST(RefreshDisplay, ClearsThePrefixAndGivesTheFocusToTheKeyboardField) {
  auto calc = startedCalculator();
  press(*calc, "F");
  ASSERT_EQ(calc->focus(), FocusOwner::BitBtn12);
  CalculatorTestAccess::RefreshDisplay(*calc);
  EXPECT_EQ(calc->state().prefixMode, PrefixNone);
  EXPECT_EQ(calc->focus(), FocusOwner::Edit1);
}

TEST(FinishOperation, ResetsTheEntryAccumulators) {
  auto calc = startedCalculator();
  // /-/ after ВП negates the exponent, not the number, so exponentNegative becomes 1 and X is
  // 2E-5. The reset must clear that flag and keep X, or the sign would remain for the entry that
  // follows.
  press(*calc, "2 ВП /-/ 5");
  ASSERT_EQ(calc->state().exponentNegative, 1);
  CalculatorTestAccess::FinishOperation(*calc);
  const State& s = calc->state();
  EXPECT_EQ(s.entryState, EntryResult);
  EXPECT_BITS(s.fractionWeight, 1.0);
  EXPECT_BITS(s.exponentValue, 0.0);
  EXPECT_EQ(s.exponentNegative, 0);
  EXPECT_EQ(calc->text("Label37"), "2E-5");
}

// A prefix replaces the one before it and does not toggle, so "F F" stays at F. The focus moves to
// the key of the pending prefix.
TEST(PrefixKeys, TheLastPrefixKeyWins) {
  struct Row {
    const char* keys;
    int prefix;
    FocusOwner focus;
  };
  const std::vector<Row> rows{
      {"F", PrefixF, FocusOwner::BitBtn12},       {"П", PrefixStore, FocusOwner::Button23},
      {"F П", PrefixStore, FocusOwner::Button23}, {"П F", PrefixF, FocusOwner::BitBtn12},
      {"F F", PrefixF, FocusOwner::BitBtn12},     {"П П", PrefixStore, FocusOwner::Button23},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.keys);
    auto calc = startedCalculator();
    press(*calc, row.keys);
    EXPECT_EQ(calc->state().prefixMode, row.prefix);
    EXPECT_EQ(calc->focus(), row.focus);
  }
}

TEST(PrefixKeys, DoNotEndTheNumberBeingTyped) {
  for (const char* prefix : {"F", "П"}) {
    SCOPED_TRACE(prefix);
    auto calc = startedCalculator();
    // The trailing comma would vanish if the prefix key rewrote the line from X, which is 12 with
    // or without it.
    press(*calc, std::string("12, ") + prefix);
    EXPECT_EQ(calc->text("Label37"), "12,");
    EXPECT_EQ(calc->state().entryState, EntryFraction);
    EXPECT_EQ(calc->state().X, 12);
  }
}

// Activation acts like the end of an operation: "12," becomes "12" and F is dropped. The 3 typed
// afterwards therefore lifts 12 into Y and is not appended to it.
TEST(FormActivate, EndsTheEntryAndDropsThePrefix) {
  auto calc = startedCalculator();
  press(*calc, "12, F");
  calc->FormActivate({"Form1", 0});
  const State& s = calc->state();
  EXPECT_EQ(s.X, 12);
  EXPECT_EQ(calc->text("Label37"), "12");
  EXPECT_EQ(s.entryState, EntryResult);
  EXPECT_EQ(s.prefixMode, PrefixNone);
  EXPECT_EQ(calc->focus(), FocusOwner::Edit1);
  press(*calc, "3");
  EXPECT_EQ(calc->state().Y, 12);
  EXPECT_EQ(calc->state().X, 3);
}

// Division by zero is refused with both operands left in place, so after activation X still reads
// 0 and Y is 5.
TEST(FormActivate, ReplacesAnErrorWordAndKeepsTheValues) {
  auto calc = startedCalculator();
  press(*calc, "5 ↑ 0 ÷");
  ASSERT_EQ(calc->text("Label37"), rejectedWord);
  calc->FormActivate({"Form1", 0});
  EXPECT_EQ(calc->text("Label37"), "0");
  EXPECT_EQ(calc->state().Y, 5);
}

TEST(FormActivate, BeforeTheWindowIsShownTheFocusStaysWhereItIs) {
  // Built directly and not through startedCalculator, so that mainWindowShown has not been called
  // yet. Until then RefreshDisplay must not move the focus.
  Calculator calc(',');
  EXPECT_EQ(calc.text("Label37"), "0");
  EXPECT_EQ(calc.state().entryState, EntryResult);
  // The focus is put somewhere other than Edit1, so that a move to Edit1 would be noticed.
  CalculatorTestAccess::state(calc).focus = FocusOwner::TrackBar1;
  CalculatorTestAccess::RefreshDisplay(calc);
  EXPECT_EQ(calc.focus(), FocusOwner::TrackBar1);
  calc.mainWindowShown();
  CalculatorTestAccess::RefreshDisplay(calc);
  EXPECT_EQ(calc.focus(), FocusOwner::Edit1);
}

TEST(Display, TheHiddenTLineFollowsT) {
  auto calc = startedCalculator();
  // Before + the levels are 4, 3, 2, 1. The sum takes 4 and 3, the rest drops and T is repeated,
  // which gives 7, 2, 1, 1. Label34 must follow although the window hides it.
  press(*calc, "1 ↑ 2 ↑ 3 ↑ 4 +");
  const State& s = calc->state();
  EXPECT_EQ(s.X, 7);
  EXPECT_EQ(s.Y, 2);
  EXPECT_EQ(s.Z, 1);
  EXPECT_EQ(s.T, 1);
  EXPECT_EQ(calc->text("Label34"), "1");
  EXPECT_EQ(calc->text("Label35"), "1");
  EXPECT_EQ(calc->text("Label36"), "2");
  EXPECT_EQ(calc->text("Label37"), "7");
}

} // namespace
} // namespace zh958r::test
