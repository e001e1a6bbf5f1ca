/*
 * Compares each newly focused window with the last of the two remembered in last_.
 */
#include "Activation.h"

#include <QWidget>

namespace zh958r::qt {

namespace {

// Without the null check, a widget with no native window yet would match a null focus window.
bool isWindowOf(const QWindow* window, const QWidget* widget) {
  return window != nullptr && widget != nullptr && widget->windowHandle() == window;
}

} // namespace

bool Activation::focusMovedTo(const QWindow* window) {
  if (isWindowOf(window, main_)) {
    const bool activated = last_ != Last::Main;
    last_ = Last::Main;
    return activated;
  }
  if (isWindowOf(window, help_)) {
    last_ = Last::Help;
  }
  // Other windows leave last_ alone: main, null, main reports true once.
  return false;
}

} // namespace zh958r::qt
