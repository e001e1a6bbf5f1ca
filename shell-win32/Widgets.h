// The controls of the main window and how the ones this program draws itself are drawn and
// take the mouse. The system controls (keys, the keyboard field, the slider) and the panels
// that hold other controls have a child window each; the labels and the value panels have none:
// the window they lie on draws them and passes their mouse input on, so that the window comes
// up without the round trips to the server that 74 more child windows cost under wine.
// Labels show one line of text, aligned and clipped in their box; panels are a bevelled box,
// and the value panels also show a right-aligned text and sink while the left button is held
// on them.
#pragma once

#include "Form.h"

#include <memory>
#include <span>
#include <string>

#include <windows.h>

namespace zh958r::win32 {

struct Widget;
class ShownTexts;

// What the main window is told by its self-drawn controls, and what it tells them.
class WidgetHost {
public:
  // The control whose window has the ID `id`, or null.
  virtual Widget* widgetWithId(int id) = 0;
  // The controls without a window that lie on `canvas`, bottom first: labels in table order,
  // then panels in table order (a panel lies over the labels it overlaps).
  virtual std::span<Widget* const> drawnOn(HWND canvas) = 0;
  virtual void widgetClicked(Widget& widget) = 0;
  // Returns false when the click ended in an error box: then the rest of the release, which
  // raises a pressed panel again, does not run.
  virtual bool panelClicked(Widget& widget) = 0;
  virtual void contextMenuRequested(Widget& widget, POINT screenPoint) = 0;
  virtual void sliderMoved() = 0;
  // What the controls show, for a screen reader's questions on any thread; null for none.
  virtual std::shared_ptr<const ShownTexts> shownTexts() = 0;

protected:
  ~WidgetHost() = default;
};

struct Widget {
  const form::Control* control = nullptr;
  HWND hwnd = nullptr;   // its own window, or null for a control drawn by the window it lies on
  HWND canvas = nullptr; // the window it is drawn on and takes the mouse through
  RECT rect{};           // its place in the canvas's client area
  std::wstring text;     // what a label or panel shows now
  COLORREF colour = 0;   // its text colour now
  HFONT font = nullptr;  // owned by the main window's font cache
  bool sunken = false;   // a value panel held down by the left button
  bool pressed = false;  // the left button went down on this label or panel, which can be clicked
  bool held = false;     // the left button went down on it and its canvas has the mouse
  bool focused = false;  // it has the keyboard focus, which its canvas holds for it (Tab)
  bool checked = false;  // F or П pending, a parameter marked: as a screen reader was last told
  bool clickable = false;
  WidgetHost* host = nullptr;
  // A system control's own window procedure, which the host's passes its messages on to; null
  // for the labels and panels drawn here.
  WNDPROC systemProc = nullptr;
};

COLORREF colourRef(form::Colour colour);

// The ID of the control window of the form table's control `index`, and the number a click on
// it comes to the main window with (WM_COMMAND), also for a control drawn by its canvas.
inline constexpr int firstControlId = 100;

// The host is kept by the top-level window, and a control window's ID names its widget there:
// so a control window holds no data of its own, which under wine would cost a round trip to the
// server for each of them at start-up.
void setWidgetHost(HWND window, WidgetHost* host);
WidgetHost* widgetHost(HWND window);
// The widget of a control window, or null when its top-level window has no host.
Widget* widgetOf(HWND control);

// Whether a control is drawn by the window it lies on: labels, and panels that hold no other
// control.
bool drawnByCanvas(const form::Control& control, std::span<const form::Control> all);

// Draws the controls without a window of `canvas` that meet `update`, each over the ones below.
void paintDrawn(WidgetHost& host, HWND canvas, HDC dc, const RECT& update);

// The visible control without a window on top at `point` of the canvas's client area, or null.
Widget* drawnAt(WidgetHost& host, HWND canvas, POINT point);

// Mouse messages of a canvas: `own` is the canvas's own widget (a panel), or null for the main
// window. Returns false for a message that is not a mouse message handled here.
bool canvasMouse(WidgetHost& host, HWND canvas, Widget* own, UINT message, LPARAM lParam);

// Marks a control's place for drawing again.
void redraw(const Widget& widget);

// Registers the panel class: the panels that hold other controls.
void registerWidgetClasses(HINSTANCE instance);
inline constexpr wchar_t panelClass[] = L"Zh958rPanel";

} // namespace zh958r::win32
