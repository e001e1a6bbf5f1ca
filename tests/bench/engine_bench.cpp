// How fast the engine answers: every key ends with a display refresh that converts up to
// four numbers to text, so NumberText dominates a key press; an F function key adds its
// library value. BM_ToChars is the standard library's general format with 15 digits on the same
// values: the yardstick for NumberText.
#include "Calculator.h"
#include "CalculatorTestAccess.h"
#include "NumberText.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace zh958r;

// What a calculator shows: short and long fractions, results of every magnitude, the limits.
std::vector<double> displayedValues() {
  std::vector<double> values = {0.0,
                                12.5,
                                1.0 / 3.0,
                                3.141592653589793,
                                1.7976931348623157e308,
                                -2.5e-10,
                                999999999999999.5,
                                4.9406564584124654e-324};
  std::mt19937_64 random(958);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_real_distribution<double> decades(-12.0, 20.0);
  while (values.size() < 1024) {
    values.push_back(unit(random));
    values.push_back(-std::pow(10.0, decades(random)));
    values.push_back(std::round(unit(random) * 1e6) / 100.0);
  }
  return values;
}

void BM_NumberText(benchmark::State& state) {
  const std::vector<double> values = displayedValues();
  for (auto _ : state) {
    for (double v : values) {
      benchmark::DoNotOptimize(NumberText(v, ','));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_NumberText);

void BM_ToChars(benchmark::State& state) {
  const std::vector<double> values = displayedValues();
  char text[32];
  for (auto _ : state) {
    for (double v : values) {
      benchmark::DoNotOptimize(
          std::to_chars(text, text + sizeof text, v, std::chars_format::general, 15).ptr);
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_ToChars);

void BM_ParseNumber(benchmark::State& state) {
  const char* texts[] = {"12,5", "  -1,5E3 ", "3,14159265358979", "1E-400", "0,000123456789"};
  for (auto _ : state) {
    for (const char* t : texts) {
      benchmark::DoNotOptimize(ParseNumber(t, ','));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(texts)));
}
BENCHMARK(BM_ParseNumber);

// A typed key with the refresh of the display lines it causes: a digit, then Enter, so that
// the number stays short and every round takes the same path.
void BM_KeyPress(benchmark::State& state) {
  Calculator calc(',');
  calc.mainWindowShown();
  calc.FormActivate({"Form1", 0});
  for (auto _ : state) {
    calc.keyTyped('7');
    calc.keyTyped('\r');
    benchmark::DoNotOptimize(calc.state().X);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_KeyPress);

// 1 2 , 5 ↑ 3 × F √ F sin: a typical burst of key presses, each with its refresh.
void BM_KeySequence(benchmark::State& state) {
  Calculator calc(',');
  calc.mainWindowShown();
  calc.FormActivate({"Form1", 0});
  for (auto _ : state) {
    calc.Button1Click({"Button1", 1});
    calc.Button1Click({"Button2", 2});
    calc.Button11Click({"Button11", 10});
    calc.Button1Click({"Button5", 5});
    calc.BitBtn7Click({"BitBtn7", 13});
    calc.Button1Click({"Button3", 3});
    calc.BitBtn2Click({"BitBtn2", 13});
    calc.BitBtn12Click({"BitBtn12", 13});
    calc.BitBtn5Click({"BitBtn5", 13});
    calc.BitBtn12Click({"BitBtn12", 13});
    calc.Button1Click({"Button7", 7});
    benchmark::DoNotOptimize(calc.state().X);
  }
  state.SetItemsProcessed(state.iterations() * 11);
}
BENCHMARK(BM_KeySequence);

// One F function key with its refresh, from F armed and X holding the argument: the library
// value (correctly rounded by MPFR), the formula around it and the display refresh. Each
// iteration puts the argument back, so every call computes the same value.
void functionKey(benchmark::State& state, Sender key, double x, double y, bool radians) {
  Calculator calc(',');
  calc.mainWindowShown();
  calc.FormActivate({"Form1", 0});
  if (radians) {
    calc.angleSwitchMoved(0);
  }
  State& s = CalculatorTestAccess::state(calc);
  const bool power = key.name == "BitBtn6";
  for (auto _ : state) {
    s.X = x;
    s.Y = y;
    s.prefixMode = PrefixF;
    if (power) {
      calc.BitBtn6Click(key);
    } else if (key.name == "BitBtn5") {
      calc.BitBtn5Click(key);
    } else if (key.name == "Button11") {
      calc.Button11Click(key);
    } else if (key.name == "Button12") {
      calc.Button12Click(key);
    } else {
      calc.Button1Click(key);
    }
    benchmark::DoNotOptimize(calc.state().X);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(functionKey, lg, Sender{"Button10", 0}, 0.5918245, 0, false);
BENCHMARK_CAPTURE(functionKey, ln, Sender{"Button12", 0}, 0.5918245, 0, false);
BENCHMARK_CAPTURE(functionKey, lg2, Sender{"Button11", 0}, 0.5918245, 0, false);
BENCHMARK_CAPTURE(functionKey, tenToX, Sender{"Button1", 1}, 0.5918245, 0, false);
BENCHMARK_CAPTURE(functionKey, twoToX, Sender{"Button2", 2}, 0.5918245, 0, false);
BENCHMARK_CAPTURE(functionKey, eToX, Sender{"Button3", 3}, 0.5918245, 0, false);
BENCHMARK_CAPTURE(functionKey, asin, Sender{"Button4", 4}, 0.5918245, 0, false);
BENCHMARK_CAPTURE(functionKey, acos, Sender{"Button5", 5}, 0.5918245, 0, false);
BENCHMARK_CAPTURE(functionKey, atg, Sender{"Button6", 6}, 0.5918245, 0, false);
BENCHMARK_CAPTURE(functionKey, sin, Sender{"Button7", 7}, 37.5, 0, false);
BENCHMARK_CAPTURE(functionKey, cos, Sender{"Button8", 8}, 37.5, 0, false);
BENCHMARK_CAPTURE(functionKey, tg, Sender{"Button9", 9}, 37.5, 0, false);
// The periodic functions' dearest arguments: the largest one, 2^53 − 1 radians, and the one
// closest to a multiple of π/2 below it.
BENCHMARK_CAPTURE(functionKey, sinLargest, Sender{"Button7", 7}, 9007199254740991.0, 0, true);
BENCHMARK_CAPTURE(functionKey, tgLargest, Sender{"Button9", 9}, 9007199254740991.0, 0, true);
BENCHMARK_CAPTURE(functionKey, sinNearMultiple, Sender{"Button7", 7}, 6134899525417045.0, 0, true);
BENCHMARK_CAPTURE(functionKey, sqrt, Sender{"BitBtn5", 13}, 0.5918245, 0, false);
BENCHMARK_CAPTURE(functionKey, yToX, Sender{"BitBtn6", 13}, 1000.5, 1.5, false);
// Whole powers: 10^−290 by the general rule, 1,2^3890 by the range test.
BENCHMARK_CAPTURE(functionKey, tenToWholeX, Sender{"Button1", 1}, -290.0, 0, false);
BENCHMARK_CAPTURE(functionKey, yToWholeX, Sender{"BitBtn6", 13}, 3890.0, 1.2, false);

} // namespace

BENCHMARK_MAIN();
