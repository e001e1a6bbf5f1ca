// Shared helpers of the engine tests: a started calculator, a key-sequence typist and exact
// comparisons of doubles.
#pragma once

#include "Calculator.h"
#include "CalculatorTestAccess.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zh958r::test {

// A calculator as the program has it after its first display: constructed, shown, activated.
std::unique_ptr<Calculator> startedCalculator(char decimalSeparator = ',');

// Clicks the keys named in `keys`, separated by blanks. A word is either one of the key names
// below or a run of digits and commas, each of which is a click on that key:
//   0 … 9  ,          digit and comma keys          /-/  ВП  Cx  F  П    the other keypad keys
//   ×  +  ÷  -  ↔  ↑  the picture keys               P0 … P13              memory register panels
//   PR  PL  PC  Pf    the parameter panels           R:  L:  C:  f:        the parameter labels
//   rad  deg          moves the angle switch (the next digit key reads it)
// An EOverflow thrown by a handler passes out and ends the sequence there.
void press(Calculator& calc, std::string_view keys);

// The sender of the digit key d (Button1 … Button9, Button10 for 0).
Sender digitKey(int d);

// The raw bits of a double, so that comparisons tell -0 from 0 and show every bit.
std::uint64_t bits(double x);
double fromBits(std::uint64_t b);

// How many representable doubles lie between a and b (0 when equal, -0 equal to 0).
std::uint64_t ulpsBetween(double a, double b);

// An expectation that `actual` lies within `ulps` doubles of `expected`.
#define EXPECT_ULPS(actual, expected, ulps)                                                        \
  EXPECT_LE(::zh958r::test::ulpsBetween((actual), (expected)), std::uint64_t(ulps))                \
      << "actual " << (actual) << " expected " << (expected)

// The bit-exact expectation of a double: the same value and the same sign of zero.
#define EXPECT_BITS(actual, expected)                                                              \
  EXPECT_EQ(::zh958r::test::bits(actual), ::zh958r::test::bits(expected))                          \
      << "actual " << (actual) << " expected " << (expected)

// A register's memory panel name, "Panel6" for register 0 … "Panel19" for register 13.
std::string memoryPanelName(int reg);

// Expects two states to be the same in every member, doubles bit for bit. A digit key sets
// keyTag and the angle factor before anything else, so `exceptDigitKeyEffects` leaves those
// two out of the comparison.
void expectSameState(const State& before, const State& after, bool exceptDigitKeyEffects = false);

// One row of a key-sequence table: the keys, then what must hold afterwards. Members left
// empty are not checked. Values are compared bit for bit, or within `ulps` doubles.
struct Row {
  const char* keys = "";
  std::optional<double> X{}, Y{}, Z{}, T{}, X1{};
  const char* xLine = nullptr;
  std::optional<int> entryState{};
  int ulps = 0;
};

// Starts a calculator for each row, runs `setup` on it, presses the row's keys and checks it.
void checkRows(const std::vector<Row>& rows, const std::function<void(Calculator&)>& setup = {});
void checkRow(const Calculator& calc, const Row& row);

// Puts values on the stack as a finished result, with the display showing them.
void setStack(Calculator& calc, double x, double y = 0, double z = 0, double t = 0);

// The Cyrillic word a refused operation shows.
inline const std::string rejectedWord = "ЕГГОГ";
inline const std::string errorWord = "Error";

} // namespace zh958r::test
