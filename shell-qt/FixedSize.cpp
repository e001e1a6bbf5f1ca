#include "FixedSize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <cstring>

namespace zh958r::qt {

namespace {

// xdg_toplevel.unset_maximized: requests of a stable protocol keep their numbers for good.
constexpr uint32_t unsetMaximizedRequest = 10;

// The window's xdg_toplevel on Qt's Wayland connection; none on other platforms.
wl_proxy* xdgToplevelOf(QWindow& window) {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    return nullptr;
  }
  auto* native = QGuiApplication::platformNativeInterface();
  auto* toplevel = native != nullptr ? static_cast<wl_proxy*>(native->nativeResourceForWindow(
                                           QByteArrayLiteral("xdg_toplevel"), &window))
                                     : nullptr;
  if (toplevel == nullptr || std::strcmp(wl_proxy_get_class(toplevel), "xdg_toplevel") != 0) {
    return nullptr;
  }
  return toplevel;
}

class MaximiseRefusal : public QObject {
public:
  explicit MaximiseRefusal(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
    watchNativeWindow();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) {
      return false;
    }
    if (event->type() == QEvent::Show) {
      // A window made when first shown has its native window only now.
      watchNativeWindow();
    } else if (event->type() == QEvent::WindowStateChange && window_.isMaximized()) {
      // After the change has run its course, so that the state sent back is the last word.
      QTimer::singleShot(0, this, [this] {
        window_.setWindowState(window_.windowState() & ~Qt::WindowMaximized);
      });
    }
    return false;
  }

private:
  void watchNativeWindow() {
    QWindow* native = window_.windowHandle();
    if (native == nullptr || native == watched_) {
      return;
    }
    watched_ = native;
    // Direct: the maximise button of Qt's own title bar on Wayland has just asked the
    // compositor (set_maximized), and the request still waits in the connection's buffer.
    connect(native, &QWindow::windowStateChanged, this, &MaximiseRefusal::takeBack,
            Qt::DirectConnection);
  }

  // Qt's Wayland plugin sends unset_maximized only once the compositor has configured the
  // window maximised, and it then has to draw the window at the compositor's size before it
  // can shrink it again: the fixed window would show at the size of the screen for a frame.
  // Sent right behind set_maximized, before Qt flushes its requests, the compositor reads both
  // at once and never configures the window maximised. A state the compositor gave is still
  // undone by the window state change above.
  void takeBack(Qt::WindowState state) {
    if (state != Qt::WindowMaximized || watched_ == nullptr) {
      return;
    }
    if (wl_proxy* toplevel = xdgToplevelOf(*watched_)) {
      wl_proxy_marshal_flags(toplevel, unsetMaximizedRequest, nullptr,
                             wl_proxy_get_version(toplevel), 0);
      watched_->setWindowStates(watched_->windowStates() & ~Qt::WindowMaximized);
    }
  }

  QWidget& window_;
  QPointer<QWindow> watched_;
};

} // namespace

void refuseMaximising(QWidget& window) {
  new MaximiseRefusal(window);
}

} // namespace zh958r::qt
