// Any sequence of events on one calculator, with the invariants checked after every event. The
// input is read byte by byte; each event is one byte, some with bytes that follow it:
//
//   00 … 3F  a click on a control of the form table that has a click handler (byte modulo
//            their number, in the table's order)
//   40 … 5F  a typed character: the byte that follows (0 … 255)
//   60 … 7F  a click on the angle switch, left at position (byte & 1)
//   80 … 9F  the main window is activated again
//   A0 … BF  the context menu opens on control (byte & 1F) modulo 19: Label37, then the value
//            panels in their order; the byte that follows is the clipboard: FF no text, FE
//            busy, FD the text copied last (no text when nothing was copied), otherwise a text
//            of (byte modulo 32) bytes that follow
//   C0 … DF  "Копировать" in the menu opened last
//   E0 … FF  "Вставить" in the menu opened last
//
// The menu items do nothing before the first menu has opened, as in the window. An input that
// ends inside an event ends the sequence.
#include "Form.h"
#include "Invariants.h"
#include "NumberText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace zh958r;

// The calculator of every input writes numbers with a decimal comma.
constexpr char separator = ',';

struct Clickable {
  std::string_view control;
  int tag;
  ClickHandler handler;
};

std::vector<Clickable> clickableControls() {
  std::vector<Clickable> controls;
  for (const form::Control& c : form::form1Controls()) {
    if (c.onClick.empty()) {
      continue;
    }
    const ClickHandler handler = clickHandlerOf(c.onClick);
    if (handler == nullptr) {
      fuzz::fail("the engine has no handler " + std::string(c.onClick.name()));
    }
    controls.push_back({c.name, c.tag, handler});
  }
  return controls;
}

Sender menuControl(int index) {
  index %= 1 + static_cast<int>(valuePanelNames.size());
  if (index == 0) {
    return {displayLineNames[XLine], 0};
  }
  const form::Control* panel = form::findControl(valuePanelNames[index - 1]);
  return {panel->name, panel->tag};
}

// Reads the input as events, one at a time.
class Events {
public:
  Events(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool next(std::uint8_t& byte) {
    if (at_ == size_) {
      return false;
    }
    byte = data_[at_++];
    return true;
  }
  bool text(std::size_t length, std::string& out) {
    if (size_ - at_ < length) {
      return false;
    }
    out.assign(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    return true;
  }

private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The T, Z and Y lines show the number text of their registers; so does the X line unless a
// number is being typed or an error word is shown. Only an overflow leaves a changed stack
// behind without a refresh.
bool linesShowStack(const Calculator& calc) {
  const State& s = calc.state();
  const std::string& x = s.lines[XLine];
  return s.lines[TLine] == NumberText(s.T, separator) &&
         s.lines[ZLine] == NumberText(s.Z, separator) &&
         s.lines[YLine] == NumberText(s.Y, separator) &&
         (s.entryState >= EntryInteger || x == NumberText(s.X, separator) || x == "Error" ||
          x == "ЕГГОГ");
}

// After activation the entry is finished and every line shows the number text of its register.
void checkActivated(const Calculator& calc) {
  const State& s = calc.state();
  const double values[] = {s.T, s.Z, s.Y, s.X};
  for (int line = 0; line < 4; ++line) {
    if (s.lines[line] != NumberText(values[line], separator)) {
      fuzz::fail(std::string(displayLineNames[line]) + " shows '" + s.lines[line] +
                 "' after activation");
    }
  }
  if (s.entryState != EntryResult || s.prefixMode != PrefixNone) {
    fuzz::fail("entry or prefix left standing after activation");
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<Clickable> controls = clickableControls();
  auto calc = fuzz::startedCalculator(separator);
  Events events(data, size);
  bool menuOpened = false;
  std::optional<std::string> copied;
  bool staleLines = false;
  std::uint8_t byte;
  while (events.next(byte)) {
    std::string event;
    bool overflowed = false;
    if (byte < 0x40) {
      const Clickable& c = controls[byte % controls.size()];
      event = std::string(c.control);
      overflowed = fuzz::runHandler(event, [&] { ((*calc).*c.handler)({c.control, c.tag}); });
    } else if (byte < 0x60) {
      std::uint8_t key;
      if (!events.next(key)) {
        break;
      }
      event = "key " + std::to_string(key);
      overflowed = fuzz::runHandler(event, [&] { calc->keyTyped(key); });
    } else if (byte < 0x80) {
      event = "TrackBar1";
      overflowed = fuzz::runHandler(event, [&] {
        calc->angleSwitchFocused();
        calc->angleSwitchMoved(byte & 1);
      });
    } else if (byte < 0xA0) {
      event = "FormActivate";
      overflowed = fuzz::runHandler(event, [&] { calc->FormActivate({"Form1", 0}); });
      if (!overflowed) {
        checkActivated(*calc);
      }
    } else if (byte < 0xC0) {
      std::uint8_t kind;
      if (!events.next(kind)) {
        break;
      }
      ClipboardContent clipboard;
      if (kind == 0xFF) {
        clipboard = ClipboardContent::none();
      } else if (kind == 0xFE) {
        clipboard = ClipboardContent::busy();
      } else if (kind == 0xFD) {
        clipboard = copied ? ClipboardContent::of(*copied) : ClipboardContent::none();
      } else {
        std::string text;
        if (!events.text(kind % 32, text)) {
          break;
        }
        clipboard = ClipboardContent::of(text);
      }
      event = "popup";
      menuOpened = true;
      overflowed = fuzz::runHandler(
          event, [&] { calc->PopupMenu1Popup(menuControl(byte & 0x1F), clipboard); });
    } else if (byte < 0xE0) {
      if (!menuOpened) {
        continue;
      }
      event = "N4Click";
      std::optional<std::string> text;
      overflowed = fuzz::runHandler(event, [&] { text = calc->N4Click({"N4", 0}); });
      if (text) {
        if (!fuzz::validUtf8(*text)) {
          fuzz::fail("copied text is not UTF-8");
        }
        copied = text;
      }
    } else {
      if (!menuOpened) {
        continue;
      }
      event = "N8Click";
      overflowed = fuzz::runHandler(event, [&] { calc->N8Click({"N8", 0}); });
    }
    fuzz::checkState(*calc, separator, event);
    // After an overflow the lines show the stack from before it until the next refresh.
    if (staleLines || overflowed) {
      staleLines = !linesShowStack(*calc);
    } else if (!linesShowStack(*calc)) {
      const State& s = calc->state();
      fuzz::fail("the display lines '" + s.lines[TLine] + "' '" + s.lines[ZLine] + "' '" +
                 s.lines[YLine] + "' '" + s.lines[XLine] + "' do not show the stack after " +
                 event);
    }
  }
  return 0;
}
