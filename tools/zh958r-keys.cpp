// zh958r-keys: runs the calculator engine on a script of user events read from standard input
// and prints the whole engine state as one JSON line after start-up and after every event.
// It only forwards events to the engine, the way the main window does; it computes nothing.
//
//   zh958r-keys [--separator C] < script > states.jsonl
//
// Exit status: 0 at the end of the script; 2 for a bad command line or a script line that is
// not an event (with "line N: ..." on standard error; nothing after that line is run); 1 when
// the engine or the form table lacks a control or handler the driver relies on.
#include "Calculator.h"
#include "Form.h"
#include "NumberText.h"
#include "Script.h"
#include "StateLine.h"

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#endif

namespace zh958r::keys {
namespace {

constexpr std::string_view usage = "usage: zh958r-keys [--separator C] < script > states.jsonl";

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
  explicit Driver(char separator) : calc_(separator) {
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
    std::cout << stateLine(event, calc_, outcome_) << '\n' << std::flush;
  }

  Calculator calc_;
  EventOutcome outcome_;
  bool menuOpened_ = false;
};

// The decimal separator from the command line, or the locale's when none is given.
std::optional<char> separatorOption(int argc, char** argv) {
  if (argc == 1) {
    return decimalSeparatorOfLocale(numericLocaleFromEnvironment());
  }
  if (argc == 3 && std::string_view(argv[1]) == "--separator") {
    if (std::string_view(argv[2]).size() == 1) {
      return argv[2][0];
    }
    std::cerr << "zh958r-keys: --separator needs exactly one character\n" << usage << '\n';
    return std::nullopt;
  }
  std::cerr << usage << '\n';
  return std::nullopt;
}

int runScript(char separator) {
  Driver driver(separator);
  long lineNumber = 0;
  std::string line;
  while (std::getline(std::cin, line)) {
    ++lineNumber;
    const std::string_view trimmed = trimBlanks(line);
    if (holdsNoEvent(trimmed)) {
      continue;
    }
    try {
      driver.handle(trimmed, parseEvent(trimmed));
    } catch (const ScriptError& e) {
      std::cerr << "line " << lineNumber << ": " << e.what() << '\n';
      return 2;
    } catch (const std::exception& e) {
      std::cerr << "line " << lineNumber << ": " << e.what() << '\n';
      return 1;
    }
  }
  return 0;
}

} // namespace
} // namespace zh958r::keys

int main(int argc, char** argv) {
#ifdef _WIN32
  // Scripts and states are byte streams: no CRLF translation, no end of input at Ctrl-Z.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  std::ios::sync_with_stdio(false);
  const std::optional<char> separator = zh958r::keys::separatorOption(argc, argv);
  if (!separator) {
    return 2;
  }
  try {
    return zh958r::keys::runScript(*separator);
  } catch (const std::exception& e) {
    std::cerr << "zh958r-keys: " << e.what() << '\n';
    return 1;
  }
}
