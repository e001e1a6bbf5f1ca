// How fast the engine answers: every key ends with a display refresh that converts up to
// four numbers to text, so NumberText dominates a key press. BM_ToChars is the standard
// library's general format with 15 digits on the same values: the yardstick for NumberText.
#include "Calculator.h"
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

} // namespace

BENCHMARK_MAIN();
