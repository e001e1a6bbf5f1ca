// Start-up: the application, the main window with its calculator, the hidden help window, the
// event loop. Without a display the program says so in one line instead of letting Qt abort.
#include "Form.h"
#include "Images.h"
#include "Startup.h"
#include "TextLocale.h"
#include "Unit1.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  const std::string noDisplay =
      zh958r::qt::missingDisplayMessage(zh958r::qt::displayRequestOf(argc, argv));
  if (!noDisplay.empty()) {
    std::fprintf(stderr, "%s\n", noDisplay.c_str());
    return 1;
  }
  // The instance part of WM_CLASS: the desktop matches the window to its entry by it.
  qputenv("RESOURCE_NAME", zh958r::qt::applicationId);
  QApplication app(argc, argv);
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
  return 0;
}
