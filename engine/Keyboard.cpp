// Keyboard input: the key map of the hidden receiver Edit1, and who receives a typed character.
#include "Calculator.h"

namespace zh958r {

namespace {

struct KeyBinding {
  std::uint8_t key; // a Windows-1251 character
  ClickHandler handler;
  Sender sender; // the on-screen key the character stands for
};

constexpr std::uint8_t Enter = 13;
constexpr std::uint8_t Backspace = 8;
constexpr std::uint8_t Escape = 27;
constexpr std::uint8_t Space = 32;

// A typed character has exactly the effect of a click on its key: a digit that of its digit key,
// the others these. Backspace pushes like Enter.
constexpr KeyBinding otherKeys[] = {
    {',', &Calculator::Button11Click, controls::commaKey},
    {'.', &Calculator::Button11Click, controls::commaKey},
    {'+', &Calculator::BitBtn3Click, controls::addKey},
    {'-', &Calculator::BitBtn5Click, controls::subtractKey},
    {'*', &Calculator::BitBtn2Click, controls::multiplyKey},
    {'/', &Calculator::BitBtn4Click, controls::divideKey},
    {Enter, &Calculator::BitBtn7Click, controls::pushKey},
    {Backspace, &Calculator::BitBtn7Click, controls::pushKey},
    {Escape, &Calculator::BitBtn1Click, controls::clearKey},
};

} // namespace

void Calculator::Edit1KeyPress(const Sender&, std::uint8_t key) {
  if (key >= '0' && key <= '9') {
    Button1Click(controls::digitKeys[key - '0']);
    return;
  }
  for (const KeyBinding& binding : otherKeys) {
    if (binding.key == key) {
      (this->*binding.handler)(binding.sender);
      return;
    }
  }
}

// Only the receiver handles characters. A focused F or П key is pressed again by Enter or
// Space, as any focused push button is; the angle switch ignores characters.
void Calculator::keyTyped(std::uint8_t key) {
  switch (state_.focus) {
  case FocusOwner::Edit1:
    Edit1KeyPress(controls::keyboardField, key);
    break;
  case FocusOwner::BitBtn12:
    if (key == Enter || key == Space) {
      BitBtn12Click(controls::functionKey);
    }
    break;
  case FocusOwner::Button23:
    if (key == Enter || key == Space) {
      Button23Click(controls::storeKey);
    }
    break;
  case FocusOwner::TrackBar1:
    break;
  }
}

void Calculator::angleSwitchFocused() {
  setFocus(FocusOwner::TrackBar1);
}

void Calculator::angleSwitchMoved(int position) {
  state_.angleSwitchPosition = position != 0;
}

} // namespace zh958r
