#include "ClipboardRead.h"

#include "SelectionRead.h"
#include "WaylandSelection.h"
#include "X11Selection.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

// Last: Xlib's macros would reach into Qt's headers.
#include <X11/Xlib.h>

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
// at the read's deadline.
ClipboardContent awaited(SelectionRead::Work work) {
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  // Declared after the loop, so that it is gone, and cannot wake the loop, before the loop is.
  SelectionRead read(selectionTimeLimit, std::move(work), [&loop] {
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  const auto armed = [&] {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(read.deadline() - SelectionRead::Clock::now());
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
  std::optional<std::string> text = read.finished() ? read.result() : std::nullopt;
  return text ? ClipboardContent::of(std::move(*text)) : ClipboardContent::none();
}

// The X display Qt opened, which -display may have chosen over DISPLAY.
std::string qtX11Display() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 != nullptr ? x11->display() : nullptr;
  if (display != nullptr && DisplayString(display) != nullptr) {
    return DisplayString(display);
  }
  return qEnvironmentVariable("DISPLAY").toStdString();
}

} // namespace

SystemClipboard::SystemClipboard() : wayland_(WaylandSelection::ofQtDisplay()) {}
SystemClipboard::~SystemClipboard() = default;

ClipboardContent SystemClipboard::read() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // What the program itself put there needs no round trip; other platforms keep to Qt's own
  // reading.
  if (clipboard->ownsClipboard()) {
    return contentOf(clipboard->mimeData(QClipboard::Clipboard));
  }
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    return awaited([display = qtX11Display()](const SelectionRead::Progress& progress) {
      return readX11Selection(display, progress);
    });
  }
  if (wayland_ == nullptr) {
    return contentOf(clipboard->mimeData(QClipboard::Clipboard));
  }
  const std::shared_ptr<const SelectionPipe> pipe = wayland_->receiveText();
  if (pipe == nullptr) {
    return ClipboardContent::none();
  }
  return awaited([pipe](const SelectionRead::Progress& progress) {
    return readSelectionPipe(*pipe, progress);
  });
}

void SystemClipboard::write(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text), QClipboard::Clipboard);
}

} // namespace zh958r::qt
