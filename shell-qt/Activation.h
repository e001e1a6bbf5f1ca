// When the main window counts as activated: on its first activation, and whenever it becomes
// active again after the help window was the active one of the two. Returning from another
// program, from an error box or from a menu changes nothing.
#pragma once

#include <QPointer>
#include <QWindow>

namespace zh958r::qt {

class Activation {
public:
  Activation(const QWidget* mainWindow, const QWidget* helpWindow)
      : main_(mainWindow), help_(helpWindow) {}

  // The help window once it exists: it is built when first shown.
  void setHelpWindow(const QWidget* helpWindow) { help_ = helpWindow; }

  // The application's focus window is now `window` (null when another program has it).
  // True when the main window has just been activated in the sense above.
  bool focusMovedTo(const QWindow* window);

private:
  enum class Last { None, Main, Help };
  const QWidget* main_;
  const QWidget* help_;
  Last last_ = Last::None;
};

} // namespace zh958r::qt
