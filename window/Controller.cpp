#include "Controller.h"

#include "Form.h"
#include "Windows1251.h"

#include <exception>

namespace zh958r::window {

namespace {

constexpr Sender mainWindow{"Form1", 0};

// The engine handler a click on `control` runs, or null.
ClickHandler handlerOfControl(const form::Control* control) {
  return control != nullptr ? clickHandlerOf(control->onClick) : nullptr;
}

const form::MenuItem* menuItemNamed(std::string_view name) {
  for (const auto& items : {form::mainMenu(), form::popupMenu()}) {
    for (const form::MenuItem& item : items) {
      if (item.name == name) {
        return &item;
      }
    }
  }
  return nullptr;
}

} // namespace

Controller::Controller(char decimalSeparator, Clipboard& clipboard)
    : calc_(decimalSeparator), clipboard_(clipboard) {}

void Controller::attach(CalculatorView& view) {
  calc_.attach(view);
}

// The one guard of every event: whatever escapes the engine ends the event where it stands and
// becomes the error box's text, as the window's event loop has always shown it; the
// calculator keeps the state the handler left.
template <typename Body> Outcome Controller::guarded(Body body) {
  Outcome outcome;
  try {
    body(outcome);
  } catch (const std::exception& e) {
    outcome.errorBox = errorBoxText(e.what());
  }
  return outcome;
}

void Controller::windowShown() {
  calc_.mainWindowShown();
}

Outcome Controller::activated() {
  return guarded([&](Outcome&) { calc_.FormActivate(mainWindow); });
}

bool Controller::clickable(std::string_view name) {
  return handlerOfControl(form::findControl(name)) != nullptr;
}

Outcome Controller::click(std::string_view name) {
  const form::Control* control = form::findControl(name);
  const ClickHandler handler = handlerOfControl(control);
  if (handler == nullptr) {
    return {};
  }
  return guarded([&](Outcome&) { (calc_.*handler)(Sender{control->name, control->tag}); });
}

Outcome Controller::typed(char32_t character) {
  const std::optional<std::uint8_t> byte = windows1251Byte(character);
  if (!byte) {
    return {};
  }
  return guarded([&](Outcome&) { calc_.keyTyped(*byte); });
}

Outcome Controller::typed(char32_t character, std::string_view focused) {
  if (focused == focusOwnerName(calc_.focus())) {
    return typed(character);
  }
  const form::Control* control = form::findControl(focused);
  if (control == nullptr) {
    return {};
  }
  if (control->kind == form::Kind::Edit) {
    const std::optional<std::uint8_t> byte = windows1251Byte(character);
    if (!byte) {
      return {};
    }
    return guarded([&](Outcome&) { calc_.Edit1KeyPress(controls::keyboardField, *byte); });
  }
  const bool isKey = control->kind == form::Kind::Button || control->kind == form::Kind::BitBtn;
  if (character == U' ' || (isKey && character == U'\r')) {
    return click(focused);
  }
  return {};
}

Outcome Controller::angleSwitchPressed() {
  return guarded([&](Outcome&) { calc_.angleSwitchFocused(); });
}

Outcome Controller::angleSwitchMoved(int position) {
  return guarded([&](Outcome&) { calc_.angleSwitchMoved(position); });
}

bool Controller::carriesContextMenu(std::string_view name) {
  const form::Control* control = form::findControl(name);
  return control != nullptr && control->popupMenu;
}

Outcome Controller::openContextMenu(std::string_view name) {
  const form::Control* control = form::findControl(name);
  if (control == nullptr || !control->popupMenu) {
    return {};
  }
  // Read at the opening, not when "Вставить" is chosen: the menu shows what it would paste.
  const ClipboardContent content = clipboard_.read();
  return guarded([&](Outcome&) {
    calc_.PopupMenu1Popup(Sender{control->name, control->tag}, content);
  });
}

bool Controller::itemEnabled(std::string_view name) const {
  const form::MenuItem* item = menuItemNamed(name);
  return item != nullptr && enabled(*item);
}

bool Controller::enabled(const form::MenuItem& item) const {
  // "Вставить" is enabled by the last opening of the context menu that found a number.
  return item.onClick == "N8Click" ? calc_.pasteEnabled() : item.enabled;
}

Outcome Controller::choose(std::string_view name) {
  const form::MenuItem* item = menuItemNamed(name);
  if (item == nullptr || !enabled(*item)) {
    return {};
  }
  const Sender sender{item->name, 0};
  return guarded([&](Outcome& outcome) {
    if (item->onClick == "N4Click") {
      // Nothing is written when the clipboard could not be opened at the menu's opening.
      if (const std::optional<std::string> text = calc_.N4Click(sender)) {
        clipboard_.write(*text);
      }
    } else if (item->onClick == "N8Click") {
      calc_.N8Click(sender);
    } else if (item->onClick == "N7Click") {
      outcome.command = Outcome::Command::Close;
    } else if (item->onClick == "N10Click") {
      outcome.command = Outcome::Command::ShowHelp;
    }
  });
}

} // namespace zh958r::window
