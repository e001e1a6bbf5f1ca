// What a screen reader is told about the controls, against the form table and the engine: every
// control a user can work has a description, each F caption belongs to the key below it, and
// each keyboard key named in a description does what a click on that control does.
#include "ScreenReader.h"
#include "Calculator.h"
#include "FormControls.h"

#include <set>

namespace zh958r::form {
namespace {

using testing::control;

bool isCaption(const Control& c) {
  return c.kind == Kind::Label && c.onClick.empty() && (c.colour == olive || c.colour == maroon);
}

bool isWorkable(const Control& c) {
  return c.kind == Kind::Button || c.kind == Kind::BitBtn || c.kind == Kind::TrackBar ||
         c.kind == Kind::Edit || !c.onClick.empty();
}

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
    ASSERT_FALSE(keyName.empty()) << c.name << " belongs to no key";
    const Control& key = control(keyName);
    EXPECT_FALSE(accessibleInfo(keyName)->fMeaning.empty()) << keyName;
    const int centre = c.left + c.width / 2;
    EXPECT_TRUE(key.left <= centre && centre < key.left + key.width) << c.name << " " << keyName;
    EXPECT_TRUE(c.top < key.top && key.top - c.top <= 20) << c.name << " " << keyName;
  }
  for (const AccessibleInfo& info : accessibleInfos()) {
    for (std::string_view caption : info.captions) {
      EXPECT_TRUE(isCaption(control(caption))) << caption;
    }
    EXPECT_EQ(info.fMeaning.empty(), info.captions.empty()) << info.control;
  }
}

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
  for (const std::uint8_t key : {std::uint8_t{'3'}, std::uint8_t{13}, std::uint8_t{'4'}}) {
    calc->Edit1KeyPress({"Edit1", 0}, key);
  }
  return calc;
}

std::string lines(const Calculator& calc) {
  std::string all;
  for (std::string_view line : displayLineNames) {
    all.append(calc.text(line)).append("|");
  }
  return all;
}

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
      EXPECT_NE(lines(*typed), lines(*started())) << info.control << ": " << key;
    }
  }
  // And no other character does anything.
  for (int byte = 0; byte < 256; ++byte) {
    if (named.count(static_cast<std::uint8_t>(byte)) == 0) {
      auto typed = started();
      typed->Edit1KeyPress({"Edit1", 0}, static_cast<std::uint8_t>(byte));
      EXPECT_EQ(lines(*typed), lines(*started())) << "character " << byte;
    }
  }
}

} // namespace
} // namespace zh958r::form
