#include "Accessibility.h"

#include "Form.h"
#include "Keys.h"
#include "ReadOnlyText.h"
#include "ScreenReader.h"

#include <QAccessibleWidget>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QSlider>

#include <system_error>

namespace zh958r::qt {

namespace {

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// F and П are toggle buttons, held down while their prefix waits. Qt's bridge to a screen
// reader knows no toggle button: it shows a checkable button of its own as a check box, and so
// do these two, checked while pending.
QAccessible::Role keyRole(const form::Control& c) {
  return form::accessibleRole(c) == form::Role::ToggleButton ? QAccessible::CheckBox
                                                             : QAccessible::Button;
}

// A key is a push button whose Press action clicks it. Its keyboard key is exposed as the
// action's key binding only: a real shortcut would let the key bypass the keyboard field, which
// decides who receives a typed character.
class KeyAccessible : public QAccessibleWidget {
public:
  explicit KeyAccessible(Key* key) : QAccessibleWidget(key, keyRole(key->control())), key_(key) {}

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction()) {
      key_->click();
    }
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    const form::AccessibleInfo* info = form::accessibleInfo(key_->control().name);
    if (action != pressAction() || info == nullptr || info->shortcut.empty()) {
      return {};
    }
    return {qs(info->shortcut)};
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = key_->focusPolicy() != Qt::NoFocus || key_->hasFocus();
    if (const State* calculator = key_->calculatorState()) {
      const form::AccessibleState heard = form::accessibleState(key_->control(), *calculator);
      s.checkable = heard.checkable;
      s.checked = heard.checked;
    }
    return s;
  }

  // The captions above the key, which show its F meaning, label it.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
  relations(QAccessible::Relation match) const override {
    auto related = QAccessibleWidget::relations(match);
    const form::AccessibleInfo* info = form::accessibleInfo(key_->control().name);
    if (info == nullptr || !(match & QAccessible::Label) || key_->parentWidget() == nullptr) {
      return related;
    }
    for (std::string_view caption : info->captions) {
      if (auto* w = key_->parentWidget()->findChild<QWidget*>(qs(caption))) {
        related.append({QAccessible::queryAccessibleInterface(w), QAccessible::Label});
      }
    }
    return related;
  }

private:
  Key* key_;
};

// The angle switch is heard with its value text, "Р" or "Г". Qt's bridge gives a slider's
// value as a number only, and a screen reader speaks a slider by that number ("1", "100
// процентов"), so the switch shows itself as a spin box whose text is the value text: a screen
// reader speaks that text when the switch moves. Its actions: Press moves it to the other
// position, as a click on the other end does; increase and decrease as for any slider.
class AngleSwitchAccessible : public QAccessibleWidget,
                              public ReadOnlyText,
                              public QAccessibleValueInterface {
public:
  explicit AngleSwitchAccessible(QSlider* slider)
      : QAccessibleWidget(slider, QAccessible::SpinBox), slider_(slider) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) {
      return static_cast<QAccessibleTextInterface*>(static_cast<ReadOnlyText*>(this));
    }
    if (type == QAccessible::ValueInterface) {
      return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QStringList actionNames() const override {
    return {pressAction(), increaseAction(), decreaseAction()};
  }
  void doAction(const QString& action) override {
    if (action == pressAction()) {
      slider_->setValue(slider_->value() == slider_->minimum() ? slider_->maximum()
                                                               : slider_->minimum());
    } else if (action == increaseAction()) {
      slider_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    } else if (action == decreaseAction()) {
      slider_->triggerAction(QAbstractSlider::SliderSingleStepSub);
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  using ReadOnlyText::text;
  QString text(QAccessible::Text t) const override { return QAccessibleWidget::text(t); }
  QString shownText() const override { return valueText(); }

  QVariant currentValue() const override { return slider_->value(); }
  void setCurrentValue(const QVariant& value) override { slider_->setValue(value.toInt()); }
  QVariant maximumValue() const override { return slider_->maximum(); }
  QVariant minimumValue() const override { return slider_->minimum(); }
  QVariant minimumStepSize() const override { return slider_->singleStep(); }

private:
  QString valueText() const {
    const form::Control* c = form::findControl(slider_->objectName().toStdString());
    return c == nullptr ? QString() : qs(form::accessibleValueText(*c, slider_->value()));
  }
  QSlider* slider_;
};

QAccessibleInterface* keyAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String(Key::staticMetaObject.className())) {
    return new KeyAccessible(static_cast<Key*>(object));
  }
  if (className == QLatin1String(QSlider::staticMetaObject.className()) &&
      object->objectName() == qs(controls::angleSwitch)) {
    return new AngleSwitchAccessible(static_cast<QSlider*>(object));
  }
  return nullptr;
}

} // namespace

void installKeyAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(keyAccessible);
    return true;
  }();
  Q_UNUSED(installed);
}

std::future<void> sessionBusMeanwhile() {
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland"))) {
    return {};
  }
  try {
    // Qt's default bus connection is shared by every thread; the first to ask makes it.
    return std::async(std::launch::async, [] { QDBusConnection::sessionBus(); });
  } catch (const std::system_error&) {
    return {}; // no thread to spare: the bridge connects when it is made, as without this
  }
}

HeardStates::HeardStates(const State& state) : state_(state) {}

void HeardStates::watch(QWidget& widget, const form::Control& control) {
  const form::AccessibleState now = form::accessibleState(control, state_);
  if (now.checkable) {
    watched_.push_back({&widget, &control, now});
  }
}

void HeardStates::announceChanges() {
  for (Watched& w : watched_) {
    const form::AccessibleState now = form::accessibleState(*w.control, state_);
    if (now == w.heard) {
      continue;
    }
    w.heard = now;
    if (QAccessible::isActive()) {
      QAccessible::State changes;
      changes.checked = true;
      QAccessibleStateChangeEvent event(w.widget, changes);
      QAccessible::updateAccessibility(&event);
    }
  }
}

void describe(QWidget& widget, std::string_view name) {
  const std::string description = form::accessibleDescription(name);
  if (!description.empty()) {
    widget.setAccessibleDescription(QString::fromStdString(description));
  }
}

} // namespace zh958r::qt
