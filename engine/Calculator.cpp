// Construction, the primitives every operation is built from, and the error endings.
#include "Calculator.h"

#include "MathLibrary.h"

#include <cassert>
#include <cmath>

namespace zh958r {

std::string_view focusOwnerName(FocusOwner owner) {
  switch (owner) {
  case FocusOwner::Edit1:
    return controls::keyboardField.name;
  case FocusOwner::BitBtn12:
    return controls::functionKey.name;
  case FocusOwner::Button23:
    return controls::storeKey.name;
  case FocusOwner::TrackBar1:
    return controls::angleSwitch;
  }
  // Reached only by a value outside the four enumerators, which then counts as the keyboard field.
  return controls::keyboardField.name;
}

// FinishOperation writes all four lines again and clears the entry accumulators. No view is
// attached yet, so these writes only fill the state; attach() announces them later.
Calculator::Calculator(char decimalSeparator) : decimalSeparator_(decimalSeparator) {
  useExtendedPrecision();
  state_.panelTexts.fill("0 ");
  recolourParameters();
  setLine(TLine, NumberText(state_.T, decimalSeparator_));
  setLine(ZLine, NumberText(state_.Z, decimalSeparator_));
  setLine(YLine, NumberText(state_.Y, decimalSeparator_));
  setLine(XLine, NumberText(state_.X, decimalSeparator_));
  FinishOperation();
}

void Calculator::mainWindowShown() {
  state_.mainWindowVisible = true;
}

// Only names are passed on; the view reads each value back through text() and colour(). The focus
// owner is not announced here.
void Calculator::attach(CalculatorView& view) {
  view_ = &view;
  for (std::string_view name : displayLineNames) {
    view_->textChanged(name);
  }
  for (std::string_view name : valuePanelNames) {
    view_->textChanged(name);
  }
  for (std::string_view name : colouredControlNames) {
    view_->colourChanged(name);
  }
}

void Calculator::FormActivate(const Sender&) {
  FinishOperation();
}

bool storedValuesFinite(const State& s) {
  for (const double v : {s.X, s.Y, s.Z, s.T, s.X1, s.fractionWeight, s.exponentValue}) {
    if (!std::isfinite(v)) {
      return false;
    }
  }
  for (const double v : s.registerFile) {
    if (!std::isfinite(v)) {
      return false;
    }
  }
  return true;
}

// The X line is rewritten only in EntryResult and EntryReplace. From EntryInteger up it holds text
// that X cannot reproduce: digits as typed ("1,50" for 1.5) or an error word. The pending prefix
// is dropped here, so a handler must read it before calling this.
void Calculator::RefreshDisplay() {
  assert(storedValuesFinite(state_));
  setLine(TLine, NumberText(state_.T, decimalSeparator_));
  setLine(ZLine, NumberText(state_.Z, decimalSeparator_));
  setLine(YLine, NumberText(state_.Y, decimalSeparator_));
  if (state_.entryState < EntryInteger) {
    setLine(XLine, NumberText(state_.X, decimalSeparator_));
  }
  state_.prefixMode = PrefixNone;
  if (state_.mainWindowVisible) {
    setFocus(FocusOwner::Edit1);
  }
}

void Calculator::FinishOperation() {
  // Must precede the refresh, or the X line would keep the typed text instead of showing X.
  state_.entryState = EntryResult;
  RefreshDisplay();
  state_.fractionWeight = 1.0;
  state_.exponentValue = 0.0;
  state_.exponentNegative = 0;
}

// Copies from the top down so that no value is overwritten before it has moved: X, Y, Z, T = 1, 2,
// 3, 4 become 1, 1, 2, 3. The old T is lost and X stays, for the caller to replace.
void Calculator::LiftStack() {
  state_.T = state_.Z;
  state_.Z = state_.Y;
  state_.Y = state_.X;
}

// T keeps its value and so is duplicated: 1, 2, 3, 4 become 2, 3, 4, 4.
void Calculator::DropStack() {
  state_.X = state_.Y;
  state_.Y = state_.Z;
  state_.Z = state_.T;
}

void Calculator::SaveXAndDrop() {
  // Saved first, because the drop overwrites X.
  state_.X1 = state_.X;
  DropStack();
}

// Refreshes before leaving the error state, the reverse of FinishOperation: under EntryError the
// word on the X line survives, and the next digit then starts a new number.
void Calculator::FinishWithError() {
  RefreshDisplay();
  state_.entryState = EntryResult;
}

// X and the rest of the stack stay as they were. The word lasts until a later refresh in
// EntryResult or EntryReplace puts X back on the line.
void Calculator::RejectOperation() {
  setLine(XLine, "ЕГГОГ");
  state_.X1 = state_.X;
  state_.entryState = EntryError;
  RefreshDisplay();
  state_.entryState = EntryResult;
}

// What the math library's error hook does: the X line shows "Error", the entry state records
// it, and the failed function returns its first argument.
void Calculator::mathErrorHook() {
  setLine(XLine, "Error");
  state_.entryState = EntryError;
}

// A failure does not throw: the caller carries on with the argument as its result and can tell the
// failure from EntryError.
long double Calculator::libraryResult(const MathCall& call, double firstArgument) {
  if (call.failed) {
    mathErrorHook();
    return firstArgument;
  }
  return call.value;
}

void Calculator::setLine(DisplayLine line, std::string text) {
  // Stored before the notice, since the view may read the new text during the call.
  state_.lines[line] = std::move(text);
  if (view_) {
    view_->textChanged(displayLineNames[line]);
  }
}

// `panel` is a place in valuePanelNames, not a Tag: Panel21 has Tag 0 but place 14.
void Calculator::setPanelText(int panel, std::string text) {
  state_.panelTexts[panel] = std::move(text);
  if (view_) {
    view_->textChanged(valuePanelNames[panel]);
  }
}

void Calculator::setFocus(FocusOwner owner) {
  state_.focus = owner;
  if (view_) {
    view_->focusChanged(owner);
  }
}

const std::string& Calculator::text(std::string_view control) const {
  if (const int line = indexOfName(displayLineNames, control); line >= 0) {
    return state_.lines[line];
  }
  if (const int panel = indexOfName(valuePanelNames, control); panel >= 0) {
    return state_.panelTexts[panel];
  }
  // Static, so that the reference returned for an unknown name stays valid.
  static const std::string none;
  return none;
}

Colour Calculator::colour(std::string_view control) const {
  const int index = indexOfName(colouredControlNames, control);
  return index >= 0 ? state_.colours[index] : black;
}

} // namespace zh958r
