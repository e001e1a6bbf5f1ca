/*
 * Finds, reads and drives the windows of another process through Win32 calls and accessible
 * objects. A caller starts the program, polls with mainWindow until the form has its focus on a
 * child window, then passes that handle to the searches for controls and for the edit field. Those
 * searches list the windows afresh on each call, so no window list is kept between calls.
 */
#include "program_windows.h"

#include "Form.h"

namespace probe {

std::wstring widen(std::string_view utf8) {
  // With no buffer the call only reports the length. The size is passed explicitly, so n counts no
  // terminating zero; empty text gives 0 and an empty result.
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

VARIANT childId(LONG id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

std::wstring property(IAccessible* object, Getter get, LONG child) {
  BSTR text = nullptr;
  std::wstring result;
  // The getter hands over a string the caller has to free. A failed call and a null text both come
  // back as an empty result.
  if (SUCCEEDED((object->*get)(childId(child), &text)) && text != nullptr) {
    result.assign(text, SysStringLen(text));
    SysFreeString(text);
  }
  return result;
}

IAccessible* objectOf(HWND window) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&object)))) {
    return nullptr;
  }
  return object;
}

bool startProgram(const wchar_t* program, PROCESS_INFORMATION& process) {
  // The quotes keep a path with spaces together as one program name. CreateProcessW may write into
  // the command line, hence a string of its own rather than a literal.
  std::wstring command = L"\"" + std::wstring(program) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  process = PROCESS_INFORMATION{};
  return CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process) != FALSE;
}

GUITHREADINFO guiThread(HWND window) {
  GUITHREADINFO info{};
  // GetGUIThreadInfo fails unless the size is set beforehand.
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info;
}

HWND mainWindow(DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  for (;;) {
    HWND main = FindWindowW(L"TForm1", nullptr);
    if (main != nullptr && IsWindowVisible(main)) {
      const HWND focus = guiThread(main).hwndFocus;
      if (focus != nullptr && focus != main && IsChild(main, focus)) {
        return main;
      }
    }
    // The signed difference survives the wrap of the tick count: end 0x10 and now 0xFFFFFFF0 leave
    // 32 ms. Testing after the search means that even 0 ms looks once.
    if (static_cast<LONG>(end - GetTickCount()) <= 0) {
      return nullptr;
    }
    Sleep(20);
  }
}

std::vector<HWND> windowsOf(HWND main) {
  std::vector<HWND> all{main};
  EnumChildWindows(
      main,
      [](HWND child, LPARAM data) {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  return all;
}

HWND controlWindow(HWND main, std::string_view name) {
  const zh958r::form::Control* c = zh958r::form::findControl(name);
  if (c == nullptr) {
    return nullptr;
  }
  // The entry's offset in the table gives the identifier: the third entry has index 2 and is
  // sought as 102.
  const auto index = static_cast<int>(c - zh958r::form::form1Controls().data());
  for (HWND hwnd : windowsOf(main)) {
    if (hwnd != main && GetDlgCtrlID(hwnd) == firstControlId + index) {
      return hwnd;
    }
  }
  return nullptr;
}

HWND keyboardField(HWND main) {
  for (HWND hwnd : windowsOf(main)) {
    wchar_t name[32] = {};
    GetClassNameW(hwnd, name, 32);
    if (lstrcmpiW(name, L"Edit") == 0) {
      return hwnd;
    }
  }
  return nullptr;
}

void type(HWND field, const wchar_t* text) {
  for (const wchar_t* p = text; *p != 0; ++p) {
    // SendMessageW returns only once the window has handled the character, so the characters
    // arrive in order.
    SendMessageW(field, WM_CHAR, *p, 0);
  }
}

} // namespace probe
