// The main window's controls as the engine knows them: the name and Tag of each key, panel and
// label it is told of or writes to, the display lines and the order of the value panels.
//
// The engine's key map, the form table that builds the window (form/Form1.cpp) and the tests
// take every such name and Tag from here, so that none is written twice. Standard C++ only: the
// form tables include it as well.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace zh958r {

// The control that fired an event: its name and its Tag.
struct Sender {
  std::string_view name;
  int tag = 0;
};

namespace controls {

// The digit keys by digit: Button1 … Button9, and Button10 for 0. The Tag is the digit.
inline constexpr std::array<Sender, 10> digitKeys{{{"Button10", 0},
                                                   {"Button1", 1},
                                                   {"Button2", 2},
                                                   {"Button3", 3},
                                                   {"Button4", 4},
                                                   {"Button5", 5},
                                                   {"Button6", 6},
                                                   {"Button7", 7},
                                                   {"Button8", 8},
                                                   {"Button9", 9}}};

// The other text keys. After П the comma, sign and ВП keys store into registers 10 … 12, which
// their Tags name; the П key's Tag is 0.
inline constexpr Sender commaKey{"Button11", 10};
inline constexpr Sender signKey{"Button12", 11};
inline constexpr Sender exponentKey{"Button13", 12};
inline constexpr Sender storeKey{"Button23", 0};

// The picture keys, every one with the Tag 13.
inline constexpr Sender clearKey{"BitBtn1", 13};     // Cx
inline constexpr Sender multiplyKey{"BitBtn2", 13};  // ×
inline constexpr Sender addKey{"BitBtn3", 13};       // +
inline constexpr Sender divideKey{"BitBtn4", 13};    // ÷
inline constexpr Sender subtractKey{"BitBtn5", 13};  // −
inline constexpr Sender exchangeKey{"BitBtn6", 13};  // X↔Y
inline constexpr Sender pushKey{"BitBtn7", 13};      // ↑
inline constexpr Sender functionKey{"BitBtn12", 13}; // F

// The hidden keyboard receiver and the angle switch.
inline constexpr Sender keyboardField{"Edit1", 0};
inline constexpr std::string_view angleSwitch = "TrackBar1";

// The memory register panels of registers 0 … 13 (0 … 9, a … d); the Tag is the register.
inline constexpr std::array<Sender, 14> memoryPanels{{{"Panel6", 0},
                                                      {"Panel7", 1},
                                                      {"Panel8", 2},
                                                      {"Panel9", 3},
                                                      {"Panel10", 4},
                                                      {"Panel11", 5},
                                                      {"Panel12", 6},
                                                      {"Panel13", 7},
                                                      {"Panel14", 8},
                                                      {"Panel15", 9},
                                                      {"Panel16", 10},
                                                      {"Panel17", 11},
                                                      {"Panel18", 12},
                                                      {"Panel19", 13}}};

// The reactance parameters R, L, C and f: their value panels (the Tag is the parameter's place
// in this order), their name labels, which mark them, and their unit labels.
inline constexpr std::array<Sender, 4> parameterPanels{
    {{"Panel21", 0}, {"Panel22", 1}, {"Panel23", 2}, {"Panel24", 3}}};
inline constexpr std::array<Sender, 4> parameterLabels{
    {{"Label61", 0}, {"Label62", 0}, {"Label63", 0}, {"Label64", 0}}};
inline constexpr std::array<std::string_view, 4> unitLabels{"Label39", "Label40", "Label41",
                                                            "Label42"};

} // namespace controls

// The display lines, top to bottom; only the X line carries the context menu.
enum DisplayLine { TLine = 0, ZLine = 1, YLine = 2, XLine = 3 };
inline constexpr std::array<std::string_view, 4> displayLineNames{"Label34", "Label35", "Label36",
                                                                  "Label37"};

// The value panels whose texts the engine owns: the memory register panels, then the parameter
// panels, in the order of State::panelTexts.
inline constexpr std::array<std::string_view, 18> valuePanelNames = [] {
  std::array<std::string_view, 18> names{};
  std::size_t i = 0;
  for (const Sender& panel : controls::memoryPanels) {
    names[i++] = panel.name;
  }
  for (const Sender& panel : controls::parameterPanels) {
    names[i++] = panel.name;
  }
  return names;
}();

// The controls whose colours show the reactance marks, in the order of State::colours: the
// parameters' name labels, unit labels and value panels, each in the order R, L, C, f.
inline constexpr std::array<std::string_view, 12> colouredControlNames = [] {
  std::array<std::string_view, 12> names{};
  for (std::size_t p = 0; p < 4; ++p) {
    names[p] = controls::parameterLabels[p].name;
    names[4 + p] = controls::unitLabels[p];
    names[8 + p] = controls::parameterPanels[p].name;
  }
  return names;
}();

// The place of `name` in `names`, or −1 where it is not there.
template <std::size_t N>
constexpr int indexOfName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

} // namespace zh958r
