// The reactance calculator: the parameters R, L, C and f, their marks, and the formulas that
// compute the third parameter from two marked ones.
#include "Calculator.h"

#include "MathLibrary.h"
#include "Rounding.h"

#include <optional>

namespace zh958r {

namespace {

enum Parameter { R = 0, L = 1, C = 2, f = 3 };

constexpr std::uint8_t parameterBits[4] = {ParamR, ParamL, ParamC, Paramf};
constexpr int firstParameterPanel = memoryRegisterCount; // Panel21 follows Panel19

constexpr long double twoPi = 6.283185307179586; // the double nearest to 2π

struct Parameters {
  long double R, L, C, f;
};

// A formula's value, or nothing where its condition fails ("Error" on the target's panel).
using Outcome = std::optional<double>;

Outcome value(long double v) {
  return roundedOrOverflow(v);
}

// A quotient whose divisor has become zero by rounding is a failed condition, not a division.
Outcome quotient(long double numerator, long double divisor) {
  if (divisor == 0.0L) {
    return std::nullopt;
  }
  return value(numerator / divisor);
}

// (2π·x)² through the library's power function, or nothing when the power reports a range error.
std::optional<long double> squaredTwoPiTimes(long double x) {
  const MathCall square = mathPow(roundedOrOverflow(twoPi * x), 2.0);
  if (square.failed) {
    return std::nullopt;
  }
  return static_cast<double>(square.value);
}

Outcome inverseOfSquareTimes(long double frequency, long double other) {
  const auto square = squaredTwoPiTimes(frequency);
  if (!square) {
    return std::nullopt;
  }
  return quotient(1.0L, *square * other);
}

long double libraryRoot(long double x) {
  return mathSqrt(roundedOrOverflow(x)).value; // never negative here
}

using Formula = Outcome (*)(const Parameters&);

struct ReactanceFormula {
  Parameter target;
  std::uint8_t marked; // the pair of known parameters
  Formula compute;
};

// Inductive reactance R = 2π·f·L, capacitive reactance R = 1/(2π·f·C), resonance
// f = 1/(2π·√(L·C)) and the characteristic impedance R = √(L/C), solved for each parameter.
constexpr ReactanceFormula formulas[] = {
    {R, ParamC | Paramf,
     [](const Parameters& p) -> Outcome {
       return p.C * p.f != 0 ? quotient(1.0L, (twoPi * p.C) * p.f) : std::nullopt;
     }},
    {R, ParamL | Paramf, [](const Parameters& p) -> Outcome { return value((twoPi * p.L) * p.f); }},
    {R, ParamL | ParamC,
     [](const Parameters& p) -> Outcome {
       return p.C > 0 && p.L > 0 ? value(libraryRoot(p.L / p.C)) : std::nullopt;
     }},
    {L, ParamC | Paramf,
     [](const Parameters& p) -> Outcome {
       return p.f * p.C != 0 ? inverseOfSquareTimes(p.f, p.C) : std::nullopt;
     }},
    {L, ParamR | Paramf,
     [](const Parameters& p) -> Outcome {
       return p.f != 0 ? quotient(p.R, twoPi * p.f) : std::nullopt;
     }},
    {L, ParamR | ParamC, [](const Parameters& p) -> Outcome { return value((p.R * p.R) * p.C); }},
    {C, ParamL | Paramf,
     [](const Parameters& p) -> Outcome {
       return p.f * p.L != 0 ? inverseOfSquareTimes(p.f, p.L) : std::nullopt;
     }},
    {C, ParamR | Paramf,
     [](const Parameters& p) -> Outcome {
       return p.R * p.f != 0 ? quotient(1.0L, (twoPi * p.R) * p.f) : std::nullopt;
     }},
    {C, ParamR | ParamL,
     [](const Parameters& p) -> Outcome {
       return p.R * p.R != 0 ? quotient(p.L, p.R * p.R) : std::nullopt;
     }},
    {f, ParamL | ParamC,
     [](const Parameters& p) -> Outcome {
       return p.L * p.C > 0 ? quotient(1.0L, libraryRoot(p.L * p.C) * twoPi) : std::nullopt;
     }},
    {f, ParamR | ParamC,
     [](const Parameters& p) -> Outcome {
       return p.R * p.C != 0 ? quotient(1.0L, (twoPi * p.R) * p.C) : std::nullopt;
     }},
    {f, ParamR | ParamL,
     [](const Parameters& p) -> Outcome {
       return p.L != 0 ? quotient(p.R, twoPi * p.L) : std::nullopt;
     }},
};

} // namespace

void Calculator::Panel21Click(const Sender&) {
  parameterPanelClick(R);
}
void Calculator::Panel22Click(const Sender&) {
  parameterPanelClick(L);
}
void Calculator::Panel23Click(const Sender&) {
  parameterPanelClick(C);
}
void Calculator::Panel24Click(const Sender&) {
  parameterPanelClick(f);
}
void Calculator::Label61Click(const Sender&) {
  parameterLabelClick(R);
}
void Calculator::Label62Click(const Sender&) {
  parameterLabelClick(L);
}
void Calculator::Label63Click(const Sender&) {
  parameterLabelClick(C);
}
void Calculator::Label64Click(const Sender&) {
  parameterLabelClick(f);
}

void Calculator::parameterPanelClick(int param) {
  State& s = state_;
  const std::uint8_t bit = parameterBits[param];
  double& value = s.registerFile[parameterSlots[param]];
  const int panel = firstParameterPanel + param;
  switch (s.prefixMode) {
  case PrefixStore:
    MarkParameter(bit);
    value = s.X;
    setPanelText(panel, NumberText(s.X, decimalSeparator_));
    break;
  case PrefixNone:
    LiftStack();
    s.X = value;
    break;
  case PrefixF:
    if (s.markedParams & bit) {
      LiftStack();
      s.X = value;
      break;
    }
    const Parameters known{s.registerFile[RSlot], s.registerFile[LSlot], s.registerFile[CSlot],
                           s.registerFile[fSlot]};
    for (const ReactanceFormula& formula : formulas) {
      if (formula.target != param || formula.marked != s.markedParams) {
        continue;
      }
      // The value is complete before anything changes: an overflow leaves the click undone.
      const Outcome result = formula.compute(known);
      if (result) {
        LiftStack();
        s.X = *result;
        value = s.X;
        setPanelText(panel, NumberText(s.X, decimalSeparator_));
      } else {
        setPanelText(panel, "Error");
      }
    }
    break;
  }
  // Under every prefix the click ends as an operation: the entry finished, the prefix cleared.
  FinishOperation();
}

void Calculator::parameterLabelClick(int param) {
  MarkParameter(parameterBits[param]);
  const int panel = firstParameterPanel + param;
  if (state_.panelTexts[panel] == "Error") {
    state_.registerFile[parameterSlots[param]] = 0.0;
    setPanelText(panel, "0");
  }
}

void Calculator::MarkParameter(std::uint8_t bit) {
  if (state_.newestMark != bit) {
    state_.olderMark = state_.newestMark;
    state_.newestMark = bit;
  }
  state_.markedParams = state_.olderMark | state_.newestMark;
  recolourParameters();
}

// Marked parameters show name, unit and value in black; the others olive, grey and olive.
void Calculator::recolourParameters() {
  for (int p = 0; p < 4; ++p) {
    const bool marked = state_.markedParams & parameterBits[p];
    const Colour colours[3] = {marked ? black : olive, marked ? black : grey,
                               marked ? black : olive};
    for (int kind = 0; kind < 3; ++kind) {
      const int index = kind * 4 + p; // name labels, unit labels, panels
      if (state_.colours[index] != colours[kind]) {
        state_.colours[index] = colours[kind];
        if (view_) {
          view_->colourChanged(colouredControlNames[index]);
        }
      }
    }
  }
}

} // namespace zh958r
