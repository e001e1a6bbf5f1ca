// Copy and paste through the context menu of the X line and the value panels.
#include "Calculator.h"

#include <cassert>

namespace zh958r {

void Calculator::PopupMenu1Popup(const Sender& popupControl, const ClipboardContent& clipboard) {
  State& s = state_;
  s.popupControl = std::string(popupControl.name);
  s.popupControlTag = popupControl.tag;
  s.pasteEnabled = false;
  s.clipboardBusyAtPopup = clipboard.kind == ClipboardContent::Kind::Busy;
  if (clipboard.kind != ClipboardContent::Kind::Text) {
    return;
  }
  // Clipboard text ends at its first zero character.
  const std::string text = clipboard.text.substr(0, clipboard.text.find('\0'));
  try {
    s.registerFile[pasteValueSlot] = ParseNumber(text, decimalSeparator_);
    s.pasteEnabled = true;
  } catch (const EConvertError&) {
    // Not a number: "Вставить" stays disabled, silently.
  } catch (const EOverflow&) {
    // Beyond the double range: the same.
  }
}

std::optional<std::string> Calculator::N4Click(const Sender&) {
  if (state_.clipboardBusyAtPopup) {
    return std::nullopt;
  }
  if (state_.popupControl == displayLineNames[XLine]) {
    return NumberText(state_.X, decimalSeparator_); // the value, not the text on the line
  }
  const int panel = indexOfName(valuePanelNames, state_.popupControl);
  if (panel < 0) {
    return std::nullopt;
  }
  return state_.panelTexts[panel]; // the text as shown, "0 " and "Error" included
}

void Calculator::N8Click(const Sender&) {
  State& s = state_;
  if (!s.pasteEnabled) {
    return;
  }
  const double value = s.registerFile[pasteValueSlot];
  if (s.popupControl == displayLineNames[XLine]) {
    LiftStack();
    s.X = value;
    FinishOperation();
    return;
  }
  const int panel = indexOfName(valuePanelNames, s.popupControl);
  if (panel < 0) {
    return;
  }
  // A paste writes the value and its text and nothing else: no refresh, no marks.
  setPanelText(panel, NumberText(value, decimalSeparator_));
  // A parameter panel stores into its parameter; a memory panel into the register its Tag
  // names, as the store keys do.
  const bool memoryPanel = s.popupControlTag >= 0 && s.popupControlTag < memoryRegisterCount;
  int slot = memoryPanel ? s.popupControlTag : -1;
  if (panel >= memoryRegisterCount) {
    slot = parameterSlots[panel - memoryRegisterCount];
  }
  if (slot >= 0) {
    s.registerFile[slot] = value;
  }
  assert(storedValuesFinite(s));
}

} // namespace zh958r
