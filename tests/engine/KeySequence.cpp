#include "KeySequence.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <stdexcept>

namespace zh958r::test {

std::unique_ptr<Calculator> startedCalculator(char decimalSeparator) {
  auto calc = std::make_unique<Calculator>(decimalSeparator);
  calc->mainWindowShown();
  calc->FormActivate({"Form1", 0});
  return calc;
}

Sender digitKey(int d) {
  static const std::string_view names[10] = {"Button10", "Button1", "Button2", "Button3",
                                             "Button4",  "Button5", "Button6", "Button7",
                                             "Button8",  "Button9"};
  return {names[d], d};
}

namespace {

using Action = void (*)(Calculator&);

// Every named key: the handler it fires and the sender the window passes with it.
const std::map<std::string_view, Action>& namedKeys() {
  static const std::map<std::string_view, Action> keys{
      {"/-/",
       [](Calculator& c) {
         c.Button12Click({"Button12", 11});
       }},
      {"ВП",
       [](Calculator& c) {
         c.Button13Click({"Button13", 12});
       }},
      {"Cx",
       [](Calculator& c) {
         c.BitBtn1Click({"BitBtn1", 13});
       }},
      {"×",
       [](Calculator& c) {
         c.BitBtn2Click({"BitBtn2", 13});
       }},
      {"+",
       [](Calculator& c) {
         c.BitBtn3Click({"BitBtn3", 13});
       }},
      {"÷",
       [](Calculator& c) {
         c.BitBtn4Click({"BitBtn4", 13});
       }},
      {"-",
       [](Calculator& c) {
         c.BitBtn5Click({"BitBtn5", 13});
       }},
      {"↔",
       [](Calculator& c) {
         c.BitBtn6Click({"BitBtn6", 13});
       }},
      {"↑",
       [](Calculator& c) {
         c.BitBtn7Click({"BitBtn7", 13});
       }},
      {"F",
       [](Calculator& c) {
         c.BitBtn12Click({"BitBtn12", 13});
       }},
      {"П",
       [](Calculator& c) {
         c.Button23Click({"Button23", 0});
       }},
      {"PR",
       [](Calculator& c) {
         c.Panel21Click({"Panel21", 0});
       }},
      {"PL",
       [](Calculator& c) {
         c.Panel22Click({"Panel22", 1});
       }},
      {"PC",
       [](Calculator& c) {
         c.Panel23Click({"Panel23", 2});
       }},
      {"Pf",
       [](Calculator& c) {
         c.Panel24Click({"Panel24", 3});
       }},
      {"R:",
       [](Calculator& c) {
         c.Label61Click({"Label61", 0});
       }},
      {"L:",
       [](Calculator& c) {
         c.Label62Click({"Label62", 0});
       }},
      {"C:",
       [](Calculator& c) {
         c.Label63Click({"Label63", 0});
       }},
      {"f:",
       [](Calculator& c) {
         c.Label64Click({"Label64", 0});
       }},
      {"rad", [](Calculator& c) { c.angleSwitchMoved(0); }},
      {"deg", [](Calculator& c) { c.angleSwitchMoved(1); }},
  };
  return keys;
}

void pressWord(Calculator& calc, std::string_view word) {
  const auto& keys = namedKeys();
  if (auto it = keys.find(word); it != keys.end()) {
    it->second(calc);
    return;
  }
  if (word.size() > 1 && word[0] == 'P' && word[1] >= '0' && word[1] <= '9') {
    const int reg = std::stoi(std::string(word.substr(1)));
    const std::string name = memoryPanelName(reg);
    calc.Panel6Click({name, reg});
    return;
  }
  for (char ch : word) {
    if (ch >= '0' && ch <= '9')
      calc.Button1Click(digitKey(ch - '0'));
    else if (ch == ',')
      calc.Button11Click({"Button11", 10});
    else
      throw std::invalid_argument("unknown key in test sequence: " + std::string(word));
  }
}

} // namespace

void press(Calculator& calc, std::string_view keys) {
  std::size_t pos = 0;
  while (pos < keys.size()) {
    const std::size_t start = keys.find_first_not_of(' ', pos);
    if (start == std::string_view::npos)
      break;
    std::size_t end = keys.find(' ', start);
    if (end == std::string_view::npos)
      end = keys.size();
    pressWord(calc, keys.substr(start, end - start));
    pos = end;
  }
}

std::uint64_t bits(double x) {
  return std::bit_cast<std::uint64_t>(x);
}
double fromBits(std::uint64_t b) {
  return std::bit_cast<double>(b);
}

std::uint64_t ulpsBetween(double a, double b) {
  if (std::isnan(a) || std::isnan(b))
    return UINT64_MAX;
  // Map the doubles onto a line of integers that is monotonic in value, -0 next to +0.
  auto ordered = [](double x) {
    const std::int64_t i = std::bit_cast<std::int64_t>(x);
    return i < 0 ? std::int64_t(0) - (i & INT64_MAX) : i;
  };
  const std::int64_t ia = ordered(a), ib = ordered(b);
  return ia > ib ? std::uint64_t(ia - ib) : std::uint64_t(ib - ia);
}

void expectSameState(const State& before, const State& after, bool exceptDigitKeyEffects) {
  EXPECT_EQ(after.prefixMode, before.prefixMode);
  EXPECT_EQ(after.entryState, before.entryState);
  if (!exceptDigitKeyEffects) {
    EXPECT_EQ(after.keyTag, before.keyTag);
  }
  EXPECT_EQ(after.exponentNegative, before.exponentNegative);
  EXPECT_BITS(after.X, before.X);
  EXPECT_BITS(after.Y, before.Y);
  EXPECT_BITS(after.Z, before.Z);
  EXPECT_BITS(after.T, before.T);
  EXPECT_BITS(after.X1, before.X1);
  EXPECT_EQ(after.markedParams, before.markedParams);
  EXPECT_EQ(after.olderMark, before.olderMark);
  EXPECT_EQ(after.newestMark, before.newestMark);
  EXPECT_BITS(after.fractionWeight, before.fractionWeight);
  EXPECT_BITS(after.exponentValue, before.exponentValue);
  EXPECT_EQ(after.exponentTextPos, before.exponentTextPos);
  for (int i = 0; i < registerFileSize; ++i) {
    if (exceptDigitKeyEffects && i == angleFactorSlot)
      continue;
    EXPECT_BITS(after.registerFile[i], before.registerFile[i]) << "register slot " << i;
  }
  for (std::size_t i = 0; i < after.lines.size(); ++i)
    EXPECT_EQ(after.lines[i], before.lines[i]) << displayLineNames[i];
  for (std::size_t i = 0; i < after.panelTexts.size(); ++i)
    EXPECT_EQ(after.panelTexts[i], before.panelTexts[i]) << valuePanelNames[i];
  for (std::size_t i = 0; i < after.colours.size(); ++i)
    EXPECT_EQ(after.colours[i], before.colours[i]) << colouredControlNames[i];
  EXPECT_EQ(after.focus, before.focus);
  EXPECT_EQ(after.angleSwitchPosition, before.angleSwitchPosition);
  EXPECT_EQ(after.pasteEnabled, before.pasteEnabled);
}

void checkRow(const Calculator& calc, const Row& row) {
  const State& s = calc.state();
  const std::pair<const char*, const std::optional<double>*> values[] = {
      {"X", &row.X}, {"Y", &row.Y}, {"Z", &row.Z}, {"T", &row.T}, {"X1", &row.X1}};
  const double actual[] = {s.X, s.Y, s.Z, s.T, s.X1};
  for (int i = 0; i < 5; ++i) {
    if (!*values[i].second)
      continue;
    SCOPED_TRACE(values[i].first);
    const double expected = **values[i].second;
    if (row.ulps == 0)
      EXPECT_BITS(actual[i], expected);
    else
      EXPECT_ULPS(actual[i], expected, row.ulps);
  }
  if (row.xLine) {
    EXPECT_EQ(calc.text("Label37"), row.xLine);
  }
  if (row.entryState) {
    EXPECT_EQ(s.entryState, *row.entryState);
  }
}

void checkRows(const std::vector<Row>& rows, const std::function<void(Calculator&)>& setup) {
  for (const auto& row : rows) {
    SCOPED_TRACE(row.keys);
    auto calc = startedCalculator();
    if (setup)
      setup(*calc);
    try {
      press(*calc, row.keys);
    } catch (const EOverflow&) {
      ADD_FAILURE() << "unexpected overflow";
      continue;
    }
    checkRow(*calc, row);
  }
}

void setStack(Calculator& calc, double x, double y, double z, double t) {
  State& s = CalculatorTestAccess::state(calc);
  s.X = x;
  s.Y = y;
  s.Z = z;
  s.T = t;
  CalculatorTestAccess::FinishOperation(calc);
}

std::string memoryPanelName(int reg) {
  return "Panel" + std::to_string(6 + reg);
}

} // namespace zh958r::test
