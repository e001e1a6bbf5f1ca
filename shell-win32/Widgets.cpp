#include "Widgets.h"

#include "Accessible.h"
#include "Dpi.h"

#include <windowsx.h>

namespace zh958r::win32 {

COLORREF colourRef(form::Colour colour) {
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
  SelectObject(dc, oldFont);
}

void paintPanel(const Widget& w, HDC dc, RECT rect, int dpi) {
  const Scale scale{dpi};
  fill(dc, rect, colourRef(w.control->background));
  form::Bevel bevel = w.control->bevel;
  if (w.sunken) {
    bevel = form::Bevel::Lowered;
  }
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

bool inside(HWND hwnd, LPARAM lParam) {
  RECT client;
  GetClientRect(hwnd, &client);
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return PtInRect(&client, p) != FALSE;
}

void setSunken(Widget& w, bool sunken) {
  if (w.sunken != sunken) {
    w.sunken = sunken;
    InvalidateRect(w.hwnd, nullptr, FALSE);
  }
}

// Mouse handling shared by labels and panels: a click is a press and a release inside the
// window; the second press of a double click gives no click but still sinks a value panel.
LRESULT mouse(Widget& w, UINT message, LPARAM lParam) {
  const bool pressEffect = w.control->pressEffect;
  switch (message) {
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    if (pressEffect) {
      setSunken(w, true);
    }
    w.pressed = message == WM_LBUTTONDOWN && w.clickable;
    SetCapture(w.hwnd);
    return 0;
  case WM_LBUTTONUP: {
    const bool click = w.pressed && inside(w.hwnd, lParam);
    w.pressed = false;
    if (GetCapture() == w.hwnd) {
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
    return 0;
  }
  case WM_RBUTTONUP:
    if (pressEffect) {
      setSunken(w, false);
    }
    if (w.control->popupMenu) {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(w.hwnd, &p);
      w.host->contextMenuRequested(w, p);
    }
    return 0;
  case WM_CAPTURECHANGED:
    w.pressed = false;
    return 0;
  default:
    return 0;
  }
}

LRESULT CALLBACK widgetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Widget* w = widgetOf(hwnd);
  if (w == nullptr) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  switch (message) {
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    if (w->control->kind == form::Kind::Panel) {
      paintPanel(*w, dc, client, windowDpi(hwnd));
    } else {
      paintLabel(*w, dc, client);
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  case WM_ERASEBKGND:
    return 1; // WM_PAINT fills the whole window
  case WM_GETOBJECT:
    if (const LRESULT object = accessibleObject(hwnd, *w->control, wParam, lParam)) {
      return object;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
  case WM_LBUTTONUP:
  case WM_RBUTTONUP:
  case WM_CAPTURECHANGED:
    return mouse(*w, message, lParam);
  case WM_HSCROLL:
    // The angle switch's slider reports to its panel.
    w->host->sliderMoved();
    return 0;
  case WM_COMMAND:
  case WM_NOTIFY:
  case WM_CTLCOLORSTATIC:
    return SendMessageW(GetAncestor(hwnd, GA_ROOT), message, wParam, lParam);
  default:
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

} // namespace

void registerWidgetClasses(HINSTANCE instance) {
  for (const wchar_t* name : {labelClass, panelClass}) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = widgetProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
  }
}

} // namespace zh958r::win32
