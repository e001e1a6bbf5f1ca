#include "PlatformGuard.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace zh958r::qt {

namespace {

// A message handler is a plain function, so what it needs sits here while a guard is active.
struct Held {
  std::string failure;
  std::vector<std::string> messages;
  QtMessageHandler previous = nullptr;
};
Held* held = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", held->failure.c_str());
    std::fflush(stderr);
    std::_Exit(1); // Qt's state is past saving here; nothing of the program has run yet
  }
  held->messages.push_back(qFormatLogMessage(type, context, message).toStdString());
}

} // namespace

PlatformGuard::PlatformGuard(std::string failure) {
  held = new Held{std::move(failure), {}, nullptr};
  held->previous = qInstallMessageHandler(holdMessage);
}

PlatformGuard::~PlatformGuard() {
  release();
}

void PlatformGuard::release() {
  if (!active_) {
    return;
  }
  active_ = false;
  qInstallMessageHandler(held->previous);
  for (const std::string& message : held->messages) {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
  delete held;
  held = nullptr;
}

} // namespace zh958r::qt
