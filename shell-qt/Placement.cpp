#include "Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace zh958r::qt {

namespace {

// How long after the first display the frame may still change, in steps of `frameCheckStep`.
constexpr int frameChecks = 20;
constexpr int frameCheckStep = 50; // milliseconds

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
  // Framing keeps the client area where it is; a user's move shifts it.
  auto* timer = new QTimer(&window);
  timer->setInterval(frameCheckStep);
  auto checks = std::make_shared<int>(0);
  const QPoint clientAt = window.geometry().topLeft();
  const QSize frameBefore = window.frameGeometry().size();
  QObject::connect(timer, &QTimer::timeout, &window,
                   [&window, timer, checks, clientAt, frameBefore] {
                     const bool moved = window.geometry().topLeft() != clientAt;
                     const bool framed = window.frameGeometry().size() != frameBefore;
                     if (framed && !moved) {
                       centreOnScreen(window);
                     }
                     if (framed || moved || ++*checks >= frameChecks) {
                       timer->deleteLater();
                       timer->stop();
                     }
                   });
  timer->start();
}

} // namespace zh958r::qt
