// What the parts of the accessibility probe share: texts, the checks and their count, the
// accessible objects of the program's windows, and the announcements heard from it.
#pragma once

#include "Form.h"
#include "program_windows.h"

#include <oleacc.h>
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace probe {

// Says on stderr what the probe does next ("step: ..."): when a call into the program or the
// system never returns, the last step says where the run stood.
void step(const std::string& what);

// Counts a failed check and prints it.
void fail(const std::string& what);
int failures();
void check(const std::string& what, const std::wstring& expected, const std::wstring& actual);

// The state bits of a child (or of the object itself), 0 when it gives none.
LONG stateOf(IAccessible* object, LONG child = CHILDID_SELF);

// The control of the form table whose accessible name `name` is, with or without what it shows.
const zh958r::form::Control* controlNamed(const std::wstring& name);

// The program's announcements from now on, of every kind, until stopListening.
void startListening(DWORD processId);
void stopListening();
void forgetHeard();
// Whether the program has announced `event` on `child` of the client object of `hwnd`; for a
// null `hwnd`, on any window.
bool announced(DWORD event, HWND hwnd, LONG child = CHILDID_SELF);
// Whether the system has told of a menu window of the program: Windows says a popup menu
// starts, wine only that its window was made or shown.
bool menuAnnounced();
// Lets announcements come in until `test` holds, for at most `ms` milliseconds; whether it held.
bool waitFor(const std::function<bool()>& test, DWORD ms = 15000);

// The X line as a screen reader finds it: the display's child named "Строка X: …".
struct XLine {
  HWND canvas = nullptr;
  LONG child = 0;
};
std::wstring nameOf(const XLine& line);

// The keyboard, as a blind user works the calculator: Tab and Shift+Tab through the controls in
// the form's order with the focus announced, Space on a key and on a panel, typed characters
// ignored off the keyboard field, the pressed and checked states with their announcements, the
// angle switch's value, the context menu from the Menu key, and the default actions of the
// controls without a window.
void checkKeyboard(HWND main, HWND field, const XLine& xLine);

} // namespace probe
