#include "Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace zh958r::qt {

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

} // namespace zh958r::qt
