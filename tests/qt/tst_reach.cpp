// Everything within reach of the keyboard and heard by a screen reader: Tab and Shift+Tab
// through the keys, the switch, the panels and the labels; Space and Enter on what Tab reached;
// the context menu from the Menu key and Shift+F10; the states a screen reader hears (F and П
// pending, the parameters' marks, the switch's value text); the default actions.
#include "Harness.h"
#include "ScreenReader.h"

#include <QAccessible>
#include <QClipboard>
#include <QSlider>

#include <algorithm>

using namespace zh958r::qt;
using namespace zh958r::qt::test;

namespace {

QString focusedName() {
  QWidget* w = QApplication::focusWidget();
  return w != nullptr ? w->objectName() : QStringLiteral("<none>");
}

QAccessibleInterface* accessible(const TForm1& w, std::string_view name) {
  return QAccessible::queryAccessibleInterface(w.control(name));
}

bool checked(const TForm1& w, std::string_view name) {
  return accessible(w, name)->state().checked;
}

// Tab pressed `n` times where the focus is.
void tab(int n, bool back = false) {
  for (int i = 0; i < n; ++i) {
    QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                    back ? Qt::ShiftModifier : Qt::NoModifier);
  }
}

// Puts the focus on `name` as Tab does, without going the whole way round.
void tabTo(const TForm1& w, std::string_view name) {
  w.control(name)->setFocus(Qt::TabFocusReason);
  QTRY_COMPARE(focusedName(), QString::fromLatin1(name.data(), qsizetype(name.size())));
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

} // namespace

class ReachTest : public QObject {
  Q_OBJECT

private slots:
  // From the keyboard field Tab goes once round every stop in order and back to the field;
  // Shift+Tab goes the other way.
  void tabGoesRoundInReadingOrder() {
    auto w = shownWindow();
    QCOMPARE(focusedName(), QStringLiteral("Edit1"));
    const auto order = zh958r::form::tabOrder();
    QStringList expected, forward, backward;
    for (std::size_t i = 1; i <= order.size(); ++i) {
      const std::string_view name = order[i % order.size()];
      expected << QString::fromLatin1(name.data(), qsizetype(name.size()));
      tab(1);
      forward << focusedName();
    }
    QCOMPARE(forward, expected);
    std::reverse(expected.begin(), expected.end());
    expected.removeFirst();
    expected << QStringLiteral("Edit1");
    for (std::size_t i = 0; i < order.size(); ++i) {
      tab(1, true);
      backward << focusedName();
    }
    QCOMPARE(backward, expected);
    QCOMPARE(forward.mid(0, 4), QStringList({"BitBtn12", "Button23", "TrackBar1", "Button7"}));
  }

  // Space and Enter press the key Tab reached; the focus then goes back to the keyboard field,
  // where the next digit works at once. Other characters reach nothing there.
  void spaceAndEnterPressTheFocusedKey_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("focusAfter");
    QTest::newRow("Space on 7") << "Button7" << int(Qt::Key_Space) << "175"
                                << "Edit1";
    QTest::newRow("Enter on 7") << "Button7" << int(Qt::Key_Return) << "175"
                                << "Edit1";
    QTest::newRow("Space on ВП") << "Button13" << int(Qt::Key_Space) << "1 E5"
                                 << "Edit1";
    QTest::newRow("a digit on 7") << "Button7" << int(Qt::Key_3) << "1"
                                  << "Button7";
  }
  void spaceAndEnterPressTheFocusedKey() {
    QFETCH(QString, key);
    QFETCH(int, qtKey);
    QFETCH(QString, x);
    QFETCH(QString, focusAfter);
    auto w = shownWindow();
    type(QStringLiteral("1"));
    const QByteArray name = key.toLatin1();
    tabTo(*w, name.constData());
    press(Qt::Key(qtKey));
    type(QStringLiteral("5"));
    QCOMPARE(xLine(*w), x);
    QCOMPARE(focusedName(), focusAfter);
  }

  // sin 30° by keyboard alone: 30, Tab to F, Space, Tab on to 7, Space.
  void sineByKeyboardAlone() {
    auto w = shownWindow();
    type(QStringLiteral("30"));
    tab(1);
    QCOMPARE(focusedName(), QStringLiteral("BitBtn12"));
    press(Qt::Key_Space);
    QVERIFY(checked(*w, "BitBtn12"));
    QCOMPARE(focusedName(), QStringLiteral("BitBtn12"));
    tab(3);
    QCOMPARE(focusedName(), QStringLiteral("Button7"));
    press(Qt::Key_Space);
    QCOMPARE(xLine(*w), QStringLiteral("0,5"));
    QVERIFY(!checked(*w, "BitBtn12"));
    QCOMPARE(focusedName(), QStringLiteral("Edit1"));
  }

  // Space on a panel or a label is its left click; Enter is not, nor any other character.
  void spaceClicksThePanelOrLabel() {
    auto w = shownWindow();
    clickAll(*w, QStringLiteral("Button4 Button23 Panel15 BitBtn1"));
    tabTo(*w, "Panel15");
    press(Qt::Key_Return);
    press(Qt::Key_5);
    QCOMPARE(xLine(*w), QStringLiteral("0"));
    press(Qt::Key_Space);
    QCOMPARE(xLine(*w), QStringLiteral("4"));
    tabTo(*w, "Label62");
    QVERIFY(!checked(*w, "Label62"));
    press(Qt::Key_Space);
    QVERIFY(checked(*w, "Label62"));
    QCOMPARE(focusedName(), QStringLiteral("Label62"));
  }

  // The Menu key and Shift+F10 open the X line's menu from the keyboard field and a panel's
  // from the panel, with "Вставить" read from the clipboard then and the first entry
  // highlighted; on a key they open nothing.
  void contextMenuFromTheKeyboard_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<QString>("opensOn");
    QTest::newRow("Menu in the field") << "Edit1" << int(Qt::Key_Menu) << "Label37";
    QTest::newRow("Shift+F10 in the field") << "Edit1" << int(Qt::Key_F10) << "Label37";
    QTest::newRow("Menu on a register") << "Panel10" << int(Qt::Key_Menu) << "Panel10";
    QTest::newRow("Shift+F10 on R") << "Panel21" << int(Qt::Key_F10) << "Panel21";
    QTest::newRow("Menu on a key") << "Button7" << int(Qt::Key_Menu) << "";
    QTest::newRow("Menu on a label") << "Label61" << int(Qt::Key_Menu) << "";
  }
  void contextMenuFromTheKeyboard() {
    QFETCH(QString, focused);
    QFETCH(int, qtKey);
    QFETCH(QString, opensOn);
    auto w = shownWindow();
    QGuiApplication::clipboard()->setText(QStringLiteral("12"));
    const QByteArray name = focused.toLatin1();
    tabTo(*w, name.constData());
    press(Qt::Key(qtKey), qtKey == Qt::Key_F10 ? Qt::ShiftModifier : Qt::NoModifier);
    QMenu* menu = w->contextMenu();
    if (opensOn.isEmpty()) {
      QTest::qWait(50);
      QVERIFY(!menu->isVisible());
      return;
    }
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(QString::fromStdString(w->calculator().state().popupControl), opensOn);
    QVERIFY(w->menuItem("N8")->isEnabled());
    QCOMPARE(menu->activeAction(), w->menuItem("N4"));
    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction(), w->menuItem("N8"));
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());
    if (opensOn == QStringLiteral("Label37")) {
      QCOMPARE(xLine(*w), QStringLiteral("12"));
    } else {
      QCOMPARE(shown(*w, name.constData()), QStringLiteral("12"));
    }
  }

  // After the menu has been open, Tab goes on in its order.
  void tabAfterTheContextMenu() {
    auto w = shownWindow();
    press(Qt::Key_Menu);
    QTRY_VERIFY(w->contextMenu()->isVisible());
    QTest::keyClick(w->contextMenu(), Qt::Key_Return);
    QTRY_VERIFY(!w->contextMenu()->isVisible());
    QTRY_COMPARE(focusedName(), QStringLiteral("Edit1"));
    QStringList stops;
    for (int i = 0; i < 10; ++i) {
      tab(1, true);
      stops << focusedName();
    }
    QCOMPARE(stops, QStringList({"Panel21", "Label61", "Panel22", "Label62", "Panel23", "Label63",
                                 "Panel24", "Label64", "Panel6", "Panel7"}));
  }

  // With text on the clipboard that is no number "Вставить" stays disabled, as for a click.
  void contextMenuFromTheKeyboardReadsTheClipboard() {
    auto w = shownWindow();
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    press(Qt::Key_Menu);
    QTRY_VERIFY(w->contextMenu()->isVisible());
    QVERIFY(!w->menuItem("N8")->isEnabled());
    QTest::keyClick(w->contextMenu(), Qt::Key_Escape);
    QTRY_VERIFY(!w->contextMenu()->isVisible());
  }

  // F and П are checked while pending, whatever pressed them (the events that tell a screen
  // reader of each change are the AT-SPI test's: offscreen, Qt sends none).
  void prefixKeysAreCheckedWhilePending_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("how");
    for (const char* key : {"BitBtn12", "Button23"}) {
      for (const char* how : {"click", "space", "action"}) {
        QTest::newRow((QByteArray(key) + " by " + how).constData()) << key << how;
      }
    }
  }
  void prefixKeysAreCheckedWhilePending() {
    QFETCH(QString, key);
    QFETCH(QString, how);
    auto w = shownWindow();
    const QByteArray name = key.toLatin1();
    QCOMPARE(int(accessible(*w, name.constData())->role()), int(QAccessible::CheckBox));
    QVERIFY(accessible(*w, name.constData())->state().checkable);
    if (how == QStringLiteral("click")) {
      click(*w, name.constData());
    } else if (how == QStringLiteral("space")) {
      tabTo(*w, name.constData());
      press(Qt::Key_Space);
    } else {
      accessible(*w, name.constData())
          ->actionInterface()
          ->doAction(QAccessibleActionInterface::pressAction());
    }
    QVERIFY(checked(*w, name.constData()));
    click(*w, "Button7");
    QVERIFY(!checked(*w, name.constData()));
  }

  // Space on F or П where Tab put the focus: the key keeps the focus all the way through. The
  // display refresh of the handler gives the focus to the keyboard field and the pending
  // prefix gives it back to the key; a screen reader that is told of both speaks the field in
  // between, so the window moves the focus once, where the handler leaves it.
  void prefixKeyKeepsTheFocusThroughItsHandler_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("F") << "BitBtn12";
    QTest::newRow("П") << "Button23";
  }
  void prefixKeyKeepsTheFocusThroughItsHandler() {
    QFETCH(QString, key);
    auto w = shownWindow();
    const QByteArray name = key.toLatin1();
    tabTo(*w, name.constData());
    QStringList moves;
    const QMetaObject::Connection watch =
        QObject::connect(qApp, &QApplication::focusChanged, w.get(),
                         [&](QWidget*, QWidget* now) { moves << (now ? now->objectName() : "-"); });
    press(Qt::Key_Space);
    QObject::disconnect(watch);
    QVERIFY(checked(*w, name.constData()));
    QCOMPARE(moves, QStringList());
    QCOMPARE(focusedName(), key);
  }

  // Each parameter label is checked while its parameter is marked.
  void parameterLabelsAreCheckedWhileMarked() {
    auto w = shownWindow();
    clickAll(*w, QStringLiteral("Button1 Button23 Panel22 Button2 Button23 Panel23"));
    QVERIFY(!checked(*w, "Label61"));
    QVERIFY(checked(*w, "Label62"));
    QVERIFY(checked(*w, "Label63"));
    QVERIFY(!checked(*w, "Label64"));
    QCOMPARE(int(accessible(*w, "Label61")->role()), int(QAccessible::CheckBox));
    // R displaces the older mark, L.
    click(*w, "Label61");
    QVERIFY(checked(*w, "Label61"));
    QVERIFY(!checked(*w, "Label62"));
  }

  // The angle switch is heard as "Р" or "Г", and its press moves it to the other end, which
  // the calculator then uses.
  void angleSwitchIsHeardAsItsUnit() {
    auto w = shownWindow();
    QAccessibleInterface* a = accessible(*w, "TrackBar1");
    QVERIFY(a->textInterface() != nullptr);
    QCOMPARE(a->textInterface()->text(0, a->textInterface()->characterCount()),
             QStringLiteral("Г"));
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(qobject_cast<QSlider*>(w->control("TrackBar1"))->value(), 0);
    QCOMPARE(a->textInterface()->text(0, a->textInterface()->characterCount()),
             QStringLiteral("Р"));
    QCOMPARE(w->calculator().state().angleSwitchPosition, 0);
    tabTo(*w, "TrackBar1");
    press(Qt::Key_Right);
    QCOMPARE(a->textInterface()->text(0, 1), QStringLiteral("Г"));
  }

  // The keyboard field is labelled by the Y line, so that its focus and "where am I" tell Y;
  // a screen reader speaks it as its text alone when the X line changes.
  void keyboardFieldTellsYAsWellAsX() {
    auto w = shownWindow();
    type(QStringLiteral("12\r3"));
    QAccessibleInterface* a = accessible(*w, "Edit1");
    QCOMPARE(int(a->role()), int(QAccessible::SpinBox));
    QCOMPARE(a->textInterface()->text(0, a->textInterface()->characterCount()),
             QStringLiteral("3"));
    QStringList labels;
    for (const auto& [other, relation] : a->relations(QAccessible::Label)) {
      labels << other->text(QAccessible::Name);
    }
    QCOMPARE(labels, QStringList({QStringLiteral("Строка Y: 12")}));
  }

  // Every control a click reaches offers the press action, with the effect of the click.
  void everyClickableControlOffersItsClick() {
    auto w = shownWindow();
    for (const zh958r::form::Control& c : zh958r::form::form1Controls()) {
      QAccessibleInterface* a = accessible(*w, c.name);
      const bool offers =
          a != nullptr && a->actionInterface() != nullptr &&
          a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction());
      QVERIFY2(offers == zh958r::form::offersDefaultAction(c), c.name.data());
    }
    accessible(*w, "Button4")
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    accessible(*w, "Label63")
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(xLine(*w), QStringLiteral("4"));
    QVERIFY(checked(*w, "Label63"));
  }

  // The focus Tab gave a panel or a label is drawn on it.
  void focusIsDrawn_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("register panel") << "Panel6";
    QTest::newRow("parameter label") << "Label61";
    QTest::newRow("key") << "Button7";
  }
  void focusIsDrawn() {
    QFETCH(QString, control);
    auto w = shownWindow();
    const QByteArray name = control.toLatin1();
    QWidget* c = w->control(name.constData());
    const QImage before = c->grab().toImage();
    tabTo(*w, name.constData());
    const QImage focused = c->grab().toImage();
    QVERIFY(before != focused);
    tabTo(*w, "Edit1");
    QCOMPARE(c->grab().toImage(), before);
  }
};

QTEST_MAIN(ReachTest)
#include "tst_reach.moc"
