// The road of a window's events: clicks by control name, typed characters, the context menu
// with its clipboard, the menu items, and the one guard that turns a failure into the error
// box's text.
#include "Controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace zh958r::window {
namespace {

// A clipboard that offers what the test puts into it and remembers every read and write.
class FakeClipboard : public Clipboard {
public:
  ClipboardContent offered;
  int reads = 0;
  std::vector<std::string> written;

  ClipboardContent read() override {
    ++reads;
    return offered;
  }
  void write(const std::string& text) override { written.push_back(text); }
};

class ControllerTest : public ::testing::Test {
protected:
  ControllerTest() {
    controller.windowShown();
    controller.activated();
  }

  // Clicks the controls named in `names`, separated by blanks; the outcome of the last.
  Outcome clicks(const std::string& names) {
    std::istringstream words(names);
    Outcome last;
    for (std::string name; words >> name;) {
      last = controller.click(name);
    }
    return last;
  }

  const std::string& xLine() const { return controller.calculator().text("Label37"); }

  FakeClipboard clipboard;
  Controller controller{',', clipboard};
};

TEST_F(ControllerTest, AClickReachesTheHandlerOfItsControlWithItsTag) {
  struct Row {
    const char* clicks;
    const char* xLine;
  };
  const Row rows[] = {
      {"Button1 Button2 Button11 Button5", "12,5"},   // digits by their Tag, the comma
      {"Button10 Button11 Button7", "0,7"},           // Button10 is the 0
      {"Button4 BitBtn7 Button3 BitBtn3", "7"},       // ↑ and +
      {"Button9 BitBtn12 Button2", "512"},            // F 2: two to the power X
      {"Button5 Button23 Panel8 BitBtn1 Panel8", "5"} // П into register 2, Cx, recall
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.clicks);
    clicks("BitBtn1");
    EXPECT_FALSE(clicks(row.clicks).errorBox);
    EXPECT_EQ(xLine(), row.xLine);
  }
}

TEST_F(ControllerTest, OnlyControlsWithAHandlerAreClickable) {
  for (const char* name :
       {"Button1", "Button10", "BitBtn12", "Button23", "Panel6", "Panel24", "Label61", "Label64"}) {
    EXPECT_TRUE(Controller::clickable(name)) << name;
  }
  for (const char* name : {"Label37", "Panel2", "Edit1", "TrackBar1", "Nothing", ""}) {
    EXPECT_FALSE(Controller::clickable(name)) << name;
  }
  clicks("Button4");
  EXPECT_FALSE(clicks("Label37 Nothing").errorBox);
  EXPECT_EQ(xLine(), "4");
}

TEST_F(ControllerTest, TypedCharactersGoThroughTheirWindows1251Bytes) {
  // Enter pushes, "+" adds; characters outside the code page, and letters, do nothing.
  for (const char32_t c : {U'2', U'\r', U'3', U'\u00E4', U'\u0416', U'+'}) {
    EXPECT_FALSE(controller.typed(c).errorBox);
  }
  EXPECT_EQ(xLine(), "5");
  controller.typed(U'\x1b'); // Esc is Cx
  EXPECT_EQ(xLine(), "0");
}

// What the engine sees of a typed character is its Windows-1251 byte, not the low byte of its
// code point: many letters have a key's character there ("а" U+0430 is "0", "й" U+0439 "9",
// "Ы" U+042B "+", "Л" U+041B Esc), and none of them may act as that key. After a typed 5 each
// character leaves the X line as the row says and, when it is no key, the whole display as it
// was.
TEST_F(ControllerTest, ATypedCharacterActsOnlyThroughItsOwnByte) {
  struct Row {
    char32_t character;
    const char* xLine; // after "5" and the character
  };
  const Row rows[] = {
      // The keys themselves.
      {U'7', "57"},
      {U',', "5,"},
      {U'.', "5,"},
      {U'\x1b', "0"},
      // Letters of the code page (bytes C0 … FF), whose low bytes are key characters.
      {U'а', "5"},
      {U'б', "5"},
      {U'й', "5"},
      {U'Ъ', "5"},
      {U'Ы', "5"},
      {U'Ь', "5"},
      {U'Э', "5"},
      {U'Ю', "5"},
      {U'Я', "5"},
      {U'Л', "5"},
      // The upper half below the letters: "Ј" is A3 (low byte Backspace), "‰" 89 (low byte
      // "0"), "№" B9; and characters outside the code page, whose low bytes are keys too.
      {U'Ј', "5"},
      {U'‰', "5"},
      {U'№', "5"},
      {U'\u0130', "5"},
      {U'\u022B', "5"},
      {U'\u010D', "5"},
      {U'\U0001F630', "5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << std::uint32_t(row.character));
    clicks("BitBtn1");
    EXPECT_FALSE(controller.typed(U'5').errorBox);
    const State before = controller.calculator().state();
    EXPECT_FALSE(controller.typed(row.character).errorBox);
    const State& after = controller.calculator().state();
    EXPECT_EQ(xLine(), row.xLine);
    if (row.xLine == std::string("5")) {
      EXPECT_EQ(after.lines, before.lines);
      EXPECT_EQ(after.entryState, before.entryState);
      EXPECT_EQ(after.X, before.X);
      EXPECT_EQ(after.Y, before.Y);
    }
  }
}

// Tab moves the native focus without the calculator: a character typed there does what a
// focused native control does with it, and only the keyboard field takes the key map.
TEST_F(ControllerTest, ACharacterTypedWhereTabMovedTheFocusActsOnThatControl) {
  struct Row {
    const char* before; // clicks first
    const char* focused;
    char32_t character;
    const char* xLine;
  };
  const Row rows[] = {
      {"Button1", "Button7", U' ', "17"},                    // Space presses a key
      {"Button1", "Button7", U'\r', "17"},                   // and so does Enter
      {"Button1", "Button7", U'5', "1"},                     // other characters reach nothing
      {"Button1", "BitBtn6", U' ', "0"},                     // X↔Y
      {"Button3 Button10 BitBtn12", "Button7", U' ', "0,5"}, // F, then 7 by Space: sin 30°
      {"Button3", "Panel6", U' ', "0"},                      // Space recalls a register
      {"Button3", "Panel6", U'\r', "3"},                     // Enter does not click a panel
      {"Button3", "Label61", U'5', "3"},                     // nor any character a label
      {"Button1 BitBtn12", "Edit1", U'4', "90"},             // the field's key map, under F
      {"Button1", "Label37", U' ', "1"},                     // no Tab stop: nothing
  };

  for (const Row& row : rows) {
    Controller c{',', clipboard};
    c.windowShown();
    c.activated();
    std::istringstream words(row.before);
    for (std::string name; words >> name;) {
      c.click(name);
    }
    EXPECT_FALSE(c.typed(row.character, row.focused).errorBox);
    EXPECT_EQ(c.calculator().text("Label37"), row.xLine) << row.before << " / " << row.focused;
  }
}

// Where the calculator itself put the focus, typing is what it always was: after F, Space on
// F presses F again and a digit reaches nothing.
TEST_F(ControllerTest, ACharacterTypedOnTheCalculatorsFocusOwnerIsTyped) {
  clicks("Button2 BitBtn12");
  ASSERT_EQ(controller.calculator().focus(), FocusOwner::BitBtn12);
  controller.typed(U'7', "BitBtn12");
  EXPECT_EQ(xLine(), "2");
  EXPECT_EQ(controller.calculator().state().prefixMode, PrefixF);
  controller.typed(U'3', "Edit1"); // Tab reached the field: its key map, under F: e²
  EXPECT_EQ(xLine(), "7,38905609893065");
}

TEST_F(ControllerTest, TheContextMenuReadsTheClipboardAtItsOpening) {
  clipboard.offered = ClipboardContent::of("2,5");
  EXPECT_FALSE(controller.itemEnabled("N8"));
  controller.openContextMenu("Label37");
  EXPECT_EQ(clipboard.reads, 1);
  EXPECT_TRUE(controller.itemEnabled("N4"));
  EXPECT_TRUE(controller.itemEnabled("N8"));
  // What the clipboard holds later does not matter: the number read at the opening is pasted.
  clipboard.offered = ClipboardContent::of("7");
  controller.choose("N8");
  EXPECT_EQ(xLine(), "2,5");
  EXPECT_EQ(clipboard.reads, 1);

  clipboard.offered = ClipboardContent::of("not a number");
  controller.openContextMenu("Panel6");
  EXPECT_FALSE(controller.itemEnabled("N8"));
  controller.choose("N8"); // disabled: nothing happens
  EXPECT_EQ(controller.calculator().text("Panel6"), "0 ");
  controller.choose("N4");
  EXPECT_EQ(clipboard.written, std::vector<std::string>{"0 "}); // the panel's text as shown
}

TEST_F(ControllerTest, CopyWritesNothingWhenTheClipboardWasBusyAtTheOpening) {
  clipboard.offered = ClipboardContent::busy();
  controller.openContextMenu("Label37");
  controller.choose("N4");
  EXPECT_TRUE(clipboard.written.empty());
}

TEST_F(ControllerTest, ControlsWithoutAContextMenuDoNotReadTheClipboard) {
  EXPECT_TRUE(Controller::carriesContextMenu("Label37"));
  EXPECT_TRUE(Controller::carriesContextMenu("Panel24"));
  for (const char* name : {"Label36", "Button1", "Label61", "Nothing"}) {
    EXPECT_FALSE(Controller::carriesContextMenu(name)) << name;
    controller.openContextMenu(name);
  }
  EXPECT_EQ(clipboard.reads, 0);
}

TEST_F(ControllerTest, MenuItemsOfTheWindowComeBackAsCommands) {
  EXPECT_EQ(controller.choose("N7").command, Outcome::Command::Close);
  EXPECT_EQ(controller.choose("N10").command, Outcome::Command::ShowHelp);
  EXPECT_TRUE(controller.itemEnabled("N7"));
  EXPECT_FALSE(controller.itemEnabled("N2")); // "Загрузить..." is disabled
  EXPECT_FALSE(controller.itemEnabled("Nothing"));
  // Nor are the disabled item, a separator, a menu title or an unknown name commands.
  for (const char* name : {"N2", "N6", "N1", "Nothing"}) {
    EXPECT_EQ(controller.choose(name).command, Outcome::Command::None) << name;
  }
}

TEST_F(ControllerTest, AFailureBecomesTheErrorBoxTextAndTheCalculatorGoesOn) {
  // 1 ВП 308 ВП gives about 10^308; the exponent digit 5 overflows.
  EXPECT_FALSE(clicks("Button1 Button13 Button3 Button10 Button8 Button13").errorBox);
  const Outcome overflow = clicks("Button5");
  EXPECT_EQ(overflow.errorBox, "Floating point overflow.");
  EXPECT_EQ(overflow.command, Outcome::Command::None);
  EXPECT_EQ(xLine(), "1E308 E0");
  // The box belongs to the one event that showed it.
  EXPECT_FALSE(clicks("BitBtn1").errorBox);
  EXPECT_EQ(xLine(), "0");
}

// A window attaches its view once its controls exist and is then told every text at once.
TEST(ControllerView, AttachingTellsEveryTextAndLaterChanges) {
  struct View : CalculatorView {
    std::vector<std::string> texts;
    void textChanged(std::string_view control) override { texts.emplace_back(control); }
    void colourChanged(std::string_view) override {}
    void focusChanged(FocusOwner) override {}
  } view;
  FakeClipboard clipboard;
  Controller controller(',', clipboard);
  controller.attach(view);
  EXPECT_EQ(view.texts.size(), 4U + 18U); // the display lines and the value panels
  view.texts.clear();
  controller.click("Button7");
  EXPECT_NE(std::find(view.texts.begin(), view.texts.end(), "Label37"), view.texts.end());
  EXPECT_EQ(controller.calculator().text("Label37"), "7");
}

} // namespace
} // namespace zh958r::window
