#include "Unit1.h"

#include "Accessibility.h"

#include "Boxes.h"
#include "FixedSize.h"
#include "Fonts.h"
#include "Images.h"
#include "KeyCodes.h"
#include "KeyboardField.h"
#include "Keys.h"
#include "Placement.h"
#include "ScreenReader.h"
#include "Style.h"
#include "Unit2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSlider>
#include <QWindow>

#include <future>
#include <utility>
#include <vector>

namespace zh958r::qt {

namespace {

QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

TForm1::TForm1(char decimalSeparator, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      controller_(decimalSeparator, clipboard_), heardStates_(controller_.calculator().state()),
      activation_(this, nullptr) {
  // Two waits of several milliseconds each, started first: the installed fonts, and the session
  // bus that Qt's bridge to a screen reader connects over. The window's own set-up runs
  // meanwhile, as far as it needs neither.
  FontFamilies fonts = FontFamilies::listedMeanwhile();
  std::future<void> bus = sessionBusMeanwhile();
  setObjectName(qs(form::form1.name));
  setWindowTitle(qs(form::form1.caption));
  // The program sets the icon on the application; the picture is built here only for a window
  // made without it.
  if (QGuiApplication::windowIcon().isNull()) {
    setWindowIcon(programIcon());
  }
  // The application title: what a taskbar or an iconified window shows for the program.
  setWindowIconText(qs(form::applicationTitle));
  setContextMenuPolicy(Qt::NoContextMenu);
  installEventFilter(this);

  useDeferredIconStyle();
  // The native window needs neither: it is made while they are on their way, and not later by
  // show().
  create();

  // The first accessible name makes the screen reader's bridge, which needs the bus.
  if (bus.valid()) {
    bus.wait();
  }
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  client->setAccessibleName(qs(form::clientAreaName));
  client->setFixedSize(form::form1.clientWidth, form::form1.clientHeight);
  client->setAutoFillBackground(true);
  client->setContextMenuPolicy(Qt::NoContextMenu);
  client->installEventFilter(this);
  setCentralWidget(client);
  buildControls(fonts);
  buildMainMenu();
  buildPopupMenu();
  // Fixed size: the client area as given, the menu bar above it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  refuseMaximising(*this);
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &TForm1::onFocusWindowChanged);

  // The controls exist: from now on they show what the engine writes.
  controller_.attach(*this);
  applyPendingFocus();
}

TForm1::~TForm1() = default;

QWidget* TForm1::control(std::string_view name) const {
  const auto it = controls_.find(name);
  return it != controls_.end() ? it->second : nullptr;
}

QAction* TForm1::menuItem(std::string_view name) const {
  const auto it = menuItems_.find(name);
  return it != menuItems_.end() ? it->second : nullptr;
}

TForm2* TForm1::helpWindow() {
  // Built when first asked for: most sessions never open it, and it costs a millisecond or
  // more at start-up.
  if (form2_ == nullptr) {
    form2_ = new TForm2(this);
    refuseMaximising(*form2_);
    activation_.setHelpWindow(form2_);
  }
  return form2_;
}

void TForm1::buildControls(FontFamilies& fonts) {
  // Before the first key exists: Qt keeps the interface it made for a widget's first event.
  installKeyAccessibility();
  // A control whose font is its parent's inherits it: most share the window's, and setting the
  // same font on each of them again costs a good part of a millisecond at start-up.
  std::map<std::string_view, form::Font> fontOf;
  const auto same = [](const form::Font& a, const form::Font& b) {
    return a.face == b.face && a.pixelHeight == b.pixelHeight && a.bold == b.bold;
  };
  std::vector<std::pair<QWidget*, const form::Font*>> ownFonts;
  for (const form::Control& c : form::form1Controls()) {
    QWidget* parent = c.parent.empty() ? centralWidget() : control(c.parent);
    QWidget* widget = buildControl(c, parent);
    widget->setObjectName(qs(c.name));
    widget->setGeometry(c.left, c.top, c.width, c.height);
    const form::Font& parentFont = c.parent.empty() ? form::form1.font : fontOf.at(c.parent);
    if (!same(c.font, parentFont)) {
      ownFonts.emplace_back(widget, &c.font);
    }
    fontOf.emplace(c.name, c.font);
    if (widget->accessibleName().isEmpty()) {
      widget->setAccessibleName(qs(c.accessibleName));
    }
    describe(*widget, c.name);
    widget->setVisible(c.visible);
    widget->installEventFilter(this);
    controls_.emplace(std::string(c.name), widget);
    bindClick(c, widget);
    if (auto* key = qobject_cast<Key*>(widget)) {
      key->followCalculator(calculator().state());
    } else if (auto* box = qobject_cast<Box*>(widget)) {
      box->followCalculator(calculator().state());
    }
    heardStates_.watch(*widget, c);
  }
  setTabOrder();
  // The fonts come last, once the installed families are listed: the window's font on the client
  // area, which the controls inherit, then each control's own where it differs from its
  // parent's, as if each had been given its font when it was made.
  centralWidget()->setFont(fonts.fontFor(form::form1.font));
  for (const auto& [widget, font] : ownFonts) {
    widget->setFont(fonts.fontFor(*font));
  }
}

void TForm1::setTabOrder() {
  // Tab reaches exactly the controls of the tab order, in its order; a click still gives the
  // focus to none of them (the calculator moves it).
  QWidget* previous = nullptr;
  for (std::string_view name : form::tabOrder()) {
    QWidget* widget = control(name);
    widget->setFocusPolicy(Qt::TabFocus);
    if (previous != nullptr) {
      QWidget::setTabOrder(previous, widget);
    }
    previous = widget;
  }
}

QWidget* TForm1::buildControl(const form::Control& c, QWidget* parent) {
  switch (c.kind) {
  case form::Kind::Label:
  case form::Kind::Panel: {
    auto* box = new Box(c, parent);
    if (c.popupMenu) {
      connect(box, &Box::contextMenuRequested, this,
              [this, &c](QPoint at) { openContextMenu(c, at); });
    }
    return box;
  }
  case form::Kind::Button:
  case form::Kind::BitBtn:
    return new Key(c, c.kind == form::Kind::BitBtn ? picture(c.text) : QImage(), parent);
  case form::Kind::Edit: {
    auto* edit = new KeyboardField(qs(c.text), parent);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    return edit;
  }
  case form::Kind::TrackBar: {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    // Named before its first value: a screen reader's interface for it is made then.
    slider->setObjectName(qs(c.name));
    slider->setRange(form::angleSwitchRange.min, form::angleSwitchRange.max);
    slider->setValue(form::angleSwitchRange.position);
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::NoTicks);
    slider->setFocusPolicy(Qt::NoFocus);
    slider->setContextMenuPolicy(Qt::NoContextMenu);
    connect(slider, &QSlider::valueChanged, this,
            [this](int position) { finish(controller_.angleSwitchMoved(position)); });
    return slider;
  }
  case form::Kind::Memo:
    break;
  }
  return new QWidget(parent);
}

void TForm1::bindClick(const form::Control& c, QWidget* widget) {
  if (!window::Controller::clickable(c.name)) {
    return;
  }
  if (auto* key = qobject_cast<Key*>(widget)) {
    connect(key, &Key::clicked, this, [this, key] { pressKey(*key); });
  } else if (auto* box = qobject_cast<Box*>(widget)) {
    connect(box, &Box::clicked, this, [this, &c] { finish(controller_.click(c.name)); });
  }
}

void TForm1::buildMainMenu() {
  // The menu bar lies in the window on every desktop. Said before the bar exists, Qt does not
  // ask the session bus for a global menu (a round trip at start-up) only to drop it again.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  bar->setAccessibleName(qs(form::menuBarName));
  std::map<std::string_view, QMenu*> menus;
  for (const form::MenuItem& item : form::mainMenu()) {
    if (item.parent.empty()) {
      QMenu* menu = bar->addMenu(qs(item.text));
      menu->setObjectName(qs(item.name));
      menu->setAccessibleName(qs(item.text)); // the opened menu is called as its title
      menu->menuAction()->setObjectName(qs(item.name));
      menus[item.name] = menu;
      menuItems_.emplace(std::string(item.name), menu->menuAction());
      continue;
    }
    QMenu* menu = menus.at(item.parent);
    QAction* action = item.separator ? menu->addSeparator() : menu->addAction(qs(item.text));
    action->setObjectName(qs(item.name));
    action->setEnabled(controller_.itemEnabled(item.name));
    connect(action, &QAction::triggered, this,
            [this, &item] { finish(controller_.choose(item.name)); });
    menuItems_.emplace(std::string(item.name), action);
  }
}

void TForm1::buildPopupMenu() {
  popupMenu1_ = new QMenu(this);
  popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
  for (const form::MenuItem& item : form::popupMenu()) {
    QAction* action = popupMenu1_->addAction(qs(item.text));
    action->setObjectName(qs(item.name));
    action->setEnabled(controller_.itemEnabled(item.name));
    connect(action, &QAction::triggered, this,
            [this, &item] { finish(controller_.choose(item.name)); });
    menuItems_.emplace(std::string(item.name), action);
  }
}

void TForm1::openContextMenu(const form::Control& c, QPoint globalPosition, bool fromKeyboard) {
  finish(controller_.openContextMenu(c.name));
  for (const form::MenuItem& item : form::popupMenu()) {
    menuItem(item.name)->setEnabled(controller_.itemEnabled(item.name));
  }
  popupMenu1_->popup(globalPosition);
  if (fromKeyboard) {
    popupMenu1_->setActiveAction(menuItem(form::popupMenu().front().name));
  }
}

void TForm1::contextMenuFromKeyboard() {
  // The keyboard field stands for the X line, which shows what it types.
  std::string_view name = focusedControl();
  if (name == controls::keyboardField.name) {
    name = displayLineNames[XLine];
  }
  const form::Control* c = form::findControl(name);
  QWidget* widget = control(name);
  if (c == nullptr || widget == nullptr || !window::Controller::carriesContextMenu(name)) {
    return;
  }
  // Below the control's left edge, where a menu opened from the keyboard belongs.
  openContextMenu(*c, widget->mapToGlobal(QPoint(0, widget->height())), true);
}

std::string_view TForm1::focusedControl() const {
  if (QWidget* focused = QApplication::focusWidget()) {
    const std::string name = focused->objectName().toStdString();
    if (control(name) == focused) {
      return form::findControl(name)->name;
    }
  }
  return focusOwnerName(calculator().focus());
}

void TForm1::finish(const window::Outcome& outcome) {
  applyPendingFocus();
  heardStates_.announceChanges();
  if (outcome.errorBox) {
    ShowErrorBox(QString::fromStdString(*outcome.errorBox));
  }
  switch (outcome.command) {
  case window::Outcome::Command::None:
    break;
  case window::Outcome::Command::Close:
    N7Click();
    break;
  case window::Outcome::Command::ShowHelp:
    N10Click();
    break;
  }
}

void TForm1::ShowErrorBox(const QString& text) {
  if (QWidget* grabber = QWidget::mouseGrabber()) {
    grabber->releaseMouse();
  }
  QWidget* active = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, qs(form::applicationTitle), text, QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("ErrorBox"));
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  if (active != nullptr) {
    active->activateWindow();
  }
}

void TForm1::textChanged(std::string_view name) {
  if (auto* box = qobject_cast<Box*>(control(name))) {
    box->setText(QString::fromStdString(calculator().text(name)));
  }
  // A screen reader speaks from the focused keyboard field: it presents the X line.
  if (name == displayLineNames[XLine]) {
    if (auto* field = qobject_cast<KeyboardField*>(control("Edit1"))) {
      field->showXLine(QString::fromStdString(calculator().text(name)));
    }
  }
}

void TForm1::colourChanged(std::string_view name) {
  if (auto* box = qobject_cast<Box*>(control(name))) {
    box->setTextColour(QColor::fromRgb(calculator().colour(name)));
  }
}

void TForm1::focusChanged(FocusOwner owner) {
  // Carried out once the event's handling is over (finish): one handler may move the focus
  // twice, as F and П do (the display refresh to the keyboard field, then the pending prefix
  // back to the key), and a screen reader told of both would speak the field in between.
  pendingFocus_ = owner;
}

void TForm1::applyPendingFocus() {
  if (pendingFocus_) {
    const FocusOwner owner = *pendingFocus_;
    pendingFocus_.reset();
    giveFocusTo(owner);
  }
}

void TForm1::giveFocusTo(FocusOwner owner) {
  if (QWidget* widget = control(focusOwnerName(owner))) {
    widget->setFocus(Qt::OtherFocusReason);
  }
}

void TForm1::N7Click() {
  close();
}

void TForm1::N10Click() {
  helpWindow()->showHelp();
}

// A key takes the focus when it is pressed, as a push button does, and the display refresh
// that ends its handler gives it back to the keyboard field. A handler that ends in the error
// box never gets there: the key keeps the focus. The key takes it only then, so that a
// screen reader does not hear the focus go to every key pressed and come back.
void TForm1::pressKey(Key& key) {
  const window::Outcome outcome = controller_.click(key.control().name);
  applyPendingFocus();
  if (outcome.errorBox) {
    key.setFocus(Qt::MouseFocusReason);
  }
  finish(outcome);
}

bool TForm1::keyPressed(QObject* watched, QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const bool plain = (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier;
  // Tab and Shift+Tab move the focus, as in any window.
  if (plain && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
    return false;
  }
  if ((event->key() == Qt::Key_Menu && plain) ||
      (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
    contextMenuFromKeyboard();
    return true;
  }
  const std::optional<char32_t> character = typedCharacter(event->key(), event->text());
  if (!character) {
    // Keys that type nothing reach only the slider, which moves its thumb with them.
    return qobject_cast<QSlider*>(watched) == nullptr;
  }
  // On a control that Tab moved the focus to, the controller decides: Space and Enter press a
  // key, Space clicks a panel or label, other characters reach nothing. A key that kept the
  // focus after an error box is such a control too.
  const std::string_view focused = focusedControl();
  const FocusOwner owner = calculator().focus();
  const window::Outcome outcome = controller_.typed(*character, focused);
  finish(outcome);
  // A key pressed from the keyboard where Tab put the focus leaves the focus where a click on
  // it leaves it, with the calculator's owner of the focus: typed digits work again at once.
  // After an error box it stays on the key, as after a click.
  if (!outcome.errorBox && focused != focusOwnerName(owner) && calculator().focus() == owner &&
      qobject_cast<Key*>(control(focused)) != nullptr &&
      (*character == U' ' || *character == U'\r')) {
    giveFocusTo(owner);
  }
  return true;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
  case QEvent::KeyPress:
    // Every typed character goes to the engine, which applies the focus rule; the keys' own
    // Space and Enter handling never runs.
    return keyPressed(watched, static_cast<QKeyEvent*>(event));
  case QEvent::KeyRelease:
    return qobject_cast<QSlider*>(watched) == nullptr;
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick:
    if (qobject_cast<QSlider*>(watched) != nullptr) {
      finish(controller_.angleSwitchPressed());
    }
    break;
  default:
    break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!shown_) {
    shown_ = true;
    centreOnFirstDisplay(*this);
    controller_.windowShown();
    applyPendingFocus();
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Closing the main window ends the program, also while the help window is open.
  event->accept();
  QCoreApplication::quit();
}

void TForm1::changeEvent(QEvent* event) {
  // The two windows are minimised and restored as one application.
  if (event->type() == QEvent::WindowStateChange) {
    if (isMinimized() && form2_ != nullptr && form2_->isVisible() && !form2_->isMinimized()) {
      helpMinimisedWithMain_ = true;
      form2_->showMinimized();
    } else if (!isMinimized() && helpMinimisedWithMain_) {
      helpMinimisedWithMain_ = false;
      form2_->showNormal();
      activateWindow();
    }
  }
  QMainWindow::changeEvent(event);
}

void TForm1::onFocusWindowChanged(QWindow* window) {
  if (activation_.focusMovedTo(window)) {
    finish(controller_.activated());
  }
}

} // namespace zh958r::qt
