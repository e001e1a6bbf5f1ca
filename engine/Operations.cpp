// The arithmetic keys, the exchange key, the F key and the functions of every key after F.
#include "Calculator.h"

#include "MathLibrary.h"

#include <cmath>

namespace zh958r {

namespace {

using Function = MathCall (*)(double);

// How the F function of a digit key applies its library function to X.
enum class Form {
  Plain,       // f(X)
  PowerOfBase, // pow(base, X)
  Inverse,     // f(X) × angleFactor: the result in the angle unit
  Direct,      // f(X / angleFactor): the argument in the angle unit
};

struct DigitFunction {
  Form form;
  Function function;
  double base;
};

// By the digit of the key: lg, 10ˣ, 2ˣ, eˣ, asin, acos, atg, sin, cos, tg.
constexpr DigitFunction digitFunctions[10] = {
    {Form::Plain, mathLog10, 0.0},     {Form::PowerOfBase, nullptr, 10.0},
    {Form::PowerOfBase, nullptr, 2.0}, {Form::Plain, mathExp, 0.0},
    {Form::Inverse, mathAsin, 0.0},    {Form::Inverse, mathAcos, 0.0},
    {Form::Inverse, mathAtan, 0.0},    {Form::Direct, mathSin, 0.0},
    {Form::Direct, mathCos, 0.0},      {Form::Direct, mathTan, 0.0},
};

} // namespace

// A result is stored only when it fits a double. One that does not ends the operation before
// the display is refreshed: the entry is finished, the prefix stays pending.
void Calculator::finishArithmetic(long double result) {
  const double rounded = static_cast<double>(result);
  if (std::isinf(rounded)) {
    state_.entryState = EntryResult;
    throw EOverflow();
  }
  state_.X = rounded;
  FinishOperation();
}

// After a library call: an error (also one left over from number entry) restores the operand.
void Calculator::finishErrorTestA() {
  if (state_.entryState == EntryError) {
    state_.X = state_.X1;
    FinishWithError();
  } else {
    FinishOperation();
  }
}

// The operation keys have no register: under П each does what it does without a prefix.

void Calculator::BitBtn2Click(const Sender&) {
  switch (state_.prefixMode) {
  case PrefixF:
    state_.X1 = state_.X; // square
    finishArithmetic(static_cast<long double>(state_.X) * state_.X);
    break;
  case PrefixNone:
  case PrefixStore:
    SaveXAndDrop();
    finishArithmetic(static_cast<long double>(state_.X) * state_.X1);
    break;
  }
}

void Calculator::BitBtn3Click(const Sender&) {
  switch (state_.prefixMode) {
  case PrefixF:
    LiftStack();
    state_.X = pi;
    FinishOperation();
    break;
  case PrefixNone:
  case PrefixStore:
    SaveXAndDrop();
    finishArithmetic(static_cast<long double>(state_.X) + state_.X1);
    break;
  }
}

void Calculator::BitBtn4Click(const Sender&) {
  // Under every prefix a zero X is refused: neither division nor reciprocal takes it.
  if (state_.X == 0.0) {
    RejectOperation();
    return;
  }
  switch (state_.prefixMode) {
  case PrefixF:
    state_.X1 = state_.X;
    finishArithmetic(1.0L / state_.X);
    break;
  case PrefixNone:
  case PrefixStore:
    SaveXAndDrop();
    finishArithmetic(static_cast<long double>(state_.X) / state_.X1);
    break;
  }
}

void Calculator::BitBtn5Click(const Sender&) {
  switch (state_.prefixMode) {
  case PrefixF:
    state_.X1 = state_.X;
    state_.X = static_cast<double>(libraryResult(mathSqrt(state_.X), state_.X));
    if (state_.entryState == EntryError) {
      FinishWithError();
    } else {
      FinishOperation();
    }
    break;
  case PrefixNone:
  case PrefixStore:
    SaveXAndDrop();
    finishArithmetic(static_cast<long double>(state_.X) - state_.X1);
    break;
  }
}

void Calculator::BitBtn6Click(const Sender&) {
  switch (state_.prefixMode) {
  case PrefixF:
    powerYX();
    break;
  case PrefixNone:
  case PrefixStore:
    state_.X1 = state_.X;
    state_.X = state_.Y;
    state_.Y = state_.X1;
    FinishOperation();
    break;
  }
}

// Y to the power X. The stack has dropped before the call; after an error X holds the base.
void Calculator::powerYX() {
  SaveXAndDrop();
  const long double result = libraryResult(mathPow(state_.X, state_.X1), state_.X);
  const double rounded = static_cast<double>(result);
  if (std::isinf(rounded)) {
    // The error ending starts with the refresh, where the overflow surfaces; the plain ending
    // finishes the entry first.
    if (state_.entryState != EntryError) {
      state_.entryState = EntryResult;
    }
    throw EOverflow();
  }
  state_.X = rounded;
  if (state_.entryState == EntryError) {
    FinishWithError();
  } else {
    FinishOperation();
  }
}

void Calculator::BitBtn12Click(const Sender&) {
  RefreshDisplay();
  state_.prefixMode = PrefixF;
  setFocus(FocusOwner::BitBtn12);
}

void Calculator::functionOfDigit(int digit) {
  if (digit < 0 || digit > 9) {
    return;
  }
  State& s = state_;
  const DigitFunction& f = digitFunctions[digit];
  const double angleFactor = s.registerFile[angleFactorSlot];
  s.X1 = s.X;
  switch (f.form) {
  case Form::Plain:
    s.X = static_cast<double>(libraryResult(f.function(s.X), s.X));
    break;
  case Form::PowerOfBase:
    s.X = static_cast<double>(libraryResult(mathPow(f.base, s.X), f.base));
    break;
  case Form::Inverse: {
    // A failed call ends the formula: its substitute is not scaled.
    const MathCall call = f.function(s.X);
    if (call.failed) {
      mathErrorHook();
    } else {
      s.X = static_cast<double>(call.value * angleFactor);
    }
    break;
  }
  case Form::Direct: {
    const double radians = static_cast<double>(static_cast<long double>(s.X) / angleFactor);
    s.X = static_cast<double>(libraryResult(f.function(radians), radians));
    break;
  }
  }
  finishErrorTestA();
}

void Calculator::binaryLogarithm() {
  State& s = state_;
  s.X1 = s.X;
  const MathCall ln = mathLog(s.X);
  if (ln.failed) {
    mathErrorHook();
  } else {
    // ln 2 too comes from the library: correctly rounded to extended, as ln X is.
    s.X = static_cast<double>(ln.value / mathLog(2.0).value);
  }
  finishErrorTestA();
}

void Calculator::naturalLogarithm() {
  state_.X1 = state_.X;
  state_.X = static_cast<double>(libraryResult(mathLog(state_.X), state_.X));
  finishErrorTestA();
}

void Calculator::parallelConnection() {
  if (-state_.Y == state_.X) {
    RejectOperation();
    return;
  }
  SaveXAndDrop();
  const long double x = state_.X;
  const long double x1 = state_.X1;
  finishArithmetic((x * x1) / (x + x1));
}

} // namespace zh958r
