// What a screen reader learns of each control through the system's accessibility interface:
// the system's own object for the window, with the name, description, keyboard shortcut and
// role of the form table. The keyboard field, which holds the focus, offers the X line as its
// value and announces every change of it.
#pragma once

#include "Form.h"

#include <windows.h>

namespace zh958r::win32 {

// The answer to WM_GETOBJECT for the window of `control`, or 0 when the request is not for
// the client object (the caller then passes the message on). `valueOf`, if not null, is the
// window whose text is the control's value: the X line for the keyboard field.
LRESULT accessibleObject(HWND hwnd, const form::Control& control, WPARAM wParam, LPARAM lParam,
                         HWND valueOf = nullptr);

// Tells a screen reader that the value of the keyboard field `field`, the X line, has changed.
void announceXLine(HWND field);

} // namespace zh958r::win32
