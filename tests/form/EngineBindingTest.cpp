// The window description against the engine it is bound to: every handler name resolves, and
// the controls the engine addresses by name exist where it expects them.
#include "Calculator.h"
#include "FormControls.h"

#include <algorithm>

namespace zh958r::form {
namespace {

using testing::control;

// Controls with no handler are skipped, as the empty name resolves to null by design. For the
// others a null would mean a control that cannot be clicked.
TEST(EngineBinding, EveryClickHandlerNameIsAnEngineHandler) {
  for (const Control& c : form1Controls()) {
    if (!c.onClick.empty()) {
      EXPECT_NE(zh958r::clickHandlerOf(c.onClick), nullptr) << c.name << ": " << c.onClick.name();
    }
  }
}

TEST(EngineBinding, ValuePanelsStandInTheEnginesOrder) {
  auto all = form1Controls();
  auto first = std::ranges::find(all, zh958r::valuePanelNames[0], &Control::name);
  // Guards the indexing below. If the first panel is not found, first equals the end and the
  // assertion stops the test.
  ASSERT_LE(first + zh958r::valuePanelNames.size(), all.end());
  for (std::size_t i = 0; i < zh958r::valuePanelNames.size(); ++i) {
    // The panels must be neighbours in the list as well as in the right order, because they are
    // reached by counting on from the first one.
    EXPECT_EQ(first[i].name, zh958r::valuePanelNames[i]);
  }
}

TEST(EngineBinding, DisplayLinesAreTheLinesOfPanel2) {
  for (std::string_view name : zh958r::displayLineNames) {
    EXPECT_EQ(control(name).parent, "Panel2") << name;
    EXPECT_EQ(control(name).kind, Kind::Label) << name;
  }
}

TEST(EngineBinding, ColouredControlsStartInTheEnginesColours) {
  // A new calculator supplies the expected values, so the starting look is compared with the
  // engine itself and not with a second table.
  zh958r::Calculator calculator(',');
  for (std::string_view name : zh958r::colouredControlNames) {
    EXPECT_EQ(control(name).colour, calculator.colour(name)) << name;
  }
}

TEST(EngineBinding, PanelsAndLinesStartWithTheEnginesTexts) {
  zh958r::Calculator calculator(',');
  for (std::string_view name : zh958r::valuePanelNames) {
    EXPECT_EQ(control(name).text, calculator.text(name)) << name;
  }
  for (std::string_view name : zh958r::displayLineNames) {
    EXPECT_EQ(control(name).text, calculator.text(name)) << name;
  }
}

TEST(EngineBinding, FocusOwnersAreControlsOfTheWindow) {
  using zh958r::FocusOwner;
  // A new owner has to be added to this list by hand; the loop does not discover enumerators.
  for (FocusOwner owner :
       {FocusOwner::Edit1, FocusOwner::BitBtn12, FocusOwner::Button23, FocusOwner::TrackBar1}) {
    EXPECT_NE(findControl(zh958r::focusOwnerName(owner)), nullptr) << zh958r::focusOwnerName(owner);
  }
}

} // namespace
} // namespace zh958r::form
