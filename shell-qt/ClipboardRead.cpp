#include "ClipboardRead.h"

#include "X11Selection.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

namespace zh958r::qt {

namespace {

// A clipboard text ends at its first zero character, as a zero-terminated string does.
ClipboardContent contentOf(const QString& text) {
  const qsizetype end = text.indexOf(QChar(0));
  return ClipboardContent::of((end < 0 ? text : text.left(end)).toUtf8().toStdString());
}

ClipboardContent contentOf(const QMimeData* data) {
  return data != nullptr && data->hasText() ? contentOf(data->text()) : ClipboardContent::none();
}

// Waits for the read in an event loop of its own that leaves out only user input, and gives up
// at the read's deadline, which an incremental transfer pushes on while its parts keep coming.
std::optional<std::string> readX11Clipboard(const std::string& display) {
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  // Declared after the loop, so that it is gone, and cannot wake the loop, before the loop is.
  X11SelectionRead read(display, {}, [&loop] {
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  const auto armed = [&] {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(read.deadline() -
                                                                   X11SelectionRead::Clock::now());
    if (left.count() <= 0) {
      return false;
    }
    deadline.start(std::min(left, std::chrono::milliseconds(1000)));
    return true;
  };
  QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
    if (!armed()) {
      loop.quit();
    }
  });
  if (!read.finished() && armed()) {
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  return read.finished() ? read.result() : std::nullopt;
}

} // namespace

ClipboardContent clipboardAtPopup() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // What the program itself put there needs no round trip; other platforms than X11 keep to
  // Qt's own reading.
  if (QGuiApplication::platformName() != QLatin1String("xcb") || clipboard->ownsClipboard()) {
    return contentOf(clipboard->mimeData(QClipboard::Clipboard));
  }
  std::optional<std::string> text = readX11Clipboard(qEnvironmentVariable("DISPLAY").toStdString());
  return text ? ClipboardContent::of(std::move(*text)) : ClipboardContent::none();
}

void SystemClipboard::write(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text), QClipboard::Clipboard);
}

} // namespace zh958r::qt
