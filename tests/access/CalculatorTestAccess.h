// What the engine's tests and benchmarks reach beyond the interface a window calls: the state,
// to start from values no key sequence reaches quickly, and the primitives the handlers are
// built from, to test each on its own.
#pragma once

#include "Calculator.h"

#include <cstdint>

namespace zh958r {

struct CalculatorTestAccess {
  static State& state(Calculator& calc) { return calc.state_; }

  static void RefreshDisplay(Calculator& calc) { calc.RefreshDisplay(); }
  static void FinishOperation(Calculator& calc) { calc.FinishOperation(); }
  static void LiftStack(Calculator& calc) { calc.LiftStack(); }
  static void DropStack(Calculator& calc) { calc.DropStack(); }
  static void SaveXAndDrop(Calculator& calc) { calc.SaveXAndDrop(); }
  static void MarkParameter(Calculator& calc, std::uint8_t bit) { calc.MarkParameter(bit); }
};

} // namespace zh958r
