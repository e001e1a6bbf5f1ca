// The order Tab moves the focus in, against the form table: every control a user can work
// once, nothing else, in the order a reader's eye takes through the window.
#include "TabOrder.h"
#include "FormControls.h"

#include <cstdlib>
#include <set>

namespace zh958r::form {
namespace {

using testing::control;

bool takesTheFocus(const Control& c) {
  return c.kind == Kind::Button || c.kind == Kind::BitBtn || c.kind == Kind::TrackBar ||
         c.kind == Kind::Edit || !c.onClick.empty();
}

// Where a control lies in the client area, also one inside a panel.
struct Place {
  int left, top;
};
Place place(const Control& c) {
  Place p{c.left, c.top};
  if (!c.parent.empty()) {
    const Place outer = place(control(c.parent));
    p.left += outer.left;
    p.top += outer.top;
  }
  return p;
}

TEST(TabOrder, HoldsEveryControlAUserCanWorkOnceAndNothingElse) {
  std::set<std::string_view> seen;
  for (const std::string_view name : tabOrder()) {
    EXPECT_TRUE(seen.insert(name).second) << "twice: " << name;
    EXPECT_TRUE(takesTheFocus(control(name))) << name;
  }
  for (const Control& c : form1Controls()) {
    EXPECT_EQ(seen.count(c.name), takesTheFocus(c) ? 1u : 0u) << c.name;
  }
}

// Keys and the switch row by row (a row's tops differ by a few pixels), each row from the left;
// then the panels and labels from the top, a label before the panel of its row.
TEST(TabOrder, GoesInReadingOrder) {
  const auto order = tabOrder();
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), "Edit1");
  bool inKeypad = true;
  for (std::size_t i = 2; i < order.size(); ++i) {
    const Control& before = control(order[i - 1]);
    const Control& after = control(order[i]);
    const Place a = place(before);
    const Place b = place(after);
    const bool keypadEntry = after.kind != Kind::Panel && after.kind != Kind::Label;
    if (!keypadEntry && inKeypad) {
      inKeypad = false; // the keypad ends with its last row; the panels start at the top
      EXPECT_EQ(after.name, "Panel19");
      continue;
    }
    EXPECT_FALSE(keypadEntry && !inKeypad) << "a key after the panels: " << after.name;
    const bool sameRow = std::abs(a.top - b.top) < 10;
    if (sameRow) {
      EXPECT_LT(a.left, b.left) << before.name << " → " << after.name;
    } else if (before.kind == Kind::Panel && after.kind == Kind::Label && after.left > a.left) {
      // from the last register panel to the parameter block, which starts at the top again
      EXPECT_EQ(after.name, "Label64");
    } else {
      EXPECT_GT(b.top, a.top) << before.name << " → " << after.name;
    }
  }
}

TEST(TabOrder, TabAndShiftTabGoRoundAndStartAfterTheField) {
  struct Row {
    std::string_view from;
    bool backwards;
    std::string_view to;
  };
  const Row rows[] = {
      {"Edit1", false, "BitBtn12"},    {"BitBtn12", true, "Edit1"},
      {"Edit1", true, "Panel21"},      {"Panel21", false, "Edit1"},
      {"TrackBar1", false, "Button7"}, {"BitBtn3", false, "Button4"},
      {"BitBtn1", false, "Panel19"},   {"Panel19", true, "BitBtn1"},
      {"Panel6", false, "Label64"},    {"Label64", false, "Panel24"},
      {"Label61", true, "Panel22"},    {"Label37", false, "BitBtn12"},
      {"Label37", true, "Panel21"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(nextInTabOrder(row.from, row.backwards), row.to)
        << row.from << (row.backwards ? " Shift+Tab" : " Tab");
  }
}

} // namespace
} // namespace zh958r::form
