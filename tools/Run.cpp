// The driver proper: one controller with its calculator, the events of a script delivered to it
// as the main window delivers them, and a state line after each.
#include "Run.h"

#include "Controller.h"
#include "Form.h"
#include "Script.h"
#include "StateLine.h"
#include "Windows1251.h"

#include <istream>
#include <optional>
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

// The clipboard of a script: a popup line says what it offers; "Копировать" is recorded.
class ScriptClipboard : public window::Clipboard {
public:
  ClipboardContent offered;
  std::optional<std::string> written;

  ClipboardContent read() override { return offered; }
  void write(const std::string& text) override { written = text; }
};

// Runs events on one controller, the one both windows deliver their events to.
class Driver {
public:
  Driver(char separator, std::ostream& states)
      : controller_(separator, clipboard_), states_(states) {
    controller_.windowShown();
    outcome_.errorBox = controller_.activated().errorBox;
    print("start");
  }

  void handle(std::string_view line, const Event& event) {
    // Without a menu opened there is no "Копировать" or "Вставить" to choose.
    if ((std::holds_alternative<CopyItem>(event) || std::holds_alternative<PasteItem>(event)) &&
        !menuOpened_) {
      throw ScriptError(std::string(line) + " before any popup");
    }
    outcome_ = {};
    outcome_.errorBox = std::visit([&](const auto& e) { return deliver(e); }, event).errorBox;
    print(line);
  }

private:
  window::Outcome deliver(const Click& click) {
    requireControl(click.control);
    if (!window::Controller::clickable(click.control)) {
      throw MissingPart("the engine has no click handler for " + click.control);
    }
    return controller_.click(click.control);
  }
  window::Outcome deliver(const AngleSwitch& angle) {
    const window::Outcome pressed = controller_.angleSwitchPressed();
    return pressed.errorBox ? pressed : controller_.angleSwitchMoved(angle.position);
  }
  window::Outcome deliver(const TypedKey& key) {
    // Scripts speak in Windows-1251 bytes, as the key map does; the windows type Unicode.
    return controller_.typed(window::unicodeOfWindows1251(key.code));
  }
  window::Outcome deliver(const Activation&) { return controller_.activated(); }
  window::Outcome deliver(const Popup& popup) {
    requireControl(popup.control);
    if (!window::Controller::carriesContextMenu(popup.control)) {
      throw MissingPart("the form gives " + popup.control + " no context menu");
    }
    menuOpened_ = true; // the menu opens whatever the clipboard held
    clipboard_.offered = popup.clipboard;
    return controller_.openContextMenu(popup.control);
  }
  window::Outcome deliver(const CopyItem&) {
    outcome_.copied = true;
    clipboard_.written.reset();
    window::Outcome outcome = controller_.choose("N4");
    outcome_.clipboard = clipboard_.written;
    return outcome;
  }
  window::Outcome deliver(const PasteItem&) { return controller_.choose("N8"); }

  static void requireControl(const std::string& name) {
    if (form::findControl(name) == nullptr) {
      throw MissingPart("the form has no control " + name);
    }
  }

  void print(std::string_view event) {
    states_ << stateLine(event, controller_.calculator(), outcome_) << '\n' << std::flush;
  }

  ScriptClipboard clipboard_;
  window::Controller controller_;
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
