#include "Keys.h"

#include "Images.h"

#include <QPainter>

namespace zh958r::qt {

namespace {

const QColor darkShadow(64, 64, 64);
const QColor shadow(128, 128, 128);

// The dotted frame of the key that holds the keyboard focus.
void drawFocusFrame(QPainter& painter, QRect rect) {
  QPen pen(Qt::black, 1, Qt::DotLine);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

} // namespace

Key::Key(const form::Control& control, QImage picture, QWidget* parent)
    : QAbstractButton(parent), control_(control), picture_(std::move(picture)) {
  if (control.kind == form::Kind::Button) {
    setText(QString::fromUtf8(control.text.data(), static_cast<qsizetype>(control.text.size())));
  }
  // Tab reaches every key; a click gives none the focus: the calculator moves it (to F and П
  // after they are pressed).
  setFocusPolicy(Qt::TabFocus);
  setContextMenuPolicy(Qt::NoContextMenu);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Key::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (control_.kind == form::Kind::BitBtn) {
    paintPictureKey(painter);
  } else {
    paintTextKey(painter);
  }
}

void Key::paintTextKey(QPainter& painter) {
  const QRect r = rect();
  painter.fillRect(r, palette().color(QPalette::Button));
  if (isDown()) {
    painter.setPen(darkShadow);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.setPen(shadow);
    painter.drawRect(r.adjusted(1, 1, -2, -2));
  } else {
    // A raised key: light above and left, a shadow and a dark edge below and right.
    painter.fillRect(r.left(), r.top(), r.width() - 1, 1, Qt::white);
    painter.fillRect(r.left(), r.top(), 1, r.height() - 1, Qt::white);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, darkShadow);
    painter.fillRect(r.right(), r.top(), 1, r.height(), darkShadow);
    painter.fillRect(r.left() + 1, r.bottom() - 1, r.width() - 2, 1, shadow);
    painter.fillRect(r.right() - 1, r.top() + 1, 1, r.height() - 2, shadow);
  }
  const int shift = isDown() ? 1 : 0;
  painter.setPen(QColor::fromRgb(control_.colour));
  painter.setFont(font());
  painter.drawText(r.translated(shift, shift), Qt::AlignCenter | Qt::TextSingleLine, text());
  if (hasFocus()) {
    drawFocusFrame(painter, r.adjusted(4, 4, -4, -4));
  }
}

void Key::paintPictureKey(QPainter& painter) {
  const QRect r = rect();
  // The picture's transparent last row and column let the key's own face show through.
  painter.fillRect(r, palette().color(QPalette::Button));
  const QPixmap pixmap = crispPixmap(picture_, r.size(), devicePixelRatioF());
  if (isDown()) {
    // Pressed: the picture moves one pixel down and right under a dark edge.
    painter.drawPixmap(QPoint(1, 1), pixmap);
    painter.fillRect(r.left(), r.top(), r.width(), 1, darkShadow);
    painter.fillRect(r.left(), r.top(), 1, r.height(), darkShadow);
  } else {
    painter.drawPixmap(QPoint(0, 0), pixmap);
  }
  if (hasFocus()) {
    drawFocusFrame(painter, r.adjusted(3, 3, -4, -4));
  }
}

} // namespace zh958r::qt
