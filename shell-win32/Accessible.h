// What a screen reader learns of each control through the system's accessibility interface:
// the system's own object for a window, with the name, description, keyboard shortcut and role
// of the form table. The controls without a window of their own (labels, value panels) are
// simple children of the object of the window they lie on, each with its name, role, place and
// state; a point on one of them finds it. The keyboard field, which holds the focus, offers the
// X line as its value and announces every change of it.
#pragma once

#include "Form.h"
#include "ScreenReader.h"

#include <cstddef>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include <windows.h>

namespace zh958r::win32 {

struct Widget;

// The answer to WM_GETOBJECT for `hwnd`, the window of `control` (null for the main window),
// on which the controls `drawn` lie, bottom first; 0 when the request is not for the client
// object (the caller then passes the message on). `valueOf`, if not null, is the control whose
// text is this one's value: the X line for the keyboard field.
LRESULT accessibleObject(HWND hwnd, const form::Control* control, std::span<Widget* const> drawn,
                         WPARAM wParam, LPARAM lParam, const form::Control* valueOf = nullptr);

// What each control of the form table shows now, by its index in the table. A screen reader's
// questions may come on another thread of this process: the main window writes every new text
// here, and the accessible objects read it, under a lock. No message carries it, as any program
// on the desktop could send one.
class ShownTexts {
public:
  explicit ShownTexts(std::size_t count) : texts_(count) {}
  void set(std::size_t index, const std::wstring& text);
  // Empty for an index beyond the table.
  std::wstring get(std::size_t index) const;

private:
  mutable std::mutex mutex_;
  std::vector<std::wstring> texts_;
};

// The message the main window answers with the states of a control that the calculator
// decides: wParam is the control's index in the form table, the answer a combination of the
// bits below. It changes nothing and carries no pointer.
inline constexpr UINT stateMessage = WM_APP + 3;
inline constexpr LRESULT stateChecked = 1; // F or П pending, a parameter marked
inline constexpr LRESULT stateFocused = 2; // a control without a window has the focus
LRESULT stateBits(const form::AccessibleState& state, bool focused);

// Tells a screen reader that the value of the keyboard field `field`, the X line, has changed.
void announceXLine(HWND field);

// Tells a screen reader that `widget`, a control without a window of its own, has the focus now;
// `drawn` are the controls on its canvas.
void announceFocus(const Widget& widget, std::span<Widget* const> drawn);

// Tells a screen reader that a state of `widget` has changed (pressed, checked); `drawn` are
// the controls on its canvas.
void announceState(const Widget& widget, std::span<Widget* const> drawn);

// Tells a screen reader that the name of `widget`, a value panel or a display line without a
// window of its own, has changed with what it shows; `drawn` are the controls on its canvas.
void announceShown(const Widget& widget, std::span<Widget* const> drawn);

} // namespace zh958r::win32
