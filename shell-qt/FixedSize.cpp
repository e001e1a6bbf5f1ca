#include "FixedSize.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace zh958r::qt {

namespace {

class MaximiseRefusal : public QObject {
public:
  explicit MaximiseRefusal(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::WindowStateChange &&
        window_.isMaximized()) {
      // After the change has run its course, so that the state sent back is the last word.
      QTimer::singleShot(0, this, [this] {
        window_.setWindowState(window_.windowState() & ~Qt::WindowMaximized);
      });
    }
    return false;
  }

private:
  QWidget& window_;
};

} // namespace

void refuseMaximising(QWidget& window) {
  new MaximiseRefusal(window);
}

} // namespace zh958r::qt
