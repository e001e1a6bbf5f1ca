/*
 * Drives the calculator in the engine tests from strings of key words and compares the state it
 * ends in. press splits a string at spaces, and pressWord turns each word into the call the window
 * would make, with the matching sender. Operands that are awkward to type go in through setStack
 * instead. Results are then checked against a table row by checkRow, or against an earlier copy of
 * the state by expectSameState, using exact bits or a distance in ulps. checkRows joins these
 * steps and builds a new calculator for each row.
 */
#include "KeySequence.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <stdexcept>

namespace zh958r::test {

// Goes through start-up in the window's order, shown first and then activated, so tests begin from
// the state a user would meet.
std::unique_ptr<Calculator> startedCalculator(char decimalSeparator) {
  auto calc = std::make_unique<Calculator>(decimalSeparator);
  calc->mainWindowShown();
  calc->FormActivate({"Form1", 0});
  return calc;
}

// d must be 0 to 9; it is used as an index without a check.
Sender digitKey(int d) {
  return controls::digitKeys[d];
}

namespace {

// Every named key: the word for it, the handler it fires and the sender the window passes.
struct NamedKey {
  std::string_view word;
  ClickHandler handler;
  Sender sender;
};

// Words are compared whole and byte by byte, so "-" subtracts while "/-/" changes the sign, and
// the Cyrillic "П" has nothing to do with the Latin P of the panel words.
const NamedKey namedKeys[] = {
    {"/-/", &Calculator::Button12Click, controls::signKey},
    {"ВП", &Calculator::Button13Click, controls::exponentKey},
    {"Cx", &Calculator::BitBtn1Click, controls::clearKey},
    {"×", &Calculator::BitBtn2Click, controls::multiplyKey},
    {"+", &Calculator::BitBtn3Click, controls::addKey},
    {"÷", &Calculator::BitBtn4Click, controls::divideKey},
    {"-", &Calculator::BitBtn5Click, controls::subtractKey},
    {"↔", &Calculator::BitBtn6Click, controls::exchangeKey},
    {"↑", &Calculator::BitBtn7Click, controls::pushKey},
    {"F", &Calculator::BitBtn12Click, controls::functionKey},
    {"П", &Calculator::Button23Click, controls::storeKey},
    {"PR", &Calculator::Panel21Click, controls::parameterPanels[0]},
    {"PL", &Calculator::Panel22Click, controls::parameterPanels[1]},
    {"PC", &Calculator::Panel23Click, controls::parameterPanels[2]},
    {"Pf", &Calculator::Panel24Click, controls::parameterPanels[3]},
    {"R:", &Calculator::Label61Click, controls::parameterLabels[0]},
    {"L:", &Calculator::Label62Click, controls::parameterLabels[1]},
    {"C:", &Calculator::Label63Click, controls::parameterLabels[2]},
    {"f:", &Calculator::Label64Click, controls::parameterLabels[3]},
};

// Tries the named keys first, then the angle switch, then a P with a register number, and finally
// reads the word as a run of digits and commas, so "12,5" makes four key presses. Anything else
// throws, so that a typing error in a test cannot pass unnoticed.
void pressWord(Calculator& calc, std::string_view word) {
  for (const NamedKey& key : namedKeys) {
    if (key.word == word) {
      (calc.*key.handler)(key.sender);
      return;
    }
  }
  if (word == "rad" || word == "deg") {
    calc.angleSwitchMoved(word == "deg" ? 1 : 0);
    return;
  }
  if (word.size() > 1 && word[0] == 'P' && word[1] >= '0' && word[1] <= '9') {
    const int reg = std::stoi(std::string(word.substr(1)));
    calc.Panel6Click(controls::memoryPanels.at(reg));
    return;
  }
  for (char ch : word) {
    if (ch >= '0' && ch <= '9')
      calc.Button1Click(digitKey(ch - '0'));
    else if (ch == ',')
      calc.Button11Click(controls::commaKey);
    else
      throw std::invalid_argument("unknown key in test sequence: " + std::string(word));
  }
}

} // namespace

// An empty string presses nothing, and repeated or trailing spaces are skipped. If a key throws,
// the keys before it have taken effect and those after it are not pressed.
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

// Comparing bits instead of values tells -0.0 from 0.0.
std::uint64_t bits(double x) {
  return std::bit_cast<std::uint64_t>(x);
}
double fromBits(std::uint64_t b) {
  return std::bit_cast<double>(b);
}

std::uint64_t ulpsBetween(double a, double b) {
  // NaN gets the largest distance, so no ordinary tolerance accepts it.
  if (std::isnan(a) || std::isnan(b))
    return UINT64_MAX;
  // Map the doubles onto a line of integers that is monotonic in value, -0 next to +0.
  auto ordered = [](double x) {
    // Negative doubles have integers that grow with magnitude, so the sign bit is masked off and
    // the rest negated. Both zeros become 0, and the smallest subnormals of either sign become 1
    // and -1, two apart.
    const std::int64_t i = std::bit_cast<std::int64_t>(x);
    return i < 0 ? std::int64_t(0) - (i & INT64_MAX) : i;
  };
  const std::int64_t ia = ordered(a), ib = ordered(b);
  return ia > ib ? std::uint64_t(ia - ib) : std::uint64_t(ib - ia);
}

// The flag excuses the key tag and the angle factor's register slot, which a digit key may change
// even when its value is refused. Everything else must match, the doubles bit for bit.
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
  // Must keep the order of values above, since both are read with the same index.
  const double actual[] = {s.X, s.Y, s.Z, s.T, s.X1};
  for (int i = 0; i < 5; ++i) {
    // An unset value, like a null xLine, means that the row makes no claim about it.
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

// setup runs after start-up and before the keys. An overflow is reported and its row skipped,
// because it leaves an operation half done; the remaining rows still run.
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

// FinishOperation comes last so that it works on the new values. X1 is not set here; tests that
// depend on it write it themselves.
void setStack(Calculator& calc, double x, double y, double z, double t) {
  State& s = CalculatorTestAccess::state(calc);
  s.X = x;
  s.Y = y;
  s.Z = z;
  s.T = t;
  CalculatorTestAccess::FinishOperation(calc);
}

std::string memoryPanelName(int reg) {
  return std::string(controls::memoryPanels.at(reg).name);
}

} // namespace zh958r::test
