// Start-up: the application, the main window with its calculator, the hidden help window, the
// event loop. Without a display to show them on, the program says so in one line and ends with
// status 1, instead of letting Qt abort or wait for ever on a display that does not answer.
#include "Form.h"
#include "Images.h"
#include "PlatformGuard.h"
#include "Probes.h"
#include "Startup.h"
#include "TextLocale.h"
#include "Unit1.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  namespace qt = zh958r::qt;
  // The instance part of WM_CLASS: the desktop matches the window to its entry by it. Set before
  // the displays are asked, as nothing may write the environment while a probe may read it.
  qputenv("RESOURCE_NAME", zh958r::qt::applicationId);
  const qt::DisplayRequest request = qt::displayRequestOf(argc, argv);
  const qt::StartupPlan plan = qt::planStartup(request, qt::realProbes());
  if (!plan.failure.empty()) {
    std::fprintf(stderr, "%s\n", plan.failure.c_str());
    return 1;
  }
  std::vector<char*> arguments(argv, argv + argc + 1);
  std::string platformOption = "-platform";
  std::string platforms = qt::platformList(plan.platforms);
  if (plan.narrowed) {
    // Qt would try a display that does not answer before the one that does, and wait on it.
    // On the command line, which beats QT_QPA_PLATFORM, and not in the environment, which a probe
    // that was left behind may still be reading.
    arguments = qt::argumentsWithoutPlatform(argc, argv);
    arguments.insert(arguments.begin() + 1, {platformOption.data(), platforms.data()});
  }
  int qtArgc = static_cast<int>(arguments.size()) - 1;
  qt::PlatformGuard guard(qt::pluginFailureMessage(plan.platforms));
  QApplication app(qtArgc, arguments.data());
  guard.release();
  zh958r::qt::useUtf8CharacterType();
  QCoreApplication::setApplicationName(QString::fromLatin1(zh958r::qt::applicationId));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(zh958r::qt::applicationId));
  QApplication::setWindowIcon(zh958r::qt::programIcon());
  try {
    const char separator = zh958r::decimalSeparatorOfLocale(zh958r::numericLocaleFromEnvironment());
    zh958r::qt::TForm1 form1(separator);
    form1.show();
    form1.activateWindow();
    app.exec();
  } catch (const std::exception& e) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(zh958r::form::applicationTitle.data()),
                    QString::fromUtf8(zh958r::errorBoxText(e.what())), QMessageBox::Ok);
    box.exec();
  }
  // Qt's Wayland connection can deadlock while it takes itself down (Qt 6.4: a reader thread
  // waits for ever for a read the other one prepared and never made), leaving a process with no
  // window that never ends. On Wayland nothing is left to do once the windows are gone: the
  // compositor lets go of everything a client held when its connection closes.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    std::fflush(nullptr);
    std::_Exit(0);
  }
  return 0;
}
