// Copy and paste through the context menu of the X line and the value panels. The clipboard
// is read when the menu opens; "Вставить" pastes the number read then.
#include "KeySequence.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zh958r::test {
namespace {

// Copy and paste act on the control named at the last opening of the menu, not on the sender of
// the click. That is why these two item senders serve the X line and the panels alike.
const Sender xLine{"Label37", 0};
const Sender copyItem{"N4", 0};
const Sender pasteItem{"N8", 0};

// Name and tag are both needed, because tags repeat: Panel6 and Panel21 both carry 0 but stand for
// different registers.
Sender panelOf(const std::string& name, int tag) {
  return {name, tag};
}

TEST(ContextMenu, OpeningReadsTheClipboard) {
  struct OpenRow {
    ClipboardContent clipboard;
    bool enabled;
    // For a refused text this is still 7: a failed reading disables the item but leaves the stored
    // number alone.
    double pasteValue; // after a first opening that read 7
  };
  // Blanks around a number are accepted, a line feed is not. A lone comma reads as zero, and
  // 1E-400, too small for a double, becomes zero, whereas 1e400 is too large and is refused.
  // "0E4933" is refused although its value would be zero, so the exponent is limited whatever the
  // digits are.
  const std::vector<OpenRow> rows{
      {ClipboardContent::of("12,5"), true, 12.5},  {ClipboardContent::of("  -1,5E3 "), true, -1500},
      {ClipboardContent::of("1E-400"), true, 0.0}, {ClipboardContent::of(","), true, 0.0},
      {ClipboardContent::none(), false, 7},        {ClipboardContent::busy(), false, 7},
      {ClipboardContent::of("Привет"), false, 7},  {ClipboardContent::of("abc"), false, 7},
      {ClipboardContent::of("12.5"), false, 7},    {ClipboardContent::of("1e400"), false, 7},
      {ClipboardContent::of(""), false, 7},        {ClipboardContent::of("12,5\n"), false, 7},
      {ClipboardContent::of("Error"), false, 7},   {ClipboardContent::of("0 "), true, 0.0},
      {ClipboardContent::of("0E4933"), false, 7},  {ClipboardContent::of("0,0E4934"), false, 7},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("'" + row.clipboard.text + "' kind " + std::to_string(int(row.clipboard.kind)));
    auto calc = startedCalculator();
    calc->PopupMenu1Popup(xLine, ClipboardContent::of("7"));
    // The item has to be enabled first, or a row that expects it disabled would prove nothing
    // about the second opening.
    ASSERT_TRUE(calc->pasteEnabled());
    const State before = calc->state();
    calc->PopupMenu1Popup(xLine, row.clipboard);
    EXPECT_EQ(calc->pasteEnabled(), row.enabled);
    EXPECT_BITS(calc->state().registerFile[pasteValueSlot], row.pasteValue);
    // Opening the menu changes nothing the user sees.
    EXPECT_EQ(calc->state().lines, before.lines);
    EXPECT_BITS(calc->state().X, before.X);
  }
}

// With a point as separator the two verdicts swap: "12.5", refused in the table above, is now
// read, and "12,5" is not.
TEST(ContextMenu, ReadsTheSeparatorOfTheLocale) {
  auto calc = startedCalculator('.');
  calc->PopupMenu1Popup(xLine, ClipboardContent::of("12.5"));
  EXPECT_TRUE(calc->pasteEnabled());
  calc->PopupMenu1Popup(xLine, ClipboardContent::of("12,5"));
  EXPECT_FALSE(calc->pasteEnabled());
}

TEST(Copy, TheXLineGivesTheNumberTextOfX) {
  struct CopyRow {
    const char* keys;
    const char* text;
  };
  // The text is made from the value of X, not from the keys typed: "1,50" loses its last zero, and
  // a third is cut to fifteen digits. The keys "1 ВП 309" leave 1e30 in X, the same value that the
  // paste test below finds lifted into Y.
  const std::vector<CopyRow> rows{
      {"1,50", "1,5"},
      {"", "0"},
      {"5 ↑ 0 ÷", "0"},
      {"2 F 4", "2"},
      {"1 ↑ 3 ÷", "0,333333333333333"},
      {"1 ВП 309", "1E30"},
      {"2 ВП 1", "20"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.keys);
    auto calc = startedCalculator();
    press(*calc, row.keys);
    calc->PopupMenu1Popup(xLine, ClipboardContent::none());
    // Taken after the opening, so that the comparison covers the copy alone, which must change
    // nothing.
    const State before = calc->state();
    EXPECT_EQ(calc->N4Click(copyItem), std::optional<std::string>(row.text));
    expectSameState(before, calc->state());
  }
}

// A panel gives its characters unchanged, so a zero is copied as "0 " with its trailing blank,
// where the X line gives "0". Such a text can be pasted again, since the reader accepts the blank.
TEST(Copy, APanelGivesItsTextAsShown) {
  auto calc = startedCalculator();
  calc->PopupMenu1Popup(panelOf("Panel6", 0), ClipboardContent::none());
  EXPECT_EQ(calc->N4Click(copyItem), std::optional<std::string>("0 "));
  calc->PopupMenu1Popup(panelOf("Panel24", 3), ClipboardContent::none());
  EXPECT_EQ(calc->N4Click(copyItem), std::optional<std::string>("0 "));
  press(*calc, "1 ↑ 3 ÷ П P1");
  calc->PopupMenu1Popup(panelOf("Panel7", 1), ClipboardContent::none());
  EXPECT_EQ(calc->N4Click(copyItem), std::optional<std::string>("0,333333333333333"));
  press(*calc, "C: f: F PR");
  ASSERT_EQ(calc->text("Panel21"), errorWord);
  calc->PopupMenu1Popup(panelOf("Panel21", 0), ClipboardContent::none());
  const auto copied = calc->N4Click(copyItem);
  EXPECT_EQ(copied, std::optional<std::string>("Error"));
  // What was copied is no number: the next opening leaves "Вставить" disabled.
  calc->PopupMenu1Popup(panelOf("Panel6", 0), ClipboardContent::of(*copied));
  EXPECT_FALSE(calc->pasteEnabled());
}

// What counts is whether the clipboard was busy at the last opening, not whether it held a number:
// after "x", which cannot be pasted, copying works again.
TEST(Copy, ABusyClipboardGetsNothing) {
  auto calc = startedCalculator();
  press(*calc, "5");
  calc->PopupMenu1Popup(xLine, ClipboardContent::busy());
  EXPECT_EQ(calc->N4Click(copyItem), std::nullopt);
  calc->PopupMenu1Popup(xLine, ClipboardContent::of("x"));
  EXPECT_EQ(calc->N4Click(copyItem), std::optional<std::string>("5"));
}

TEST(Paste, IntoTheXLineLiftsTheStack) {
  struct PasteRow {
    const char* keys;
    double X, Y, Z;
  };
  // X moves to Y and Y to Z. After "3 ↑" both X and Y hold 3, so the paste gives 5, 3, 3. After "4
  // ↑ 3 Cx" the cleared X is lifted like any other value, giving 5, 0, 4.
  const std::vector<PasteRow> rows{
      {"3 ↑", 5, 3, 3},         {"3", 5, 3, 0},   {"4 ↑ 3 Cx", 5, 0, 4},
      {"1 ВП 309", 5, 1e30, 0}, {"3 F", 5, 3, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.keys);
    auto calc = startedCalculator();
    press(*calc, row.keys);
    calc->PopupMenu1Popup(xLine, ClipboardContent::of("5"));
    calc->N8Click(pasteItem);
    const State& s = calc->state();
    EXPECT_BITS(s.X, row.X);
    // One unit in the last place is allowed because of the 1e30 row: a double cannot hold 1e30
    // exactly, while it holds the small integers of the other rows exactly.
    EXPECT_ULPS(s.Y, row.Y, 1);
    EXPECT_BITS(s.Z, row.Z);
    EXPECT_EQ(calc->text("Label37"), "5");
    // The pasted number counts as a finished result and not as digits being typed, and a pending
    // prefix, as in the row "3 F", is dropped.
    EXPECT_EQ(s.entryState, EntryResult);
    EXPECT_EQ(s.prefixMode, PrefixNone);
    EXPECT_EQ(calc->focus(), FocusOwner::Edit1);
  }
}

// After "nine" the stored number is still 8, so it is the disabled state that must stop the click.
// One opening then serves two pastes: the second lifts the first 6 into Y.
TEST(Paste, UsesTheNumberReadAtTheLastOpening) {
  auto calc = startedCalculator();
  calc->PopupMenu1Popup(xLine, ClipboardContent::of("8"));
  calc->PopupMenu1Popup(xLine, ClipboardContent::of("nine"));
  EXPECT_FALSE(calc->pasteEnabled());
  const State before = calc->state();
  calc->N8Click(pasteItem); // disabled: nothing happens
  expectSameState(before, calc->state());
  calc->PopupMenu1Popup(xLine, ClipboardContent::of("6"));
  calc->N8Click(pasteItem);
  calc->N8Click(pasteItem);
  EXPECT_BITS(calc->state().X, 6.0);
  EXPECT_BITS(calc->state().Y, 6.0);
}

TEST(Paste, IntoARegisterPanelSetsTheRegisterAndItsText) {
  struct PanelRow {
    const char* panel;
    int tag;
    int slot;
  };
  // For Panel6, Panel9 and Panel19 the tag is the slot itself. For Panel21 to Panel24 the tags 0
  // to 3 stand for the slots of R, L, C and f.
  const std::vector<PanelRow> rows{
      {"Panel6", 0, 0},      {"Panel9", 3, 3},      {"Panel19", 13, 13},   {"Panel21", 0, RSlot},
      {"Panel22", 1, LSlot}, {"Panel23", 2, CSlot}, {"Panel24", 3, fSlot},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.panel);
    auto calc = startedCalculator();
    press(*calc, "12, П"); // a number being typed and a prefix: the paste leaves both
    const State before = calc->state();
    calc->PopupMenu1Popup(panelOf(row.panel, row.tag), ClipboardContent::of("2,50"));
    calc->N8Click(pasteItem);
    const State& s = calc->state();
    // The panel shows the number written anew, not the clipboard's characters: "2,50" becomes
    // "2,5".
    EXPECT_EQ(calc->text(row.panel), "2,5");
    for (int slot = 0; slot < registerFileSize; ++slot) {
      // Opening the menu has put 2.5 into this slot since the earlier state was saved, so it would
      // differ in every row.
      if (slot == pasteValueSlot)
        continue;
      EXPECT_BITS(s.registerFile[slot], slot == row.slot ? 2.5 : before.registerFile[slot])
          << "slot " << slot;
    }
    for (std::size_t i = 0; i < valuePanelNames.size(); ++i) {
      if (valuePanelNames[i] != row.panel) {
        EXPECT_EQ(s.panelTexts[i], before.panelTexts[i]) << valuePanelNames[i];
      }
    }
    // No mark, no refresh, no change of the entry or the prefix.
    EXPECT_EQ(s.markedParams, 0);
    EXPECT_EQ(s.colours, before.colours);
    EXPECT_EQ(s.lines, before.lines);
    EXPECT_EQ(s.prefixMode, PrefixStore);
    EXPECT_EQ(s.entryState, EntryFraction);
    // Unlike a paste into the X line, which gives the focus to Edit1, a paste into a panel does
    // not move it there.
    EXPECT_EQ(s.focus, FocusOwner::Button23);
    EXPECT_BITS(s.X, 12.0);
  }
}

// A paste neither sets nor clears a mark: C, marked by its key, stays marked, and f gets its value
// without becoming marked.
TEST(Paste, APastedParameterKeepsItsMarkAndColour) {
  auto calc = startedCalculator();
  press(*calc, "C:");
  calc->PopupMenu1Popup(panelOf("Panel23", 2), ClipboardContent::of("3"));
  calc->N8Click(pasteItem);
  EXPECT_EQ(calc->state().markedParams, ParamC);
  EXPECT_EQ(calc->colour("Panel23"), black);
  calc->PopupMenu1Popup(panelOf("Panel24", 3), ClipboardContent::of("3"));
  calc->N8Click(pasteItem);
  EXPECT_EQ(calc->state().markedParams, ParamC);
  EXPECT_EQ(calc->colour("Panel24"), olive);
  EXPECT_EQ(calc->colour("Label42"), grey);
}

TEST(Paste, APastedParameterReplacesAnError) {
  auto calc = startedCalculator();
  press(*calc, "C: f: F PR");
  // Makes sure that the panel really shows the error before the paste is expected to replace it.
  ASSERT_EQ(calc->text("Panel21"), errorWord);
  calc->PopupMenu1Popup(panelOf("Panel21", 0), ClipboardContent::of("47"));
  calc->N8Click(pasteItem);
  EXPECT_EQ(calc->text("Panel21"), "47");
  EXPECT_BITS(calc->state().registerFile[RSlot], 47.0);
}

TEST(Paste, AValueTravelsBetweenPanelsAsItsText) {
  auto calc = startedCalculator();
  press(*calc, "1 ↑ 3 ÷ П P1");
  calc->PopupMenu1Popup(panelOf("Panel7", 1), ClipboardContent::none());
  const auto copied = calc->N4Click(copyItem);
  // The text is dereferenced below, which is undefined for an empty optional, so the test has to
  // stop here if nothing was copied.
  ASSERT_TRUE(copied);
  calc->PopupMenu1Popup(panelOf("Panel8", 2), ClipboardContent::of(*copied));
  calc->N8Click(pasteItem);
  EXPECT_BITS(calc->state().registerFile[2], 0.333333333333333);
  // The text carries fifteen digits, so the copy is about 3.3E-16 below the third kept in register
  // 1. Both panels show the same text, yet the registers differ.
  EXPECT_NE(bits(calc->state().registerFile[2]), bits(calc->state().registerFile[1]));
  EXPECT_EQ(calc->text("Panel8"), "0,333333333333333");
}

} // namespace
} // namespace zh958r::test
