// The one interface through which the calculator engine talks back to the window that shows it.
//
// The engine owns every text and colour the main window displays for it (the four display
// lines, the eighteen value panels, the parameter colours) and the owner of the keyboard focus.
// After an operation has changed one of them it calls the matching function below; the window
// then reads the new value from the engine (Calculator::text, Calculator::colour,
// Calculator::focus) and puts it on screen. Nothing here returns a value to the engine, so a
// window may repaint at once or later.
#pragma once

#include <string_view>

namespace zh958r {

// The controls that can hold the keyboard focus in the calculator's model of it.
enum class FocusOwner {
  Edit1,     // the hidden keyboard receiver: typed characters reach the key map
  BitBtn12,  // the F key, after it has been pressed
  Button23,  // the store key П, after it has been pressed
  TrackBar1, // the angle switch, after it has been clicked
};

std::string_view focusOwnerName(FocusOwner owner);

class CalculatorView {
public:
  // The text of a display line (Label34 … Label37) or a value panel (Panel6 … Panel19,
  // Panel21 … Panel24) has been written; `control` is its name.
  virtual void textChanged(std::string_view control) = 0;
  // The text colour of a parameter label, unit label or parameter panel has changed.
  virtual void colourChanged(std::string_view control) = 0;
  // The keyboard focus moves to `owner`.
  virtual void focusChanged(FocusOwner owner) = 0;

protected:
  ~CalculatorView() = default;
};

} // namespace zh958r
