// The child windows of the main window, one per control of the form table, and the two window
// classes this program draws itself: labels (one line of text, aligned and clipped in its box)
// and panels (a bevelled box; the value panels also show a right-aligned text and sink while
// the left button is held on them).
#pragma once

#include "Form.h"

#include <string>

#include <windows.h>

namespace zh958r::win32 {

struct Widget;

// What the main window is told by its self-drawn children.
class WidgetHost {
public:
  // The control whose window has the ID `id`, or null.
  virtual Widget* widgetWithId(int id) = 0;
  virtual void widgetClicked(Widget& widget) = 0;
  // Returns false when the click ended in an error box: then the rest of the release, which
  // raises a pressed panel again, does not run.
  virtual bool panelClicked(Widget& widget) = 0;
  virtual void contextMenuRequested(Widget& widget, POINT screenPoint) = 0;
  virtual void sliderMoved() = 0;

protected:
  ~WidgetHost() = default;
};

struct Widget {
  const form::Control* control = nullptr;
  HWND hwnd = nullptr;
  std::wstring text;    // what a label or panel shows now
  COLORREF colour = 0;  // its text colour now
  HFONT font = nullptr; // owned by the main window's font cache
  bool sunken = false;  // a value panel held down by the left button
  bool pressed = false; // the left button went down on this label or panel
  bool clickable = false;
  WidgetHost* host = nullptr;
  // A system control's own window procedure, which the host's passes its messages on to; null
  // for the labels and panels drawn here.
  WNDPROC systemProc = nullptr;
};

COLORREF colourRef(form::Colour colour);

// The host is kept by the top-level window, and a control's window ID names its widget there:
// so a control window holds no data of its own, which under wine would cost a round trip to the
// server for each of them at start-up.
void setWidgetHost(HWND window, WidgetHost* host);
WidgetHost* widgetHost(HWND window);
// The widget of a control window, or null when its top-level window has no host.
Widget* widgetOf(HWND control);

// Registers the label and panel classes.
void registerWidgetClasses(HINSTANCE instance);
inline constexpr wchar_t labelClass[] = L"Zh958rLabel";
inline constexpr wchar_t panelClass[] = L"Zh958rPanel";

} // namespace zh958r::win32
