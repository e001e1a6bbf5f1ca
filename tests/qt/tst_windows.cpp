// The menu bar, the help window and its text, and when the main window counts as activated.
#include "Harness.h"
#include "Unit2.h"

#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QWindow>

using namespace zh958r::qt;
using namespace zh958r::qt::test;

namespace {

// Activates `window` as the user would by clicking into it.
void activate(QWidget* window) {
  window->activateWindow();
  QVERIFY(waitUntilActive(window));
}

} // namespace

class WindowsTest : public QObject {
  Q_OBJECT

private slots:
  // Every entry of both menus as the form describes it (whose own test holds the texts).
  void menuEntries() {
    auto w = shownWindow();
    for (const auto& items : {zh958r::form::mainMenu(), zh958r::form::popupMenu()}) {
      for (const zh958r::form::MenuItem& item : items) {
        const QByteArray name(item.name.data(), qsizetype(item.name.size()));
        QAction* a = w->menuItem(item.name);
        QVERIFY2(a != nullptr, name.constData());
        QCOMPARE(a->text(), QString::fromUtf8(item.text.data(), qsizetype(item.text.size())));
        QCOMPARE(a->isEnabled(), item.enabled);
        QCOMPARE(a->isSeparator(), item.separator);
        QVERIFY2(a->shortcut().isEmpty(), "no entry has a keyboard shortcut");
      }
    }
  }

  // The "Файл" menu in order, opened with the mouse: the greyed entries cannot be chosen.
  void fileMenuOrderAndGreyedEntries() {
    auto w = shownWindow();
    QMenu* file = w->menuItem("N1")->menu();
    QStringList names;
    for (QAction* a : file->actions()) {
      names << a->objectName();
    }
    QCOMPARE(names, QStringList({"N2", "N3", "N6", "N7"}));
    file->popup(w->mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY(file->isVisible());
    for (const char* greyed : {"N2", "N3"}) {
      QSignalSpy chosen(w->menuItem(greyed), &QAction::triggered);
      QTest::mouseClick(file, Qt::LeftButton, {},
                        file->actionGeometry(w->menuItem(greyed)).center());
      QVERIFY2(chosen.isEmpty(), greyed);
    }
    file->hide();
  }

  // The memo shows the form's help text line by line (whose own test holds the text).
  void helpText() {
    TForm2 help(nullptr);
    const auto lines = zh958r::form::helpLines();
    QCOMPARE(help.memo()->document()->blockCount(), int(lines.size()));
    for (int i = 0; i < int(lines.size()); ++i) {
      const std::string_view line = lines[std::size_t(i)];
      QCOMPARE(help.memo()->document()->findBlockByNumber(i).text(),
               QString::fromUtf8(line.data(), qsizetype(line.size())));
    }
  }

  // Qt's own title bar on Wayland offers maximise whatever the window says; its click sets the
  // state on the native window, and the window takes it back at its fixed size.
  void maximisingIsUndone() {
    auto w = shownWindow();
    w->N10Click();
    for (QWidget* window : std::initializer_list<QWidget*>{w.get(), w->helpWindow()}) {
      const QSize size = window->size();
      window->windowHandle()->setWindowStates(Qt::WindowMaximized);
      QTRY_VERIFY2(!window->windowHandle()->windowStates().testFlag(Qt::WindowMaximized),
                   qPrintable(window->objectName()));
      QVERIFY(!window->isMaximized());
      QCOMPARE(window->size(), size);
    }
  }

  void helpWindow() {
    auto w = shownWindow();
    TForm2* help = w->helpWindow();
    QVERIFY(!help->isVisible());
    QCOMPARE(help->windowTitle(), QStringLiteral("Краткая справка"));
    QCOMPARE(help->size(), QSize(469, 458));
    QCOMPARE(help->minimumSize(), help->maximumSize());
    QVERIFY(!help->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!help->windowIcon().isNull());
    QPlainTextEdit* memo = help->memo();
    QCOMPARE(memo->objectName(), QStringLiteral("Memo1"));
    QCOMPARE(memo->geometry(), QRect(4, 4, 465, 449));
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->wordWrapMode(), QTextOption::WordWrap);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->font().pixelSize(), 11);
    // The text cannot be edited from the keyboard.
    w->menuItem("N10")->trigger();
    QVERIFY(waitUntilActive(help));
    QCOMPARE(QApplication::focusWidget(), memo);
    const QString before = memo->toPlainText();
    QTest::keyClicks(memo, QStringLiteral("abc"));
    QTest::keyClick(memo, Qt::Key_Delete);
    QCOMPARE(memo->toPlainText(), before);
  }

  // Centred the first time; after moving, closing and "Кратко..." it is where it was left,
  // scrolled as it was.
  void helpWindowComesBackWhereItWasLeft() {
    auto w = shownWindow();
    TForm2* help = w->helpWindow();
    w->menuItem("N10")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    const QRect screen = help->screen()->geometry();
    const QSize frame = help->frameGeometry().size();
    QCOMPARE(help->frameGeometry().topLeft(),
             QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2));
    help->move(40, 30);
    QScrollBar* bar = help->memo()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum() / 2);
    const int scrolled = bar->value();
    help->close();
    QVERIFY(!help->isVisible());
    QVERIFY2(w->isVisible(), "closing the help window does not end the program");
    w->menuItem("N10")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QCOMPARE(help->pos(), QPoint(40, 30));
    QCOMPARE(bar->value(), scrolled);
  }

  void mainWindowIsCentredAtFirst() {
    auto w = shownWindow();
    const QRect screen = w->screen()->geometry();
    const QSize frame = w->frameGeometry().size();
    QCOMPARE(w->frameGeometry().topLeft(),
             QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2));
  }

  // The first activation gives the keyboard to the receiver at once.
  void keyboardWorksAtStart() {
    auto w = shownWindow();
    QCOMPARE(QApplication::focusWidget(), w->control("Edit1"));
    type(QStringLiteral("7"));
    QCOMPARE(xLine(*w), QStringLiteral("7"));
  }

  // Back from the help window: the number being typed is finished and F is cancelled.
  void returnFromHelpActivates() {
    auto w = shownWindow();
    type(QStringLiteral("12"));
    click(*w, "BitBtn12");
    w->menuItem("N10")->trigger();
    QVERIFY(waitUntilActive(w->helpWindow()));
    activate(w.get());
    QCOMPARE(w->calculator().state().prefixMode, zh958r::PrefixNone);
    QCOMPARE(QApplication::focusWidget(), w->control("Edit1"));
    type(QStringLiteral("3"));
    QCOMPARE(xLine(*w), QStringLiteral("3"));
    QCOMPARE(yLine(*w), QStringLiteral("12"));
  }

  // Closing the help window (its close button, Alt+F4) hands the keyboard back to the main
  // window by itself, whatever the window manager does with the focus then: the main window
  // is activated, the number being typed is finished and F is cancelled.
  void closingHelpActivatesMain() {
    auto w = shownWindow();
    type(QStringLiteral("12"));
    click(*w, "BitBtn12");
    w->menuItem("N10")->trigger();
    QVERIFY(waitUntilActive(w->helpWindow()));
    w->helpWindow()->close();
    QVERIFY(waitUntilActive(w.get()));
    QCOMPARE(w->calculator().state().prefixMode, zh958r::PrefixNone);
    QCOMPARE(QApplication::focusWidget(), w->control("Edit1"));
    type(QStringLiteral("3"));
    QCOMPARE(xLine(*w), QStringLiteral("3"));
    QCOMPARE(yLine(*w), QStringLiteral("12"));
  }

  // Another program (here: a window that is not one of the calculator's), a menu or an
  // error box taking the focus and giving it back is no activation: F stays pending.
  void otherWindowsDoNotActivate() {
    auto w = shownWindow();
    type(QStringLiteral("12"));
    click(*w, "BitBtn12");
    QWidget other;
    other.resize(100, 100);
    other.show();
    activate(&other);
    activate(w.get());
    QCOMPARE(w->calculator().state().prefixMode, zh958r::PrefixF);
    QTest::mouseClick(w->control("Panel6"), Qt::RightButton);
    QTRY_VERIFY(w->contextMenu()->isVisible());
    w->contextMenu()->hide();
    QCoreApplication::processEvents();
    QCOMPARE(w->calculator().state().prefixMode, zh958r::PrefixF);
    // F is still pending: the next key runs its function.
    click(*w, "BitBtn2");
    QCOMPARE(xLine(*w), QStringLiteral("144"));
  }

  // Help, then another program, then the main window: the help window was ours last.
  void helpThenOtherProgramThenMainActivates() {
    auto w = shownWindow();
    click(*w, "BitBtn12");
    w->menuItem("N10")->trigger();
    QVERIFY(waitUntilActive(w->helpWindow()));
    QWidget other;
    other.show();
    activate(&other);
    activate(w.get());
    QCOMPARE(w->calculator().state().prefixMode, zh958r::PrefixNone);
  }

  void minimisingTheMainWindowMinimisesTheHelpWindow() {
    auto w = shownWindow();
    w->menuItem("N10")->trigger();
    QVERIFY(waitUntilActive(w->helpWindow()));
    w->showMinimized();
    QTRY_VERIFY(w->helpWindow()->isMinimized());
    w->showNormal();
    QTRY_VERIFY(!w->helpWindow()->isMinimized());
    QVERIFY(w->helpWindow()->isVisible());
  }

  // Minimised on its own, the help window comes back with "Кратко..." and is the active one.
  void helpMinimisedAloneComesBack() {
    auto w = shownWindow();
    w->menuItem("N10")->trigger();
    TForm2* help = w->helpWindow();
    QVERIFY(waitUntilActive(help));
    help->showMinimized();
    QTRY_VERIFY(help->isMinimized());
    activate(w.get());
    w->menuItem("N10")->trigger();
    QTRY_VERIFY(!help->isMinimized());
    QVERIFY(help->isVisible());
    QVERIFY(waitUntilActive(help));
    QVERIFY(!w->isMinimized());
  }

  // "Выход" ends the event loop at once, also while the help window is open.
  void exitEndsTheProgram() {
    auto w = shownWindow();
    w->menuItem("N10")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(w->helpWindow()));
    QTimer::singleShot(0, w.get(), [&] { w->menuItem("N7")->trigger(); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
  }

  void closingTheMainWindowEndsTheProgram() {
    auto w = shownWindow();
    w->menuItem("N10")->trigger();
    QTimer::singleShot(0, w.get(), [&] { w->close(); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
  }
};

QTEST_MAIN(WindowsTest)
#include "tst_windows.moc"
