// The fourteen memory registers: store with П and a key or panel, recall with a panel click.
#include "KeySequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zh958r::test {
namespace {

// Each row gets its own calculator with 12.5 in X and 3 in Y, so a value left by one row cannot
// satisfy the next. The keys , /-/ ВП and Cx address registers 10 to 13, the same numbers the
// panels P10 and P13 use.
TEST(MemoryRegisters, StoreKeysAddressTheirRegisters) {
  struct StoreRow {
    const char* key;
    int reg;
  };
  const std::vector<StoreRow> rows{
      {"0", 0},  {"1", 1},  {"2", 2},    {"3", 3},    {"4", 4},    {"5", 5},   {"6", 6},
      {"7", 7},  {"8", 8},  {"9", 9},    {",", 10},   {"/-/", 11}, {"ВП", 12}, {"Cx", 13},
      {"P0", 0}, {"P9", 9}, {"P10", 10}, {"P13", 13}, {"P4", 4},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    auto calc = startedCalculator();
    setStack(*calc, 12.5, 3);
    press(*calc, std::string("П ") + row.key);
    const State& s = calc->state();
    // The loop visits all the registers, so a store that also reaches a second one fails. An
    // untouched panel still reads "0 " with its blank, a written one "12,5".
    for (int reg = 0; reg < memoryRegisterCount; ++reg) {
      EXPECT_BITS(s.registerFile[reg], reg == row.reg ? 12.5 : 0.0) << "register " << reg;
      EXPECT_EQ(calc->text(memoryPanelName(reg)), reg == row.reg ? "12,5" : "0 ")
          << "register " << reg;
    }
    // The key's own meaning is not performed.
    EXPECT_BITS(s.X, 12.5);
    EXPECT_BITS(s.Y, 3.0);
    EXPECT_EQ(s.entryState, EntryResult);
    EXPECT_EQ(s.prefixMode, PrefixNone);
    EXPECT_EQ(calc->text("Label37"), "12,5");
    EXPECT_EQ(calc->focus(), FocusOwner::Edit1);
    // The rows "," "/-/" "ВП" and "Cx" are left out by their first byte, and their keyTag is not
    // checked.
    if (row.key[0] == 'P' || (row.key[0] >= '0' && row.key[0] <= '9')) {
      EXPECT_EQ(s.keyTag, row.reg); // the Tag of the digit key or panel handled last
    }
  }
}

TEST(MemoryRegisters, StoreAndRecall) {
  // Recall lifts even after ↑ or Cx, where a digit would overwrite X. In the second row 7 goes to
  // register 4, Cx leaves 0, 12 replaces it, P4 lifts 12 into Y, and 12 − 7 gives 5. In "5 F P3 1"
  // the click leaves F pending, so 1 computes 10 to the 5th.
  checkRows({
      {.keys = "12 P4 -", .X = 12, .xLine = "12"}, // register 4 holds 0: 12 − 0
      {.keys = "7 П 4 Cx 12 P4 -", .X = 5, .Y = 0, .xLine = "5"},
      {.keys = "7 П 4 5 ↑ P4", .X = 7, .Y = 5, .Z = 5, .T = 7, .entryState = EntryResult},
      {.keys = "7 П 4 3 ↑ 8 Cx P4", .X = 7, .Y = 0, .Z = 3, .T = 7},
      {.keys = "7 П 4 P4 3", .X = 3, .Y = 7, .Z = 7, .xLine = "3"},
      {.keys = "1,50 П P3", .X = 1.5, .xLine = "1,5", .entryState = EntryResult},
      {.keys = "1,50 П P3 2", .X = 2, .Y = 1.5},
      {.keys = "П ↑", .X = 0.0, .Y = 0, .entryState = EntryReplace},
      {.keys = "7 ↑ 5 П +", .X = 12, .Y = 0, .xLine = "12"},
      {.keys = "7 ↑ 5 П ↔", .X = 7, .Y = 5},
      {.keys = "5 F P3 1", .X = 1e5, .Y = 0, .xLine = "100000"},
      {.keys = "5 П F 2", .X = 32, .Y = 0},
      {.keys = "1 ВП 309 P3", .X = 0.0, .xLine = "0", .entryState = EntryResult},
      {.keys = "1 ВП 309 PR", .X = 0.0, .xLine = "0", .entryState = EntryResult},
  });
}

// The value is 0.0 before and after, so only the panel text tells a stored zero from an untouched
// register.
TEST(MemoryRegisters, StoringZeroDropsTheBlank) {
  auto calc = startedCalculator();
  ASSERT_EQ(calc->text("Panel6"), "0 ");
  press(*calc, "П 0");
  EXPECT_EQ(calc->text("Panel6"), "0");
  EXPECT_BITS(calc->state().registerFile[0], 0.0);
}

TEST(MemoryRegisters, StoringEndsTheEntryAndTheNextDigitLifts) {
  auto calc = startedCalculator();
  press(*calc, "1,50 П P3");
  EXPECT_BITS(calc->state().registerFile[3], 1.5);
  EXPECT_EQ(calc->text("Panel9"), "1,5");
  EXPECT_EQ(calc->text("Label37"), "1,5");
  press(*calc, "4");
  EXPECT_BITS(calc->state().Y, 1.5);
}

// П lasts for one key. In "5 П Cx Cx" the first Cx is the address of register 13 and the second
// clears X, so 5 stays stored. ↑, + and F use the prefix up or replace it.
TEST(MemoryRegisters, NothingIsStoredWhereThePrefixDoesNotReach) {
  for (const char* keys : {"5 П ↑", "5 ↑ П +", "5 П F 2", "5 П Cx Cx", "5 F П Cx F Cx"}) {
    SCOPED_TRACE(keys);
    auto calc = startedCalculator();
    press(*calc, keys);
    const bool storedInD = std::string(keys) == "5 П Cx Cx" || std::string(keys) == "5 F П Cx F Cx";
    for (int reg = 0; reg < memoryRegisterCount; ++reg)
      EXPECT_BITS(calc->state().registerFile[reg], storedInD && reg == 13 ? 5.0 : 0.0)
          << "register " << reg;
  }
}

TEST(MemoryRegisters, FThenStoreStores) {
  auto calc = startedCalculator();
  press(*calc, "6 F П 2");
  EXPECT_BITS(calc->state().registerFile[2], 6.0);
  EXPECT_BITS(calc->state().X, 6.0);
}

TEST(MemoryRegisters, APanelClickUnderFChangesNothing) {
  auto calc = startedCalculator();
  // Register 4 holds 7 while X is 12, so a recall by mistake would show in X.
  press(*calc, "7 П 4 12 F");
  const State before = calc->state();
  press(*calc, "P4");
  // Only the panel's Tag is taken, as by every panel click.
  expectSameState(before, calc->state(), true);
  EXPECT_EQ(calc->state().keyTag, 4);
  EXPECT_EQ(calc->state().prefixMode, PrefixF);
  EXPECT_EQ(calc->focus(), FocusOwner::BitBtn12);
}

TEST(MemoryRegisters, RecallShowsTheValueAndLifts) {
  auto calc = startedCalculator();
  // The sum is slightly above 0.3 and its text is "0,3", so a recall that parsed the panel text
  // would fail the bit comparison. Cx then zeroes X, and the recall lifts 0, 2, 3 into Y, Z, T,
  // dropping the 4.
  setStack(*calc, 0.1 + 0.2, 2, 3, 4);
  press(*calc, "П P13 Cx");
  EXPECT_EQ(calc->text("Panel19"), "0,3");
  press(*calc, "P13");
  EXPECT_BITS(calc->state().X, 0.1 + 0.2); // the value, not its text
  EXPECT_BITS(calc->state().Y, 0.0);
  EXPECT_BITS(calc->state().Z, 2.0);
  EXPECT_BITS(calc->state().T, 3.0);
  EXPECT_EQ(calc->text("Label37"), "0,3");
  EXPECT_EQ(calc->state().keyTag, 13);
}

TEST(MemoryRegisters, StoreUnderAnErrorWordEndsTheErrorState) {
  auto calc = startedCalculator();
  press(*calc, "1 ВП 309");
  // 1E309 is beyond the range of a double, so the test reads whatever X holds then and expects
  // that same value in register 5 and in both texts.
  const double x = calc->state().X;
  press(*calc, "П 5");
  EXPECT_BITS(calc->state().registerFile[5], x);
  EXPECT_EQ(calc->state().entryState, EntryResult);
  EXPECT_EQ(calc->text("Label37"), NumberText(x, ','));
  EXPECT_EQ(calc->text("Panel11"), NumberText(x, ','));
}

} // namespace
} // namespace zh958r::test
