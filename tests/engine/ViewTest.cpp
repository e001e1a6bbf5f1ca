// The window learns of every text, colour and focus change through CalculatorView, and binds
// its controls by handler name.
#include "KeySequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace zh958r::test {
namespace {

// Reports are collected by kind. Repeated names collapse in the sets, since only whether a control
// was reported matters, while focus keeps the order so that the last owner can be read. The names
// are copied into strings and do not depend on how long the views passed in stay valid.
class RecordingView : public CalculatorView {
public:
  void textChanged(std::string_view control) override { texts.insert(std::string(control)); }
  void colourChanged(std::string_view control) override { colours.insert(std::string(control)); }
  void focusChanged(FocusOwner owner) override { focus.push_back(owner); }

  std::set<std::string> texts, colours;
  std::vector<FocusOwner> focus;
};

// A window attaches its view once its controls exist, and learns every text and colour at once.
TEST(CalculatorView, AttachingReportsEveryTextAndColour) {
  // Declared before the calculator, so it is destroyed after it and outlives the attachment.
  RecordingView view;
  Calculator calc(',');
  calc.attach(view);
  // The expected set is the display lines joined with the value panels. Comparing whole sets also
  // fails on a name that belongs to neither.
  std::set<std::string> texts(displayLineNames.begin(), displayLineNames.end());
  texts.insert(valuePanelNames.begin(), valuePanelNames.end());
  EXPECT_EQ(view.texts, texts);
  EXPECT_EQ(view.colours,
            std::set<std::string>(colouredControlNames.begin(), colouredControlNames.end()));
  EXPECT_TRUE(view.focus.empty());
}

// Each row has keys that set the scene and keys under test. State before and after is compared
// field by field, and each difference needs a report. A report without a difference is allowed, so
// the engine may notify too often but not too rarely.
TEST(CalculatorView, EveryChangeIsReported) {
  const std::vector<std::pair<const char*, const char*>> rows{
      {"", "12,5"},       {"12,5", "↑"},
      {"1 ↑ 2 ↑ 3", "+"}, {"5", "П P3"},
      {"", "1 ВП 309"},   {"5 ↑ 0", "÷"},
      {"", "C: f: L:"},   {"7", "П PL"},
      {"C: f:", "F PR"},  {"", "F"},
      {"", "П"},          {"F", "Cx"},
      {"2", "F 4"},       {"3 П PL 2 П Pf", "F PR"},
  };
  for (const auto& [setup, keys] : rows) {
    SCOPED_TRACE(std::string(setup) + " | " + keys);
    RecordingView view;
    Calculator calc(',');
    calc.attach(view);
    // Until the window counts as shown the focus stays put, so this call has to come before the
    // keys that move it.
    calc.mainWindowShown();
    calc.FormActivate({"Form1", 0});
    press(calc, setup);
    // A copy, because the next keys change the state it is compared with.
    const State before = calc.state();
    // Drops the reports from attaching and setup, which would hide a missing one. The assignment
    // reuses the same object, so the calculator's attachment to it still holds.
    view = RecordingView{};
    press(calc, keys);
    const State& after = calc.state();
    for (std::size_t i = 0; i < displayLineNames.size(); ++i) {
      // The arrays in State run parallel to the name lists: lines[i] belongs to
      // displayLineNames[i], and panels and colours follow the same scheme.
      if (after.lines[i] != before.lines[i]) {
        EXPECT_TRUE(view.texts.count(std::string(displayLineNames[i]))) << displayLineNames[i];
      }
    }
    for (std::size_t i = 0; i < valuePanelNames.size(); ++i) {
      if (after.panelTexts[i] != before.panelTexts[i]) {
        EXPECT_TRUE(view.texts.count(std::string(valuePanelNames[i]))) << valuePanelNames[i];
      }
    }
    for (std::size_t i = 0; i < colouredControlNames.size(); ++i) {
      if (after.colours[i] != before.colours[i]) {
        EXPECT_TRUE(view.colours.count(std::string(colouredControlNames[i])))
            << colouredControlNames[i];
      }
    }
    if (after.focus != before.focus) {
      // Must be an assertion, since back() on an empty vector is undefined. Only the last report
      // has to match; steps in between are free.
      ASSERT_FALSE(view.focus.empty());
      EXPECT_EQ(view.focus.back(), after.focus);
    }
  }
}

TEST(CalculatorView, TheNotifiedTextsAreTheEnginesTexts) {
  // The window reads back what it is told about: each notified name must be one it can ask for.
  RecordingView view;
  Calculator calc(',');
  calc.attach(view);
  calc.mainWindowShown();
  calc.FormActivate({"Form1", 0});
  press(calc, "12,5 П P3 C: f: F PR П PL");
  // Generic, because it is used with several different name lists.
  auto listed = [](const auto& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  // Without this check the loop below would pass when nothing was reported at all.
  EXPECT_FALSE(view.texts.empty());
  for (const auto& name : view.texts)
    EXPECT_TRUE(listed(displayLineNames, name) || listed(valuePanelNames, name)) << name;
  EXPECT_FALSE(view.colours.empty());
  for (const auto& name : view.colours)
    EXPECT_TRUE(listed(colouredControlNames, name)) << name;
}

// Each handler name reaches its own member. A name that is no handler does not compile: the
// test handler_names.unknown_name_does_not_compile shows it.
TEST(ClickHandlerOf, BindsEveryClickHandler) {
  struct Row {
    ClickHandlerName name;
    ClickHandler handler;
  };
  const std::vector<Row> rows{
      {"FormActivate", &Calculator::FormActivate},   {"Button1Click", &Calculator::Button1Click},
      {"Button11Click", &Calculator::Button11Click}, {"Button12Click", &Calculator::Button12Click},
      {"Button13Click", &Calculator::Button13Click}, {"BitBtn1Click", &Calculator::BitBtn1Click},
      {"BitBtn2Click", &Calculator::BitBtn2Click},   {"BitBtn3Click", &Calculator::BitBtn3Click},
      {"BitBtn4Click", &Calculator::BitBtn4Click},   {"BitBtn5Click", &Calculator::BitBtn5Click},
      {"BitBtn6Click", &Calculator::BitBtn6Click},   {"BitBtn7Click", &Calculator::BitBtn7Click},
      {"BitBtn12Click", &Calculator::BitBtn12Click}, {"Button23Click", &Calculator::Button23Click},
      {"Panel6Click", &Calculator::Panel6Click},     {"Panel21Click", &Calculator::Panel21Click},
      {"Panel22Click", &Calculator::Panel22Click},   {"Panel23Click", &Calculator::Panel23Click},
      {"Panel24Click", &Calculator::Panel24Click},   {"Label61Click", &Calculator::Label61Click},
      {"Label62Click", &Calculator::Label62Click},   {"Label63Click", &Calculator::Label63Click},
      {"Label64Click", &Calculator::Label64Click},
  };
  // The count includes the empty name, which has no row and is checked after the loop. A handler
  // added to the list without a row here fails this line.
  EXPECT_EQ(rows.size(), ClickHandlerName::count - 1); // every name of the list
  for (const auto& [name, handler] : rows) {
    SCOPED_TRACE(name.name());
    EXPECT_TRUE(clickHandlerOf(name) == handler);
  }
  // Controls without a click handler carry the empty name, so it has to give null and not some
  // default member.
  EXPECT_TRUE(clickHandlerOf(ClickHandlerName()) == nullptr);
  EXPECT_TRUE(clickHandlerOf("") == nullptr);
}

// The sender's name and Tag disagree on purpose. Button1 with Tag 7 types 7, and Panel6 with Tag 5
// stores into register 5, whose panel is Panel11, leaving register 0 at zero.
TEST(Senders, DigitKeysAndRegisterPanelsGoByTheirTag) {
  auto calc = startedCalculator();
  calc->Button1Click({"Button1", 7});
  EXPECT_BITS(calc->state().X, 7.0);
  EXPECT_EQ(calc->state().keyTag, 7);
  press(*calc, "П");
  calc->Panel6Click({"Panel6", 5});
  EXPECT_BITS(calc->state().registerFile[5], 7.0);
  EXPECT_BITS(calc->state().registerFile[0], 0.0);
  EXPECT_EQ(calc->text("Panel11"), "7");
}

} // namespace
} // namespace zh958r::test
