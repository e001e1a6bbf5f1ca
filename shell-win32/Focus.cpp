// The main window's keyboard focus beyond the keyboard field: Tab and Shift+Tab through the
// controls in the form's tab order, the focus of the labels and panels the window draws
// itself, and the context menu from the keyboard.
#include "Unit1.h"

#include "Accessible.h"
#include "ScreenReader.h"
#include "TabOrder.h"

namespace zh958r::win32 {

bool TForm1::dialogKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || (msg.wParam != VK_TAB && msg.wParam != VK_APPS)) {
    return false;
  }
  if (msg.hwnd != hwnd_ && IsChild(hwnd_, msg.hwnd) == FALSE) {
    return false; // the help window's
  }
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) {
    return false;
  }
  if (msg.wParam == VK_APPS) {
    // As Shift+F10 does through the system: not every system makes a menu of this key.
    SendMessageW(msg.hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(msg.hwnd), -1);
    return true;
  }
  moveFocus(GetKeyState(VK_SHIFT) < 0);
  return true;
}

std::string_view TForm1::focusedControl() {
  HWND focus = GetFocus();
  if (focus == hwnd_) {
    return drawnFocus_ != nullptr ? drawnFocus_->control->name : std::string_view();
  }
  const Widget* w = focus != nullptr ? widgetOf(focus) : nullptr;
  return w != nullptr ? w->control->name : std::string_view();
}

void TForm1::moveFocus(bool backwards) {
  std::string_view name = focusedControl();
  for (std::size_t i = 0; i < form::tabOrder().size(); ++i) {
    name = form::nextInTabOrder(name, backwards);
    if (Widget* w = widget(name)) {
      focusControl(*w);
      return;
    }
  }
}

void TForm1::focusControl(Widget& w) {
  if (w.hwnd != nullptr) {
    SetFocus(w.hwnd);
    return;
  }
  SetFocus(hwnd_);
  setDrawnFocus(&w);
}

void TForm1::setDrawnFocus(Widget* w) {
  if (w == drawnFocus_) {
    return;
  }
  if (drawnFocus_ != nullptr) {
    drawnFocus_->focused = false;
    redraw(*drawnFocus_);
  }
  drawnFocus_ = w;
  if (w != nullptr) {
    w->focused = true;
    redraw(*w);
    announceFocus(*w, drawnOn(w->canvas));
  }
}

void TForm1::contextMenuByKeyboard(Widget& w) {
  // At the middle of the control, as a right click there would open it.
  POINT p{(w.rect.left + w.rect.right) / 2, (w.rect.top + w.rect.bottom) / 2};
  ClientToScreen(w.canvas, &p);
  contextMenuRequested(w, p);
}

} // namespace zh958r::win32
