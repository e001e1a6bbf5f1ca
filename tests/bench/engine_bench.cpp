// How fast the engine answers: every key ends with a display refresh that converts up to
// four numbers to text, so NumberText dominates a key press.
#include "Calculator.h"
#include "NumberText.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zh958r;

void numberTextOfResults(benchmark::State& state) {
  const double values[] = {0.0,
                           12.5,
                           1.0 / 3.0,
                           3.141592653589793,
                           1.7976931348623157e308,
                           -2.5e-10,
                           999999999999999.5,
                           4.9406564584124654e-324};
  for (auto _ : state) {
    for (double v : values) {
      benchmark::DoNotOptimize(NumberText(v, ','));
    }
  }
  state.SetItemsProcessed(state.iterations() * std::size(values));
}
BENCHMARK(numberTextOfResults);

void parseClipboardTexts(benchmark::State& state) {
  const char* texts[] = {"12,5", "  -1,5E3 ", "3,14159265358979", "1E-400", "0,000123456789"};
  for (auto _ : state) {
    for (const char* t : texts) {
      benchmark::DoNotOptimize(ParseNumber(t, ','));
    }
  }
  state.SetItemsProcessed(state.iterations() * std::size(texts));
}
BENCHMARK(parseClipboardTexts);

// 1 2 , 5 ↑ 3 × F √ F sin: a typical burst of key presses, each with its refresh.
void keySequence(benchmark::State& state) {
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
BENCHMARK(keySequence);

} // namespace

BENCHMARK_MAIN();
