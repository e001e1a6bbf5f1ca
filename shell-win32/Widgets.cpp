/*
 * Draws the labels and panels and turns a canvas's mouse messages into presses, clicks and context
 * menus for the host. Painting walks the drawnOn list from the bottom and hit testing from the
 * top, so the widget seen at a point is the one that takes the mouse. A press marks its widget as
 * held and captures the mouse, and later button messages go to that widget until the release or
 * the loss of the capture. The host must be set on the top-level window first: without it widgetOf
 * gives null and panelProc uses default handling.
 */
#include "Widgets.h"

#include "Accessible.h"
#include "Dpi.h"

#include <windowsx.h>

namespace zh958r::win32 {

COLORREF colourRef(form::Colour colour) {
  // The face colour is a marker looked up at each call. Other values hold red in the high byte,
  // while a COLORREF holds it in the low one: 0xFF8000 becomes 0x0080FF.
  if (colour == form::face) {
    return GetSysColor(COLOR_BTNFACE);
  }
  return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

void setWidgetHost(HWND window, WidgetHost* host) {
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(host));
}

WidgetHost* widgetHost(HWND window) {
  return reinterpret_cast<WidgetHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

Widget* widgetOf(HWND control) {
  // The root is found through any number of parents, so a control inside a panel reaches the same
  // host as one directly on the main window.
  WidgetHost* host = widgetHost(GetAncestor(control, GA_ROOT));
  return host != nullptr ? host->widgetWithId(GetDlgCtrlID(control)) : nullptr;
}

namespace {

UINT alignment(form::Align align) {
  switch (align) {
  case form::Align::Right:
    return DT_RIGHT;
  case form::Align::Center:
    return DT_CENTER;
  case form::Align::Left:
    break;
  }
  return DT_LEFT;
}

void fill(HDC dc, const RECT& rect, COLORREF colour) {
  SetBkColor(dc, colour);
  // With no text and ETO_OPAQUE this only fills the rectangle with the background colour, so no
  // brush has to be made and freed.
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void paintLabel(const Widget& w, HDC dc, RECT rect) {
  fill(dc, rect, colourRef(w.control->background));
  HGDIOBJ oldFont = SelectObject(dc, w.font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, w.colour);
  // One line from the top of the box; DrawText clips it at the box's edges, so a right-aligned
  // text that is too long loses its left end.
  DrawTextW(dc, w.text.c_str(), static_cast<int>(w.text.size()), &rect,
            DT_SINGLELINE | DT_NOPREFIX | DT_TOP | alignment(w.control->align));
  // The font belongs to a shared cache, and a font still selected into a device context cannot be
  // deleted.
  SelectObject(dc, oldFont);
}

void paintPanel(const Widget& w, HDC dc, RECT rect, int dpi) {
  const Scale scale{dpi};
  fill(dc, rect, colourRef(w.control->background));
  form::Bevel bevel = w.control->bevel;
  if (w.sunken) {
    bevel = form::Bevel::Lowered;
  }
  // Each ring is one pixel wide and shrinks the local copy of the rectangle, so a scaled width of
  // 2 draws two nested edges and leaves the text box 2 pixels smaller on each side before the
  // margin.
  const int rings = bevel == form::Bevel::None ? 0 : scale.px(w.control->bevelWidth);
  for (int i = 0; i < rings; ++i) {
    DrawEdge(dc, &rect, bevel == form::Bevel::Raised ? BDR_RAISEDINNER : BDR_SUNKENINNER, BF_RECT);
    InflateRect(&rect, -1, -1);
  }
  if (w.text.empty()) {
    return;
  }
  const int margin = scale.px(2);
  InflateRect(&rect, -margin, -margin);
  HGDIOBJ oldFont = SelectObject(dc, w.font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, w.colour);
  DrawTextW(dc, w.text.c_str(), static_cast<int>(w.text.size()), &rect,
            DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | alignment(w.control->align));
  SelectObject(dc, oldFont);
}

void paint(const Widget& w, HDC dc, int dpi) {
  if (w.control->kind == form::Kind::Panel) {
    paintPanel(w, dc, w.rect, dpi);
  } else {
    paintLabel(w, dc, w.rect);
  }
  // The dotted frame of a focused key, inside a panel's bevel and around a label's text.
  if (w.focused) {
    RECT frame = w.rect;
    if (w.control->kind == form::Kind::Panel) {
      // One unit more than the bevel: a bevel width of 1 puts the frame 2 units in, before
      // scaling.
      const int inset = Scale{dpi}.px(w.control->bevelWidth + 1);
      InflateRect(&frame, -inset, -inset);
    }
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    // DrawFocusRect inverts pixels, so drawing it twice would erase it. That cannot happen here,
    // because the widget's background has just been filled again.
    DrawFocusRect(dc, &frame);
  }
}

void setSunken(Widget& w, bool sunken) {
  if (w.sunken != sunken) {
    w.sunken = sunken;
    redraw(w);
  }
}

// The widget that the left button went down on, while its canvas has the mouse.
Widget* heldOn(WidgetHost& host, HWND canvas, Widget* own) {
  // The canvas's own widget is not among those drawn on it, so it is checked separately.
  if (own != nullptr && own->held) {
    return own;
  }
  for (Widget* w : host.drawnOn(canvas)) {
    if (w->held) {
      return w;
    }
  }
  return nullptr;
}

// A click is a press and a release inside the control; the second press of a double click
// gives no click but still sinks a value panel. While the button is down the canvas has the
// mouse, so the release comes to it wherever it happens.
void mouse(Widget& w, UINT message, LPARAM lParam) {
  const bool pressEffect = w.control->pressEffect;
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    if (pressEffect) {
      setSunken(w, true);
    }
    // A widget that cannot be clicked is still held, so that its release arrives and raises it
    // again.
    w.pressed = message == WM_LBUTTONDOWN && w.clickable;
    w.held = true;
    SetCapture(w.canvas);
    return;
  case WM_LBUTTONUP: {
    // Releasing outside the box gives no click, but a sunken panel still rises.
    const bool click = w.pressed && PtInRect(&w.rect, p) != FALSE;
    // Both flags are cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once, and
    // before the host runs the click, so neither finds the widget still held.
    w.pressed = false;
    w.held = false;
    if (GetCapture() == w.canvas) {
      ReleaseCapture();
    }
    bool finished = true;
    if (click) {
      if (w.control->kind == form::Kind::Panel) {
        finished = w.host->panelClicked(w);
      } else {
        w.host->widgetClicked(w);
      }
    }
    if (pressEffect && finished) {
      setSunken(w, false);
    }
    return;
  }
  case WM_RBUTTONUP:
    if (pressEffect) {
      setSunken(w, false);
    }
    if (w.control->popupMenu) {
      POINT screen = p;
      ClientToScreen(w.canvas, &screen);
      w.host->contextMenuRequested(w, screen);
    }
    return;
  default:
    return;
  }
}

LRESULT CALLBACK panelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Widget* w = widgetOf(hwnd);
  if (w == nullptr) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  switch (message) {
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // The panel's own box comes first, since its fill would cover the controls drawn on it.
    paint(*w, dc, windowDpi(hwnd));
    paintDrawn(*w->host, hwnd, dc, ps.rcPaint);
    EndPaint(hwnd, &ps);
    return 0;
  }
  case WM_ERASEBKGND:
    return 1; // WM_PAINT fills the whole window
  case WM_GETOBJECT:
    if (const LRESULT object =
            accessibleObject(hwnd, w->control, w->host->drawnOn(hwnd), wParam, lParam)) {
      return object;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  case WM_HSCROLL:
    // The angle switch's slider reports to its panel.
    w->host->sliderMoved();
    return 0;
  case WM_COMMAND:
  case WM_NOTIFY:
  case WM_CTLCOLORSTATIC:
    // Child controls notify their direct parent, which is this panel; the main window handles them
    // for all panels. They are sent, not posted, because the sender needs the answer, such as the
    // brush for WM_CTLCOLORSTATIC.
    return SendMessageW(GetAncestor(hwnd, GA_ROOT), message, wParam, lParam);
  default:
    if (canvasMouse(*w->host, hwnd, w, message, lParam)) {
      return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

} // namespace

bool drawnByCanvas(const form::Control& control, std::span<const form::Control> all) {
  if (control.kind == form::Kind::Label) {
    return true;
  }
  if (control.kind != form::Kind::Panel) {
    return false;
  }
  for (const form::Control& c : all) {
    // One child of any kind is enough, even a label: the panel then needs a window to serve as its
    // canvas.
    if (c.parent == control.name) {
      return false;
    }
  }
  return true;
}

void paintDrawn(WidgetHost& host, HWND canvas, HDC dc, const RECT& update) {
  const int dpi = windowDpi(canvas);
  for (const Widget* w : host.drawnOn(canvas)) {
    RECT common;
    if (w->control->visible && IntersectRect(&common, &w->rect, &update)) {
      paint(*w, dc, dpi);
    }
  }
}

Widget* drawnAt(WidgetHost& host, HWND canvas, POINT point) {
  const auto drawn = host.drawnOn(canvas);
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    // PtInRect leaves out the right and bottom edges: a box from 10 to 20 takes x from 10 to 19,
    // so adjoining boxes never share a pixel.
    if ((*it)->control->visible && PtInRect(&(*it)->rect, point)) {
      return *it;
    }
  }
  return nullptr;
}

bool canvasMouse(WidgetHost& host, HWND canvas, Widget* own, UINT message, LPARAM lParam) {
  switch (message) {
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
  case WM_LBUTTONUP:
  case WM_RBUTTONUP: {
    Widget* target = heldOn(host, canvas, own);
    // A release with nothing held finds no target, so a button pressed elsewhere and let go over a
    // widget does not click it. Other messages go to the topmost widget there, or else to the
    // canvas's own.
    if (target == nullptr && message != WM_LBUTTONUP) {
      target = drawnAt(host, canvas, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (target == nullptr) {
        target = own;
      }
    }
    if (target != nullptr) {
      mouse(*target, message, lParam);
    }
    return true;
  }
  case WM_CAPTURECHANGED:
    // Another window may take the mouse before the release; forgetting the press keeps a later
    // release from counting as a click. After a normal release nothing is held and this does
    // nothing.
    if (Widget* target = heldOn(host, canvas, own)) {
      target->pressed = false;
      target->held = false;
    }
    return true;
  default:
    return false;
  }
}

void redraw(const Widget& w) {
  // A widget with its own window is invalidated whole, a drawn one only in its box. No erase is
  // asked for, because painting fills the background itself.
  InvalidateRect(w.canvas, w.hwnd != nullptr ? nullptr : &w.rect, FALSE);
}

void registerWidgetClasses(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // Without this style the second press of a double click would arrive as a plain WM_LBUTTONDOWN
  // and count as another click.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = panelProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = panelClass;
  RegisterClassExW(&wc);
}

} // namespace zh958r::win32
