// Tab and Shift+Tab along the tab order, round at both ends.
#include "TabOrder.h"

#include <gtest/gtest.h>

namespace zh958r::form {
namespace {

// The rows cover the step from each end round to the other, steps between keypad rows and steps
// between the blocks. Label37 is no tab stop; from there Tab and Shift+Tab go where they would go
// from Edit1, to BitBtn12 and Panel21.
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
