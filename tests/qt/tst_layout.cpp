// The main window as the user sees it: every control with its name, place, size, text, font
// and colour, the window's size and frame, the menu bar and the initial display.
#include "Fonts.h"
#include "Harness.h"
#include "KeyboardField.h"

#include <QMenuBar>
#include <QProxyStyle>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

using namespace zh958r::qt;
using namespace zh958r::qt::test;

namespace {

// Plain 0xRRGGBB values with the alpha byte left at zero, so olive is red 0x80, green 0x80, blue
// 0. Colours read from a widget must have their alpha masked off before they are compared with
// these.
constexpr QRgb black = 0x000000, green = 0x008000, lime = 0x00FF00, olive = 0x808000,
               grey = 0x808080, maroon = 0x800000;
// The tags in the table run from 0 to 13, so -1 cannot collide with a real one; 0 is a real tag,
// as on Panel6 and Button10.
constexpr int noTag = -1; // a control whose Tag nobody reads

// Expected state of one control. The table fills it by position, so adding or moving a field means
// changing every row.
struct Row {
  // Serves as lookup key, expected object name and test row label at once, so it must be unique in
  // the table.
  const char* name;
  const char* parent; // "" for the client area
  // Pixels relative to the parent, not to the window. Label30 at (4, 6) inside Panel1 at (250,
  // 165) lies at (254, 171) in the client area. Negative values are legal: Label47 starts at -16
  // and, being 26 wide, shows only its right 10 columns.
  int left, top, width, height;
  const char* text;
  // The requested face, which goes through familyFor before the comparison because the font in use
  // may have another family name.
  const char* face;
  int pixels;
  bool bold;
  // Compared only for Box controls; for the others the value in the table has no effect.
  QRgb colour;
  // Compared only where formControlOf finds a form control, so the letters of TrackBar1 and Edit1
  // are not checked.
  char align; // 'L', 'R', 'C'
  int tag;
};

constexpr const char* ms = "MS Sans Serif";
constexpr const char* arial = "Arial";
constexpr const char* symbol = "Symbol";

// Every control of the main window, in the order the window creates it.
const Row rows[] = {
    {"Label47", "", -16, 342, 26, 18, "0:", arial, 11, false, black, 'R', noTag},
    {"Label48", "", -16, 322, 26, 18, "1:", arial, 11, false, black, 'R', noTag},
    {"Label49", "", -16, 302, 26, 18, "2:", arial, 11, false, black, 'R', noTag},
    {"Label50", "", -16, 282, 26, 18, "3:", arial, 11, false, black, 'R', noTag},
    {"Label51", "", -16, 262, 26, 18, "4:", arial, 11, false, black, 'R', noTag},
    {"Label52", "", -16, 242, 26, 18, "5:", arial, 11, false, black, 'R', noTag},
    {"Label53", "", -16, 222, 26, 18, "6:", arial, 11, false, black, 'R', noTag},
    {"Label54", "", -16, 202, 26, 18, "7:", arial, 11, false, black, 'R', noTag},
    {"Label55", "", -16, 182, 26, 18, "8:", arial, 11, false, black, 'R', noTag},
    {"Label56", "", -16, 162, 26, 18, "9:", arial, 11, false, black, 'R', noTag},
    {"Label57", "", -16, 134, 26, 18, "a:", arial, 11, false, black, 'R', noTag},
    {"Label58", "", -16, 114, 26, 18, "b:", arial, 11, false, black, 'R', noTag},
    {"Label59", "", -16, 94, 26, 18, "c:", arial, 11, false, black, 'R', noTag},
    {"Label60", "", -16, 74, 26, 18, "d:", arial, 11, false, black, 'R', noTag},
    {"Label7", "", 287, 275, 13, 13, "↓", symbol, 11, false, olive, 'C', noTag},
    {"Label10", "", 287, 313, 11, 14, "Cf", arial, 11, false, maroon, 'C', noTag},
    {"Label11", "", 216, 274, 17, 18, "e", arial, 11, false, olive, 'R', noTag},
    {"Label12", "", 152, 314, 26, 18, "lg", arial, 11, false, olive, 'C', noTag},
    {"Label13", "", 216, 314, 26, 18, "ln", arial, 11, false, olive, 'C', noTag},
    {"Label14", "", 248, 274, 17, 18, "y", arial, 11, false, olive, 'R', noTag},
    {"Label15", "", 184, 274, 17, 18, "2", arial, 11, false, olive, 'R', noTag},
    {"Label16", "", 152, 234, 26, 18, "asin", arial, 11, false, olive, 'C', noTag},
    {"Label17", "", 184, 234, 26, 18, "acos", arial, 11, false, olive, 'C', noTag},
    {"Label18", "", 216, 234, 26, 18, "atg", arial, 11, false, olive, 'C', noTag},
    {"Label19", "", 254, 234, 15, 14, "1/x", arial, 11, false, olive, 'C', noTag},
    {"Label20", "", 287, 235, 12, 13, "√", symbol, 11, false, olive, 'C', noTag},
    {"Label21", "", 152, 194, 26, 18, "sin", arial, 11, false, olive, 'C', noTag},
    {"Label22", "", 184, 194, 26, 18, "cos", arial, 11, false, olive, 'C', noTag},
    {"Label23", "", 216, 194, 26, 18, "tg", arial, 11, false, olive, 'C', noTag},
    {"Label24", "", 248, 194, 17, 18, "x", arial, 11, false, olive, 'R', noTag},
    {"Label25", "", 280, 194, 26, 18, "π", symbol, 11, false, olive, 'C', noTag},
    {"Label26", "", -1, 42, 10, 14, "X", ms, 11, false, black, 'R', noTag},
    {"Label27", "", -1, 14, 10, 14, "Y", ms, 11, false, black, 'R', noTag},
    {"Label32", "", 192, 314, 8, 13, "lg", ms, 11, false, olive, 'R', noTag},
    {"Label33", "", 251, 314, 21, 13, "||", ms, 11, false, olive, 'C', noTag},
    {"Label6", "", 152, 274, 17, 18, "10", arial, 11, false, olive, 'R', noTag},
    {"Label29", "", 169, 274, 9, 18, "x", arial, 8, false, olive, 'L', noTag},
    {"Label38", "", 201, 274, 9, 18, "x", arial, 8, false, olive, 'L', noTag},
    {"Label43", "", 233, 274, 9, 18, "x", arial, 8, false, olive, 'L', noTag},
    {"Label44", "", 265, 274, 9, 18, "x", arial, 8, false, olive, 'L', noTag},
    {"Label45", "", 265, 194, 9, 18, "2", arial, 8, false, olive, 'L', noTag},
    {"Label46", "", 201, 318, 9, 9, "2", arial, 8, false, olive, 'L', noTag},
    {"Label61", "", 144, 134, 13, 18, "R:", arial, 11, true, olive, 'R', noTag},
    {"Label62", "", 144, 114, 14, 18, "L:", arial, 11, true, olive, 'R', noTag},
    {"Label63", "", 144, 94, 14, 18, "C:", arial, 11, true, olive, 'R', noTag},
    {"Label64", "", 144, 74, 14, 18, "f :", arial, 11, true, olive, 'R', noTag},
    {"Label42", "", 292, 75, 16, 18, "Гц", arial, 11, false, grey, 'L', noTag},
    {"Label41", "", 292, 94, 16, 18, "Ф", arial, 11, false, grey, 'L', noTag},
    {"Label40", "", 291, 114, 16, 18, "Гн", arial, 11, false, grey, 'L', noTag},
    {"Label39", "", 291, 135, 16, 18, "Ом", arial, 11, false, grey, 'L', noTag},
    {"Panel6", "", 12, 340, 128, 18, "0 ", ms, 11, false, black, 'R', 0},
    {"Panel7", "", 12, 320, 128, 18, "0 ", ms, 11, false, black, 'R', 1},
    {"Panel8", "", 12, 300, 128, 18, "0 ", ms, 11, false, black, 'R', 2},
    {"Panel9", "", 12, 280, 128, 18, "0 ", ms, 11, false, black, 'R', 3},
    {"Panel10", "", 12, 260, 128, 18, "0 ", ms, 11, false, black, 'R', 4},
    {"Panel11", "", 12, 240, 128, 18, "0 ", ms, 11, false, black, 'R', 5},
    {"Panel12", "", 12, 220, 128, 18, "0 ", ms, 11, false, black, 'R', 6},
    {"Panel13", "", 12, 200, 128, 18, "0 ", ms, 11, false, black, 'R', 7},
    {"Panel14", "", 12, 180, 128, 18, "0 ", ms, 11, false, black, 'R', 8},
    {"Panel15", "", 12, 160, 128, 18, "0 ", ms, 11, false, black, 'R', 9},
    {"Panel16", "", 12, 132, 128, 18, "0 ", ms, 11, false, black, 'R', 10},
    {"Panel17", "", 12, 112, 128, 18, "0 ", ms, 11, false, black, 'R', 11},
    {"Panel18", "", 12, 92, 128, 18, "0 ", ms, 11, false, black, 'R', 12},
    {"Panel19", "", 12, 72, 128, 18, "0 ", ms, 11, false, black, 'R', 13},
    {"Panel21", "", 160, 132, 128, 18, "0 ", ms, 11, false, olive, 'R', 0},
    {"Panel22", "", 160, 112, 128, 18, "0 ", ms, 11, false, olive, 'R', 1},
    {"Panel23", "", 160, 92, 128, 18, "0 ", ms, 11, false, olive, 'R', 2},
    {"Panel24", "", 160, 72, 128, 18, "0 ", ms, 11, false, olive, 'R', 3},
    {"Panel1", "", 250, 165, 53, 27, "", ms, 11, false, black, 'C', noTag},
    {"Label30", "Panel1", 4, 6, 7, 13, "Р", ms, 11, false, black, 'R', noTag},
    {"TrackBar1", "Panel1", 12, 3, 28, 22, "", ms, 11, false, black, 'L', noTag},
    {"Label31", "Panel1", 41, 6, 6, 13, "Г", ms, 11, false, black, 'L', noTag},
    {"Button1", "", 152, 288, 26, 26, "1", ms, 11, false, black, 'C', 1},
    {"Button2", "", 184, 288, 26, 26, "2", ms, 11, false, black, 'C', 2},
    {"Button3", "", 216, 288, 26, 26, "3", ms, 11, false, black, 'C', 3},
    {"Button4", "", 152, 248, 26, 26, "4", ms, 11, false, black, 'C', 4},
    {"Button5", "", 184, 248, 26, 26, "5", ms, 11, false, black, 'C', 5},
    {"Button6", "", 216, 248, 26, 26, "6", ms, 11, false, black, 'C', 6},
    {"Button7", "", 152, 208, 26, 26, "7", ms, 11, false, black, 'C', 7},
    {"Button8", "", 184, 208, 26, 26, "8", ms, 11, false, black, 'C', 8},
    {"Button9", "", 216, 208, 26, 26, "9", ms, 11, false, black, 'C', 9},
    {"Button10", "", 152, 328, 26, 26, "0", ms, 11, false, black, 'C', 0},
    {"Button11", "", 184, 328, 26, 26, ",", arial, 16, true, black, 'C', 10},
    {"Button12", "", 216, 328, 26, 26, "/–/", ms, 11, false, black, 'C', 11},
    {"Button13", "", 248, 328, 26, 26, "ВП", ms, 11, false, black, 'C', 12},
    {"Button23", "", 184, 164, 57, 26, "П", ms, 11, false, black, 'C', noTag},
    {"BitBtn1", "", 280, 328, 26, 26, "", ms, 11, false, black, 'C', 13},
    {"Panel2", "", 12, 0, 285, 65, "", ms, 11, false, black, 'C', noTag},
    {"Label34", "Panel2", 0, -8, 276, 13, "0", ms, 13, true, green, 'R', noTag},
    {"Label35", "Panel2", 2, -16, 276, 25, "0", ms, 19, false, green, 'R', noTag},
    {"Label36", "Panel2", 2, 8, 276, 25, "0", ms, 19, false, green, 'R', noTag},
    {"Label37", "Panel2", 2, 32, 276, 25, "0", ms, 19, false, lime, 'R', noTag},
    {"BitBtn2", "", 248, 208, 26, 26, "", ms, 11, false, black, 'C', 13},
    {"BitBtn3", "", 280, 208, 26, 26, "", ms, 11, false, black, 'C', 13},
    {"BitBtn4", "", 248, 248, 26, 26, "", ms, 11, false, black, 'C', 13},
    {"BitBtn5", "", 280, 248, 26, 26, "", ms, 11, false, black, 'C', 13},
    {"BitBtn6", "", 248, 288, 26, 26, "", ms, 11, false, black, 'C', 13},
    {"BitBtn7", "", 280, 288, 26, 26, "", ms, 11, false, black, 'C', 13},
    {"BitBtn12", "", 152, 164, 26, 26, "", ms, 11, false, black, 'C', 13},
    {"Edit1", "", 320, 56, 33, 21, "Edit1", ms, 11, false, black, 'L', noTag},
};

// Any letter other than 'R' and 'C' counts as left, so a new alignment needs its own branch here.
zh958r::form::Align alignOf(char a) {
  return a == 'R'   ? zh958r::form::Align::Right
         : a == 'C' ? zh958r::form::Align::Center
                    : zh958r::form::Align::Left;
}

// Gives the form description behind a widget, borrowed and not to be deleted. Null means the
// widget is neither a Box nor a Key, as with the slider, and callers then skip the alignment and
// tag checks.
const zh958r::form::Control* formControlOf(QWidget* w) {
  if (auto* b = qobject_cast<Box*>(w)) {
    return &b->control();
  }
  if (auto* k = qobject_cast<Key*>(w)) {
    return &k->control();
  }
  return nullptr;
}

// The shown text has no common accessor, so each widget class is tried in turn. Any other widget
// yields an empty string, which is what the table expects for TrackBar1.
QString textOf(QWidget* w) {
  if (auto* b = qobject_cast<Box*>(w)) {
    return b->text();
  }
  if (auto* k = qobject_cast<Key*>(w)) {
    return k->text();
  }
  if (auto* e = qobject_cast<KeyboardField*>(w)) {
    return e->text();
  }
  return {};
}

} // namespace

// All tests share one window, built before the first and destroyed after the last. They only read
// it or render it to images; a test that clicked or typed here would spoil the checks of the
// initial display and of the texts in the table. Qt Test takes a slot ending in _data as the row
// supplier of the slot it is named after.
class LayoutTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TForm1> w;

private slots:
  void initTestCase() { w = shownWindow(); }
  // Destroys the window while the QApplication still exists, since widgets must not outlive it.
  void cleanupTestCase() { w.reset(); }

  // Passes the index instead of the Row, which is not declared as a meta type. Naming each test
  // row after its control makes a failure report say which control is wrong.
  void everyControl_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(rows)); ++i) {
      QTest::newRow(rows[i].name) << i;
    }
  }

  void everyControl() {
    QFETCH(int, index);
    const Row& r = rows[index];
    QWidget* c = w->control(r.name);
    // A failed check returns from the slot at once, so this one keeps the lines below from
    // dereferencing null.
    QVERIFY(c != nullptr);
    QCOMPARE(c->objectName(), QString::fromUtf8(r.name));
    // Tests the first character of the parent name: for "" it is the terminating zero, which
    // selects the central widget, while "Panel1" is looked up as a control.
    const QWidget* expectedParent = *r.parent ? w->control(r.parent) : w->centralWidget();
    QCOMPARE(c->parentWidget(), expectedParent);
    QCOMPARE(c->geometry(), QRect(r.left, r.top, r.width, r.height));
    QCOMPARE(textOf(c), QString::fromUtf8(r.text));
    // Qt returns -1 here for a font sized in points, so this also proves that the size was set in
    // pixels.
    QCOMPARE(c->font().pixelSize(), r.pixels);
    QCOMPARE(c->font().bold(), r.bold);
    QCOMPARE(c->font().family(), familyFor(r.face));
    if (auto* b = qobject_cast<Box*>(c)) {
      // rgb() carries the alpha in its top byte: opaque olive reads as 0xFF808000 and equals the
      // table's 0x808000 only after the mask.
      QCOMPARE(b->textColour().rgb() & 0xFFFFFF, r.colour);
    }
    if (const auto* f = formControlOf(c)) {
      QCOMPARE(f->align, alignOf(r.align));
      if (r.tag != noTag) {
        QCOMPARE(f->tag, r.tag);
      }
    }
    QVERIFY2(!c->accessibleName().isEmpty(), "a screen reader needs a name for every control");
  }

  // Creation order is stacking order: later siblings are drawn over earlier ones.
  void creationOrder() {
    // Qt appends each new child to its parent's list and also reorders that list on raise() and
    // lower(), so a later restacking shows up here too. A widget missing from the table fails the
    // comparison as well.
    QStringList expected, actual;
    for (const Row& r : rows) {
      // Controls inside Panel1 and Panel2 are not direct children of the central widget, so they
      // are left out of the expected list.
      if (!*r.parent) {
        expected << QString::fromUtf8(r.name);
      }
    }
    for (QObject* child : w->centralWidget()->children()) {
      // children() returns every QObject, so the cast drops those that are not widgets.
      if (auto* cw = qobject_cast<QWidget*>(child)) {
        actual << cw->objectName();
      }
    }
    QCOMPARE(actual, expected);
  }

  void windowFrameAndTitle() {
    QCOMPARE(w->windowTitle(), QStringLiteral("Калькулятор Ж9-58Р"));
    QCOMPARE(w->windowIconText(), QStringLiteral("Ж9-58Р"));
    // The client width also decides what is out of sight: Edit1 starts at 320, beyond these 310
    // columns.
    QCOMPARE(w->centralWidget()->size(), QSize(310, 364));
    QCOMPARE(w->centralWidget()->y(), w->menuBar()->height());
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    // The menu bar's height depends on style and font, so it is measured and added to the fixed
    // client height of 364.
    QCOMPARE(w->size(), QSize(310, 364 + w->menuBar()->height()));
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!w->windowIcon().isNull());
    // An icon drawn on an opaque square would pass the null check above but fail here, where the
    // corner must be fully transparent.
    QCOMPARE(w->windowIcon().pixmap(32, 32).toImage().pixelColor(0, 0).alpha(), 0);
  }

  void displayAtStart() {
    // The table still holds this label's place and font, because a hidden control has them too.
    QVERIFY(!w->control("Label34")->isVisible());
    for (const char* line : {"Label35", "Label36", "Label37"}) {
      // isVisible() ignores clipping by the parent, so Label35 counts as visible although most of
      // it lies above the panel; the intersection below measures the part that shows.
      QVERIFY2(w->control(line)->isVisible(), line);
    }
    // Of the Z line only its lowest 9 rows lie inside the display.
    const QRect z = w->control("Label35")->geometry().intersected(w->control("Panel2")->rect());
    // Label35 starts at -16 and is 25 high, so it covers rows -16 to 8 of Panel2; rows 0 to 8
    // remain, which makes 9.
    QCOMPARE(z.height(), 9);
    // The keyboard receiver lies wholly right of the client area.
    QVERIFY(!w->centralWidget()->rect().intersects(w->control("Edit1")->geometry()));
    auto* slider = qobject_cast<QSlider*>(w->control("TrackBar1"));
    QVERIFY(slider != nullptr);
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 1);
    // The slider has just two positions and starts at the right one, 1, which a screen reader
    // hears as "Г"; 0 is "Р".
    QCOMPARE(slider->value(), 1);
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(slider->tickPosition(), QSlider::NoTicks);
  }

  // Each picture key shows its own 26 × 26 picture: the face colour of its kind at the top
  // left, the frame's dark line down column 24, the transparent last column.
  void pictureKeys_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("dark");
    const QColor blueFace(162, 184, 227), blueDark(73, 90, 181);
    for (const char* k : {"BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6", "BitBtn7"}) {
      QTest::newRow(k) << QString::fromLatin1(k) << blueFace << blueDark;
    }
    QTest::newRow("BitBtn1") << "BitBtn1" << QColor(241, 172, 172) << QColor(210, 36, 36);
    QTest::newRow("BitBtn12") << "BitBtn12" << QColor(167, 167, 120) << QColor(51, 51, 0);
  }

  void pictureKeys() {
    QFETCH(QString, name);
    QFETCH(QColor, face);
    QFETCH(QColor, dark);
    // Held in a local so that the bytes behind constData() stay alive during the lookup.
    const QByteArray n = name.toLatin1();
    auto* key = qobject_cast<Key*>(w->control(n.constData()));
    QVERIFY(key != nullptr);
    QCOMPARE(key->picture().size(), QSize(26, 26));
    // QColor equality includes alpha, and the expected colours are opaque, so this pixel must be
    // opaque as well.
    QCOMPARE(key->picture().pixelColor(0, 0), face);
    // Row 12 is about half way down, away from the corners, so the pixel belongs to the vertical
    // line alone.
    QCOMPARE(key->picture().pixelColor(24, 12), dark);
    QCOMPARE(key->picture().pixelColor(25, 12).alpha(), 0);
    // On screen the key is exactly its picture, the face of the window where it is clear.
    const QImage onScreen = key->grab().toImage();
    // The grabbed image is indexed in device pixels, so these coordinates match the picture's only
    // at a device pixel ratio of 1.
    QCOMPARE(onScreen.pixelColor(0, 0), face);
    QCOMPARE(onScreen.pixelColor(24, 12), dark);
  }

  void menuBar() {
    QStringList titles;
    for (QAction* a : w->menuBar()->actions()) {
      titles << a->text();
    }
    // text() keeps any '&' that marks a mnemonic, so equality also means that the titles have
    // none.
    QCOMPARE(titles, QStringList({"Файл", "Справка"}));
  }

  // The overflow button's icon is read only when drawn, and then it is the style's own.
  void menuBarOverflowIcon() {
    // This is the object name Qt itself gives the button that appears when the menu bar is too
    // narrow for its titles.
    auto* overflow = w->menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(overflow != nullptr);
    QVERIFY(!overflow->icon().isNull());
    const auto* style = qobject_cast<const QProxyStyle*>(QApplication::style());
    QVERIFY(style != nullptr);
    // Builds a second, unwrapped instance of the base style from its name. The factory hands
    // ownership to the caller, and returns null for a name it does not know.
    std::unique_ptr<QStyle> stock(QStyleFactory::create(style->baseStyle()->name()));
    QVERIFY(stock != nullptr);
    // Taken from the unwrapped style, because the application's proxy might answer with the very
    // icon under test and the comparison would prove nothing.
    const QImage expected =
        stock->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16, 16).toImage();
    QVERIFY(!expected.isNull());
    QCOMPARE(overflow->icon().pixmap(16, 16).toImage(), expected);
  }

  // Symbol keys are named by what they do, and the X line's name follows what it shows.
  void accessibleNames() {
    QCOMPARE(w->control("BitBtn2")->accessibleName(), QStringLiteral("Умножение"));
    QCOMPARE(w->control("BitBtn3")->accessibleName(), QStringLiteral("Сложение"));
    QCOMPARE(w->control("BitBtn4")->accessibleName(), QStringLiteral("Деление"));
    QCOMPARE(w->control("BitBtn5")->accessibleName(), QStringLiteral("Вычитание"));
    // Only the end is compared, since the name may say which line it is before giving the value,
    // here the initial 0.
    QVERIFY(w->control("Label37")->accessibleName().endsWith(QStringLiteral("0")));
    QStringList names;
    for (const Row& r : rows) {
      names << w->control(r.name)->accessibleName();
    }
    names.removeDuplicates();
    // Removing duplicates shortens the list if two controls share a name. Visible text is not
    // enough to tell them apart: Label12 and Label32 both show "lg", and Panel6 to Panel19 all
    // show "0 ".
    QCOMPARE(names.size(), int(std::size(rows)));
  }
};

// Creates the QApplication the widgets need and runs the slots. The moc output is included after
// it because a Q_OBJECT class defined in a .cpp file needs its meta-object code in the same
// translation unit.
QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
