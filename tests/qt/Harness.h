// Shared by the Qt tests: a shown, active main window and real input events on its controls.
#pragma once

#include "Boxes.h"
#include "Keys.h"
#include "Unit1.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace zh958r::qt::test {

// Activation arrives from the platform after the request: wait until `window` has the focus.
inline bool waitUntilActive(QWidget* window) {
  return QTest::qWaitFor([&] {
    return window->windowHandle() != nullptr &&
           QGuiApplication::focusWindow() == window->windowHandle();
  });
}

// A fresh main window with a decimal comma, shown and active, its help window hidden.
inline std::unique_ptr<TForm1> shownWindow(char separator = ',') {
  auto w = std::make_unique<TForm1>(separator);
  w->show();
  w->activateWindow();
  if (!waitUntilActive(w.get())) {
    qWarning("the main window did not become active");
  }
  return w;
}

inline Box* box(const TForm1& w, std::string_view name) {
  return qobject_cast<Box*>(w.control(name));
}

inline QString shown(const TForm1& w, std::string_view name) {
  const Box* b = box(w, name);
  return b != nullptr ? b->text() : QStringLiteral("<no box %1>").arg(name.data());
}

inline QString xLine(const TForm1& w) {
  return shown(w, "Label37");
}
inline QString yLine(const TForm1& w) {
  return shown(w, "Label36");
}

// A left click in the middle of the control, as press and release events.
inline void click(const TForm1& w, std::string_view name) {
  QWidget* c = w.control(name);
  QVERIFY2(c != nullptr, name.data());
  QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
}

// Clicks the controls named in `names`, separated by blanks: "Button1 Button2 BitBtn7".
inline void clickAll(const TForm1& w, const QString& names) {
  for (const QString& name : names.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QByteArray n = name.toUtf8();
    click(w, std::string_view(n.constData(), static_cast<std::size_t>(n.size())));
  }
}

// Keys typed where the keyboard focus is, as the user types them.
inline void type(const QString& text) {
  for (QChar c : text) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target != nullptr);
    if (c == QLatin1Char('\r')) {
      QTest::keyClick(target, Qt::Key_Return);
    } else if (c == QLatin1Char('\b')) {
      QTest::keyClick(target, Qt::Key_Backspace);
    } else if (c == QChar(27)) {
      QTest::keyClick(target, Qt::Key_Escape);
    } else if (c.unicode() < 0x80) {
      QTest::keyClicks(target, QString(c));
    } else {
      QTest::sendKeyEvent(QTest::Click, target, Qt::Key(c.toUpper().unicode()), QString(c),
                          Qt::NoModifier);
    }
  }
}

// What an error box showed; the box is closed with its OK button as soon as it is open.
struct ErrorBoxSeen {
  bool shown = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  Qt::WindowModality modality = Qt::NonModal;
};

class ErrorBoxCloser : public QObject {
public:
  ErrorBoxCloser() {
    connect(&timer_, &QTimer::timeout, this, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) {
        return;
      }
      seen.shown = true;
      seen.title = box->windowTitle();
      seen.text = box->text();
      seen.icon = box->icon();
      seen.modality = box->windowModality();
      seen.buttons.clear();
      for (QAbstractButton* b : box->buttons()) {
        seen.buttons << b->text();
      }
      seen.count += 1;
      if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->click();
      } else {
        box->reject();
      }
    });
    timer_.start(10);
  }
  struct : ErrorBoxSeen {
    int count = 0;
  } seen;

private:
  QTimer timer_;
};

} // namespace zh958r::qt::test
