// The reactance calculator: the parameters R, L, C and f, their marks and colours, and the
// formulas that compute the third parameter from two marked ones.
#include "KeySequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace zh958r::test {
namespace {

struct Parameter {
  std::uint8_t bit;
  int slot;
  const char* panelKey; // for press()
  const char* panel;
  const char* nameLabel;
  const char* unitLabel;
};
const Parameter params[4] = {
    {ParamR, RSlot, "PR", "Panel21", "Label61", "Label39"},
    {ParamL, LSlot, "PL", "Panel22", "Label62", "Label40"},
    {ParamC, CSlot, "PC", "Panel23", "Label63", "Label41"},
    {Paramf, fSlot, "Pf", "Panel24", "Label64", "Label42"},
};

void expectColoursOfMarks(const Calculator& calc, std::uint8_t marked) {
  for (const auto& p : params) {
    const bool isMarked = (marked & p.bit) != 0;
    EXPECT_EQ(calc.colour(p.nameLabel), isMarked ? black : olive) << p.nameLabel;
    EXPECT_EQ(calc.colour(p.panel), isMarked ? black : olive) << p.panel;
    EXPECT_EQ(calc.colour(p.unitLabel), isMarked ? black : grey) << p.unitLabel;
  }
}

TEST(ParameterMarks, AtMostTwoAndTheNewestIsNeverRepeated) {
  struct MarkRow {
    const char* keys;
    std::uint8_t older, newest;
  };
  const std::vector<MarkRow> rows{
      {"R:", 0, ParamR},
      {"R: R:", 0, ParamR},
      {"R: L:", ParamR, ParamL},
      {"R: L: C:", ParamL, ParamC},
      {"R: L: C: C:", ParamL, ParamC},
      {"R: L: C: L:", ParamC, ParamL},
      {"f: C: f:", ParamC, Paramf},
      {"L: C: 5 П PR", ParamC, ParamR},
      {"3 П PL", 0, ParamL},
      {"3 П PL П PL", 0, ParamL},
      {"3 П PL f:", ParamL, Paramf},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.keys);
    auto calc = startedCalculator();
    press(*calc, row.keys);
    const State& s = calc->state();
    EXPECT_EQ(s.olderMark, row.older);
    EXPECT_EQ(s.newestMark, row.newest);
    EXPECT_EQ(s.markedParams, row.older | row.newest);
    expectColoursOfMarks(*calc, row.older | row.newest);
  }
}

TEST(ParameterMarks, MarkParameterDirectly) {
  auto calc = startedCalculator();
  CalculatorTestAccess::MarkParameter(*calc, ParamC);
  CalculatorTestAccess::MarkParameter(*calc, Paramf);
  EXPECT_EQ(calc->state().markedParams, ParamC | Paramf);
  expectColoursOfMarks(*calc, ParamC | Paramf);
}

TEST(ParameterLabels, LeaveThePrefixAndTheEntryAlone) {
  auto calc = startedCalculator();
  press(*calc, "12 f:");
  EXPECT_EQ(calc->state().newestMark, Paramf);
  press(*calc, "3");
  EXPECT_BITS(calc->state().X, 123.0);
  EXPECT_EQ(calc->text("Label37"), "123");
  EXPECT_EQ(calc->state().entryState, EntryInteger);
  for (const char* prefix : {"F", "П"}) {
    SCOPED_TRACE(prefix);
    press(*calc, prefix);
    const int pending = calc->state().prefixMode;
    const FocusOwner focus = calc->focus();
    press(*calc, "R:");
    EXPECT_EQ(calc->state().prefixMode, pending);
    EXPECT_EQ(calc->focus(), focus);
    EXPECT_EQ(calc->text("Label37"), "123");
  }
}

TEST(ParameterPanels, StoreMarksAndRecallLifts) {
  auto calc = startedCalculator();
  press(*calc, "12,50 П PC");
  const State& s = calc->state();
  EXPECT_BITS(s.registerFile[CSlot], 12.5);
  EXPECT_EQ(calc->text("Panel23"), "12,5");
  EXPECT_EQ(s.newestMark, ParamC);
  EXPECT_EQ(s.prefixMode, PrefixNone);
  EXPECT_EQ(s.entryState, EntryResult);
  EXPECT_EQ(calc->text("Label37"), "12,5");
  EXPECT_BITS(s.Y, 0.0);
  press(*calc, "Cx PC");
  EXPECT_BITS(s.X, 12.5);
  EXPECT_BITS(s.Y, 0.0);
  EXPECT_EQ(s.entryState, EntryResult);
  press(*calc, "PL");
  EXPECT_BITS(s.X, 0.0);
  EXPECT_BITS(s.Y, 12.5);
  EXPECT_EQ(s.markedParams, ParamC); // a recall marks nothing
}

TEST(ParameterPanels, UnderFWithFewerThanTwoMarksNothingIsComputed) {
  for (const char* marks : {"", "C:"}) {
    for (const auto& p : params) {
      SCOPED_TRACE(std::string(marks) + " F " + p.panelKey);
      auto calc = startedCalculator();
      press(*calc, std::string("7 ") + marks);
      press(*calc, "F");
      press(*calc, p.panelKey);
      const State& s = calc->state();
      if ((s.markedParams & p.bit) != 0)
        continue; // the single mark is the target: a recall, tested below
      EXPECT_BITS(s.X, 7.0);
      EXPECT_BITS(s.Y, 0.0);
      EXPECT_EQ(s.prefixMode, PrefixNone);
      EXPECT_EQ(calc->focus(), FocusOwner::Edit1);
      for (const auto& q : params) {
        EXPECT_BITS(s.registerFile[q.slot], 0.0);
        EXPECT_EQ(calc->text(q.panel), "0 ");
      }
    }
  }
}

TEST(ParameterPanels, UnderFAMarkedTargetIsRecalled) {
  auto calc = startedCalculator();
  setStack(*calc, 4e-3);
  press(*calc, "П PL 9 П PR 1 F PL");
  const State& s = calc->state();
  EXPECT_BITS(s.X, 4e-3);
  EXPECT_BITS(s.Y, 1.0);
  EXPECT_EQ(calc->text("Label37"), "0,004");
}

struct FormulaRow {
  const char* marks; // label clicks that mark the pair
  const char* target;
  double R, L, C, f;
  std::optional<double> value; // empty: "Error" on the target's panel
};

// R = 50 Ω, L = 1 mH, C = 1 µF, f = 1 kHz. Each value is the double the calculator computes; it
// lies within one double of the true value at these inputs (checked at 60 digits), and where
// it is not the double nearest to that the row says why.
TEST(ReactanceFormulas, ComputeTheTargetFromTheMarkedPair) {
  const double R = 50, L = 1e-3, C = 1e-6, f = 1e3;
  const std::vector<FormulaRow> rows{
      // R
      {"C: f:", "PR", 0, 0, C, f, 159.15494309189535}, // 1/(2π·1e−3)
      {"f: C:", "PR", 0, 0, C, 0, {}},
      {"f: C:", "PR", 0, 0, 0, f, {}},
      {"L: f:", "PR", 0, L, 0, f, 6.283185307179586}, // 2π
      {"L: f:", "PR", 7, L, 0, 0, 0.0},
      {"L: C:", "PR", 0, L, C, 0, 31.622776601683796}, // √(L/C), L/C a little above 1000
      {"L: C:", "PR", 0, L, 0, 0, {}},
      {"L: C:", "PR", 0, 0, C, 0, {}},
      {"L: C:", "PR", 0, -1, -1, 0, {}},
      // L
      // 1/(4π²) = 0.025330295910584444: the calculator's 2π, the double nearest to it, lies a
      // little below 2π and puts the value one double up.
      {"C: f:", "PL", 0, 0, C, f, 0.025330295910584447},
      {"C: f:", "PL", 0, 0, C, 0, {}},
      {"C: f:", "PL", 0, 0, 0, f, {}},
      // A large 2π·f, 0x1.244c2afd0fa15p+483: its square is the true one rounded to extended
      // and then to a double, 0x1.4dbdd8bad9215p+966 (e^(2·ln x) would give one double less,
      // and L two doubles more).
      {"C: f:", "PL", 0, 0, C, 0x1.742a2eb5c03e7p+480, 1.229854757504085e-285},
      {"R: f:", "PL", R, 0, 0, f, 0.007957747154594767}, // 50/(2π·1000)
      {"R: f:", "PL", R, 0, 0, 0, {}},
      {"R: C:", "PL", R, 0, C, 0, 0.0025}, // R²·C
      {"R: C:", "PL", 0, 0, C, 0, 0.0},
      // C
      // 1/(4π²·1000) = 2.5330295910584442e−5: (2π·f)², rounded to a double before the division,
      // puts it one double up.
      {"L: f:", "PC", 0, L, 0, f, 2.5330295910584447e-05},
      {"L: f:", "PC", 0, L, 0, 0, {}},
      {"L: f:", "PC", 0, 1e-6, 0, 0x1.742a2eb5c03e7p+480, 1.229854757504085e-285}, // as L above
      {"L: f:", "PC", 0, 0, 0, f, {}},
      {"R: f:", "PC", R, 0, 0, f, 3.1830988618379067e-06}, // 1/(2π·50·1000)
      {"R: f:", "PC", 0, 0, 0, f, {}},
      {"R: L:", "PC", R, L, 0, 0, 4e-07}, // L/R²
      {"R: L:", "PC", 0, L, 0, 0, {}},
      // f
      {"L: C:", "Pf", 0, L, C, 0, 5032.921210448703},     // 1/(2π·√(1e−9))
      {"L: C:", "Pf", 0, -1, -1, 0, 0.15915494309189535}, // 1/(2π): L·C = 1 is positive
      {"L: C:", "Pf", 0, 1, -1, 0, {}},
      {"L: C:", "Pf", 0, 0, C, 0, {}},
      {"R: C:", "Pf", R, 0, C, 0, 3183.098861837907}, // 1/(2π·50·1e−6)
      {"R: C:", "Pf", R, 0, 0, 0, {}},
      // 50/(2π·1e−3) = 7957.7471545947666: one double up through the double 2π, as for L.
      {"R: L:", "Pf", R, L, 0, 0, 7957.747154594767},
      {"R: L:", "Pf", R, 0, 0, 0, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.marks << " F " << row.target << " R=" << row.R
                                    << " L=" << row.L << " C=" << row.C << " f=" << row.f);
    auto calc = startedCalculator();
    setStack(*calc, 2, 3, 4, 5);
    press(*calc, "Cx 2,"); // a number being typed, which the click finishes or keeps
    auto& regs = CalculatorTestAccess::state(*calc).registerFile;
    regs[RSlot] = row.R;
    regs[LSlot] = row.L;
    regs[CSlot] = row.C;
    regs[fSlot] = row.f;
    press(*calc, row.marks);
    const std::uint8_t marked = calc->state().markedParams;
    const Parameter& target =
        *std::find_if(std::begin(params), std::end(params),
                      [&](const Parameter& p) { return p.panelKey == std::string(row.target); });
    const double old = regs[target.slot];
    press(*calc, std::string("F ") + row.target);
    const State& s = calc->state();
    EXPECT_EQ(s.prefixMode, PrefixNone);
    EXPECT_EQ(s.markedParams, marked); // a computation marks nothing
    if (row.value) {
      EXPECT_BITS(s.X, *row.value);
      EXPECT_BITS(s.registerFile[target.slot], s.X);
      EXPECT_EQ(calc->text(target.panel), NumberText(s.X, ','));
      EXPECT_EQ(calc->text("Label37"), NumberText(s.X, ','));
      EXPECT_EQ(s.Y, 2);
      EXPECT_EQ(s.Z, 3);
      EXPECT_EQ(s.T, 4);
    } else {
      EXPECT_EQ(calc->text(target.panel), errorWord);
      EXPECT_BITS(s.registerFile[target.slot], old);
      EXPECT_EQ(s.X, 2);
      EXPECT_EQ(s.Y, 3);
      EXPECT_EQ(s.Z, 4);
      EXPECT_EQ(s.T, 5);
      EXPECT_EQ(calc->text("Label37"), "2");
    }
  }
}

TEST(ReactanceFormulas, ExamplesTypedOnTheKeys) {
  auto calc = startedCalculator();
  press(*calc, "1 ВП /-/ 6 П PC 1 ВП 3 П Pf F PR");
  const State& s = calc->state();
  EXPECT_ULPS(s.X, 159.15494309189535, 2);
  EXPECT_BITS(s.registerFile[RSlot], s.X);
  EXPECT_BITS(s.Y, 1000.0);
  EXPECT_EQ(calc->text("Panel21"), "159,154943091895");

  auto lc = startedCalculator();
  press(*lc, "1 ВП /-/ 3 П PL 1 ВП /-/ 6 П PC F Pf");
  EXPECT_ULPS(lc->state().X, 5032.921210448704, 4);
  press(*lc, "F PR");
  EXPECT_ULPS(lc->state().X, 31.622776601683793, 4); // √1000
  EXPECT_EQ(lc->state().markedParams, ParamL | ParamC);
}

// A divisor that the formula's own rounding turns into zero, or a square of 2π·f beyond the
// range, ends like a failed condition: "Error" on the target, nothing else changed.
TEST(ReactanceFormulas, ZeroDivisorsAndRangeErrorsShowError) {
  const std::vector<FormulaRow> rows{
      {"L: C:", "Pf", 0, 1e-200, 1e-200, 0, {}},   // L·C rounds to 0 before the square root
      {"L: C:", "Pf", 0, -1e-200, -1e-200, 0, {}}, // and so does a positive product of negatives
      {"C: f:", "PL", 0, 0, 1, 1e-310, {}},        // 2π·f subnormal
      {"C: f:", "PL", 0, 0, 1, 1e-160, {}},        // its square underflows
      {"C: f:", "PL", 0, 0, 1, 1e160, {}},         // its square overflows
      {"L: f:", "PC", 0, 1, 0, 1e-160, {}},        {"L: f:", "PC", 0, 1, 0, 1e160, {}},
      {"L: f:", "PC", 0, 1, 0, -1e160, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.marks << " F " << row.target << " L=" << row.L
                                    << " C=" << row.C << " f=" << row.f);
    auto calc = startedCalculator();
    setStack(*calc, 2, 3, 4, 5);
    press(*calc, "Cx 2,"); // a number being typed, which the click finishes or keeps
    auto& regs = CalculatorTestAccess::state(*calc).registerFile;
    regs[RSlot] = row.R;
    regs[LSlot] = row.L;
    regs[CSlot] = row.C;
    regs[fSlot] = row.f;
    press(*calc, row.marks);
    press(*calc, "F");
    const State before = calc->state();
    ASSERT_NO_THROW(press(*calc, row.target));
    const State& s = calc->state();
    const Parameter& target =
        *std::find_if(std::begin(params), std::end(params),
                      [&](const Parameter& p) { return p.panelKey == std::string(row.target); });
    EXPECT_EQ(calc->text(target.panel), errorWord);
    EXPECT_BITS(s.registerFile[target.slot], before.registerFile[target.slot]);
    for (const auto& p : params)
      EXPECT_BITS(s.registerFile[p.slot], before.registerFile[p.slot]) << p.panel;
    EXPECT_BITS(s.X, 2.0);
    EXPECT_BITS(s.Y, 3.0);
    EXPECT_BITS(s.Z, 4.0);
    EXPECT_BITS(s.T, 5.0);
    EXPECT_EQ(s.prefixMode, PrefixNone);
    EXPECT_EQ(s.entryState, EntryResult);
    EXPECT_EQ(calc->text("Label37"), "2");
  }
}

// A value beyond the double range refuses the click whole.
TEST(ReactanceFormulas, AnOverflowingValueRefusesTheClickWhole) {
  const std::vector<FormulaRow> rows{
      {"C: f:", "PR", 0, 0, 1e-200, 1e-200, {}}, {"R: f:", "PC", 1e-200, 0, 0, 1e-200, {}},
      {"R: C:", "PL", 1e200, 0, 1, 0, {}},       {"R: L:", "PC", 1e-200, 1, 0, 0, {}},
      {"R: L:", "Pf", 1e300, 1e-300, 0, 0, {}},  {"L: C:", "PR", 0, 1e300, 1e-300, 0, {}},
      {"L: f:", "PR", 0, 1e300, 0, 1e300, {}},   {"R: C:", "Pf", 1e-200, 0, 1e-200, 0, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.marks << " F " << row.target << " R=" << row.R
                                    << " L=" << row.L << " C=" << row.C << " f=" << row.f);
    auto calc = startedCalculator();
    setStack(*calc, 2, 3, 4, 5);
    press(*calc, "Cx 2,"); // a number being typed, which the click finishes or keeps
    auto& regs = CalculatorTestAccess::state(*calc).registerFile;
    regs[RSlot] = row.R;
    regs[LSlot] = row.L;
    regs[CSlot] = row.C;
    regs[fSlot] = row.f;
    press(*calc, row.marks);
    press(*calc, "F");
    const State before = calc->state();
    try {
      press(*calc, row.target);
      ADD_FAILURE() << "no overflow";
    } catch (const EOverflow& e) {
      EXPECT_STREQ(e.what(), "Floating point overflow");
    }
    expectSameState(before, calc->state());
    EXPECT_EQ(calc->state().prefixMode, PrefixF);
  }
}

TEST(ParameterLabels, ClearAnErrorOnTheirPanel) {
  auto calc = startedCalculator();
  setStack(*calc, 2, 3, 4, 5);
  auto& regs = CalculatorTestAccess::state(*calc).registerFile;
  regs[RSlot] = 9;
  regs[CSlot] = 1e-6;
  press(*calc, "C: f: F PR");
  ASSERT_EQ(calc->text("Panel21"), errorWord);
  EXPECT_BITS(calc->state().registerFile[RSlot], 9.0);
  // Without a prefix the panel recalls the unchanged value.
  press(*calc, "PR");
  EXPECT_BITS(calc->state().X, 9.0);
  EXPECT_EQ(calc->text("Panel21"), errorWord);
  press(*calc, "R:");
  EXPECT_EQ(calc->text("Panel21"), "0");
  EXPECT_BITS(calc->state().registerFile[RSlot], 0.0);
  EXPECT_EQ(calc->state().olderMark, Paramf);
  EXPECT_EQ(calc->state().newestMark, ParamR);
  expectColoursOfMarks(*calc, Paramf | ParamR);
  // A label click on a panel without "Error" keeps its value and text.
  press(*calc, "П PL L:");
  EXPECT_BITS(calc->state().registerFile[LSlot], 9.0);
  EXPECT_EQ(calc->text("Panel22"), "9");
}

TEST(ParameterPanels, AStoreReplacesAnError) {
  auto calc = startedCalculator();
  press(*calc, "C: f: F PR");
  ASSERT_EQ(calc->text("Panel21"), errorWord);
  press(*calc, "4 П PR");
  EXPECT_EQ(calc->text("Panel21"), "4");
  EXPECT_BITS(calc->state().registerFile[RSlot], 4.0);
}

} // namespace
} // namespace zh958r::test
