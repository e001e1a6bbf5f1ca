#include "KeyboardField.h"

#include "ControlNames.h"
#include "ReadOnlyText.h"
#include "ScreenReader.h"

#include <QAccessibleWidget>

#include <limits>

namespace zh958r::qt {

namespace {

// Orca 43 speaks a name change of the focused object only when the event carries the new name,
// and Qt 6.4 sends the object instead; it does speak the focused object again, text included,
// when that object's value changes, and it compares only the number. So the field offers the X
// line as its text and the count of the X line's changes as its value: each change is spoken,
// and what is spoken is the text.
//
// A text field is spoken again with its name and role before the text ("Значение X текст. 15"
// for every digit); a spin box with its text alone. So the field shows itself as a spin box,
// which a screen reader speaks by name, text and role when it gets the focus. The Y line labels
// it, so that the focus and "where am I" tell Y beside X.
class KeyboardFieldAccessible : public QAccessibleWidget,
                                public ReadOnlyText,
                                public QAccessibleValueInterface {
public:
  explicit KeyboardFieldAccessible(KeyboardField* field)
      : QAccessibleWidget(field, QAccessible::SpinBox), field_(field) {}

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
  relations(QAccessible::Relation match) const override {
    auto related = QAccessibleWidget::relations(match);
    if (!(match & QAccessible::Label)) {
      return related;
    }
    const form::Control* label = form::labelledBy(*form::findControl(controls::keyboardField.name));
    const std::string_view labelName = label != nullptr ? label->name : std::string_view{};
    const QString name =
        QString::fromLatin1(labelName.data(), static_cast<qsizetype>(labelName.size()));
    if (auto* y = label != nullptr ? field_->window()->findChild<QWidget*>(name) : nullptr) {
      related.append({QAccessible::queryAccessibleInterface(y), QAccessible::Label});
    }
    return related;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) {
      return static_cast<QAccessibleTextInterface*>(static_cast<ReadOnlyText*>(this));
    }
    if (type == QAccessible::ValueInterface) {
      return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.focusable = true;
    return s;
  }

  using ReadOnlyText::text;
  QString text(QAccessible::Text t) const override { return QAccessibleWidget::text(t); }
  QString shownText() const override { return line(); }

  QVariant currentValue() const override { return field_->announcements(); }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return std::numeric_limits<int>::max(); }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

private:
  const QString& line() const { return field_->xLine(); }
  KeyboardField* field_;
};

QAccessibleInterface* fieldAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String(KeyboardField::staticMetaObject.className())) {
    return new KeyboardFieldAccessible(static_cast<KeyboardField*>(object));
  }
  return nullptr;
}

} // namespace

KeyboardField::KeyboardField(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
  static const bool installed = [] {
    QAccessible::installFactory(fieldAccessible);
    return true;
  }();
  Q_UNUSED(installed);
}

void KeyboardField::showXLine(const QString& xLine) {
  if (xLine == xLine_) {
    return;
  }
  xLine_ = xLine;
  ++announcements_;
  if (QAccessible::isActive()) {
    QAccessibleValueChangeEvent event(this, announcements_);
    QAccessible::updateAccessibility(&event);
  }
}

} // namespace zh958r::qt
