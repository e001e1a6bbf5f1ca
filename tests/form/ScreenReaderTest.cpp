// What a screen reader is told about the controls, against the form table and the engine: every
// control a user can work has a description, each F caption belongs to the key below it, and
// each keyboard key named in a description does what a click on that control does.
#include "ScreenReader.h"
#include "Calculator.h"
#include "FormControls.h"

#include <cstdlib>
#include <set>
#include <vector>

namespace zh958r::form {
namespace {

using testing::control;

// Colour sets a caption apart from the form's other labels. The empty onClick keeps out labels
// that can be clicked, such as the parameter marks, whatever their colour.
bool isCaption(const Control& c) {
  return c.kind == Kind::Label && c.onClick.empty() && (c.colour == olive || c.colour == maroon);
}

// Buttons, the slider and the edit field count by kind alone, even without a click handler. Panels
// and labels count only through onClick, which is how Panel6 and Label62 get in.
bool isWorkable(const Control& c) {
  return c.kind == Kind::Button || c.kind == Kind::BitBtn || c.kind == Kind::TrackBar ||
         c.kind == Kind::Edit || !c.onClick.empty();
}

// Checked from both sides: the first loop finds a description whose control cannot be worked, the
// second a workable control that has no description.
TEST(Accessible, EveryControlAUserCanWorkIsDescribedAndNothingElse) {
  std::set<std::string_view> described;
  for (const AccessibleInfo& info : accessibleInfos()) {
    EXPECT_TRUE(described.insert(info.control).second) << "twice: " << info.control;
    EXPECT_TRUE(isWorkable(control(info.control))) << info.control;
    EXPECT_FALSE(accessibleDescription(info.control).empty()) << info.control;
  }
  for (const Control& c : form1Controls()) {
    EXPECT_EQ(described.count(c.name), isWorkable(c) ? 1u : 0u) << c.name;
  }
}

TEST(Accessible, DescriptionsSayTheFMeaningTheStoreAndTheKey) {
  struct Row {
    std::string_view control, description;
  };
  // A part that a control lacks is left out together with its separator: Button13 names no key,
  // BitBtn6 has only its F meaning, and Label37, which nobody can work, gives an empty text.
  const Row rows[] = {
      {"Button7", "F: синус (sin); П: запись X в регистр 7; клавиша 7"},
      {"Button11", "F: двоичный логарифм (lg₂); П: запись X в регистр a; клавиша , или ."},
      {"Button13", "F: параллельное соединение X·Y/(X+Y); П: запись X в регистр c"},
      {"BitBtn1", "F: отмена F (Cf); П: запись X в регистр d; клавиша Esc"},
      {"BitBtn7", "F: сдвиг стека вниз (↓); клавиша Enter или Backspace"},
      {"BitBtn6", "F: Y в степени X (yˣ)"},
      {"Panel6", "щелчок: число регистра в X; П, затем щелчок: запись X в регистр"},
      {"Label62", "щелчок: пометить параметр как известный"},
      {"Label37", ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(accessibleDescription(row.control), row.description) << row.control;
  }
}

// A caption stands just above its key and within the key's width.
TEST(Accessible, EachFCaptionBelongsToTheKeyBelowIt) {
  for (const Control& c : form1Controls()) {
    if (!isCaption(c)) {
      continue;
    }
    const std::string_view keyName = keyOfCaption(c.name);
    // ASSERT leaves the test here, so control() below is not asked for an empty name.
    ASSERT_FALSE(keyName.empty()) << c.name << " belongs to no key";
    const Control& key = control(keyName);
    EXPECT_FALSE(accessibleInfo(keyName)->fMeaning.empty()) << keyName;
    // Integer division drops a half pixel: a caption at left 10 with width 25 has its centre at 10
    // + 12 = 22.
    const int centre = c.left + c.width / 2;
    // The right edge is excluded, so a centre on the border of two adjoining keys belongs to one
    // of them only.
    EXPECT_TRUE(key.left <= centre && centre < key.left + key.width) << c.name << " " << keyName;
    // The distance runs from top to top, not from the caption's lower edge to the key.
    EXPECT_TRUE(c.top < key.top && key.top - c.top <= 20) << c.name << " " << keyName;
  }
  // The way back from the table to the form: each listed caption must look like one, and a control
  // has an F meaning exactly when it has captions.
  for (const AccessibleInfo& info : accessibleInfos()) {
    for (std::string_view caption : info.captions) {
      EXPECT_TRUE(isCaption(control(caption))) << caption;
    }
    EXPECT_EQ(info.fMeaning.empty(), info.captions.empty()) << info.control;
  }
}

// Turns a key name from a description into the byte that Edit1KeyPress takes: the three words
// become their control codes, a single character its own code ("7" gives 55). Everything else
// gives 0, including a non-ASCII letter, which takes more than one byte in UTF-8. The caller
// treats 0 as a failure.
std::uint8_t byteOfKey(std::string_view key) {
  if (key == "Enter") {
    return 13;
  }
  if (key == "Backspace") {
    return 8;
  }
  if (key == "Esc") {
    return 27;
  }
  return key.size() == 1 ? static_cast<std::uint8_t>(key[0]) : 0;
}

// The calculator after "3 ↑ 4", where every key the keyboard reaches changes something.
std::unique_ptr<Calculator> started() {
  auto calc = std::make_unique<Calculator>(',');
  calc->mainWindowShown();
  calc->FormActivate({"Form1", 0});
  // Byte 13 is Enter, the ↑ between the two numbers. The explicit std::uint8_t gives the braced
  // list a single element type, which the loop needs to deduce it.
  for (const std::uint8_t key : {std::uint8_t{'3'}, std::uint8_t{13}, std::uint8_t{'4'}}) {
    calc->Edit1KeyPress({"Edit1", 0}, key);
  }
  return calc;
}

// The bar after each line keeps the line borders in the result: "1" and "2" give "1|2|", while
// "12" and an empty line give "12||".
std::string lines(const Calculator& calc) {
  std::string all;
  for (std::string_view line : displayLineNames) {
    all.append(calc.text(line)).append("|");
  }
  return all;
}

// Each key gets two fresh calculators in the same state; one receives the character, the other the
// click, and their display lines are compared. The bytes tried are collected in `named`, which the
// sweep at the end uses to pick out the characters that must have no effect.
TEST(Accessible, EachNamedKeyDoesWhatAClickOnItsControlDoes) {
  std::set<std::uint8_t> named;
  for (const AccessibleInfo& info : accessibleInfos()) {
    for (std::string_view key : {info.shortcut, info.alsoKey}) {
      if (key.empty()) {
        continue;
      }
      const std::uint8_t byte = byteOfKey(key);
      ASSERT_NE(byte, 0) << info.control << ": " << key;
      named.insert(byte);
      const Control& c = control(info.control);
      auto typed = started();
      auto clicked = started();
      typed->Edit1KeyPress({"Edit1", 0}, byte);
      (clicked.get()->*clickHandlerOf(c.onClick))({c.name, c.tag});
      EXPECT_EQ(lines(*typed), lines(*clicked)) << info.control << ": " << key;
      // Without this a key that does nothing would pass whenever the click does nothing either.
      EXPECT_NE(lines(*typed), lines(*started())) << info.control << ": " << key;
    }
  }
  // And no other character does anything.
  for (int byte = 0; byte < 256; ++byte) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never reach 256.
    if (named.count(static_cast<std::uint8_t>(byte)) == 0) {
      // A new calculator for each character, so that the effect of one cannot hide or cause that
      // of another.
      auto typed = started();
      typed->Edit1KeyPress({"Edit1", 0}, static_cast<std::uint8_t>(byte));
      EXPECT_EQ(lines(*typed), lines(*started())) << "character " << byte;
    }
  }
}

// What each window is told a control is; both take it from here.
TEST(Accessible, RolesFollowWhatAControlDoes) {
  struct Row {
    std::string_view control;
    Role role;
  };
  // Controls of one kind may differ in role: Panel6 is a push button but Panel2 a grouping,
  // Label61 a check box but Label37 plain text. The prefix keys BitBtn12 and Button23 are toggles,
  // unlike the other keys listed.
  const Row rows[] = {
      {"Button7", Role::PushButton},
      {"BitBtn2", Role::PushButton},
      {"BitBtn12", Role::ToggleButton},
      {"Button23", Role::ToggleButton},
      {"Panel6", Role::PushButton},
      {"Panel21", Role::PushButton},
      {"Label61", Role::CheckBox},
      {"Label64", Role::CheckBox},
      {"Label37", Role::StaticText},
      {"Label21", Role::StaticText},
      {"Label39", Role::StaticText},
      {"Panel2", Role::Grouping},
      {"Panel1", Role::Grouping},
      {"TrackBar1", Role::Slider},
      {"Edit1", Role::Text},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(accessibleRole(control(row.control)), row.role) << row.control;
  }
}

TEST(Accessible, ValuePanelsAndDisplayLinesAreHeardWithWhatTheyShow) {
  struct Row {
    std::string_view control, shown, name;
  };
  // The shown text loses its trailing space, so "0 " is heard as "0", but an empty line keeps the
  // space after its colon. Button7 is heard as its bare caption, and Label61 by a fixed name in
  // place of the shown "R:".
  const Row rows[] = {
      {"Panel6", "0 ", "Регистр 0: 0"},
      {"Panel19", "1,5", "Регистр d: 1,5"},
      {"Label37", "-12,5", "Строка X: -12,5"},
      {"Label34", "", "Строка T: "},
      {"Button7", "7", "7"},
      {"Label61", "R:", "Пометка параметра R"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(accessibleName(control(row.control), row.shown), row.name) << row.control;
  }
  EXPECT_TRUE(heardWithValue(control("Panel24")));
  EXPECT_FALSE(heardWithValue(control("Label21")));
  EXPECT_FALSE(heardWithValue(control("Edit1")));
}

TEST(Accessible, TheYLineLabelsTheKeyboardFieldAlone) {
  // labelledBy returns a null pointer for a control without a label, so this must hold before the
  // next line reads the name.
  ASSERT_NE(labelledBy(control("Edit1")), nullptr);
  EXPECT_EQ(labelledBy(control("Edit1"))->name, "Label36");
  EXPECT_EQ(labelledBy(control("Label36")), nullptr);
  EXPECT_EQ(labelledBy(control("Panel6")), nullptr);
}

TEST(Accessible, DefaultActionsAreTheClicks) {
  for (const Control& c : form1Controls()) {
    // The handler is looked up in the engine, so an onClick name that the engine does not know
    // must offer no action. The slider offers one whatever its onClick holds.
    EXPECT_EQ(offersDefaultAction(c),
              clickHandlerOf(c.onClick) != nullptr || c.kind == Kind::TrackBar)
        << c.name;
  }
  EXPECT_TRUE(offersDefaultAction(control("Label62")));
  EXPECT_FALSE(offersDefaultAction(control("Label37")));
}

TEST(Accessible, PrefixKeysAreCheckedWhileTheirPrefixWaits) {
  State s;
  // The first value says that the control can be checked, the second that it is checked now. The
  // first stays true for both prefix keys in every mode.
  EXPECT_EQ(accessibleState(control("BitBtn12"), s), (AccessibleState{true, false}));
  EXPECT_EQ(accessibleState(control("Button23"), s), (AccessibleState{true, false}));
  s.prefixMode = PrefixF;
  EXPECT_EQ(accessibleState(control("BitBtn12"), s), (AccessibleState{true, true}));
  EXPECT_EQ(accessibleState(control("Button23"), s), (AccessibleState{true, false}));
  s.prefixMode = PrefixStore;
  EXPECT_EQ(accessibleState(control("BitBtn12"), s), (AccessibleState{true, false}));
  EXPECT_EQ(accessibleState(control("Button23"), s), (AccessibleState{true, true}));
  // An ordinary key equals the default state even while a prefix waits.
  EXPECT_EQ(accessibleState(control("Button7"), s), AccessibleState{});
}

// The marks as the calculator makes them: after П on L and on C, L and C are marked.
TEST(Accessible, ParameterLabelsAreCheckedWhileMarked) {
  Calculator calc(',');
  calc.mainWindowShown();
  // Each mark takes its own pair of clicks, П and then the value panel. Label61 and Label64 stay
  // in the list below to show that only the chosen two change.
  calc.Button23Click({"Button23", 0});
  calc.Panel22Click({"Panel22", 1});
  calc.Button23Click({"Button23", 0});
  calc.Panel23Click({"Panel23", 2});
  const struct {
    std::string_view label;
    bool checked;
  } rows[] = {{"Label61", false}, {"Label62", true}, {"Label63", true}, {"Label64", false}};
  for (const auto& row : rows) {
    EXPECT_EQ(accessibleState(control(row.label), calc.state()),
              (AccessibleState{true, row.checked}))
        << row.label;
  }
}

TEST(Accessible, TheAngleSwitchIsHeardAsRadiansOrDegrees) {
  EXPECT_EQ(accessibleValueText(control("TrackBar1"), 0), "Р");
  EXPECT_EQ(accessibleValueText(control("TrackBar1"), 1), "Г");
  State s;
  // A fresh State reads as degrees, the same as switch position 1.
  EXPECT_EQ(accessibleValueText(control("TrackBar1"), s), "Г");
  // A control that is not the slider has no value text, whatever position is passed.
  EXPECT_EQ(accessibleValueText(control("Panel6"), 0), "");
}

// Tab goes from the keyboard field through the keypad row by row, left to right, then down the
// register panels and the parameter rows; every control a user can work is on the way once.
TEST(Accessible, TabVisitsTheControlsInReadingOrder) {
  const std::span<const std::string_view> order = tabOrder();
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), "Edit1");
  std::set<std::string_view> seen;
  for (std::string_view name : order) {
    EXPECT_TRUE(seen.insert(name).second) << "twice: " << name;
  }
  for (const Control& c : form1Controls()) {
    const bool works = c.kind == Kind::Button || c.kind == Kind::BitBtn ||
                       c.kind == Kind::TrackBar || c.kind == Kind::Edit || !c.onClick.empty();
    EXPECT_EQ(seen.count(c.name), works ? 1u : 0u) << c.name;
  }
  // Stops 1 to 23 are the keypad: stop 0 is the keyboard field and stop 24 the first register
  // panel, so a key added to the keypad shifts these bounds and the indexes below.
  const std::vector<std::string_view> keypad(order.begin() + 1, order.begin() + 24);
  const std::vector<std::string_view> expected{
      "BitBtn12", "Button23", "TrackBar1", "Button7",  "Button8",  "Button9",  "BitBtn2", "BitBtn3",
      "Button4",  "Button5",  "Button6",   "BitBtn4",  "BitBtn5",  "Button1",  "Button2", "Button3",
      "BitBtn6",  "BitBtn7",  "Button10",  "Button11", "Button12", "Button13", "BitBtn1"};
  EXPECT_EQ(keypad, expected);
  // Below the keypad, each stop lies below the one before or on its row further right.
  for (std::size_t i = 25; i < order.size(); ++i) {
    const Control& before = control(order[i - 1]);
    const Control& now = control(order[i]);
    // Left edge 100 divides the two blocks. A step from one block to the other is not compared,
    // since the next block may begin higher up.
    const bool sameBlock = (before.left < 100) == (now.left < 100);
    if (sameBlock) {
      // Tops up to 5 pixels apart count as one row: after a stop at 200, one at 203 must lie
      // further right, while one at 206 is already a row below.
      EXPECT_TRUE(now.top > before.top + 5 ||
                  (std::abs(now.top - before.top) <= 5 && now.left > before.left))
          << order[i - 1] << " then " << order[i];
    }
  }
  EXPECT_EQ(order[24], "Panel19");
  EXPECT_EQ(order.back(), "Panel21");
}

} // namespace
} // namespace zh958r::form
