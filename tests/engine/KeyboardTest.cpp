// Typed characters: the key map of the hidden keyboard field and who holds the focus.
#include "KeySequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zh958r::test {
namespace {

// Sends one keyTyped call per byte, so control codes can stand in the string: \r is 13, \b is 8
// and \x1b is 27. Unlike a direct Edit1KeyPress call, it is subject to the focus.
void type(Calculator& calc, std::string_view chars) {
  for (char ch : chars)
    calc.keyTyped(static_cast<std::uint8_t>(ch));
}

struct KeyMapRow {
  std::uint8_t character;
  const char* key; // the on-screen key it stands for
};

// Several characters may share a key: the point types a comma, and both Enter and Backspace push
// with ↑.
const std::vector<KeyMapRow> keyMap{
    {'0', "0"}, {'1', "1"}, {'2', "2"}, {'3', "3"}, {'4', "4"}, {'5', "5"}, {'6', "6"},
    {'7', "7"}, {'8', "8"}, {'9', "9"}, {',', ","}, {'.', ","}, {'+', "+"}, {'-', "-"},
    {'*', "×"}, {'/', "÷"}, {13, "↑"},  {8, "↑"},   {27, "Cx"},
};

// Each starting point reaches a different path of the keys: a result, a number being typed,
// a pushed value, a refused operation and an error word left by number entry.
const std::vector<const char*> startingPoints{"7 ↑ 3 +", "12,5", "4 ↑", "5 ↑ 0 ÷", "1 ВП 309"};

// The expected state comes from a second calculator with the same history, not from literals. Both
// are built anew for each pair, because the key under test changes them.
TEST(KeyMap, ATypedCharacterActsAsAClickOnItsKey) {
  for (const char* start : startingPoints) {
    for (const auto& row : keyMap) {
      SCOPED_TRACE(testing::Message() << start << ", then character " << int(row.character));
      auto clicked = startedCalculator();
      auto typed = startedCalculator();
      press(*clicked, start);
      press(*typed, start);
      press(*clicked, row.key);
      typed->keyTyped(row.character);
      expectSameState(clicked->state(), typed->state());
    }
  }
}

TEST(KeyMap, TheHandlerCallsTheKeyWhateverHoldsTheFocus) {
  // Edit1KeyPress is the field's own handler: it maps the character without asking about the
  // focus, which only decides whether the character reaches it.
  auto calc = startedCalculator();
  press(*calc, "5 ↑ 2");
  // 5 has been pushed to Y and 2 is in X, so + leaves 7.
  calc->Edit1KeyPress({"Edit1", 0}, '+');
  EXPECT_BITS(calc->state().X, 7.0);
}

TEST(KeyMap, OtherCharactersChangeNothing) {
  const std::vector<std::uint8_t> ignored{' ', '=', 'e', 'E', 'a',  'Z',  0,    9,    10,  127,
                                          '(', ';', '%', 'x', 0xC0, 0xE0, 0xB8, 0xFF, 0x80};
  for (std::uint8_t ch : ignored) {
    SCOPED_TRACE(int(ch));
    auto calc = startedCalculator();
    press(*calc, "12,5");
    const State before = calc->state();
    calc->keyTyped(ch);
    // The handler is also called directly, so the character must be refused by the key map itself
    // and not merely by the focus.
    calc->Edit1KeyPress({"Edit1", 0}, ch);
    expectSameState(before, calc->state());
  }
}

TEST(KeyMap, TypedSequences) {
  struct TypedRow {
    std::string chars;
    double X;
    const char* xLine;
  };
  // The operators take Y first: 6 pushed, then 3, gives 6 / 3 = 2 and 6 - 3 = 3. Division by zero
  // leaves X at 0 while the display line shows the word.
  const std::vector<TypedRow> rows{
      {"12.5", 12.5, "12,5"}, {"12,5", 12.5, "12,5"}, {"3\r4+", 7, "7"},
      {"3\b4+", 7, "7"},      {"12\x1b", 0, "0"},     {"6\r3/", 2, "2"},
      {"6\r3*", 18, "18"},    {"6\r3-", 3, "3"},      {"5\r0/", 0, "ЕГГОГ"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.chars);
    auto calc = startedCalculator();
    type(*calc, row.chars);
    EXPECT_BITS(calc->state().X, row.X);
    EXPECT_EQ(calc->text("Label37"), row.xLine);
  }
}

TEST(Focus, WhileAPrefixKeyHoldsItTypedCharactersAreIgnored) {
  for (const char* prefix : {"F", "П"}) {
    SCOPED_TRACE(prefix);
    auto calc = startedCalculator();
    press(*calc, std::string("30 ") + prefix);
    // Taken after the prefix key, so the pending prefix is part of what the ignored characters
    // must preserve.
    const State before = calc->state();
    for (const auto& row : keyMap) {
      if (row.character == 13)
        continue; // Enter presses the focused key
      calc->keyTyped(row.character);
    }
    type(*calc, "ab=");
    expectSameState(before, calc->state());
  }
}

TEST(Focus, AfterFTheClickedKeyComputesWhatTheTypedOneDidNot) {
  auto calc = startedCalculator();
  press(*calc, "30 F");
  type(*calc, "7");
  EXPECT_EQ(calc->text("Label37"), "30");
  press(*calc, "7");
  // F 7 is the sine, in degrees here. Dividing 30 by 180/π may land one double below 0.5, hence
  // the tolerance.
  EXPECT_ULPS(calc->state().X, 0.5, 2);
  EXPECT_EQ(calc->focus(), FocusOwner::Edit1);
}

TEST(Focus, EnterAndSpacePressTheFocusedPrefixKeyAgain) {
  struct Row {
    const char* prefix;
    std::uint8_t key;
    int pending;
    FocusOwner focus;
  };
  const std::vector<Row> rows{
      {"F", 13, PrefixF, FocusOwner::BitBtn12},
      {"F", ' ', PrefixF, FocusOwner::BitBtn12},
      {"П", 13, PrefixStore, FocusOwner::Button23},
      {"П", ' ', PrefixStore, FocusOwner::Button23},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.prefix << " then " << int(row.key));
    auto calc = startedCalculator();
    press(*calc, std::string("12 ") + row.prefix);
    // Written straight into the state, which leaves Label36 with its old text. Seeing "4" there
    // later proves that the key press ran a refresh, although the number entry and the pending
    // prefix are unchanged.
    CalculatorTestAccess::state(*calc).Y = 4; // only a refresh shows it
    calc->keyTyped(row.key);
    const State& s = calc->state();
    EXPECT_EQ(s.prefixMode, row.pending);
    EXPECT_EQ(calc->focus(), row.focus);
    EXPECT_EQ(calc->text("Label36"), "4");
    EXPECT_EQ(calc->text("Label37"), "12");
    EXPECT_EQ(s.entryState, EntryInteger);
    EXPECT_BITS(s.Y, 4.0);
  }
}

TEST(Focus, TheAngleSwitchTakesTheFocusAndTheNextKeyGivesItBack) {
  auto calc = startedCalculator();
  press(*calc, "12");
  calc->angleSwitchFocused();
  calc->angleSwitchMoved(0);
  EXPECT_EQ(calc->focus(), FocusOwner::TrackBar1);
  const State before = calc->state();
  // Enter and space are included: on the switch they do nothing, whereas on a prefix key they
  // press it again.
  type(*calc, "5+\r \x1b");
  expectSameState(before, calc->state());
  EXPECT_EQ(calc->state().angleSwitchPosition, 0);
  press(*calc, "P3"); // a recall refreshes the display
  EXPECT_EQ(calc->focus(), FocusOwner::Edit1);
  // The recall pushed 12 to Y and put register 3, still 0, in X. Typing 5 pushes once more, giving
  // X = 5, Y = 0, Z = 12.
  type(*calc, "5");
  EXPECT_BITS(calc->state().X, 5.0);
  EXPECT_BITS(calc->state().Y, 0.0); // register 3
  EXPECT_BITS(calc->state().Z, 12.0);
}

TEST(Focus, ALabelClickLeavesTheFocusWithThePrefixKey) {
  auto calc = startedCalculator();
  press(*calc, "F R:");
  EXPECT_EQ(calc->focus(), FocusOwner::BitBtn12);
  // F still holds the focus after the label click, so this 5 is lost; the same character after Cx
  // is entered.
  type(*calc, "5");
  EXPECT_BITS(calc->state().X, 0.0);
  press(*calc, "Cx"); // cancel F
  EXPECT_EQ(calc->focus(), FocusOwner::Edit1);
  type(*calc, "5");
  EXPECT_BITS(calc->state().X, 5.0);
}

TEST(Focus, ActivationGivesTheFocusBack) {
  for (const char* keys : {"F", "П"}) {
    SCOPED_TRACE(keys);
    auto calc = startedCalculator();
    press(*calc, keys);
    calc->FormActivate({"Form1", 0});
    EXPECT_EQ(calc->focus(), FocusOwner::Edit1);
    // X = 8 also shows that the prefix is gone: F 8 would give the cosine of 0, which is 1, and П
    // 8 would leave X at 0.
    type(*calc, "8");
    EXPECT_BITS(calc->state().X, 8.0);
  }
  // The switch takes the focus through its own call rather than a key in a sequence, so it is
  // checked outside the loop.
  auto calc = startedCalculator();
  calc->angleSwitchFocused();
  calc->FormActivate({"Form1", 0});
  EXPECT_EQ(calc->focus(), FocusOwner::Edit1);
}

} // namespace
} // namespace zh958r::test
