#include "Placement.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace zh958r::qt {

namespace {

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// The frame the window manager has put round `window`, from its _NET_FRAME_EXTENTS (left,
// right, top, bottom); nothing while it has none.
std::optional<QMargins> frameExtents(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t extents) {
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
  std::optional<QMargins> margins;
  if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    margins = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                       static_cast<int>(v[3]));
  }
  std::free(reply);
  return margins;
}

// Centres a newly shown X11 window once more when the window manager has framed and mapped
// it, by the frame it reports, and goes away. Qt learns the frame late and from the frame
// window's geometry, which can still be 1 × 1 pixels then: a window centred by that hangs off
// to the lower right. So the frame is read from _NET_FRAME_EXTENTS, and the client area is
// placed directly, which needs no frame from Qt. Nothing runs in between: the X events of the
// window (its map, a change of the property) say when. Without a window manager the window
// never gets a frame and the first centring stands.
class FrameWatch : public QObject, public QAbstractNativeEventFilter {
public:
  FrameWatch(QWidget& window, xcb_connection_t* connection)
      : QObject(&window), window_(window), connection_(connection),
        extents_(atomNamed(connection, "_NET_FRAME_EXTENTS")) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }

  ~FrameWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (done_ || type != "xcb_generic_event_t") {
      return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const xcb_window_t ours = static_cast<xcb_window_t>(window_.internalWinId());
    switch (event->response_type & 0x7f) {
    case XCB_MAP_NOTIFY:
      if (reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == ours) {
        mapped_ = true;
        centreWhenFramed();
      }
      break;
    case XCB_PROPERTY_NOTIFY: {
      const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
      if (property->window == ours && property->atom == extents_ && mapped_) {
        centreWhenFramed();
      }
      break;
    }
    default:
      break;
    }
    return false;
  }

private:
  void centreWhenFramed() {
    const std::optional<QMargins> frame =
        frameExtents(connection_, static_cast<xcb_window_t>(window_.internalWinId()), extents_);
    const QScreen* screen = window_.screen();
    QWindow* handle = window_.windowHandle();
    if (!frame || screen == nullptr || handle == nullptr) {
      return;
    }
    done_ = true;
    // A window of a fixed size is centred by that size. Its native window is made at Qt's
    // default size (640 × 480) before the layout fixes the size, and on a loaded machine Qt
    // may still report that old size when the window is mapped: centred by it, the window
    // keeps that top left corner, off centre, once the fixed size lands.
    const bool fixed = window_.minimumSize() == window_.maximumSize();
    const QSize size = fixed ? window_.minimumSize() : window_.size();
    const QSize outer = size.grownBy(*frame);
    const QPoint frameAt = centredPosition(screen->geometry(), outer);
    handle->setPosition(frameAt + QPoint(frame->left(), frame->top()));
    deleteLater();
  }

  QWidget& window_;
  xcb_connection_t* connection_;
  xcb_atom_t extents_;
  bool mapped_ = false;
  bool done_ = false;
};

} // namespace

QPoint centredPosition(QRect screen, QSize frameSize) {
  const int left = std::max(0, (screen.width() - frameSize.width()) / 2);
  const int top = std::max(0, (screen.height() - frameSize.height()) / 2);
  return screen.topLeft() + QPoint(left, top);
}

void centreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    return;
  }
  window.move(centredPosition(screen->geometry(), window.frameGeometry().size()));
}

void centreOnFirstDisplay(QWidget& window) {
  centreOnScreen(window);
  // The interface exists on every platform of a Qt built for X11; only xcb has a connection.
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 != nullptr && x11->connection() != nullptr) {
    new FrameWatch(window, x11->connection());
  }
}

} // namespace zh958r::qt
