// Number entry: the digit, comma, sign, exponent, clear and push keys, and how each of them
// dispatches on the pending prefix.
#include "Calculator.h"

#include "MathLibrary.h"
#include "Rounding.h"
#include "Utf8.h"

namespace zh958r {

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
  // Under every prefix the key first leaves its Tag and reads the angle switch into the angle
  // factor, which the F functions of the digits use.
  state_.keyTag = sender.tag;
  setAngleFactorFromSwitch();
  switch (state_.prefixMode) {
  case PrefixNone:
    digitEntry(sender.tag);
    break;
  case PrefixF:
    functionOfDigit(sender.tag);
    break;
  case PrefixStore:
    storeInto(sender.tag);
    break;
  }
}

void Calculator::digitEntry(int digit) {
  State& s = state_;
  switch (s.entryState) {
  case EntryInteger:
    // A digit that would take X beyond the double range is refused before anything changes.
    s.X = roundedOrOverflow(static_cast<long double>(s.X) * 10.0L + digit);
    setLine(XLine, s.lines[XLine] + IntegerText(digit));
    break;
  case EntryFraction:
    s.X = roundedOrOverflow(static_cast<long double>(digit) * s.fractionWeight + s.X);
    s.fractionWeight = static_cast<double>(static_cast<long double>(s.fractionWeight) * 0.1);
    setLine(XLine, s.lines[XLine] + IntegerText(digit));
    break;
  case EntryExponent:
    exponentDigit(digit);
    break;
  case EntryResult:
    LiftStack(); // a new number pushes the finished one
    [[fallthrough]];
  case EntryReplace:
    s.entryState = EntryInteger;
    s.X = digit;
    setLine(XLine, IntegerText(digit));
    break;
  case EntryError:
    break; // the error word stays until an operation ends the entry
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
  switch (state_.prefixMode) {
  case PrefixNone:
    commaEntry();
    break;
  case PrefixF:
    binaryLogarithm();
    break;
  case PrefixStore:
    storeInto(10);
    break;
  }
}

void Calculator::commaEntry() {
  State& s = state_;
  switch (s.entryState) {
  case EntryInteger:
    s.entryState = EntryFraction;
    s.fractionWeight = 0.1;
    setLine(XLine, s.lines[XLine] + ",");
    break;
  case EntryResult:
    LiftStack(); // "0," starts a new number, which pushes the finished one
    [[fallthrough]];
  case EntryReplace:
    s.entryState = EntryFraction;
    s.fractionWeight = 0.1;
    s.X = 0.0;
    setLine(XLine, "0,");
    break;
  case EntryFraction:
  case EntryExponent:
  case EntryError:
    return; // a second comma, one in the exponent or one on an error word: not even a refresh
  }
  RefreshDisplay();
}

void Calculator::Button12Click(const Sender&) {
  switch (state_.prefixMode) {
  case PrefixNone:
    if (state_.entryState == EntryExponent) {
      exponentSign();
    } else {
      state_.X = -state_.X;
      FinishOperation();
    }
    break;
  case PrefixF:
    naturalLogarithm();
    break;
  case PrefixStore:
    storeInto(11);
    break;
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
  const PrefixMode prefix = s.prefixMode;
  if (prefix == PrefixNone) {
    // A first ВП on a zero value makes the mantissa 1; a ВП during exponent entry takes the
    // value built so far as the new mantissa.
    if (s.entryState != EntryExponent && s.X == 0.0) {
      s.X = 1.0;
    }
    FinishOperation();
    s.entryState = EntryExponent;
    setLine(XLine, s.lines[XLine] + " E0");
  }
  // Under every prefix the key takes where the exponent's digits start from the X line as it
  // now stands. Only the exponent just begun reads it; under F and П, whose operations end the
  // entry, it is taken from the line before them and waits unread in the state.
  s.exponentTextPos = static_cast<std::int32_t>(characterCount(s.lines[XLine])) - 1;
  switch (prefix) {
  case PrefixNone:
    break; // the exponent has begun above
  case PrefixF:
    parallelConnection();
    break;
  case PrefixStore:
    storeInto(12);
    break;
  }
}

void Calculator::BitBtn1Click(const Sender&) {
  switch (state_.prefixMode) {
  case PrefixNone:
    state_.X = 0.0;
    state_.entryState = EntryReplace;
    state_.fractionWeight = 1.0;
    RefreshDisplay();
    break;
  case PrefixF:
    RefreshDisplay(); // cancel F: the prefix goes, a number being typed stays
    break;
  case PrefixStore:
    storeInto(13);
    break;
  }
}

void Calculator::BitBtn7Click(const Sender&) {
  switch (state_.prefixMode) {
  case PrefixNone:
  case PrefixStore: // П has no register on this key: it pushes as without a prefix
    push();
    break;
  case PrefixF:
    // Roll down: X goes to the top of the stack.
    state_.X1 = state_.X;
    DropStack();
    state_.T = state_.X1;
    FinishOperation();
    break;
  }
}

void Calculator::push() {
  LiftStack();
  state_.entryState = EntryReplace;
  RefreshDisplay();
}

} // namespace zh958r
