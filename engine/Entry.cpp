// Number entry: the digit, comma, sign, exponent, clear and push keys, and how each of them
// dispatches on the pending prefix.
#include "Calculator.h"

#include "MathLibrary.h"
#include "Utf8.h"

#include <cmath>

namespace zh958r {

namespace {

// The value rounded to a double, or nothing when it lies beyond the double range.
bool fitsDouble(long double value, double& rounded) {
  rounded = static_cast<double>(value);
  return !std::isinf(rounded);
}

double roundedOrOverflow(long double value) {
  double rounded;
  if (!fitsDouble(value, rounded)) {
    throw EOverflow();
  }
  return rounded;
}

} // namespace

void Calculator::setAngleFactorFromSwitch() {
  double& angleFactor = state_.registerFile[angleFactorSlot];
  if (state_.angleSwitchPosition == 0) {
    angleFactor = 1.0;
  } else {
    angleFactor = 180.0;
    angleFactor = static_cast<double>(angleFactor / static_cast<long double>(pi));
  }
}

void Calculator::Button1Click(const Sender& sender) {
  state_.keyTag = sender.tag;
  setAngleFactorFromSwitch();
  if (state_.prefixMode == PrefixNone) {
    digitEntry(sender.tag);
  }
  if (state_.prefixMode == PrefixF) {
    functionOfDigit(sender.tag);
  }
  if (state_.prefixMode == PrefixStore) {
    storeInto(sender.tag);
  }
}

void Calculator::digitEntry(int digit) {
  State& s = state_;
  if (s.entryState == EntryInteger) {
    // A digit that would take X beyond the double range is refused before anything changes.
    s.X = roundedOrOverflow(static_cast<long double>(s.X) * 10.0L + digit);
    setLine(XLine, s.lines[XLine] + IntegerText(digit));
  }
  if (s.entryState == EntryFraction) {
    s.X = roundedOrOverflow(static_cast<long double>(digit) * s.fractionWeight + s.X);
    s.fractionWeight = static_cast<double>(static_cast<long double>(s.fractionWeight) * 0.1);
    setLine(XLine, s.lines[XLine] + IntegerText(digit));
  }
  if (s.entryState == EntryExponent) {
    exponentDigit(digit);
  }
  if (s.entryState == EntryResult) {
    s.entryState = EntryInteger;
    LiftStack();
    s.X = digit;
    setLine(XLine, IntegerText(digit));
  }
  if (s.entryState == EntryReplace) {
    s.entryState = EntryInteger;
    s.X = digit;
    setLine(XLine, IntegerText(digit));
  }
  RefreshDisplay();
}

// An exponent digit takes the old exponent out of X and applies the new one. Nothing is
// stored until both steps have succeeded: a digit whose X would overflow is refused whole, and
// an exponent out of the range of 10^n shows "Error" with X as it was before the digit.
void Calculator::exponentDigit(int digit) {
  State& s = state_;
  const MathCall out = entryPowerOfTen(-s.exponentValue);
  if (out.failed) {
    mathErrorHook();
    return;
  }
  const double mantissa = roundedOrOverflow(out.value * s.X);
  const long double shifted = static_cast<long double>(s.exponentValue) * 10.0L;
  const double exponent =
      static_cast<double>(s.exponentNegative ? shifted - digit : shifted + digit);
  const MathCall in = entryPowerOfTen(exponent);
  if (in.failed) {
    s.exponentValue = exponent;
    mathErrorHook();
    return;
  }
  s.X = roundedOrOverflow(in.value * mantissa);
  s.exponentValue = exponent;
  setLine(XLine, firstCharacters(s.lines[XLine], s.exponentTextPos) +
                     NumberText(exponent, decimalSeparator_));
}

void Calculator::Button11Click(const Sender&) {
  if (state_.prefixMode == PrefixNone) {
    commaEntry();
  }
  if (state_.prefixMode == PrefixF) {
    binaryLogarithm();
  }
  if (state_.prefixMode == PrefixStore) {
    storeInto(10);
  }
}

void Calculator::commaEntry() {
  State& s = state_;
  if (s.entryState == EntryInteger) {
    s.entryState = EntryFraction;
    s.fractionWeight = 0.1;
    setLine(XLine, s.lines[XLine] + ",");
    RefreshDisplay();
  }
  if (s.entryState == EntryResult) {
    s.entryState = EntryFraction;
    s.fractionWeight = 0.1;
    LiftStack();
    s.X = 0.0;
    setLine(XLine, "0,");
    RefreshDisplay();
  }
  if (s.entryState == EntryReplace) {
    s.entryState = EntryFraction;
    s.fractionWeight = 0.1;
    s.X = 0.0;
    setLine(XLine, "0,");
    RefreshDisplay();
  }
}

void Calculator::Button12Click(const Sender&) {
  if (state_.prefixMode == PrefixNone && state_.entryState != EntryExponent) {
    state_.X = -state_.X;
    FinishOperation();
  }
  if (state_.prefixMode == PrefixNone && state_.entryState == EntryExponent) {
    exponentSign();
  }
  if (state_.prefixMode == PrefixF) {
    naturalLogarithm();
  }
  if (state_.prefixMode == PrefixStore) {
    storeInto(11);
  }
}

// The sign key during exponent entry negates the exponent. Like a digit, it is refused whole
// when the new X would overflow.
void Calculator::exponentSign() {
  State& s = state_;
  const bool negative = !s.exponentNegative;
  const double mantissa = roundedOrOverflow(entryPowerOfTen(-s.exponentValue).value * s.X);
  const double exponent = -s.exponentValue;
  s.X = roundedOrOverflow(entryPowerOfTen(exponent).value * mantissa);
  s.exponentNegative = negative;
  s.exponentValue = exponent;
  const char* sign = exponent == 0.0 && negative ? "-" : "";
  setLine(XLine, firstCharacters(s.lines[XLine], s.exponentTextPos) + sign +
                     NumberText(exponent, decimalSeparator_));
  RefreshDisplay();
}

void Calculator::Button13Click(const Sender&) {
  State& s = state_;
  if (s.prefixMode == PrefixNone) {
    // A first ВП on a zero value makes the mantissa 1; a ВП during exponent entry takes the
    // value built so far as the new mantissa.
    if (s.entryState != EntryExponent && s.X == 0.0) {
      s.X = 1.0;
    }
    FinishOperation();
    s.entryState = EntryExponent;
    setLine(XLine, s.lines[XLine] + " E0");
  }
  s.exponentTextPos = static_cast<std::int32_t>(characterCount(s.lines[XLine])) - 1;
  if (s.prefixMode == PrefixF) {
    parallelConnection();
  }
  if (s.prefixMode == PrefixStore) {
    storeInto(12);
  }
}

void Calculator::BitBtn1Click(const Sender&) {
  if (state_.prefixMode == PrefixNone) {
    state_.X = 0.0;
    state_.entryState = EntryReplace;
    state_.fractionWeight = 1.0;
    RefreshDisplay();
  }
  if (state_.prefixMode == PrefixF) {
    RefreshDisplay(); // cancel F: the prefix goes, a number being typed stays
  }
  if (state_.prefixMode == PrefixStore) {
    storeInto(13);
  }
}

void Calculator::BitBtn7Click(const Sender&) {
  if (state_.prefixMode == PrefixNone) {
    push();
  }
  if (state_.prefixMode == PrefixStore) {
    push();
  }
  if (state_.prefixMode == PrefixF) {
    // Roll down: X goes to the top of the stack.
    state_.X1 = state_.X;
    DropStack();
    state_.T = state_.X1;
    FinishOperation();
  }
}

void Calculator::push() {
  LiftStack();
  state_.entryState = EntryReplace;
  RefreshDisplay();
}

} // namespace zh958r
