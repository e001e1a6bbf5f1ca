// What a screen reader finds in zh958r.exe through the system's accessibility interface: starts
// the program and, from this other process as a screen reader does, asks every control of its
// main window for its accessible object — the object of its window, or for a control without
// one (labels, value panels) a child of the object of the window it lies on — and checks name,
// description and keyboard shortcut against the form table; for those children also the role,
// the default action, the place and that a point in them finds them. Then types 12 Enter 3 +
// and checks that the keyboard field's value and the X line's name show 15, and that both
// changes were announced; then works the calculator by keyboard alone (a11y_keyboard.cpp).
//
//   a11y_probe.exe PROGRAM.exe        exit 0 when every check passed
#include "a11y_probe.h"

#include "ScreenReader.h"

#include <cstdio>
#include <set>
#include <tuple>
#include <vector>

namespace probe {

namespace {

int& failureCount() {
  static int count = 0;
  return count;
}

// What the program announced: (event, window, object, child).
using Heard = std::vector<std::tuple<DWORD, HWND, LONG, LONG>>;
Heard& heardEvents() {
  static Heard events;
  return events;
}

HWINEVENTHOOK& hook() {
  static HWINEVENTHOOK h = nullptr;
  return h;
}

void CALLBACK heard(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  heardEvents().emplace_back(event, hwnd, object, child);
}

} // namespace

void step(const std::string& what) {
  std::fprintf(stderr, "step: %s\n", what.c_str());
  std::fflush(stderr);
}

void fail(const std::string& what) {
  ++failureCount();
  std::printf("FAIL: %s\n", what.c_str());
  std::fflush(stdout);
}

int failures() {
  return failureCount();
}

void check(const std::string& what, const std::wstring& expected, const std::wstring& actual) {
  if (expected != actual) {
    fail(what + ": expected [" + narrow(expected) + "], got [" + narrow(actual) + "]");
  }
}

LONG stateOf(IAccessible* object, LONG child) {
  VARIANT state;
  VariantInit(&state);
  if (FAILED(object->get_accState(childId(child), &state)) || state.vt != VT_I4) {
    return 0;
  }
  return state.lVal;
}

const zh958r::form::Control* controlNamed(const std::wstring& name) {
  for (const zh958r::form::Control& c : zh958r::form::form1Controls()) {
    const std::wstring expected = widen(c.accessibleName);
    if (name == expected || name.rfind(expected + L": ", 0) == 0) {
      return &c;
    }
  }
  return nullptr;
}

void startListening(DWORD processId) {
  hook() =
      SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, heard, processId, 0, WINEVENT_OUTOFCONTEXT);
}

void stopListening() {
  if (hook() != nullptr) {
    UnhookWinEvent(hook());
    hook() = nullptr;
  }
}

void forgetHeard() {
  heardEvents().clear();
}

bool announced(DWORD event, HWND hwnd, LONG child) {
  for (const auto& [e, h, object, c] : heardEvents()) {
    if (e == event && (hwnd == nullptr || (h == hwnd && object == OBJID_CLIENT && c == child))) {
      return true;
    }
  }
  return false;
}

bool menuAnnounced() {
  for (const auto& [e, h, object, c] : heardEvents()) {
    wchar_t name[16] = {};
    if ((e == EVENT_SYSTEM_MENUPOPUPSTART || e == EVENT_OBJECT_CREATE || e == EVENT_OBJECT_SHOW) &&
        GetClassNameW(h, name, 16) > 0 && std::wstring_view(name) == L"#32768") {
      return true;
    }
  }
  return false;
}

bool waitFor(const std::function<bool()>& test, DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageW(&msg);
    }
    if (test()) {
      return true;
    }
    if (static_cast<LONG>(end - GetTickCount()) <= 0) {
      return false;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

std::wstring nameOf(const XLine& line) {
  IAccessible* object = line.canvas != nullptr ? objectOf(line.canvas) : nullptr;
  if (object == nullptr) {
    return {};
  }
  std::wstring name = property(object, &IAccessible::get_accName, line.child);
  object->Release();
  return name;
}

} // namespace probe

namespace {

using namespace probe;

struct Found {
  std::set<std::string_view> controls;
  HWND field = nullptr;
  std::vector<HWND> canvases; // the main window and its control windows
};

void checkTexts(IAccessible* object, LONG child, const zh958r::form::Control& c) {
  const std::string name(c.name);
  const std::wstring accessibleName = property(object, &IAccessible::get_accName, child);
  const std::wstring expectedName = widen(c.accessibleName);
  // Value panels and display lines carry what they show after their name.
  if (accessibleName != expectedName && accessibleName.rfind(expectedName + L": ", 0) != 0) {
    check(name + " name", expectedName, accessibleName);
  }
  // The keyboard field tells the Y line first, as it shows at the start.
  const std::wstring told = c.kind == zh958r::form::Kind::Edit ? L"Строка Y: 0. " : L"";
  check(name + " description", told + widen(zh958r::form::accessibleDescription(c.name)),
        property(object, &IAccessible::get_accDescription, child));
  if (const zh958r::form::AccessibleInfo* info = zh958r::form::accessibleInfo(c.name)) {
    if (!info->shortcut.empty()) {
      check(name + " shortcut", widen(info->shortcut),
            property(object, &IAccessible::get_accKeyboardShortcut, child));
    }
  }
}

BOOL CALLBACK checkControl(HWND child, LPARAM data) {
  auto* found = reinterpret_cast<Found*>(data);
  const auto controls = zh958r::form::form1Controls();
  const int index = GetDlgCtrlID(child) - firstControlId;
  if (index < 0 || index >= static_cast<int>(controls.size())) {
    return TRUE;
  }
  const zh958r::form::Control& c = controls[static_cast<std::size_t>(index)];
  found->canvases.push_back(child);
  IAccessible* object = objectOf(child);
  if (object == nullptr) {
    fail(std::string(c.name) + ": no accessible object");
    return TRUE;
  }
  found->controls.insert(c.name);
  checkTexts(object, CHILDID_SELF, c);
  if (c.kind == zh958r::form::Kind::Edit) {
    found->field = child;
    check("the keyboard field's value is the X line", L"0",
          property(object, &IAccessible::get_accValue));
  }
  if (c.kind == zh958r::form::Kind::TrackBar) {
    check("the angle switch's value at start", L"Г", property(object, &IAccessible::get_accValue));
  }
  object->Release();
  return TRUE;
}

// The role a control without a window has: a parameter label, which marks its parameter, is a
// check box; a panel a click reaches a push button; any other label text.
LONG expectedRole(const zh958r::form::Control& c) {
  const bool label = c.kind == zh958r::form::Kind::Label;
  if (!c.onClick.empty()) {
    return label ? ROLE_SYSTEM_CHECKBUTTON : ROLE_SYSTEM_PUSHBUTTON;
  }
  return label ? ROLE_SYSTEM_STATICTEXT : ROLE_SYSTEM_GROUPING;
}

// The simple children of a window's object: the controls drawn on that window.
void checkDrawnChildren(HWND canvas, Found& found) {
  IAccessible* object = objectOf(canvas);
  if (object == nullptr) {
    fail("no accessible object for a window");
    return;
  }
  LONG count = 0;
  object->get_accChildCount(&count);
  POINT origin{0, 0};
  ClientToScreen(canvas, &origin);
  for (LONG i = 1; i <= count; ++i) {
    // A child window is checked by its own object; a control drawn on this one is a simple
    // element of it.
    IDispatch* dispatch = nullptr;
    if (object->get_accChild(childId(i), &dispatch) != S_FALSE) {
      if (dispatch != nullptr) {
        dispatch->Release();
      }
      continue;
    }
    const std::wstring name = property(object, &IAccessible::get_accName, i);
    const zh958r::form::Control* c = controlNamed(name);
    if (c == nullptr) {
      fail("child " + std::to_string(i) + " is no control: [" + narrow(name) + "]");
      continue;
    }
    const std::string what(c->name);
    if (!found.controls.insert(c->name).second) {
      fail(what + " answers twice");
    }
    checkTexts(object, i, *c);
    VARIANT role;
    VariantInit(&role);
    if (FAILED(object->get_accRole(childId(i), &role)) || role.vt != VT_I4 ||
        role.lVal != expectedRole(*c)) {
      fail(what + " role");
    }
    // What a click does, a screen reader does with the default action; a control that takes no
    // click has none.
    const std::wstring action = property(object, &IAccessible::get_accDefaultAction, i);
    if (action.empty() == !c->onClick.empty()) {
      fail(what + " default action [" + narrow(action) + "]");
    }
    if (c->onClick.empty() && object->accDoDefaultAction(childId(i)) != DISP_E_MEMBERNOTFOUND) {
      fail(what + " does a default action");
    }
    // The layout is at 96 dpi here: the place is the table's, in the canvas.
    LONG left = 0, top = 0, width = 0, height = 0;
    object->accLocation(&left, &top, &width, &height, childId(i));
    if (left != origin.x + c->left || top != origin.y + c->top || width != c->width ||
        height != c->height) {
      fail(what + " is at " + std::to_string(left) + "," + std::to_string(top) + " " +
           std::to_string(width) + "x" + std::to_string(height));
    }
    // The middle of its part in the window finds it (no later control covers it there); a
    // hidden one is not found.
    RECT client;
    GetClientRect(canvas, &client);
    OffsetRect(&client, origin.x, origin.y);
    const RECT place{left, top, left + width, top + height};
    RECT shown;
    IntersectRect(&shown, &place, &client);
    VARIANT hit;
    VariantInit(&hit);
    const HRESULT hr =
        object->accHitTest((shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2, &hit);
    const bool foundIt = SUCCEEDED(hr) && hit.vt == VT_I4 && hit.lVal == i;
    if (foundIt != c->visible) {
      fail(what + ": hit test gives " + std::to_string(hit.vt) + "/" + std::to_string(hit.lVal));
    }
    VariantClear(&hit);
  }
  object->Release();
}

XLine findXLine(const Found& found) {
  for (HWND canvas : found.canvases) {
    IAccessible* object = objectOf(canvas);
    if (object == nullptr) {
      continue;
    }
    LONG count = 0;
    object->get_accChildCount(&count);
    for (LONG i = 1; i <= count; ++i) {
      const std::wstring name = property(object, &IAccessible::get_accName, i);
      if (name.rfind(L"Строка X: ", 0) == 0) {
        object->Release();
        return {canvas, i};
      }
    }
    object->Release();
  }
  return {};
}

} // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: a11y_probe PROGRAM.exe\n");
    return 2;
  }
  CoInitialize(nullptr);
  PROCESS_INFORMATION process{};
  step("starting the program and waiting for its main window");
  if (!startProgram(argv[1], process)) {
    std::fprintf(stderr, "cannot start the program\n");
    return 2;
  }
  HWND main = mainWindow(120000);
  if (main == nullptr) {
    std::printf("FAIL: the main window did not appear\n");
    TerminateProcess(process.hProcess, 1);
    return 1;
  }
  step("asking every control for its accessible object");
  Found found;
  EnumChildWindows(main, checkControl, reinterpret_cast<LPARAM>(&found));
  found.canvases.push_back(main);
  for (HWND canvas : found.canvases) {
    checkDrawnChildren(canvas, found);
  }
  for (const zh958r::form::Control& c : zh958r::form::form1Controls()) {
    if (found.controls.count(c.name) == 0) {
      fail(std::string(c.name) + " did not answer");
    }
  }
  const XLine xLine = findXLine(found);
  if (found.field != nullptr) {
    step("typing 12 Enter 3 + into the keyboard field");
    startListening(process.dwProcessId);
    type(found.field, L"12\r3+");
    // A screen reader hears of both: the field's value and the line's name changed.
    waitFor([&] {
      return announced(EVENT_OBJECT_VALUECHANGE, found.field) &&
             announced(EVENT_OBJECT_NAMECHANGE, xLine.canvas, xLine.child);
    });
    IAccessible* object = objectOf(found.field);
    if (object != nullptr) {
      check("after 12 Enter 3 + the keyboard field's value", L"15",
            property(object, &IAccessible::get_accValue));
      object->Release();
    }
    check("after 12 Enter 3 + the X line's name", L"Строка X: 15", nameOf(xLine));
    if (!announced(EVENT_OBJECT_VALUECHANGE, found.field)) {
      fail("the keyboard field announced no new value");
    }
    if (!announced(EVENT_OBJECT_NAMECHANGE, xLine.canvas, xLine.child)) {
      fail("the X line announced no new name");
    }
    checkKeyboard(main, found.field, xLine);
    stopListening();
  }
  step("closing the program");
  PostMessageW(main, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
  }
  std::printf("%zu controls checked, %d failures\n", found.controls.size(), failures());
  CoUninitialize();
  return failures() == 0 ? 0 : 1;
}
