// The yardstick for the calculator's start-up: a bare Qt 6 window of the same shape, a menu
// bar, 30 push buttons and 4 labels, with nothing behind them.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("bare"));
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("File"));
  file->addAction(QStringLiteral("Exit"), &app, &QApplication::quit);
  window.menuBar()->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About"));
  auto* client = new QWidget(&window);
  client->setFixedSize(310, 364);
  for (int i = 0; i < 30; ++i) {
    auto* button = new QPushButton(QString::number(i), client);
    button->setGeometry(8 + (i % 6) * 50, 150 + (i / 6) * 40, 40, 30);
  }
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(QStringLiteral("0"), client);
    label->setGeometry(8, 8 + i * 30, 290, 24);
  }
  window.setCentralWidget(client);
  window.show();
  return app.exec();
}
