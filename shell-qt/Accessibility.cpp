#include "Accessibility.h"

#include "Form.h"
#include "Keys.h"
#include "ScreenReader.h"

#include <QAccessibleWidget>
#include <QDBusConnection>
#include <QGuiApplication>

#include <system_error>

namespace zh958r::qt {

namespace {

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A key is a push button whose Press action clicks it. Its keyboard key is exposed as the
// action's key binding only: a real shortcut would let the key bypass the keyboard field, which
// decides who receives a typed character.
class KeyAccessible : public QAccessibleWidget {
public:
  explicit KeyAccessible(Key* key) : QAccessibleWidget(key, QAccessible::Button), key_(key) {}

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

QAccessibleInterface* keyAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String(Key::staticMetaObject.className())) {
    return new KeyAccessible(static_cast<Key*>(object));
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

void describe(QWidget& widget, std::string_view name) {
  const std::string description = form::accessibleDescription(name);
  if (!description.empty()) {
    widget.setAccessibleDescription(QString::fromStdString(description));
  }
}

} // namespace zh958r::qt
