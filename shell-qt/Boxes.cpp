#include "Boxes.h"

#include "ScreenReader.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace zh958r::qt {

namespace {

// Value panels leave this margin in the panel colour between the bevel and the text.
constexpr int valuePanelMargin = 2;

Qt::Alignment horizontal(form::Align align) {
  switch (align) {
  case form::Align::Right:
    return Qt::AlignRight;
  case form::Align::Center:
    return Qt::AlignHCenter;
  case form::Align::Left:
    break;
  }
  return Qt::AlignLeft;
}

QColor colourOf(form::Colour colour, const QWidget& widget) {
  if (colour == form::face) {
    return widget.palette().color(QPalette::Window);
  }
  return QColor::fromRgb(colour);
}

// A box as a screen reader sees it: a button where a click does something, a check box for a
// parameter label, else text, or a group for the display and the angle switch frame that hold
// other controls (the form tables decide which).
QAccessible::Role roleOf(const form::Control& c) {
  switch (form::accessibleRole(c)) {
  case form::Role::PushButton:
  case form::Role::ToggleButton:
    return QAccessible::Button;
  case form::Role::CheckBox:
    return QAccessible::CheckBox;
  case form::Role::StaticText:
    return QAccessible::StaticText;
  case form::Role::Slider:
  case form::Role::Text:
  case form::Role::Grouping:
    break;
  }
  return QAccessible::Grouping;
}

class BoxAccessible : public QAccessibleWidget {
public:
  explicit BoxAccessible(Box* box) : QAccessibleWidget(box, roleOf(box->control())), box_(box) {}

  // A parameter label is checked while its parameter is marked.
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (const State* calculator = box_->calculatorState()) {
      const form::AccessibleState heard = form::accessibleState(box_->control(), *calculator);
      s.checkable = heard.checkable;
      s.checked = heard.checked;
    }
    return s;
  }

  QStringList actionNames() const override {
    return form::offersDefaultAction(box_->control()) ? QStringList{pressAction()} : QStringList();
  }
  void doAction(const QString& action) override {
    if (action == pressAction() && form::offersDefaultAction(box_->control())) {
      emit box_->clicked();
    }
  }

  // An F caption is the label of the key below it.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
  relations(QAccessible::Relation match) const override {
    auto related = QAccessibleWidget::relations(match);
    const std::string_view key = form::keyOfCaption(box_->control().name);
    if (key.empty() || !(match & QAccessible::Labelled) || box_->parentWidget() == nullptr) {
      return related;
    }
    const QString name = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
    if (auto* w = box_->parentWidget()->findChild<QWidget*>(name)) {
      related.append({QAccessible::queryAccessibleInterface(w), QAccessible::Labelled});
    }
    return related;
  }

private:
  Box* box_;
};

QAccessibleInterface* boxAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String(Box::staticMetaObject.className())) {
    return new BoxAccessible(static_cast<Box*>(object));
  }
  return nullptr;
}

} // namespace

void drawBevel(QPainter& painter, QRect rect, form::Bevel bevel, int width) {
  if (bevel == form::Bevel::None) {
    return;
  }
  const QColor light = Qt::white;
  const QColor dark = QColor(128, 128, 128);
  const QColor topLeft = bevel == form::Bevel::Raised ? light : dark;
  const QColor bottomRight = bevel == form::Bevel::Raised ? dark : light;
  QRect r = rect;
  for (int i = 0; i < width; ++i) {
    painter.fillRect(r.left(), r.top(), r.width(), 1, topLeft);
    painter.fillRect(r.left(), r.top(), 1, r.height(), topLeft);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
    painter.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
    r.adjust(1, 1, -1, -1);
  }
}

Box::Box(const form::Control& control, QWidget* parent)
    : QWidget(parent), control_(control),
      text_(QString::fromUtf8(control.text.data(), static_cast<qsizetype>(control.text.size()))),
      colour_(QColor::fromRgb(control.colour)), bevel_(control.bevel) {
  // The context menu opens on the release of the right button, not on its press, and only
  // on the controls that carry it.
  setContextMenuPolicy(control.popupMenu ? Qt::PreventContextMenu : Qt::NoContextMenu);
  setAttribute(Qt::WA_OpaquePaintEvent);
  static const bool accessibleFactoryInstalled = [] {
    QAccessible::installFactory(boxAccessible);
    return true;
  }();
  Q_UNUSED(accessibleFactoryInstalled);
  updateAccessibleName();
}

void Box::setText(const QString& text) {
  if (text == text_) {
    return;
  }
  text_ = text;
  updateAccessibleName();
  update();
}

void Box::setTextColour(QColor colour) {
  colour_ = colour;
  update();
}

void Box::updateAccessibleName() {
  setAccessibleName(QString::fromStdString(form::accessibleName(control_, text_.toStdString())));
}

void Box::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), colourOf(control_.background, *this));
  drawBevel(painter, rect(), bevel_, control_.bevelWidth);
  if (!text_.isEmpty()) {
    paintText(painter);
  }
  if (hasFocus()) {
    // Where Tab has put the focus: a dotted frame inside the box (inside the bevel of a panel).
    painter.setClipping(false);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    const int inset = control_.bevel == form::Bevel::None ? 0 : control_.bevelWidth;
    painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
  }
}

void Box::paintText(QPainter& painter) {
  painter.save();
  painter.setPen(colour_);
  painter.setFont(font());
  if (control_.kind == form::Kind::Label) {
    // One line from the top of the box, cut off at its edges (on the left when right-aligned).
    painter.drawText(
        rect(), static_cast<int>(horizontal(control_.align) | Qt::AlignTop | Qt::TextSingleLine),
        text_);
  } else {
    const int inset = control_.bevelWidth + valuePanelMargin;
    painter.setClipRect(rect().adjusted(inset, inset, -inset, -inset));
    painter.drawText(
        rect().adjusted(inset, inset, -inset, -inset),
        static_cast<int>(horizontal(control_.align) | Qt::AlignVCenter | Qt::TextSingleLine),
        text_);
  }
  painter.restore();
}

void Box::leftPress(bool countsAsClick) {
  leftHeld_ = true;
  clickOnRelease_ = countsAsClick;
  if (control_.pressEffect) {
    bevel_ = form::Bevel::Lowered;
    update();
  }
}

void Box::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    leftPress(true);
  }
  event->accept();
}

void Box::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    leftPress(false);
  }
  event->accept();
}

void Box::mouseReleaseEvent(QMouseEvent* event) {
  const bool inside = rect().contains(event->position().toPoint());
  if (event->button() == Qt::LeftButton && leftHeld_) {
    leftHeld_ = false;
    // The click runs while the panel is still sunk; then it rises.
    if (inside && clickOnRelease_ && !control_.onClick.empty()) {
      emit clicked();
    }
  }
  if (bevel_ != control_.bevel) {
    bevel_ = control_.bevel;
    update();
  }
  if (event->button() == Qt::RightButton && inside && control_.popupMenu) {
    emit contextMenuRequested(event->globalPosition().toPoint());
  }
  event->accept();
}

} // namespace zh958r::qt
