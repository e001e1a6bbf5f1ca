// The main window's controls: places, texts, Tags and handlers, creation order, menus.
#include "FormControls.h"

#include <algorithm>
#include <ostream>
#include <set>

namespace zh958r::form {
namespace {

using testing::control;
using testing::controlNames;
using testing::numbered;

// The caption and the application title are separate texts, and only the caption has the word
// before the model name. The client size of 310 by 364 is also the limit used by the geometry
// tests below.
TEST(MainWindow, IsTheCalculatorWindowWithItsClientSize) {
  EXPECT_EQ(form1.name, "Form1");
  EXPECT_EQ(form1.caption, "Калькулятор Ж9-58Р");
  EXPECT_EQ(form1.clientWidth, 310);
  EXPECT_EQ(form1.clientHeight, 364);
  EXPECT_EQ(form1.font.face, "MS Sans Serif");
  EXPECT_EQ(form1.font.pixelHeight, 11);
  EXPECT_FALSE(form1.font.bold);
  EXPECT_EQ(applicationTitle, "Ж9-58Р");
}

// One row per control that the engine, the key map or the user depends on.
struct Placement {
  std::string_view name;
  Kind kind;
  // Empty for a control that stands directly on the window.
  std::string_view parent;
  // Counted from the parent's corner when there is one: TrackBar1 has left 12 inside Panel1, which
  // itself has left 250.
  int left, top, width, height;
  std::string_view text;
  // For digit keys and register panels this is the number the engine works with, so a wrong value
  // types or stores the wrong thing.
  int tag;
  // Empty when the control has no click handler.
  std::string_view onClick;
};

// The test library finds this overload by argument type and prints the control's name in a failure
// in place of the raw bytes of the struct.
void PrintTo(const Placement& p, std::ostream* os) {
  *os << p.name;
}

class ControlPlacement : public ::testing::TestWithParam<Placement> {};

// Looks the control up by name and compares it field by field. EXPECT is used throughout, so one
// run shows all the fields that differ for a control.
TEST_P(ControlPlacement, MatchesTheLayout) {
  const Placement& p = GetParam();
  const Control& c = control(p.name);
  EXPECT_EQ(c.kind, p.kind);
  EXPECT_EQ(c.parent, p.parent);
  EXPECT_EQ(c.left, p.left);
  EXPECT_EQ(c.top, p.top);
  EXPECT_EQ(c.width, p.width);
  EXPECT_EQ(c.height, p.height);
  EXPECT_EQ(c.text, p.text);
  EXPECT_EQ(c.tag, p.tag);
  EXPECT_EQ(c.onClick.name(), p.onClick);
}

// Keys are 26 wide at a step of 32, which leaves gaps of 6. Digits carry their own value as Tag,
// and the next keys go on with 10, 11 and 12. The sign key's text has a longer dash than the "/-/"
// used in key sequences, so the two strings are not equal.
constexpr Placement keys[] = {
    {"Button7", Kind::Button, "", 152, 208, 26, 26, "7", 7, "Button1Click"},
    {"Button8", Kind::Button, "", 184, 208, 26, 26, "8", 8, "Button1Click"},
    {"Button9", Kind::Button, "", 216, 208, 26, 26, "9", 9, "Button1Click"},
    {"BitBtn2", Kind::BitBtn, "", 248, 208, 26, 26, "BitBtn2", 13, "BitBtn2Click"},
    {"BitBtn3", Kind::BitBtn, "", 280, 208, 26, 26, "BitBtn3", 13, "BitBtn3Click"},
    {"Button4", Kind::Button, "", 152, 248, 26, 26, "4", 4, "Button1Click"},
    {"Button5", Kind::Button, "", 184, 248, 26, 26, "5", 5, "Button1Click"},
    {"Button6", Kind::Button, "", 216, 248, 26, 26, "6", 6, "Button1Click"},
    {"BitBtn4", Kind::BitBtn, "", 248, 248, 26, 26, "BitBtn4", 13, "BitBtn4Click"},
    {"BitBtn5", Kind::BitBtn, "", 280, 248, 26, 26, "BitBtn5", 13, "BitBtn5Click"},
    {"Button1", Kind::Button, "", 152, 288, 26, 26, "1", 1, "Button1Click"},
    {"Button2", Kind::Button, "", 184, 288, 26, 26, "2", 2, "Button1Click"},
    {"Button3", Kind::Button, "", 216, 288, 26, 26, "3", 3, "Button1Click"},
    {"BitBtn6", Kind::BitBtn, "", 248, 288, 26, 26, "BitBtn6", 13, "BitBtn6Click"},
    {"BitBtn7", Kind::BitBtn, "", 280, 288, 26, 26, "BitBtn7", 13, "BitBtn7Click"},
    {"Button10", Kind::Button, "", 152, 328, 26, 26, "0", 0, "Button1Click"},
    {"Button11", Kind::Button, "", 184, 328, 26, 26, ",", 10, "Button11Click"},
    {"Button12", Kind::Button, "", 216, 328, 26, 26, "/–/", 11, "Button12Click"},
    {"Button13", Kind::Button, "", 248, 328, 26, 26, "ВП", 12, "Button13Click"},
    {"BitBtn1", Kind::BitBtn, "", 280, 328, 26, 26, "BitBtn1", 13, "BitBtn1Click"},
    {"BitBtn12", Kind::BitBtn, "", 152, 164, 26, 26, "BitBtn12", 13, "BitBtn12Click"},
    {"Button23", Kind::Button, "", 184, 164, 57, 26, "П", 0, "Button23Click"},
};
// The last argument names each case after its control. Such names have to be unique within a suite
// and consist of letters and digits, which holds for the control names in these tables.
INSTANTIATE_TEST_SUITE_P(Keys, ControlPlacement, ::testing::ValuesIn(keys),
                         [](const auto& info) { return std::string(info.param.name); });

// A selection of the register panels, together with the four parameter panels and the two
// containers. Parameter Tags 0 to 3 repeat those of registers 0 to 3, so the handler is what tells
// them apart: Panel6Click for registers, a separate one for each parameter.
constexpr Placement panels[] = {
    {"Panel19", Kind::Panel, "", 12, 72, 128, 18, "0 ", 13, "Panel6Click"},
    {"Panel16", Kind::Panel, "", 12, 132, 128, 18, "0 ", 10, "Panel6Click"},
    {"Panel15", Kind::Panel, "", 12, 160, 128, 18, "0 ", 9, "Panel6Click"},
    {"Panel10", Kind::Panel, "", 12, 260, 128, 18, "0 ", 4, "Panel6Click"},
    {"Panel6", Kind::Panel, "", 12, 340, 128, 18, "0 ", 0, "Panel6Click"},
    {"Panel24", Kind::Panel, "", 160, 72, 128, 18, "0 ", 3, "Panel24Click"},
    {"Panel23", Kind::Panel, "", 160, 92, 128, 18, "0 ", 2, "Panel23Click"},
    {"Panel22", Kind::Panel, "", 160, 112, 128, 18, "0 ", 1, "Panel22Click"},
    {"Panel21", Kind::Panel, "", 160, 132, 128, 18, "0 ", 0, "Panel21Click"},
    {"Panel1", Kind::Panel, "", 250, 165, 53, 27, "", 0, ""},
    {"Panel2", Kind::Panel, "", 12, 0, 285, 65, "", 0, ""},
};
INSTANTIATE_TEST_SUITE_P(Panels, ControlPlacement, ::testing::ValuesIn(panels),
                         [](const auto& info) { return std::string(info.param.name); });

// Negative positions are intended. Label60 begins at -16 and is 26 wide, so it ends at 10. Label35
// begins at -16 in Panel2 and is 25 high, so only its lower 9 pixels fall inside. Captions with an
// exponent are two labels side by side: the "2" of Label15 ends at 184 + 17 = 201, where the "x"
// of Label38 begins.
constexpr Placement labels[] = {
    // display lines
    {"Label34", Kind::Label, "Panel2", 0, -8, 276, 13, "0", 0, ""},
    {"Label35", Kind::Label, "Panel2", 2, -16, 276, 25, "0", 0, ""},
    {"Label36", Kind::Label, "Panel2", 2, 8, 276, 25, "0", 0, ""},
    {"Label37", Kind::Label, "Panel2", 2, 32, 276, 25, "0", 0, ""},
    {"Label26", Kind::Label, "", -1, 42, 10, 14, "X", 0, ""},
    {"Label27", Kind::Label, "", -1, 14, 10, 14, "Y", 0, ""},
    // register names
    {"Label60", Kind::Label, "", -16, 74, 26, 18, "d:", 0, ""},
    {"Label57", Kind::Label, "", -16, 134, 26, 18, "a:", 0, ""},
    {"Label56", Kind::Label, "", -16, 162, 26, 18, "9:", 0, ""},
    {"Label47", Kind::Label, "", -16, 342, 26, 18, "0:", 0, ""},
    // parameters and units
    {"Label64", Kind::Label, "", 144, 74, 14, 18, "f :", 0, "Label64Click"},
    {"Label63", Kind::Label, "", 144, 94, 14, 18, "C:", 0, "Label63Click"},
    {"Label62", Kind::Label, "", 144, 114, 14, 18, "L:", 0, "Label62Click"},
    {"Label61", Kind::Label, "", 144, 134, 13, 18, "R:", 0, "Label61Click"},
    {"Label42", Kind::Label, "", 292, 75, 16, 18, "Гц", 0, ""},
    {"Label41", Kind::Label, "", 292, 94, 16, 18, "Ф", 0, ""},
    {"Label40", Kind::Label, "", 291, 114, 16, 18, "Гн", 0, ""},
    {"Label39", Kind::Label, "", 291, 135, 16, 18, "Ом", 0, ""},
    // F captions
    {"Label21", Kind::Label, "", 152, 194, 26, 18, "sin", 0, ""},
    {"Label22", Kind::Label, "", 184, 194, 26, 18, "cos", 0, ""},
    {"Label23", Kind::Label, "", 216, 194, 26, 18, "tg", 0, ""},
    {"Label16", Kind::Label, "", 152, 234, 26, 18, "asin", 0, ""},
    {"Label17", Kind::Label, "", 184, 234, 26, 18, "acos", 0, ""},
    {"Label18", Kind::Label, "", 216, 234, 26, 18, "atg", 0, ""},
    {"Label15", Kind::Label, "", 184, 274, 17, 18, "2", 0, ""},
    {"Label38", Kind::Label, "", 201, 274, 9, 18, "x", 0, ""},
    {"Label11", Kind::Label, "", 216, 274, 17, 18, "e", 0, ""},
    {"Label43", Kind::Label, "", 233, 274, 9, 18, "x", 0, ""},
    {"Label14", Kind::Label, "", 248, 274, 17, 18, "y", 0, ""},
    {"Label12", Kind::Label, "", 152, 314, 26, 18, "lg", 0, ""},
    {"Label13", Kind::Label, "", 216, 314, 26, 18, "ln", 0, ""},
    {"Label24", Kind::Label, "", 248, 194, 17, 18, "x", 0, ""},
    {"Label45", Kind::Label, "", 265, 194, 9, 18, "2", 0, ""},
    {"Label25", Kind::Label, "", 280, 194, 26, 18, "π", 0, ""},
    {"Label19", Kind::Label, "", 254, 234, 15, 14, "1/x", 0, ""},
    {"Label20", Kind::Label, "", 287, 235, 12, 13, "√", 0, ""},
    {"Label6", Kind::Label, "", 152, 274, 17, 18, "10", 0, ""},
    {"Label29", Kind::Label, "", 169, 274, 9, 18, "x", 0, ""},
    {"Label44", Kind::Label, "", 265, 274, 9, 18, "x", 0, ""},
    {"Label7", Kind::Label, "", 287, 275, 13, 13, "↓", 0, ""},
    {"Label32", Kind::Label, "", 192, 314, 8, 13, "lg", 0, ""},
    {"Label46", Kind::Label, "", 201, 318, 9, 9, "2", 0, ""},
    {"Label33", Kind::Label, "", 251, 314, 21, 13, "||", 0, ""},
    {"Label10", Kind::Label, "", 287, 313, 11, 14, "Cf", 0, ""},
    // angle switch contents
    {"Label30", Kind::Label, "Panel1", 4, 6, 7, 13, "Р", 0, ""},
    {"Label31", Kind::Label, "Panel1", 41, 6, 6, 13, "Г", 0, ""},
};
INSTANTIATE_TEST_SUITE_P(Labels, ControlPlacement, ::testing::ValuesIn(labels),
                         [](const auto& info) { return std::string(info.param.name); });

// The slider spans 12 to 40 inside Panel1, which leaves room for the letters at 4 and 41. Edit1
// begins at 320, beyond the client width of 310.
constexpr Placement others[] = {
    {"TrackBar1", Kind::TrackBar, "Panel1", 12, 3, 28, 22, "", 0, ""},
    {"Edit1", Kind::Edit, "", 320, 56, 33, 21, "Edit1", 0, ""},
};
INSTANTIATE_TEST_SUITE_P(Others, ControlPlacement, ::testing::ValuesIn(others),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected list is built block by block and compared as a whole, so a missing, extra or moved
// control fails. The order is more than cosmetic: register panels are found by their distance from
// Panel6, and a panel must come before its contents.
TEST(CreationOrder, IsTheOrderTheWindowBuildsItsControlsIn) {
  // Both ends are included, so 47 to 60 gives the fourteen register names.
  std::vector<std::string> expected = numbered("Label", 47, 60);
  expected.push_back("Label7");
  for (auto& n : numbered("Label", 10, 27)) {
    expected.push_back(n);
  }
  for (auto n : {"Label32", "Label33", "Label6", "Label29", "Label38"}) {
    expected.push_back(n);
  }
  for (auto& n : numbered("Label", 43, 46)) {
    expected.push_back(n);
  }
  for (auto& n : numbered("Label", 61, 64)) {
    expected.push_back(n);
  }
  // The units run downwards in number, unlike the parameter labels before them, which run from 61
  // to 64.
  for (auto n : {"Label42", "Label41", "Label40", "Label39"}) {
    expected.push_back(n);
  }
  for (auto& n : numbered("Panel", 6, 19)) {
    expected.push_back(n);
  }
  // There is no Panel20, so the parameter panels follow Panel19 directly.
  for (auto& n : numbered("Panel", 21, 24)) {
    expected.push_back(n);
  }
  // Panel1 comes first because the three controls after it are its children.
  for (auto n : {"Panel1", "Label30", "TrackBar1", "Label31"}) {
    expected.push_back(n);
  }
  for (auto& n : numbered("Button", 1, 13)) {
    expected.push_back(n);
  }
  // Panel2 stands just before its four display lines for the same reason.
  for (auto n : {"Button23", "BitBtn1", "Panel2", "Label34", "Label35", "Label36", "Label37"}) {
    expected.push_back(n);
  }
  for (auto& n : numbered("BitBtn", 2, 7)) {
    expected.push_back(n);
  }
  expected.push_back("BitBtn12");
  expected.push_back("Edit1");
  EXPECT_EQ(controlNames(), expected);
}

// The store keys find the panel of register k as the control k places after Panel6.
TEST(CreationOrder, RegisterPanelKComesKPlacesAfterPanel6ThenTheParameterPanels) {
  auto all = form1Controls();
  auto panel6 = std::ranges::find(all, std::string_view("Panel6"), &Control::name);
  ASSERT_NE(panel6, all.end());
  // Fourteen registers and four parameters make 18. Both this and the check before it are
  // assertions because the loops index from panel6 without looking for the end.
  ASSERT_GE(all.end() - panel6, 18);
  // For k = 4 this expects Panel10 with Tag 4. Position, name and Tag all have to give the same
  // register, since a store by key goes by position and a click goes by Tag.
  for (int k = 0; k < 14; ++k) {
    const Control& c = panel6[k];
    EXPECT_EQ(c.name, "Panel" + std::to_string(6 + k)) << "register " << k;
    EXPECT_EQ(c.tag, k) << c.name;
  }
  // The Tag starts again at 0 here: p = 2 is the control 16 places after Panel6, named Panel23,
  // with Tag 2.
  for (int p = 0; p < 4; ++p) {
    const Control& c = panel6[14 + p];
    EXPECT_EQ(c.name, "Panel" + std::to_string(21 + p));
    EXPECT_EQ(c.tag, p) << c.name;
  }
}

TEST(CreationOrder, NamesAreUniqueAndEveryParentIsAnEarlierPanel) {
  std::set<std::string_view> seen;
  for (const Control& c : form1Controls()) {
    // insert reports false in second when the name was already there, which is how a duplicate
    // shows.
    EXPECT_TRUE(seen.insert(c.name).second) << "duplicate " << c.name;
    if (!c.parent.empty()) {
      // seen holds only what the loop has reached so far, so a parent that comes later in the list
      // fails even though it exists.
      EXPECT_TRUE(seen.contains(c.parent)) << c.name << " before its parent " << c.parent;
      EXPECT_EQ(control(c.parent).kind, Kind::Panel) << c.name;
    }
  }
}

// Collects the names of the controls that satisfy the condition. The result is a set, so the tests
// using it do not depend on creation order. The parameter is a plain function pointer, so a lambda
// passed here cannot capture anything.
std::set<std::string> namesWhere(bool (*pred)(const Control&)) {
  std::set<std::string> out;
  for (const Control& c : form1Controls()) {
    if (pred(c)) {
      out.emplace(c.name);
    }
  }
  return out;
}

// Registers are Panel6 to Panel19 and parameters Panel21 to Panel24, 18 names in all. Several
// tests below take this set as their expectation, so a new value panel has to be added here.
std::set<std::string> valuePanels() {
  std::set<std::string> out;
  for (auto& n : numbered("Panel", 6, 19)) {
    out.insert(n);
  }
  for (auto& n : numbered("Panel", 21, 24)) {
    out.insert(n);
  }
  return out;
}

TEST(Behaviour, ContextMenuBelongsToTheXLineAndTheValuePanelsOnly) {
  std::set<std::string> expected = valuePanels();
  expected.insert("Label37");
  // Equality of the sets checks both directions: each expected control has the menu, and no other
  // control has it.
  EXPECT_EQ(namesWhere([](const Control& c) { return c.popupMenu; }), expected);
}

TEST(Behaviour, OnlyTheValuePanelsSinkWhenPressed) {
  EXPECT_EQ(namesWhere([](const Control& c) { return c.pressEffect; }), valuePanels());
}

// Hidden does not mean unused: the engine keeps the text of this line up to date with T.
TEST(Behaviour, OnlyTheTLineIsHidden) {
  EXPECT_EQ(namesWhere([](const Control& c) { return !c.visible; }),
            std::set<std::string>{"Label34"});
}

// Value panels, keys and parameter labels add up to 44 names. The units, the F captions and the
// register names must stay without a handler.
TEST(Behaviour, ClickableAreTheKeysTheValuePanelsAndTheParameterLabels) {
  std::set<std::string> expected = valuePanels();
  for (auto& n : numbered("Button", 1, 13)) {
    expected.insert(n);
  }
  for (auto& n : numbered("BitBtn", 1, 7)) {
    expected.insert(n);
  }
  for (auto& n : numbered("Label", 61, 64)) {
    expected.insert(n);
  }
  expected.insert({"Button23", "BitBtn12"});
  EXPECT_EQ(namesWhere([](const Control& c) { return !c.onClick.empty(); }), expected);
}

// The Tag alone does not identify a picture key. All of them carry 13, which is also the register
// that Cx addresses after П, so the handler has to decide.
TEST(Behaviour, EveryPictureKeyCarriesTag13) {
  for (const Control& c : form1Controls()) {
    if (c.kind == Kind::BitBtn) {
      EXPECT_EQ(c.tag, 13) << c.name;
    }
  }
}

struct Look {
  std::string_view name;
  std::string_view face;
  int pixelHeight;
  bool bold;
  // The text colour. For the parameters it is what the engine changes at run time, so these rows
  // describe the start only.
  Colour colour;
  Colour background;
  Align align;
};

void PrintTo(const Look& l, std::ostream* os) {
  *os << l.name;
}

class ControlLook : public ::testing::TestWithParam<Look> {};

// Separate from the placement test, so that a control can be checked for its look without a row
// for its position, as with Label59.
TEST_P(ControlLook, HasItsFontColoursAndAlignment) {
  const Look& l = GetParam();
  const Control& c = control(l.name);
  EXPECT_EQ(c.font.face, l.face);
  EXPECT_EQ(c.font.pixelHeight, l.pixelHeight);
  EXPECT_EQ(c.font.bold, l.bold);
  EXPECT_EQ(c.colour, l.colour);
  EXPECT_EQ(c.background, l.background);
  EXPECT_EQ(c.align, l.align);
}

// The bare word face is the background colour constant, not the font face, which is the quoted
// string in the second column. Among the display lines only X is lime, and the parameters are
// olive because nothing is marked at the start.
constexpr Look looks[] = {
    {"Label34", "MS Sans Serif", 13, true, green, black, Align::Right},
    {"Label35", "MS Sans Serif", 19, false, green, black, Align::Right},
    {"Label36", "MS Sans Serif", 19, false, green, black, Align::Right},
    {"Label37", "MS Sans Serif", 19, false, lime, black, Align::Right},
    {"Label26", "MS Sans Serif", 11, false, black, face, Align::Right},
    {"Label47", "Arial", 11, false, black, face, Align::Right},
    {"Label59", "Arial", 11, false, black, face, Align::Right},
    {"Panel6", "MS Sans Serif", 11, false, black, face, Align::Right},
    {"Panel19", "MS Sans Serif", 11, false, black, face, Align::Right},
    {"Panel21", "MS Sans Serif", 11, false, olive, face, Align::Right},
    {"Panel24", "MS Sans Serif", 11, false, olive, face, Align::Right},
    {"Label61", "Arial", 11, true, olive, face, Align::Right},
    {"Label64", "Arial", 11, true, olive, face, Align::Right},
    {"Label39", "Arial", 11, false, grey, face, Align::Left},
    {"Label42", "Arial", 11, false, grey, face, Align::Left},
    {"Label21", "Arial", 11, false, olive, face, Align::Center},
    {"Label24", "Arial", 11, false, olive, face, Align::Right},
    {"Label45", "Arial", 8, false, olive, face, Align::Left},
    {"Label25", "Symbol", 11, false, olive, face, Align::Center},
    {"Label20", "Symbol", 11, false, olive, face, Align::Center},
    {"Label7", "Symbol", 11, false, olive, face, Align::Center},
    {"Label32", "MS Sans Serif", 11, false, olive, face, Align::Right},
    {"Label33", "MS Sans Serif", 11, false, olive, face, Align::Center},
    {"Label10", "Arial", 11, false, maroon, face, Align::Center},
    {"Label30", "MS Sans Serif", 11, false, black, face, Align::Right},
    {"Button11", "Arial", 16, true, black, face, Align::Center},
    {"Button13", "MS Sans Serif", 11, false, black, face, Align::Center},
    {"Button23", "MS Sans Serif", 11, false, black, face, Align::Center},
};
INSTANTIATE_TEST_SUITE_P(Controls, ControlLook, ::testing::ValuesIn(looks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Look, FCaptionsAreOliveExceptCf) {
  // The range takes in Label10, the one exception, whose caption "Cf" is maroon; the condition in
  // the loop singles it out.
  std::vector<std::string> captions = numbered("Label", 10, 25);
  for (auto n : {"Label6", "Label7", "Label29", "Label32", "Label33", "Label38", "Label43",
                 "Label44", "Label45", "Label46"}) {
    captions.emplace_back(n);
  }
  for (const std::string& n : captions) {
    EXPECT_EQ(control(n).colour, n == "Label10" ? maroon : olive) << n;
  }
}

TEST(Look, BevelsOfThePanels) {
  for (const std::string& n : valuePanels()) {
    // Raised at rest, which goes with the press effect these same panels have. The two containers
    // are lowered instead.
    EXPECT_EQ(control(n).bevel, Bevel::Raised) << n;
    EXPECT_EQ(control(n).bevelWidth, 2) << n;
  }
  EXPECT_EQ(control("Panel2").bevel, Bevel::Lowered);
  EXPECT_EQ(control("Panel2").bevelWidth, 1);
  EXPECT_EQ(control("Panel2").background, black);
  EXPECT_EQ(control("Panel1").bevel, Bevel::Lowered);
  EXPECT_EQ(control("Panel1").bevelWidth, 2);
  // The bevel is a property of panels only, so a value set on another kind of control by mistake
  // fails here.
  for (const Control& c : form1Controls()) {
    if (c.kind != Kind::Panel) {
      EXPECT_EQ(c.bevel, Bevel::None) << c.name;
    }
  }
}

TEST(Geometry, KeysAndPanelsLieInsideTheClientAreaAndDoNotOverlap) {
  std::vector<const Control*> solid;
  for (const Control& c : form1Controls()) {
    // Children are left out because their positions count from their parent. Labels are left out
    // because some begin at negative positions, and the edit field because it lies outside the
    // window on purpose.
    if (c.parent.empty() && c.kind != Kind::Label && c.kind != Kind::Edit) {
      EXPECT_GE(c.left, 0) << c.name;
      EXPECT_GE(c.top, 0) << c.name;
      EXPECT_LE(c.left + c.width, form1.clientWidth) << c.name;
      EXPECT_LE(c.top + c.height, form1.clientHeight) << c.name;
      // The pointers refer to the elements of the control list, so the list must stay in place
      // until the pair loop is done.
      solid.push_back(&c);
    }
  }
  for (std::size_t i = 0; i < solid.size(); ++i) {
    // Starting at i + 1 compares each pair once and keeps a control from being compared with
    // itself.
    for (std::size_t j = i + 1; j < solid.size(); ++j) {
      const Control& a = *solid[i];
      const Control& b = *solid[j];
      // One clear side is enough, and touching edges count as apart. Button23 ends at 184 + 57 =
      // 241 and Panel1 begins at 250, so the first condition already separates them.
      bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                   a.top + a.height <= b.top || b.top + b.height <= a.top;
      EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
    }
  }
}

// The field receives the keyboard focus but must not be seen. With left at 320 and a client width
// of 310 no part of it shows; widening the window by more than 10 pixels would break this.
TEST(Geometry, TheKeyboardFieldIsWhollyRightOfTheClientArea) {
  EXPECT_GE(control("Edit1").left, form1.clientWidth);
}

TEST(Geometry, RegisterNameLabelsShowTheirRightTenPixelsBesideTheirPanels) {
  auto names = numbered("Label", 47, 60);
  auto panels = numbered("Panel", 6, 19);
  // Label 47 + i belongs to Panel 6 + i, so both lists have to be the same length and in register
  // order.
  for (std::size_t i = 0; i < names.size(); ++i) {
    const Control& label = control(names[i]);
    const Control& panel = control(panels[i]);
    // From -16 with a width of 26 the right edge is 10, just short of the panels at 12. The
    // right-aligned text stands in the visible part.
    EXPECT_EQ(label.left + label.width, 10) << label.name;
    EXPECT_EQ(label.top, panel.top + 2) << label.name;
  }
}

TEST(Geometry, RegisterPanelsAndTheirNamesStandInRegisterOrder) {
  // Top of the panel of register 0 … 13: the digits from the bottom up, a gap, then a … d.
  constexpr int tops[] = {340, 320, 300, 280, 260, 240, 220, 200, 180, 160, 132, 112, 92, 72};
  constexpr std::string_view registerNames = "0123456789abcd";
  for (int k = 0; k < 14; ++k) {
    const Control& panel = control("Panel" + std::to_string(6 + k));
    EXPECT_EQ(panel.left, 12) << panel.name;
    EXPECT_EQ(panel.top, tops[k]) << panel.name;
    EXPECT_EQ(panel.width, 128) << panel.name;
    EXPECT_EQ(panel.height, 18) << panel.name;
    EXPECT_EQ(panel.tag, k) << panel.name;
    const Control& label = control("Label" + std::to_string(47 + k));
    // The name is built from one character and a colon: k = 10 takes the "a" and expects "a:" on
    // Label57.
    EXPECT_EQ(label.text, std::string(1, registerNames[k]) + ":") << label.name;
  }
}

// Captions are grouped by font so that a failure points to the odd one in its group. The 8-pixel
// labels are the small x and 2 beside a larger caption; the arrow, the root sign and π come from
// the Symbol font.
TEST(Look, FCaptionFonts) {
  struct Row {
    std::vector<std::string_view> labels;
    std::string_view face;
    int pixelHeight;
  };
  const Row rows[] = {
      {{"Label29", "Label38", "Label43", "Label44", "Label45", "Label46"}, "Arial", 8},
      {{"Label7", "Label20", "Label25"}, "Symbol", 11},
      {{"Label32", "Label33"}, "MS Sans Serif", 11},
      {{"Label6", "Label10", "Label11", "Label12", "Label13", "Label14", "Label15", "Label16",
        "Label17", "Label18", "Label19", "Label21", "Label22", "Label23", "Label24"},
       "Arial",
       11},
  };
  for (const Row& r : rows) {
    for (std::string_view name : r.labels) {
      const Control& c = control(name);
      EXPECT_EQ(c.font.face, r.face) << name;
      EXPECT_EQ(c.font.pixelHeight, r.pixelHeight) << name;
      EXPECT_FALSE(c.font.bold) << name;
    }
  }
}

// Two controls with the same spoken name could not be told apart by a screen reader, so captions
// that look alike, such as the several "x" labels, still need different names.
TEST(AccessibleNames, AreUniqueAndPresent) {
  std::set<std::string_view> seen;
  for (const Control& c : form1Controls()) {
    EXPECT_FALSE(c.accessibleName.empty()) << c.name;
    EXPECT_TRUE(seen.insert(c.accessibleName).second) << c.name << ": " << c.accessibleName;
  }
}

// The picture keys depend on this most, since their text is just the control name, such as
// "BitBtn2". Register panels are named by their label, so Panel16, which is register 10, reads
// "Регистр a".
TEST(AccessibleNames, SayWhatTheKeysAndPanelsAre) {
  struct Row {
    std::string_view control, accessibleName;
  };
  constexpr Row rows[] = {
      {"BitBtn2", "Умножение"}, {"BitBtn3", "Сложение"},    {"BitBtn4", "Деление"},
      {"BitBtn5", "Вычитание"}, {"BitBtn6", "Обмен X и Y"}, {"BitBtn7", "Ввод в стек"},
      {"BitBtn1", "Сброс X"},   {"BitBtn12", "Функция F"},  {"Button23", "Запись в регистр"},
      {"Button10", "0"},        {"Button7", "7"},           {"Panel10", "Регистр 4"},
      {"Panel16", "Регистр a"}, {"Panel21", "Параметр R"},  {"Panel24", "Параметр f"},
      {"Label37", "Строка X"},  {"Label36", "Строка Y"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(control(r.control).accessibleName, r.accessibleName) << r.control;
  }
}

TEST(FindControl, FindsEachControlByNameAndNothingElse) {
  for (const Control& c : form1Controls()) {
    // The address is compared, not the contents, so findControl has to return the element of the
    // list itself and not a copy.
    EXPECT_EQ(findControl(c.name), &c) << c.name;
  }
  // Panel20 and Label28 are gaps in the numbering, Form1 is the window and not a control, and
  // "panel6" shows that case matters. The empty name must find nothing, because it is also the
  // parent of the controls standing on the window.
  for (std::string_view unknown : {"", "Panel20", "Label28", "Button14", "Form1", "panel6"}) {
    EXPECT_EQ(findControl(unknown), nullptr) << unknown;
  }
}

TEST(Menus, MenuBarHasFileAndHelpWithTheirEntries) {
  struct Row {
    // An empty parent marks an entry of the menu bar itself; the other entries name the one they
    // open under.
    std::string_view name, parent, text;
    bool enabled, separator;
    std::string_view onClick;
  };
  // The order of the rows is the order in the menu. Load and Save are disabled and have no
  // handler, and N6 is a separator, recognised by its flag and its empty text.
  constexpr Row expected[] = {
      {"N1", "", "Файл", true, false, ""},
      {"N2", "N1", "Загрузить...", false, false, ""},
      {"N3", "N1", "Сохранить как...", false, false, ""},
      {"N6", "N1", "", true, true, ""},
      {"N7", "N1", "Выход", true, false, "N7Click"},
      {"N5", "", "Справка", true, false, ""},
      {"N10", "N5", "Кратко...", true, false, "N10Click"},
  };
  auto menu = mainMenu();
  // An assertion, because the loop indexes both lists with the same i.
  ASSERT_EQ(menu.size(), std::size(expected));
  for (std::size_t i = 0; i < menu.size(); ++i) {
    SCOPED_TRACE(std::string(expected[i].name));
    EXPECT_EQ(menu[i].name, expected[i].name);
    EXPECT_EQ(menu[i].parent, expected[i].parent);
    EXPECT_EQ(menu[i].text, expected[i].text);
    EXPECT_EQ(menu[i].enabled, expected[i].enabled);
    EXPECT_EQ(menu[i].separator, expected[i].separator);
    EXPECT_EQ(menu[i].onClick.name(), expected[i].onClick);
  }
}

TEST(Menus, ContextMenuCopiesAndPastes) {
  auto menu = popupMenu();
  // Needed before the fixed indexes 0 and 1 are used.
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(menu[0].name, "N4");
  EXPECT_EQ(menu[0].text, "Копировать");
  EXPECT_TRUE(menu[0].enabled);
  EXPECT_EQ(menu[0].onClick.name(), "N4Click");
  EXPECT_EQ(menu[1].name, "N8");
  EXPECT_EQ(menu[1].text, "Вставить");
  EXPECT_EQ(menu[1].onClick.name(), "N8Click");
  EXPECT_FALSE(menu[1].enabled) << "only an opening that finds a number enables it";
  // The context menu is flat: an entry with a parent or a separator would need a different
  // expectation here.
  for (const MenuItem& item : menu) {
    EXPECT_TRUE(item.parent.empty()) << item.name;
    EXPECT_FALSE(item.separator) << item.name;
  }
}

// Position 1 means degrees and has to equal the angleSwitchPosition the engine starts with, or the
// slider and the trigonometric keys would disagree from the start.
TEST(AngleSwitch, HasTwoPositionsAndStartsAtDegrees) {
  EXPECT_EQ(angleSwitchRange.min, 0);
  EXPECT_EQ(angleSwitchRange.max, 1);
  EXPECT_EQ(angleSwitchRange.position, 1);
}

} // namespace
} // namespace zh958r::form
