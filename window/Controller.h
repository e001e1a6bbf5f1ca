// The road of every event from a window to the calculator engine, the same for both windows and
// for the driver that runs scripts of events.
//
// A window builds its controls from the form table (Form.h), creates one Controller with the
// user's decimal separator and a Clipboard of its platform, and attaches itself as the
// CalculatorView once its controls exist: it is then told every text and colour at once, and of
// each change from then on. After that it only translates its native events into the calls
// below and carries out what each call's Outcome asks of it. The controller owns what lies
// between: which engine handler a click reaches and with which Sender, the Windows-1251 byte of
// a typed character, the context menu's sequence of reading the clipboard and enabling
// "Вставить", what each menu item does, and the one guard around the engine.
//
// The guard: a failure that escapes an engine handler ends the handler where it stands; the
// Outcome then carries the text of the error box, and the calculator goes on from the state the
// handler left.
#pragma once

#include "Calculator.h"
#include "Form.h"

#include <optional>
#include <string>
#include <string_view>

namespace zh958r::window {

// The system clipboard, as the platform of a window reaches it.
class Clipboard {
public:
  // The plain text the clipboard offers now (UTF-8). An owner that does not answer within a
  // fraction of a second counts as offering none; one that cannot be opened is busy.
  virtual ClipboardContent read() = 0;
  // Puts `text` (UTF-8) on the clipboard as plain text.
  virtual void write(const std::string& text) = 0;

protected:
  ~Clipboard() = default;
};

// What the window must do after an event, beyond showing what its view has been told.
struct Outcome {
  enum class Command {
    None,
    Close,    // "Выход": close the main window, which ends the program
    ShowHelp, // "Кратко...": show the help window
  };
  std::optional<std::string> errorBox; // show the modal error box with this text
  Command command = Command::None;
};

class Controller {
public:
  // `clipboard` outlives the controller.
  Controller(char decimalSeparator, Clipboard& clipboard);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // The window has built its controls: `view` is told everything now and every change later.
  void attach(CalculatorView& view);
  // What the window shows: texts, colours, the focus owner, the state of the switch.
  const Calculator& calculator() const { return calc_; }

  // The main window appears for the first time; from now on the engine moves the focus.
  void windowShown();
  // The main window becomes active: its first display, and each return from the help window.
  Outcome activated();

  // Whether a left click on the control `name` of the form table reaches the engine: the keys,
  // the value panels and the parameter labels. A window binds clicks only for these.
  static bool clickable(std::string_view name);
  // A left click on the control `name`; nothing for one that is not clickable.
  Outcome click(std::string_view name);
  // A character typed while the main window is active; nothing for one that Windows-1251 does
  // not hold. Enter is U+000D, Backspace U+0008, Esc U+001B.
  Outcome typed(char32_t character);
  // A character typed while the control `focused` of the form table holds the focus. On the
  // control the calculator gave the focus to, it is typed() above. On one that Tab moved the
  // focus to, it does what a native control does with a key: Space or Enter press a key,
  // Space clicks a value panel or a parameter label, and the keyboard field takes its key map;
  // any other character reaches nothing.
  Outcome typed(char32_t character, std::string_view focused);
  // The angle switch is pressed (it takes the focus), then left at `position` (0 or 1).
  Outcome angleSwitchPressed();
  Outcome angleSwitchMoved(int position);

  // Whether the control `name` carries the context menu: the X line and the value panels.
  static bool carriesContextMenu(std::string_view name);
  // A right click on `control`, which carries the context menu: the clipboard is read now, at
  // the opening, and decides the state of "Вставить". The window then shows the menu with
  // the items of form::popupMenu(), each enabled as itemEnabled() says.
  Outcome openContextMenu(std::string_view control);
  // Whether the menu item `name` (of the main menu or the context menu) can be chosen now.
  bool itemEnabled(std::string_view name) const;
  // The menu item `name` is chosen. "Копировать" writes the clipboard; "Выход" and "Кратко..."
  // come back as the Outcome's command. Nothing for an item that is not enabled.
  Outcome choose(std::string_view name);

private:
  template <typename Body> Outcome guarded(Body body);
  bool enabled(const form::MenuItem& item) const;

  Calculator calc_;
  Clipboard& clipboard_;
};

} // namespace zh958r::window
