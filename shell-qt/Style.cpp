/*
 * Puts a proxy around the application's style that answers requests for the two toolbar extension
 * icons with a placeholder engine and passes other icon requests on. The placeholder holds the
 * base style, the icon's id and the layout direction. Its first paint, pixmap or size query
 * fetches the real icon, which then serves later queries.
 */
#include "Style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace zh958r::qt {

namespace {

// A stock icon of `style`, fetched on first use.
class DeferredIcon : public QIconEngine {
public:
  DeferredIcon(QStyle* style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
      : style_(style), which_(which), direction_(direction) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  // Answered without loading: asking whether the icon is empty must not trigger the fetch.
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("DeferredIcon"); }
  // The copy takes over the loaded state: cloned before the first use, it fetches for itself.
  QIconEngine* clone() const override { return new DeferredIcon(*this); }

private:
  QIcon& icon() {
    if (!loaded_) {
      // Set before the lookup, so the style is asked at most once; if it is already destroyed, the
      // icon stays empty.
      loaded_ = true;
      QStyleOption option;
      option.direction = direction_;
      if (style_ != nullptr) {
        icon_ = style_->standardIcon(which_, &option);
      }
    }
    return icon_;
  }

  // Becomes null when the style is destroyed, as an icon can outlive it.
  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  Qt::LayoutDirection direction_;
  QIcon icon_;
  bool loaded_ = false;
};

class DeferredIconStyle : public QProxyStyle {
public:
  explicit DeferredIconStyle(QStyle* base) : QProxyStyle(base) {
    // The mark by which useDeferredIconStyle() recognises a style already installed.
    setObjectName(QStringLiteral("DeferredIconStyle"));
  }

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton ||
        which == SP_ToolBarVerticalExtensionButton) {
      // Copied now, since `option` need not outlive this call; the later fetch carries over
      // nothing else from it.
      const Qt::LayoutDirection direction =
          option != nullptr ? option->direction : QGuiApplication::layoutDirection();
      return QIcon(new DeferredIcon(baseStyle(), which, direction));
    }
    return QProxyStyle::standardIcon(which, option, widget);
  }
};

} // namespace

void useDeferredIconStyle() {
  QStyle* current = QApplication::style();
  if (current == nullptr || current->objectName() == QStringLiteral("DeferredIconStyle")) {
    return;
  }
  // A fresh instance, because the proxy takes ownership of its base while the application owns the
  // current style and deletes it when replaced.
  QStyle* base = QStyleFactory::create(current->name());
  if (base == nullptr) {
    return;
  }
  QApplication::setStyle(new DeferredIconStyle(base));
}

} // namespace zh958r::qt
