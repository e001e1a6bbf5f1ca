// The small pieces of the shell on their own: typed keys as Windows-1251 bytes, centring, the
// activation rule, and the start-up check for a display.
#include "Activation.h"
#include "KeyCodes.h"
#include "Placement.h"
#include "Startup.h"

#include <QTest>
#include <QWidget>

using namespace zh958r::qt;

class UnitsTest : public QObject {
  Q_OBJECT

private slots:
  void windows1251Bytes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("byte"); // -1: no character
    QTest::newRow("digit") << int(Qt::Key_7) << "7" << 55;
    QTest::newRow("full stop") << int(Qt::Key_Period) << "." << 46;
    QTest::newRow("comma") << int(Qt::Key_Comma) << "," << 44;
    QTest::newRow("asterisk") << int(Qt::Key_Asterisk) << "*" << 42;
    QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << 13;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "\r" << 13;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b" << 8;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << "\x1b" << 27;
    QTest::newRow("blank") << int(Qt::Key_Space) << " " << 32;
    QTest::newRow("А") << 0x0410 << "А" << 0xC0;
    QTest::newRow("я") << 0x042F << "я" << 0xFF;
    QTest::newRow("Ж") << 0x0416 << "Ж" << 0xC6;
    QTest::newRow("Ё") << 0x0401 << "Ё" << 0xA8;
    QTest::newRow("ё") << 0x0451 << "ё" << 0xB8;
    QTest::newRow("not in the code page") << int(Qt::Key_unknown) << "€" << -1;
    QTest::newRow("arrow") << int(Qt::Key_Left) << "" << -1;
    QTest::newRow("F5") << int(Qt::Key_F5) << "" << -1;
    QTest::newRow("two characters") << int(Qt::Key_unknown) << "ab" << -1;
  }

  void windows1251Bytes() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, byte);
    const auto b = windows1251Byte(key, text);
    QCOMPARE(b ? int(*b) : -1, byte);
  }

  void centring_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("even") << QRect(0, 0, 1024, 768) << QSize(316, 410) << QPoint(354, 179);
    QTest::newRow("odd differences truncate")
        << QRect(0, 0, 1025, 769) << QSize(316, 410) << QPoint(354, 179);
    QTest::newRow("second screen")
        << QRect(1920, 0, 1280, 1024) << QSize(480, 500) << QPoint(2320, 262);
    QTest::newRow("window larger than the screen")
        << QRect(0, 0, 300, 200) << QSize(316, 410) << QPoint(0, 0);
  }

  void centring() {
    QFETCH(QRect, screen);
    QFETCH(QSize, frame);
    QFETCH(QPoint, at);
    QCOMPARE(centredPosition(screen, frame), at);
  }

  // Focus moves between the two windows (M main, H help), another program (O, no window of
  // ours) and other windows of ours such as an error box (B); 'a' marks an activation.
  void activation_data() {
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("activations");
    QTest::newRow("first display") << "M"
                                   << "a";
    QTest::newRow("another program and back") << "MOM"
                                              << "a..";
    QTest::newRow("error box and back") << "MBM"
                                        << "a..";
    QTest::newRow("help and back") << "MHM"
                                   << "a.a";
    QTest::newRow("help, another program, main") << "MHOM"
                                                 << "a..a";
    QTest::newRow("help, another program, help") << "MHOH"
                                                 << "a...";
    QTest::newRow("twice to help") << "MHMHM"
                                   << "a.a.a";
  }

  void activation() {
    QFETCH(QString, moves);
    QFETCH(QString, activations);
    QWidget main, help, box;
    for (QWidget* w : {&main, &help, &box}) {
      w->winId(); // creates the native window
    }
    Activation a(&main, &help);
    QString seen;
    for (QChar m : moves) {
      const QWindow* to = m == u'M'   ? main.windowHandle()
                          : m == u'H' ? help.windowHandle()
                          : m == u'B' ? box.windowHandle()
                                      : nullptr;
      seen += a.focusMovedTo(to) ? u'a' : u'.';
    }
    QCOMPARE(seen, activations);
  }

  void displayCheck_data() {
    QTest::addColumn<bool>("platformArgument");
    QTest::addColumn<QString>("qpa");
    QTest::addColumn<QString>("x11");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << false << ""
                             << ""
                             << ""
                             << "zh958r: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                                "start it in a graphical session";
    QTest::newRow("X display that does not open")
        << false << ""
        << ":987"
        << ""
        << "zh958r: no display: cannot open the X display \":987\"";
    QTest::newRow("Wayland") << false << ""
                             << ""
                             << "wayland-0"
                             << "";
    QTest::newRow("platform chosen") << false << "offscreen"
                                     << ""
                                     << ""
                                     << "";
    QTest::newRow("-platform argument") << true << ""
                                        << ""
                                        << ""
                                        << "";
  }

  void displayCheck() {
    QFETCH(bool, platformArgument);
    QFETCH(QString, qpa);
    QFETCH(QString, x11);
    QFETCH(QString, wayland);
    QFETCH(QString, message);
    const DisplayRequest r{platformArgument, qpa.toStdString(), x11.toStdString(),
                           wayland.toStdString()};
    QCOMPARE(QString::fromStdString(missingDisplayMessage(r)), message);
  }

  void platformArgumentIsFound_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("found");
    QTest::newRow("none") << QStringList{"zh958r"} << false;
    QTest::newRow("-platform xcb") << QStringList{"zh958r", "-platform", "xcb"} << true;
    QTest::newRow("--platform=xcb") << QStringList{"zh958r", "-platform=xcb"} << true;
    QTest::newRow("other") << QStringList{"zh958r", "-style", "fusion"} << false;
  }

  void platformArgumentIsFound() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, found);
    std::vector<QByteArray> bytes;
    std::vector<char*> argv;
    for (const QString& a : arguments) {
      bytes.push_back(a.toLocal8Bit());
    }
    for (QByteArray& b : bytes) {
      argv.push_back(b.data());
    }
    QCOMPARE(displayRequestOf(int(argv.size()), argv.data()).platformArgument, found);
  }
};

QTEST_MAIN(UnitsTest)
#include "tst_units.moc"
