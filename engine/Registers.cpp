// The store key П, the fourteen memory registers and their panels.
#include "Calculator.h"

namespace zh958r {

void Calculator::Button23Click(const Sender&) {
  RefreshDisplay();
  state_.prefixMode = PrefixStore;
  setFocus(FocusOwner::Button23);
}

void Calculator::Panel6Click(const Sender& sender) {
  state_.keyTag = sender.tag;
  if (sender.tag < 0 || sender.tag >= memoryRegisterCount) {
    return;
  }
  switch (state_.prefixMode) {
  case PrefixNone:
    // A recall lifts the stack in every entry state, also where a digit would overwrite X.
    LiftStack();
    state_.X = state_.registerFile[sender.tag];
    FinishOperation();
    break;
  case PrefixF:
    break; // a register has no F function: F stays pending
  case PrefixStore:
    storeInto(sender.tag);
    break;
  }
}

// Register `reg` takes X, the entry ends, and the register's panel shows the stored value.
void Calculator::storeInto(int reg) {
  if (reg < 0 || reg >= memoryRegisterCount) {
    return;
  }
  state_.registerFile[reg] = state_.X;
  FinishOperation();
  setPanelText(reg, NumberText(state_.X, decimalSeparator_));
}

} // namespace zh958r
