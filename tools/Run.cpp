// The driver proper: one calculator, the events of a script delivered to it as the main window
// delivers them, and a state line after each.
#include "Run.h"

#include "Calculator.h"
#include "Form.h"
#include "Script.h"
#include "StateLine.h"

#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace zh958r::keys {
namespace {

// A fault of the build rather than of the script.
class MissingPart : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

const form::Control& controlNamed(std::string_view name) {
  const form::Control* control = form::findControl(name);
  if (control == nullptr) {
    throw MissingPart("the form has no control " + std::string(name));
  }
  return *control;
}

Sender senderOf(const form::Control& control) {
  return Sender{control.name, control.tag};
}

// Runs events on one calculator, as the main window would deliver them.
class Driver {
public:
  Driver(char separator, std::ostream& states) : calc_(separator), states_(states) {
    run([&] {
      calc_.mainWindowShown();
      calc_.FormActivate({"Form1", 0});
    });
    print("start");
  }

  void handle(std::string_view line, const Event& event) {
    // Without a menu opened there is no "Копировать" or "Вставить" to choose.
    if ((std::holds_alternative<CopyItem>(event) || std::holds_alternative<PasteItem>(event)) &&
        !menuOpened_) {
      throw ScriptError(std::string(line) + " before any popup");
    }
    std::visit([&](const auto& e) { run([&] { deliver(e); }); }, event);
    print(line);
  }

private:
  void deliver(const Click& click) {
    const form::Control& control = controlNamed(click.control);
    const ClickHandler handler = clickHandlerNamed(control.onClick);
    if (handler == nullptr) {
      throw MissingPart("the engine has no handler '" + std::string(control.onClick) + "' for " +
                        click.control);
    }
    (calc_.*handler)(senderOf(control));
  }
  void deliver(const AngleSwitch& angle) {
    calc_.angleSwitchFocused();
    calc_.angleSwitchMoved(angle.position);
  }
  void deliver(const TypedKey& key) { calc_.keyTyped(key.code); }
  void deliver(const Activation&) { calc_.FormActivate({"Form1", 0}); }
  void deliver(const Popup& popup) {
    const Sender control = senderOf(controlNamed(popup.control));
    menuOpened_ = true; // the menu opens whatever the clipboard held
    calc_.PopupMenu1Popup(control, popup.clipboard);
  }
  void deliver(const CopyItem&) {
    outcome_.copied = true;
    outcome_.clipboard = calc_.N4Click({"N4", 0});
  }
  void deliver(const PasteItem&) { calc_.N8Click({"N8", 0}); }

  // The window's event loop shows a floating-point failure that escapes a handler in an error
  // box and goes on from the state the handler left.
  template <typename Body> void run(Body body) {
    outcome_ = {};
    try {
      body();
    } catch (const EMathError& e) {
      outcome_.errorBox = errorBoxText(e.what());
    }
  }

  void print(std::string_view event) {
    states_ << stateLine(event, calc_, outcome_) << '\n' << std::flush;
  }

  Calculator calc_;
  std::ostream& states_;
  EventOutcome outcome_;
  bool menuOpened_ = false;
};

} // namespace

int runScript(std::istream& script, std::ostream& states, std::ostream& messages, char separator) {
  Driver driver(separator, states);
  long lineNumber = 0;
  std::string line;
  while (std::getline(script, line)) {
    ++lineNumber;
    const std::string_view trimmed = trimBlanks(line);
    if (holdsNoEvent(trimmed)) {
      continue;
    }
    try {
      driver.handle(trimmed, parseEvent(trimmed));
    } catch (const ScriptError& e) {
      messages << "line " << lineNumber << ": " << e.what() << '\n';
      return 2;
    } catch (const std::exception& e) {
      messages << "line " << lineNumber << ": " << e.what() << '\n';
      return 1;
    }
  }
  return 0;
}

} // namespace zh958r::keys
