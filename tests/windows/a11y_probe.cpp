// What a screen reader finds in zh958r.exe through the system's accessibility interface: starts
// the program, asks every control of its main window for its accessible object from this other
// process, as a screen reader does, and checks name, description and keyboard shortcut against
// the form table; then types 12 Enter 3 + and checks that the keyboard field's value is 15.
//
//   a11y_probe.exe PROGRAM.exe        exit 0 when every check passed
#include "Form.h"
#include "ScreenReader.h"

#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <string>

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

using Getter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);

std::wstring property(IAccessible* object, Getter get) {
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  std::wstring result;
  if (SUCCEEDED((object->*get)(self, &text)) && text != nullptr) {
    result.assign(text, SysStringLen(text));
    SysFreeString(text);
  }
  return result;
}

struct Found {
  int controls = 0;
  HWND field = nullptr;
};

BOOL CALLBACK checkControl(HWND child, LPARAM data) {
  auto* found = reinterpret_cast<Found*>(data);
  const auto controls = zh958r::form::form1Controls();
  const int index = GetDlgCtrlID(child) - firstControlId;
  if (index < 0 || index >= static_cast<int>(controls.size())) {
    return TRUE;
  }
  const zh958r::form::Control& c = controls[static_cast<std::size_t>(index)];
  IAccessible* object = nullptr;
  const HRESULT hr = AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT),
                                                IID_IAccessible, reinterpret_cast<void**>(&object));
  if (FAILED(hr)) {
    ++failures;
    std::printf("FAIL: %s: no accessible object (%08lx)\n", std::string(c.name).c_str(),
                static_cast<unsigned long>(hr));
    return TRUE;
  }
  ++found->controls;
  const std::string name(c.name);
  const std::wstring accessibleName = property(object, &IAccessible::get_accName);
  const std::wstring expectedName = widen(c.accessibleName);
  // Value panels and display lines carry what they show after their name.
  if (accessibleName.rfind(expectedName + L": ", 0) != 0) {
    check(name + " name", expectedName, accessibleName);
  }
  check(name + " description", widen(zh958r::form::accessibleDescription(c.name)),
        property(object, &IAccessible::get_accDescription));
  if (const zh958r::form::AccessibleInfo* info = zh958r::form::accessibleInfo(c.name)) {
    if (!info->shortcut.empty()) {
      check(name + " shortcut", widen(info->shortcut),
            property(object, &IAccessible::get_accKeyboardShortcut));
    }
  }
  if (c.kind == zh958r::form::Kind::Edit) {
    found->field = child;
    check("the keyboard field's value is the X line", L"0",
          property(object, &IAccessible::get_accValue));
  }
  object->Release();
  return TRUE;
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
  if (found.controls != static_cast<int>(zh958r::form::form1Controls().size())) {
    ++failures;
    std::printf("FAIL: %d controls answered of %zu\n", found.controls,
                zh958r::form::form1Controls().size());
  }
  if (found.field != nullptr) {
    type(found.field, L"12\r3+");
    Sleep(300);
    IAccessible* object = nullptr;
    if (SUCCEEDED(AccessibleObjectFromWindow(found.field, static_cast<DWORD>(OBJID_CLIENT),
                                             IID_IAccessible, reinterpret_cast<void**>(&object)))) {
      check("after 12 Enter 3 + the keyboard field's value", L"15",
            property(object, &IAccessible::get_accValue));
      object->Release();
    }
  }
  PostMessageW(main, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
  }
  std::printf("%d controls checked, %d failures\n", found.controls, failures);
  CoUninitialize();
  return failures == 0 ? 0 : 1;
}
