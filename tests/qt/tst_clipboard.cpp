// The context menu of the X line and the value panels: where it opens, how the clipboard text
// decides "Вставить", and copy and paste through the system clipboard.
#include "Harness.h"
#include "SelectionText.h"

#include <QClipboard>
#include <QMenu>
#include <QMimeData>

using namespace zh958r::qt;
using namespace zh958r::qt::test;

namespace {

// Through the window, as the system delivers a click: Qt 6.8's menu closes at a press that is
// not away from where the pointer was when it opened, and only a click through the window tells
// it where that was (a click sent straight to the control leaves the pointer nowhere, so that no
// press in the menu counts as moved).
void rightClick(const TForm1& w, std::string_view name) {
  QWidget* c = w.control(name);
  QVERIFY2(c != nullptr, name.data());
  QTest::mouseClick(w.windowHandle(), Qt::RightButton, {}, c->mapTo(&w, c->rect().center()));
}

// Chooses the entry `name` of the open context menu with a mouse click.
void choose(const TForm1& w, std::string_view name) {
  QMenu* menu = w.contextMenu();
  QTRY_VERIFY(menu->isVisible());
  QAction* action = w.menuItem(name);
  QVERIFY(action != nullptr);
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
  QTRY_VERIFY(!menu->isVisible());
}

void setClipboard(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
}

QString clipboard() {
  return QGuiApplication::clipboard()->text();
}

} // namespace

class ClipboardTest : public QObject {
  Q_OBJECT

private slots:
  void whereTheMenuOpens_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("at"); // in the control; (-1, -1) for its middle
    QTest::addColumn<bool>("opens");
    const QPoint middle(-1, -1);
    QTest::newRow("X line") << "Label37" << middle << true;
    for (std::string_view panel : zh958r::valuePanelNames) {
      QTest::newRow(panel.data()) << QString::fromLatin1(panel.data()) << middle << true;
    }
    QTest::newRow("Y line") << "Label36" << middle << false;
    QTest::newRow("display below the X line") << "Panel2" << QPoint(142, 61) << false;
    QTest::newRow("digit key") << "Button1" << middle << false;
    QTest::newRow("picture key") << "BitBtn2" << middle << false;
    QTest::newRow("parameter label") << "Label61" << middle << false;
    QTest::newRow("register label") << "Label56" << QPoint(20, 9) << false;
    QTest::newRow("window background") << "ClientArea" << QPoint(145, 200) << false;
  }

  void whereTheMenuOpens() {
    QFETCH(QString, control);
    QFETCH(QPoint, at);
    QFETCH(bool, opens);
    auto w = shownWindow();
    const QByteArray name = control.toLatin1();
    QWidget* c = name == "ClientArea" ? w->centralWidget() : w->control(name.constData());
    QVERIFY(c != nullptr);
    if (at == QPoint(-1, -1)) {
      at = c->rect().center();
    }
    // Through the window, so that Qt finds the control under the mouse itself.
    QTest::mouseClick(w->windowHandle(), Qt::RightButton, {}, c->mapTo(w.get(), at));
    QCoreApplication::processEvents();
    QCOMPARE(w->contextMenu()->isVisible(), opens);
    QCOMPARE(QApplication::activePopupWidget() != nullptr, opens);
    w->contextMenu()->hide();
  }

  // What the clipboard offers at the opening decides "Вставить"; "Копировать" always works.
  void pasteEnabledByTheClipboard_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("integer") << "42" << true << true;
    QTest::newRow("decimal comma") << "1,5" << true << true;
    QTest::newRow("blanks around") << "  -2,5E3 " << true << true;
    QTest::newRow("decimal point is not the separator") << "1.5" << true << false;
    QTest::newRow("letters") << "Калькулятор" << true << false;
    QTest::newRow("beyond the range") << "1e400" << true << false;
    QTest::newRow("empty text") << "" << true << false;
    QTest::newRow("no text at all") << "" << false << false;
  }

  void pasteEnabledByTheClipboard() {
    QFETCH(QString, text);
    QFETCH(bool, hasText);
    QFETCH(bool, enabled);
    auto w = shownWindow();
    if (hasText) {
      setClipboard(text);
    } else {
      auto* data = new QMimeData;
      data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
      QGuiApplication::clipboard()->setMimeData(data);
    }
    ErrorBoxCloser closer;
    rightClick(*w, "Label37");
    QTRY_VERIFY(w->contextMenu()->isVisible());
    QCOMPARE(w->menuItem("N8")->isEnabled(), enabled);
    QVERIFY(w->menuItem("N4")->isEnabled());
    w->contextMenu()->hide();
    QVERIFY2(!closer.seen.shown, "a text that is not a number is ignored silently");
  }

  void copy_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("copied");
    QTest::newRow("untouched register panel") << ""
                                              << "Panel12"
                                              << "0 ";
    QTest::newRow("X line: the value, not the typed text") << "Button1 Button11 Button5 Button10"
                                                           << "Label37"
                                                           << "1,5";
    QTest::newRow("stored register") << "Button7 Button23 Panel8"
                                     << "Panel8"
                                     << "7";
  }

  void copy() {
    QFETCH(QString, keys);
    QFETCH(QString, control);
    QFETCH(QString, copied);
    auto w = shownWindow();
    clickAll(*w, keys);
    setClipboard(QStringLiteral("old"));
    const QByteArray name = control.toLatin1();
    rightClick(*w, name.constData());
    choose(*w, "N4");
    QCOMPARE(clipboard(), copied);
  }

  // The bytes another X11 program offers, as the text the menu converts: cut at the first zero
  // byte, Latin-1 converted, bytes that are not UTF-8 replaced so that they make no number.
  void selectionBytesAsText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("latin1");
    QTest::addColumn<QByteArray>("text");
    const auto bytes = [](const char* s, int n) { return QByteArray(s, n); };
    QTest::newRow("number") << QByteArray("-2,5E3") << false << QByteArray("-2,5E3");
    QTest::newRow("ends at a zero byte") << bytes("12\0 9", 5) << false << QByteArray("12");
    QTest::newRow("zero byte first") << bytes("\0 9", 3) << false << QByteArray();
    QTest::newRow("Cyrillic kept") << QByteArray("\xd0\x96 5") << false << QByteArray("\xd0\x96 5");
    QTest::newRow("stray byte") << QByteArray("4\xff 2") << false << QByteArray("4\xef\xbf\xbd 2");
    QTest::newRow("sequence cut short")
        << QByteArray("7\xd0") << false << QByteArray("7\xef\xbf\xbd");
    QTest::newRow("overlong digit")
        << QByteArray("\xc0\xb1") << false << QByteArray("\xef\xbf\xbd\xef\xbf\xbd");
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << false
                               << QByteArray("\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
    QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x98\x80") << false
                                << QByteArray("\xf0\x9f\x98\x80");
    QTest::newRow("beyond U+10FFFF")
        << QByteArray("\xf4\x90\x80\x80") << false
        << QByteArray("\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
    QTest::newRow("Latin-1") << QByteArray("1\xe9 \xa0") << true
                             << QByteArray("1\xc3\xa9 \xc2\xa0");
    QTest::newRow("Latin-1 ends at a zero byte") << bytes("3\0\xe9", 3) << true << QByteArray("3");
  }

  void selectionBytesAsText() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, latin1);
    QFETCH(QByteArray, text);
    const std::string got =
        selectionText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                      latin1 ? SelectionEncoding::Latin1 : SelectionEncoding::Utf8);
    QCOMPARE(QByteArray::fromStdString(got), text);
  }

  // 3 ↑ then paste 5 into the X line: the stack is lifted once more.
  void pasteIntoTheXLineLifts() {
    auto w = shownWindow();
    clickAll(*w, QStringLiteral("Button3 BitBtn7"));
    setClipboard(QStringLiteral("5"));
    rightClick(*w, "Label37");
    choose(*w, "N8");
    QCOMPARE(xLine(*w), QStringLiteral("5"));
    QCOMPARE(yLine(*w), QStringLiteral("3"));
    QCOMPARE(w->calculator().state().Z, 3.0);
  }

  void pasteIntoAPanel() {
    auto w = shownWindow();
    setClipboard(QStringLiteral("2,25"));
    rightClick(*w, "Panel15");
    choose(*w, "N8");
    QCOMPARE(shown(*w, "Panel15"), QStringLiteral("2,25"));
    QCOMPARE(w->calculator().state().registerFile[9], 2.25);
    // A parameter panel takes the value but keeps its colour: nothing is marked.
    rightClick(*w, "Panel22");
    choose(*w, "N8");
    QCOMPARE(shown(*w, "Panel22"), QStringLiteral("2,25"));
    QCOMPARE(box(*w, "Panel22")->textColour(), QColor(0x80, 0x80, 0));
  }

  // The number read at the opening is pasted, even if the clipboard changed since.
  void pasteUsesTheTextReadAtTheOpening() {
    auto w = shownWindow();
    setClipboard(QStringLiteral("8"));
    rightClick(*w, "Label37");
    QTRY_VERIFY(w->contextMenu()->isVisible());
    setClipboard(QStringLiteral("9"));
    choose(*w, "N8");
    QCOMPARE(xLine(*w), QStringLiteral("8"));
  }
};

QTEST_MAIN(ClipboardTest)
#include "tst_clipboard.moc"
