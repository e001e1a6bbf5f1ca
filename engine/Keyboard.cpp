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

// A typed character has exactly the effect of a click on its key. Backspace pushes like Enter.
const KeyBinding keyMap[] = {
    {'0', &Calculator::Button1Click, {"Button10", 0}},
    {'1', &Calculator::Button1Click, {"Button1", 1}},
    {'2', &Calculator::Button1Click, {"Button2", 2}},
    {'3', &Calculator::Button1Click, {"Button3", 3}},
    {'4', &Calculator::Button1Click, {"Button4", 4}},
    {'5', &Calculator::Button1Click, {"Button5", 5}},
    {'6', &Calculator::Button1Click, {"Button6", 6}},
    {'7', &Calculator::Button1Click, {"Button7", 7}},
    {'8', &Calculator::Button1Click, {"Button8", 8}},
    {'9', &Calculator::Button1Click, {"Button9", 9}},
    {',', &Calculator::Button11Click, {"Button11", 10}},
    {'.', &Calculator::Button11Click, {"Button11", 10}},
    {'+', &Calculator::BitBtn3Click, {"BitBtn3", 13}},
    {'-', &Calculator::BitBtn5Click, {"BitBtn5", 13}},
    {'*', &Calculator::BitBtn2Click, {"BitBtn2", 13}},
    {'/', &Calculator::BitBtn4Click, {"BitBtn4", 13}},
    {Enter, &Calculator::BitBtn7Click, {"BitBtn7", 13}},
    {Backspace, &Calculator::BitBtn7Click, {"BitBtn7", 13}},
    {Escape, &Calculator::BitBtn1Click, {"BitBtn1", 13}},
};

} // namespace

void Calculator::Edit1KeyPress(const Sender&, std::uint8_t key) {
  for (const KeyBinding& binding : keyMap) {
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
    Edit1KeyPress({"Edit1", 0}, key);
    break;
  case FocusOwner::BitBtn12:
    if (key == Enter || key == Space) {
      BitBtn12Click({"BitBtn12", 13});
    }
    break;
  case FocusOwner::Button23:
    if (key == Enter || key == Space) {
      Button23Click({"Button23", 0});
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
