// What the probes that work zh958r.exe from another process share: starting the program,
// finding its main window once it is up, its windows and its controls' windows, the state of
// its thread's windows, and the texts and accessible objects they ask it for.
#pragma once

#include <oleacc.h>
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace probe {

inline constexpr int firstControlId = 100; // the main window numbers its controls from here

std::wstring widen(std::string_view utf8);
std::string narrow(const std::wstring& text);

VARIANT childId(LONG id);
using Getter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);
std::wstring property(IAccessible* object, Getter get, LONG child = CHILDID_SELF);
// The client object of `window`, or null; the caller releases it.
IAccessible* objectOf(HWND window);

// Starts `program` (a Windows path); false when it cannot be started.
bool startProgram(const wchar_t* program, PROCESS_INFORMATION& process);
// The main window once it is up — shown, with the focus on one of its controls — within `ms`
// milliseconds; null when it did not come up.
HWND mainWindow(DWORD ms);

// Every window of the program: the main window first, then its descendants.
std::vector<HWND> windowsOf(HWND main);
// The window of the main window's control `name` of the form table, null for a control without
// one (it is drawn by the window it lies on).
HWND controlWindow(HWND main, std::string_view name);
// The keyboard field: the one edit control.
HWND keyboardField(HWND main);
// Types `text` into the keyboard field, one character message each, as the keyboard would.
void type(HWND field, const wchar_t* text);
// The active window and the focus of the thread that owns `window`.
GUITHREADINFO guiThread(HWND window);

} // namespace probe
