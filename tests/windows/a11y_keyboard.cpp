// The calculator worked by keyboard alone, as a blind user does, with what a screen reader
// hears of it: the keys go in as the system's input, and every step waits for the state it
// needs, within one generous bound.
#include "a11y_probe.h"

#include "ScreenReader.h"

#include <vector>

namespace probe {

namespace {

using zh958r::form::Control;

const Control* control(std::string_view name) {
  return zh958r::form::findControl(name);
}

// Whether the program shows a menu: its menus are windows of the system's menu class. The
// top-level windows are gone through as one list taken at once, not by FindWindowEx from one
// menu to the next: a menu closing in between is no longer among them, and wine 10's server
// then searches on from it for ever (at full CPU, every program of the desktop waiting).
bool menuShown(HWND main) {
  struct Search {
    DWORD process = 0;
    bool shown = false;
  } search;
  GetWindowThreadProcessId(main, &search.process);
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t name[16] = {};
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s->process && GetClassNameW(window, name, 16) > 0 &&
            std::wstring_view(name) == L"#32768" && IsWindowVisible(window) != FALSE) {
          s->shown = true;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.shown;
}

// Where keys from the system's input go now, for a failure that may be keys lost on the way: the
// foreground window, and the program's active window and menu state.
std::string whereKeysGo(HWND main) {
  auto named = [main](HWND window) {
    if (window == nullptr) {
      return std::string("none");
    }
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return narrow(name) + (window == main ? " (the main window)" : "");
  };
  const GUITHREADINFO info = guiThread(main);
  return "foreground " + named(GetForegroundWindow()) + ", the program's active window " +
         named(info.hwndActive) + ((info.flags & GUI_INMENUMODE) != 0 ? ", in menu mode" : "") +
         ((info.flags & GUI_POPUPMENUMODE) != 0 ? ", a pop-up menu's" : "");
}

INPUT keyInput(WORD vk, bool up) {
  INPUT i{};
  i.type = INPUT_KEYBOARD;
  i.ki.wVk = vk;
  i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return i;
}

// One key going down or up alone, for a modifier held while something happens.
void keyEvent(WORD vk, bool up) {
  INPUT i = keyInput(vk, up);
  SendInput(1, &i, sizeof(INPUT));
}

void press(WORD vk, bool shift = false) {
  std::vector<INPUT> input;
  auto key = [&input](WORD k, bool up) { input.push_back(keyInput(k, up)); };
  if (shift) {
    key(VK_SHIFT, false);
  }
  key(vk, false);
  key(vk, true);
  if (shift) {
    key(VK_SHIFT, true);
  }
  SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

class Session {
public:
  Session(HWND main, HWND field, const XLine& xLine)
      : main_(main), field_(field), xLine_(xLine),
        thread_(GetWindowThreadProcessId(main, nullptr)) {}

  // The control that has the focus: a control window by its ID, a control without one as the
  // main window's child that says it is focused.
  std::string focused() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(thread_, &info) == FALSE || info.hwndFocus == nullptr) {
      return "(none)";
    }
    if (info.hwndFocus != main_) {
      return std::string(nameOfWindow(info.hwndFocus));
    }
    IAccessible* object = objectOf(main_);
    if (object == nullptr) {
      return "(no object)";
    }
    std::string name = "(the main window)";
    VARIANT focus;
    VariantInit(&focus);
    if (object->get_accFocus(&focus) == S_OK && focus.vt == VT_I4 && focus.lVal > 0) {
      const Control* c = controlNamed(property(object, &IAccessible::get_accName, focus.lVal));
      if (c != nullptr && (stateOf(object, focus.lVal) & STATE_SYSTEM_FOCUSED) != 0) {
        name = c->name;
      }
    }
    VariantClear(&focus);
    object->Release();
    return name;
  }

  // Presses the key and waits until the focus is on `expected`; a control without a window
  // must have announced it.
  bool moveTo(WORD vk, bool shift, std::string_view expected, const std::string& what) {
    forgetHeard();
    step(what + " to " + std::string(expected));
    press(vk, shift);
    if (!waitFor([&] { return focused() == expected; })) {
      fail(what + ": the focus is on " + focused() + ", not on " + std::string(expected));
      return false;
    }
    const Control* c = control(expected);
    if (c != nullptr && windowOf(expected) == nullptr &&
        !waitFor([&] { return announced(EVENT_OBJECT_FOCUS, main_, childOf(expected)); })) {
      fail(what + ": no focus announced for " + std::string(expected));
    }
    return true;
  }
  bool tab(std::string_view expected, int times = 1) {
    for (int i = 1; i < times; ++i) {
      press(VK_TAB);
    }
    return moveTo(VK_TAB, false, expected, "Tab");
  }

  // A state bit of a control: its window's object, or its child of the main window's.
  bool hasState(std::string_view name, LONG bit) const {
    HWND window = windowOf(name);
    IAccessible* object = objectOf(window != nullptr ? window : main_);
    if (object == nullptr) {
      return false;
    }
    const LONG state = stateOf(object, window != nullptr ? CHILDID_SELF : childOf(name));
    object->Release();
    return (state & bit) != 0;
  }
  void expectState(std::string_view name, LONG bit, bool set, const std::string& what) {
    if (!waitFor([&] { return hasState(name, bit) == set; })) {
      fail(what + ": " + std::string(name) + (set ? " lacks" : " keeps") + " state " +
           std::to_string(bit));
    }
    HWND window = windowOf(name);
    const HWND canvas = window != nullptr ? window : main_;
    const LONG child = window != nullptr ? CHILDID_SELF : childOf(name);
    if (!waitFor([&] { return announced(EVENT_OBJECT_STATECHANGE, canvas, child); })) {
      fail(what + ": no state change announced for " + std::string(name));
    }
  }

  void expectX(const std::wstring& shown, const std::string& what) {
    std::wstring expected = L"Строка X: ";
    expected += shown;
    if (!waitFor([&] { return nameOf(xLine_) == expected; })) {
      check(what + ": the X line", expected, nameOf(xLine_));
    }
  }

  // Carries out the default action of a control, as a screen reader's command does.
  void doDefaultAction(std::string_view name) {
    step("the default action of " + std::string(name));
    HWND window = windowOf(name);
    IAccessible* object = objectOf(window != nullptr ? window : main_);
    if (object == nullptr) {
      fail("no object for " + std::string(name));
      return;
    }
    const HRESULT hr =
        object->accDoDefaultAction(childId(window != nullptr ? CHILDID_SELF : childOf(name)));
    if (FAILED(hr)) {
      fail("the default action of " + std::string(name) + " fails");
    }
    object->Release();
  }

  // The key opens the context menu, which is announced, and Esc closes it again.
  void contextMenuByKey(WORD vk, bool shift, const std::string& what) {
    forgetHeard();
    step(what);
    // Shift is held until the menu has come, as a person holds it. With the whole chord sent at
    // once, wine 10 on a busy machine sometimes took F10 as pressed without Shift, and the
    // window's menu bar took the keys.
    if (shift) {
      keyEvent(VK_SHIFT, false);
    }
    press(vk);
    const bool shown = waitFor([&] { return menuShown(main_); });
    if (shift) {
      keyEvent(VK_SHIFT, true);
    }
    if (!shown) {
      fail(what + " opens no menu; " + whereKeysGo(main_));
      return;
    }
    if (!waitFor(menuAnnounced)) {
      fail(what + ": the menu is not announced");
    }
    step("Esc on the menu of " + what);
    press(VK_ESCAPE);
    if (!waitFor([&] { return !menuShown(main_); })) {
      fail(what + ": Esc does not close the menu");
    }
  }

  std::wstring switchValue() const {
    IAccessible* object = objectOf(windowOf("TrackBar1"));
    if (object == nullptr) {
      return {};
    }
    std::wstring value = property(object, &IAccessible::get_accValue);
    object->Release();
    return value;
  }

  HWND windowOf(std::string_view name) const { return controlWindow(main_, name); }

  // The child number of a control drawn by the main window.
  LONG childOf(std::string_view name) const {
    IAccessible* object = objectOf(main_);
    if (object == nullptr) {
      return -1;
    }
    LONG count = 0;
    object->get_accChildCount(&count);
    LONG found = -1;
    for (LONG i = 1; i <= count && found < 0; ++i) {
      const Control* c = controlNamed(property(object, &IAccessible::get_accName, i));
      if (c != nullptr && c->name == name) {
        found = i;
      }
    }
    object->Release();
    return found;
  }

  HWND main() const { return main_; }

private:
  static std::string_view nameOfWindow(HWND window) {
    const auto controls = zh958r::form::form1Controls();
    const int index = GetDlgCtrlID(window) - firstControlId;
    if (index < 0 || index >= static_cast<int>(controls.size())) {
      return "(another window)";
    }
    return controls[static_cast<std::size_t>(index)].name;
  }

  HWND main_;
  HWND field_;
  XLine xLine_;
  DWORD thread_;
};

// Round the whole order with Tab and a little way back with Shift+Tab: every control gets the
// focus in its turn, each drawn one with its announcement and its focused state.
bool checkTabOrder(Session& s) {
  const auto order = zh958r::form::tabOrder();
  for (std::size_t i = 1; i <= order.size(); ++i) {
    if (!s.tab(order[i % order.size()])) {
      return false;
    }
  }
  return s.moveTo(VK_TAB, true, "Panel21", "Shift+Tab from the keyboard field") &&
         s.moveTo(VK_TAB, true, "Label61", "Shift+Tab") && s.tab("Panel21") && s.tab("Edit1");
}

} // namespace

void checkKeyboard(HWND main, HWND field, const XLine& xLine) {
  Session s(main, field, xLine);
  SetForegroundWindow(main);
  if (!waitFor([&] { return GetForegroundWindow() == main && s.focused() == "Edit1"; })) {
    fail("the main window is not active with the focus on the keyboard field: " + s.focused());
    return;
  }
  press(VK_ESCAPE);
  s.expectX(L"0", "Esc");
  if (!checkTabOrder(s)) {
    return;
  }

  // 30, then F by Tab and Space: F is pressed, and a typed 7 while F has the focus is not
  // taken; Tab on to x² and Space: 900, and the focus is back on the keyboard field.
  press('3');
  press('0');
  s.expectX(L"30", "typed 30");
  forgetHeard();
  if (!s.tab("BitBtn12")) {
    return;
  }
  press('7');
  press(VK_SPACE);
  s.expectState("BitBtn12", STATE_SYSTEM_PRESSED, true, "Space on F");
  s.expectX(L"30", "7 typed while F has the focus");
  if (!s.tab("BitBtn2", 6)) {
    return;
  }
  forgetHeard();
  press(VK_SPACE);
  s.expectX(L"900", "Space on x² after F");
  s.expectState("BitBtn12", STATE_SYSTEM_PRESSED, false, "x² after F");
  if (!waitFor([&] { return s.focused() == "Edit1"; })) {
    fail("after x² the focus is on " + s.focused());
  }

  // The angle switch: heard as its unit, moved by the arrow keys once Tab is on it.
  check("the angle switch's value", L"Г", s.switchValue());
  if (!s.tab("TrackBar1", 3)) {
    return;
  }
  forgetHeard();
  press(VK_LEFT);
  if (!waitFor([&] { return s.switchValue() == L"Р"; })) {
    check("Left on the angle switch", L"Р", s.switchValue());
  }
  if (!waitFor([&] { return announced(EVENT_OBJECT_VALUECHANGE, s.windowOf("TrackBar1")); })) {
    fail("the angle switch announced no new value");
  }
  press(VK_RIGHT);
  if (!waitFor([&] { return s.switchValue() == L"Г"; })) {
    check("Right on the angle switch", L"Г", s.switchValue());
  }

  // The switch's default action, where the table gives it one, moves it to the other unit.
  if (zh958r::form::offersDefaultAction(*control("TrackBar1"))) {
    for (const wchar_t* unit : {L"Р", L"Г"}) {
      s.doDefaultAction("TrackBar1");
      if (!waitFor([&] { return s.switchValue() == unit; })) {
        check("the angle switch's default action", unit, s.switchValue());
      }
    }
  }

  // The Menu key on the keyboard field opens the X line's menu, which is announced.
  if (!s.moveTo(VK_TAB, true, "Button23", "Shift+Tab") ||
      !s.moveTo(VK_TAB, true, "BitBtn12", "Shift+Tab") ||
      !s.moveTo(VK_TAB, true, "Edit1", "Shift+Tab")) {
    return;
  }
  forgetHeard();
  s.contextMenuByKey(VK_APPS, false, "the Menu key on the keyboard field");
  s.contextMenuByKey(VK_F10, true, "Shift+F10 on the keyboard field");

  // The default actions: П by its key's, register 4 stores and recalls by its panel's, and a
  // parameter label marks by its own, checked as it is marked.
  forgetHeard();
  s.doDefaultAction("Button23");
  s.expectState("Button23", STATE_SYSTEM_PRESSED, true, "the default action of П");
  s.doDefaultAction("Panel10");
  s.expectState("Button23", STATE_SYSTEM_PRESSED, false, "П, then register 4's action");
  s.doDefaultAction("BitBtn1");
  s.expectX(L"0", "the default action of Cx");
  s.doDefaultAction("Panel10");
  s.expectX(L"900", "register 4's default action");
  forgetHeard();
  s.doDefaultAction("Label61");
  s.expectState("Label61", STATE_SYSTEM_CHECKED, true, "the default action of R:");

  // Space on a focused register panel recalls it; the Menu key on it opens its menu.
  press(VK_ESCAPE);
  s.expectX(L"0", "Esc");
  const auto order = zh958r::form::tabOrder();
  int steps = 0;
  while (steps < static_cast<int>(order.size()) &&
         order[static_cast<std::size_t>(steps)] != "Panel10") {
    ++steps;
  }
  if (!s.tab("Panel10", steps)) {
    return;
  }
  forgetHeard();
  s.contextMenuByKey(VK_APPS, false, "the Menu key on a register panel");
  s.contextMenuByKey(VK_F10, true, "Shift+F10 on a register panel");
  press(VK_SPACE);
  s.expectX(L"900", "Space on register 4");
  if (!waitFor([&] { return s.focused() == "Edit1"; })) {
    fail("after a register's recall the focus is on " + s.focused());
  }
  // Typing works again at once.
  press('5');
  s.expectX(L"5", "typed 5 after the recall");
}

} // namespace probe
