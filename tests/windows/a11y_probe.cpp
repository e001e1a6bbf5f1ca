// What a screen reader finds in zh958r.exe through the system's accessibility interface: starts
// the program and, from this other process as a screen reader does, asks every control of its
// main window for its accessible object — the object of its window, or for a control without
// one (labels, value panels) a child of the object of the window it lies on — and checks name,
// description and keyboard shortcut against the form table; for those children also the role,
// the place and that a point in them finds them. Then types 12 Enter 3 + and checks that the
// keyboard field's value and the X line's name show 15, and that both changes were announced.
//
//   a11y_probe.exe PROGRAM.exe        exit 0 when every check passed
#include "Form.h"
#include "ScreenReader.h"

#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int firstControlId = 100; // the main window numbers its controls from here

int failures = 0;

std::wstring widen(std::string_view utf8) {
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), n);
  return text;
}

std::string narrow(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

void check(const std::string& what, const std::wstring& expected, const std::wstring& actual) {
  if (expected != actual) {
    ++failures;
    std::printf("FAIL: %s: expected [%s], got [%s]\n", what.c_str(), narrow(expected).c_str(),
                narrow(actual).c_str());
  }
}

VARIANT childId(LONG id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

using Getter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);

std::wstring property(IAccessible* object, Getter get, LONG child = CHILDID_SELF) {
  BSTR text = nullptr;
  std::wstring result;
  if (SUCCEEDED((object->*get)(childId(child), &text)) && text != nullptr) {
    result.assign(text, SysStringLen(text));
    SysFreeString(text);
  }
  return result;
}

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
  check(name + " description", widen(zh958r::form::accessibleDescription(c.name)),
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
  IAccessible* object = nullptr;
  const HRESULT hr = AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT),
                                                IID_IAccessible, reinterpret_cast<void**>(&object));
  if (FAILED(hr)) {
    ++failures;
    std::printf("FAIL: %s: no accessible object (%08lx)\n", std::string(c.name).c_str(),
                static_cast<unsigned long>(hr));
    return TRUE;
  }
  found->controls.insert(c.name);
  checkTexts(object, CHILDID_SELF, c);
  if (c.kind == zh958r::form::Kind::Edit) {
    found->field = child;
    check("the keyboard field's value is the X line", L"0",
          property(object, &IAccessible::get_accValue));
  }
  object->Release();
  return TRUE;
}

// The control of the form table whose accessible name `name` is, with or without what it shows.
const zh958r::form::Control* controlNamed(const std::wstring& name) {
  for (const zh958r::form::Control& c : zh958r::form::form1Controls()) {
    const std::wstring expected = widen(c.accessibleName);
    if (name == expected || name.rfind(expected + L": ", 0) == 0) {
      return &c;
    }
  }
  return nullptr;
}

// The simple children of a window's object: the controls drawn on that window.
void checkDrawnChildren(HWND canvas, Found& found) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(canvas, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&object)))) {
    ++failures;
    std::printf("FAIL: no accessible object for a window\n");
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
      ++failures;
      std::printf("FAIL: child %ld is no control: [%s]\n", static_cast<long>(i),
                  narrow(name).c_str());
      continue;
    }
    const std::string what(c->name);
    if (!found.controls.insert(c->name).second) {
      ++failures;
      std::printf("FAIL: %s answers twice\n", what.c_str());
    }
    checkTexts(object, i, *c);
    VARIANT role;
    VariantInit(&role);
    const LONG expectedRole = !c->onClick.empty()                    ? ROLE_SYSTEM_PUSHBUTTON
                              : c->kind == zh958r::form::Kind::Label ? ROLE_SYSTEM_STATICTEXT
                                                                     : ROLE_SYSTEM_GROUPING;
    if (FAILED(object->get_accRole(childId(i), &role)) || role.vt != VT_I4 ||
        role.lVal != expectedRole) {
      ++failures;
      std::printf("FAIL: %s role\n", what.c_str());
    }
    // The layout is at 96 dpi here: the place is the table's, in the canvas.
    LONG left = 0, top = 0, width = 0, height = 0;
    object->accLocation(&left, &top, &width, &height, childId(i));
    if (left != origin.x + c->left || top != origin.y + c->top || width != c->width ||
        height != c->height) {
      ++failures;
      std::printf("FAIL: %s is at %ld,%ld %ldx%ld\n", what.c_str(), static_cast<long>(left),
                  static_cast<long>(top), static_cast<long>(width), static_cast<long>(height));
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
      ++failures;
      std::printf("FAIL: %s: hit test gives %d/%ld\n", what.c_str(), hit.vt,
                  static_cast<long>(hit.lVal));
    }
    VariantClear(&hit);
  }
  object->Release();
}

// The X line: a child of the display's object.
struct XLine {
  HWND canvas = nullptr;
  LONG child = 0;
  std::wstring name;
};

XLine findXLine(const Found& found) {
  for (HWND canvas : found.canvases) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(canvas, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object)))) {
      continue;
    }
    LONG count = 0;
    object->get_accChildCount(&count);
    for (LONG i = 1; i <= count; ++i) {
      std::wstring name = property(object, &IAccessible::get_accName, i);
      if (name.rfind(L"Строка X: ", 0) == 0) {
        object->Release();
        return {canvas, i, std::move(name)};
      }
    }
    object->Release();
  }
  return {};
}

// What the program announced: (event, window, object, child).
std::vector<std::tuple<DWORD, HWND, LONG, LONG>> events;

void CALLBACK heard(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  events.emplace_back(event, hwnd, object, child);
}

// Lets the announcements of the next `ms` milliseconds come in.
void listen(DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  while (static_cast<LONG>(end - GetTickCount()) > 0) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageW(&msg);
    }
    Sleep(10);
  }
}

bool announced(DWORD event, HWND hwnd, LONG child) {
  for (const auto& [e, h, object, c] : events) {
    if (e == event && h == hwnd && object == OBJID_CLIENT && c == child) {
      return true;
    }
  }
  return false;
}

void type(HWND field, const wchar_t* text) {
  for (const wchar_t* p = text; *p != 0; ++p) {
    SendMessageW(field, WM_CHAR, *p, 0);
  }
}

} // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: a11y_probe PROGRAM.exe\n");
    return 2;
  }
  CoInitialize(nullptr);
  std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "cannot start the program\n");
    return 2;
  }
  HWND main = nullptr;
  for (int i = 0; i < 1200 && main == nullptr; ++i) {
    Sleep(100);
    main = FindWindowW(L"TForm1", nullptr);
  }
  if (main == nullptr) {
    std::printf("FAIL: the main window did not appear\n");
    TerminateProcess(process.hProcess, 1);
    return 1;
  }
  Sleep(500);
  Found found;
  EnumChildWindows(main, checkControl, reinterpret_cast<LPARAM>(&found));
  found.canvases.push_back(main);
  for (HWND canvas : found.canvases) {
    checkDrawnChildren(canvas, found);
  }
  for (const zh958r::form::Control& c : zh958r::form::form1Controls()) {
    if (found.controls.count(c.name) == 0) {
      ++failures;
      std::printf("FAIL: %s did not answer\n", std::string(c.name).c_str());
    }
  }
  if (found.field != nullptr) {
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
                                         heard, process.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
    type(found.field, L"12\r3+");
    listen(500);
    UnhookWinEvent(hook);
    IAccessible* object = nullptr;
    if (SUCCEEDED(AccessibleObjectFromWindow(found.field, static_cast<DWORD>(OBJID_CLIENT),
                                             IID_IAccessible, reinterpret_cast<void**>(&object)))) {
      check("after 12 Enter 3 + the keyboard field's value", L"15",
            property(object, &IAccessible::get_accValue));
      object->Release();
    }
    const XLine xLine = findXLine(found);
    check("after 12 Enter 3 + the X line's name", L"Строка X: 15", xLine.name);
    // A screen reader hears of both: the field's value and the line's name changed.
    if (!announced(EVENT_OBJECT_VALUECHANGE, found.field, CHILDID_SELF)) {
      ++failures;
      std::printf("FAIL: the keyboard field announced no new value\n");
    }
    if (!announced(EVENT_OBJECT_NAMECHANGE, xLine.canvas, xLine.child)) {
      ++failures;
      std::printf("FAIL: the X line announced no new name\n");
    }
  }
  PostMessageW(main, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
  }
  std::printf("%zu controls checked, %d failures\n", found.controls.size(), failures);
  CoUninitialize();
  return failures == 0 ? 0 : 1;
}
