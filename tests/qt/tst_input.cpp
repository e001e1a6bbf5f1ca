// Clicks and typed characters sent as real widget events, checked on the display lines; the
// focus rule; the press effect of the value panels; the angle switch; the error box.
#include "Harness.h"

#include <QAccessible>
#include <QSlider>

using namespace zh958r::qt;
using namespace zh958r::qt::test;

class InputTest : public QObject {
  Q_OBJECT

private slots:
  // Mouse clicks on the keys, then what the X and Y lines show.
  void clicks_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::newRow("digits") << "Button1 Button2 Button3"
                            << "123"
                            << "0";
    QTest::newRow("comma") << "Button1 Button11 Button5"
                           << "1,5"
                           << "0";
    QTest::newRow("sign") << "Button7 Button12"
                          << "-7"
                          << "0";
    QTest::newRow("push") << "Button4 BitBtn7"
                          << "4"
                          << "4";
    QTest::newRow("add") << "Button3 BitBtn7 Button4 BitBtn3"
                         << "7"
                         << "0";
    QTest::newRow("subtract") << "Button9 BitBtn7 Button4 BitBtn5"
                              << "5"
                              << "0";
    QTest::newRow("multiply") << "Button6 BitBtn7 Button7 BitBtn2"
                              << "42"
                              << "0";
    QTest::newRow("divide") << "Button1 BitBtn7 Button4 BitBtn4"
                            << "0,25"
                            << "0";
    QTest::newRow("swap") << "Button1 BitBtn7 Button2 BitBtn6"
                          << "1"
                          << "2";
    QTest::newRow("new number lifts") << "Button8 BitBtn3 Button2"
                                      << "2"
                                      << "8";
    QTest::newRow("clear") << "Button5 BitBtn1"
                           << "0"
                           << "0";
    QTest::newRow("F then 7 is the sine") << "Button3 Button10 BitBtn12 Button7"
                                          << "0,5"
                                          << "0";
    QTest::newRow("exponent") << "Button2 Button13 Button3"
                              << "2 E3"
                              << "0";
  }

  void clicks() {
    QFETCH(QString, keys);
    QFETCH(QString, x);
    QFETCH(QString, y);
    auto w = shownWindow();
    clickAll(*w, keys);
    QCOMPARE(xLine(*w), x);
    QCOMPARE(yLine(*w), y);
  }

  // Characters typed where the focus is: the key map of the receiver.
  void typing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::newRow("full stop is the comma") << "12.5"
                                            << "12,5"
                                            << "0";
    QTest::newRow("comma") << "12,5"
                           << "12,5"
                           << "0";
    QTest::newRow("Enter pushes") << "3\r4+"
                                  << "7"
                                  << "0";
    QTest::newRow("Backspace pushes") << "3\b4+"
                                      << "7"
                                      << "0";
    QTest::newRow("minus") << "9\r4-"
                           << "5"
                           << "0";
    QTest::newRow("times") << "6\r7*"
                           << "42"
                           << "0";
    QTest::newRow("divided by") << "1\r4/"
                                << "0,25"
                                << "0";
    QTest::newRow("Esc clears") << "55\x1b"
                                << "0"
                                << "0";
    QTest::newRow("letters, blanks, = do nothing") << "1a Ж=e2"
                                                   << "12"
                                                   << "0";
  }

  void typing() {
    QFETCH(QString, typed);
    QFETCH(QString, x);
    QFETCH(QString, y);
    auto w = shownWindow();
    QCOMPARE(QApplication::focusWidget(), w->control("Edit1"));
    type(typed);
    QCOMPARE(xLine(*w), x);
    QCOMPARE(yLine(*w), y);
  }

  void keypadDigitsActLikeTheirTwins() {
    auto w = shownWindow();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7, Qt::KeypadModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(yLine(*w), QStringLiteral("7"));
  }

  // F, П and the slider take the focus: typed characters are not handled until a refresh.
  void focusTakers_data() {
    QTest::addColumn<QString>("taker");
    QTest::addColumn<QString>("refresher"); // a control whose click then refreshes the display
    QTest::addColumn<QString>("x");         // after typing 5 then
    // F with Cx cancels F and leaves the number being typed; П with a panel stores X, a panel
    // click recalls the register.
    QTest::newRow("F") << "BitBtn12"
                       << "BitBtn1"
                       << "125";
    QTest::newRow("П") << "Button23"
                       << "Panel9"
                       << "5";
    QTest::newRow("slider") << "TrackBar1"
                            << "Panel9"
                            << "5";
  }

  void focusTakers() {
    QFETCH(QString, taker);
    QFETCH(QString, refresher);
    QFETCH(QString, x);
    const QByteArray name = taker.toLatin1();
    auto w = shownWindow();
    type(QStringLiteral("12"));
    click(*w, name.constData());
    QCOMPARE(QApplication::focusWidget(), w->control(name.constData()));
    type(QStringLiteral("7+"));
    QCOMPARE(xLine(*w), QStringLiteral("12"));
    // The next refresh gives the focus back.
    click(*w, refresher.toLatin1().constData());
    QCOMPARE(QApplication::focusWidget(), w->control("Edit1"));
    type(QStringLiteral("5"));
    QCOMPARE(xLine(*w), x);
  }

  // On the focused F, Enter and Space are the key's own: they neither push nor reach the key
  // map, and F stays pending with the focus.
  void enterAndSpaceOnTheFocusedF_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
  }

  void enterAndSpaceOnTheFocusedF() {
    QFETCH(int, key);
    auto w = shownWindow();
    type(QStringLiteral("9"));
    click(*w, "BitBtn12");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), w->control("BitBtn12"));
    QCOMPARE(w->calculator().state().prefixMode, zh958r::PrefixF);
    QCOMPARE(yLine(*w), QStringLiteral("0"));
    // F is still pending: the key x² squares.
    click(*w, "BitBtn2");
    QCOMPARE(xLine(*w), QStringLiteral("81"));
  }

  void sliderSetsTheAngleUnit() {
    auto w = shownWindow();
    auto* slider = qobject_cast<QSlider*>(w->control("TrackBar1"));
    QVERIFY(slider != nullptr);
    // Radians: click the groove left of the thumb.
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(2, slider->height() / 2));
    QCOMPARE(slider->value(), 0);
    QCOMPARE(w->calculator().state().angleSwitchPosition, 0);
    clickAll(*w, QStringLiteral("Button1 BitBtn12 Button7"));
    QCOMPARE(xLine(*w), QStringLiteral("0,841470984807897"));
    // Arrow keys move the thumb of the focused slider.
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(2, slider->height() / 2));
    QCOMPARE(QApplication::focusWidget(), slider);
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(slider->value(), 1);
    QCOMPARE(w->calculator().state().angleSwitchPosition, 1);
  }

  // The value panel sinks while the left button is held and clicks on a release inside.
  void pressEffect() {
    auto w = shownWindow();
    Box* panel = box(*w, "Panel10");
    QVERIFY(panel != nullptr);
    clickAll(*w, QStringLiteral("Button8 Button23 Panel10 BitBtn1"));
    QCOMPARE(shown(*w, "Panel10"), QStringLiteral("8"));
    QCOMPARE(xLine(*w), QStringLiteral("0"));

    QTest::mousePress(panel, Qt::LeftButton, {}, panel->rect().center());
    QCOMPARE(panel->bevel(), zh958r::form::Bevel::Lowered);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(panel->bevel(), zh958r::form::Bevel::Raised);
    QCOMPARE(xLine(*w), QStringLiteral("0")); // released outside: nothing recalled

    QTest::mousePress(panel, Qt::LeftButton, {}, panel->rect().center());
    QTest::mouseRelease(panel, Qt::LeftButton, {}, panel->rect().center());
    QCOMPARE(panel->bevel(), zh958r::form::Bevel::Raised);
    QCOMPARE(xLine(*w), QStringLiteral("8"));
  }

  // The second press of a double click sinks the panel but recalls nothing more.
  void doubleClickRecallsOnce() {
    auto w = shownWindow();
    clickAll(*w, QStringLiteral("Button3 Button23 Panel7 BitBtn1"));
    Box* panel = box(*w, "Panel7");
    // Through the window, so that Qt itself turns the second press into a double click.
    QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {},
                       panel->mapTo(w.get(), panel->rect().center()));
    QCOMPARE(xLine(*w), QStringLiteral("3"));
    QCOMPARE(yLine(*w), QStringLiteral("0"));
  }

  void rightButtonLeavesThePanelRaised() {
    auto w = shownWindow();
    Box* panel = box(*w, "Panel6");
    QTest::mousePress(panel, Qt::RightButton, {}, panel->rect().center());
    QCOMPARE(panel->bevel(), zh958r::form::Bevel::Raised);
    QTest::mouseRelease(panel, Qt::RightButton, {}, panel->rect().center());
    QCOMPARE(panel->bevel(), zh958r::form::Bevel::Raised);
    QTRY_VERIFY(w->contextMenu()->isVisible());
    w->contextMenu()->hide();
  }

  void parameterLabelsAreClickable() {
    auto w = shownWindow();
    click(*w, "Label61");
    QCOMPARE(box(*w, "Label61")->textColour(), QColor(Qt::black));
    QCOMPARE(box(*w, "Label39")->textColour(), QColor(Qt::black));
    QCOMPARE(box(*w, "Panel21")->textColour(), QColor(Qt::black));
    QCOMPARE(box(*w, "Label62")->textColour(), QColor(0x80, 0x80, 0));
  }

  // An overflow ends the handler and shows the box; the calculator goes on afterwards.
  void errorBox_data() {
    QTest::addColumn<QString>("keys");
    QTest::newRow("exponent beyond the range")
        << "Button1 Button13 Button3 Button10 Button8 Button13 Button5";
    QTest::newRow("product beyond the range")
        << "Button1 Button13 Button2 Button10 Button10 BitBtn7 BitBtn2";
  }

  void errorBox() {
    QFETCH(QString, keys);
    auto w = shownWindow();
    ErrorBoxCloser closer;
    clickAll(*w, keys);
    QVERIFY(closer.seen.shown);
    QCOMPARE(closer.seen.count, 1);
    QCOMPARE(closer.seen.title, QStringLiteral("Ж9-58Р"));
    QCOMPARE(closer.seen.text, QStringLiteral("Floating point overflow."));
    QCOMPARE(closer.seen.icon, QMessageBox::Critical);
    QCOMPARE(closer.seen.buttons, QStringList({QStringLiteral("OK")}));
    QCOMPARE(closer.seen.modality, Qt::ApplicationModal);
    QVERIFY(waitUntilActive(w.get()));
    clickAll(*w, QStringLiteral("BitBtn1 Button4 Button2"));
    QCOMPARE(xLine(*w), QStringLiteral("42"));
  }

  // The overflow ends the handler before the display refresh that gives the focus back: the
  // key clicked keeps it, and after Return on the box the main window is active again with the
  // focus there. A typed digit then reaches no key; Space presses the focused key again.
  void overflowLeavesTheFocusOnTheKey() {
    auto w = shownWindow();
    clickAll(*w, QStringLiteral("Button1 Button13 Button3 Button10 Button10 BitBtn7"));
    const QString before = xLine(*w);
    QCOMPARE(before, QStringLiteral("1E300"));
    QTimer returnOnBox;
    int boxes = 0;
    connect(&returnOnBox, &QTimer::timeout, [&] {
      if (QWidget* box = QApplication::activeModalWidget()) {
        ++boxes;
        QTest::keyClick(box, Qt::Key_Return);
      }
    });
    returnOnBox.start(10);
    click(*w, "BitBtn2");
    QCOMPARE(boxes, 1);
    QVERIFY(waitUntilActive(w.get()));
    QCOMPARE(QApplication::focusWidget(), w->control("BitBtn2"));
    type(QStringLiteral("7"));
    QCOMPARE(xLine(*w), before);
    QCOMPARE(yLine(*w), QStringLiteral("1E300"));
    // Space presses × again: 1E300 (the old Y) times 0 (the old Z) is 0, and the refresh gives
    // the focus back to the keyboard field, where typing works again.
    type(QStringLiteral(" "));
    QCOMPARE(xLine(*w), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), w->control("Edit1"));
    type(QStringLiteral("7"));
    QCOMPARE(xLine(*w), QStringLiteral("7"));
    QCOMPARE(boxes, 1);
  }

  // x² overflowing leaves F armed: the next key runs its F function (+ under F is π).
  void overflowInTheSquareLeavesFArmed() {
    auto w = shownWindow();
    ErrorBoxCloser closer;
    clickAll(*w, QStringLiteral("Button1 Button13 Button2 Button10 Button10 BitBtn12 BitBtn2"));
    QCOMPARE(closer.seen.count, 1);
    QVERIFY(waitUntilActive(w.get()));
    QCOMPARE(xLine(*w), QStringLiteral("1 E200")); // as typed: F leaves the line alone
    type(QStringLiteral("7"));
    QCOMPARE(xLine(*w), QStringLiteral("1 E200"));
    click(*w, "BitBtn3");
    QCOMPARE(xLine(*w), QStringLiteral("3,14159265358979"));
    QCOMPARE(yLine(*w), QStringLiteral("1E200"));
  }

  // What a screen reader is told each control is, and that it can press the panels and keys.
  void accessibleRoles_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("pressable");
    QTest::newRow("X line") << "Label37" << int(QAccessible::StaticText) << false;
    QTest::newRow("F caption") << "Label21" << int(QAccessible::StaticText) << false;
    QTest::newRow("register panel") << "Panel6" << int(QAccessible::Button) << true;
    QTest::newRow("parameter panel") << "Panel21" << int(QAccessible::Button) << true;
    QTest::newRow("parameter label") << "Label61" << int(QAccessible::CheckBox) << true;
    QTest::newRow("display") << "Panel2" << int(QAccessible::Grouping) << false;
    QTest::newRow("digit key") << "Button7" << int(QAccessible::Button) << true;
    QTest::newRow("picture key") << "BitBtn2" << int(QAccessible::Button) << true;
    QTest::newRow("F") << "BitBtn12" << int(QAccessible::CheckBox) << true;
    QTest::newRow("П") << "Button23" << int(QAccessible::CheckBox) << true;
    QTest::newRow("slider") << "TrackBar1" << int(QAccessible::SpinBox) << true;
    QTest::newRow("keyboard field") << "Edit1" << int(QAccessible::SpinBox) << false;
  }

  void accessibleRoles() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(bool, pressable);
    auto w = shownWindow();
    const QByteArray name = control.toLatin1();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w->control(name.constData()));
    QVERIFY(a != nullptr);
    QCOMPARE(int(a->role()), role);
    QCOMPARE(a->text(QAccessible::Name), w->control(name.constData())->accessibleName());
    QCOMPARE(a->actionInterface() != nullptr && a->actionInterface()->actionNames().contains(
                                                    QAccessibleActionInterface::pressAction()),
             pressable);
  }

  // Pressing through the screen reader works like a click: 4 П panel 9, Cx, press panel 9.
  void accessiblePressRecalls() {
    auto w = shownWindow();
    clickAll(*w, QStringLiteral("Button4 Button23 Panel15 BitBtn1"));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w->control("Panel15"));
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(xLine(*w), QStringLiteral("4"));
  }

  // A screen reader hears each result: the X line's accessible name follows its text.
  void xLineAccessibleNameFollowsItsText() {
    auto w = shownWindow();
    clickAll(*w, QStringLiteral("Button2 BitBtn7 Button3 BitBtn2"));
    QVERIFY2(w->control("Label37")->accessibleName().endsWith(QStringLiteral(" 6")),
             qPrintable(w->control("Label37")->accessibleName()));
  }
};

QTEST_MAIN(InputTest)
#include "tst_input.moc"
