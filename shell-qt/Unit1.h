// The main window: every control of the form table as a widget, the display kept up to date
// through CalculatorView, the menu bar and the context menu. It draws and translates: each
// click, typed character, menu opening and chosen item goes to the controller, and the window
// carries out what comes back (the error box, closing, the help window).
#pragma once

#include "Accessibility.h"
#include "Activation.h"
#include "ClipboardRead.h"
#include "Controller.h"
#include "Form.h"

#include <QMainWindow>

#include <map>
#include <optional>
#include <string>

class QMenu;
class QAction;

namespace zh958r::qt {

class Box;
class Key;
class FontFamilies;
class TForm2;

class TForm1 : public QMainWindow, public CalculatorView {
  Q_OBJECT

public:
  explicit TForm1(char decimalSeparator, QWidget* parent = nullptr);
  ~TForm1() override;

  const Calculator& calculator() const { return controller_.calculator(); }
  // The help window, hidden until "Кратко..." shows it; built on the first call.
  TForm2* helpWindow();
  // The widget built for the control `name` of the form table; null for an unknown name.
  QWidget* control(std::string_view name) const;
  QMenu* contextMenu() const { return popupMenu1_; }
  QAction* menuItem(std::string_view name) const; // N1 … N10, N4 and N8

  // The modal error box: the text, the application title, one OK button, the error icon.
  void ShowErrorBox(const QString& text);

  // CalculatorView
  void textChanged(std::string_view control) override;
  void colourChanged(std::string_view control) override;
  void focusChanged(FocusOwner owner) override;

  // What "Выход" and "Кратко..." do.
  void N7Click();
  void N10Click();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildControls(FontFamilies& fonts);
  QWidget* buildControl(const form::Control& c, QWidget* parent);
  void bindClick(const form::Control& c, QWidget* widget);
  void buildMainMenu();
  void buildPopupMenu();
  // `fromKeyboard`: opened by the Menu key or Shift+F10, with its first item highlighted, so
  // that a screen reader announces the menu as it opens.
  void openContextMenu(const form::Control& c, QPoint globalPosition, bool fromKeyboard = false);
  void contextMenuFromKeyboard();
  void setTabOrder();
  // The control of the form table that holds the keyboard focus now: the widget Tab or the
  // calculator put it on, else the calculator's owner of the focus.
  std::string_view focusedControl() const;
  // Shows the error box an event ended in, and carries out a menu's command.
  void finish(const window::Outcome& outcome);
  void pressKey(Key& key);
  // The focus the engine last asked for, given now; and the focus given to `owner` at once.
  void applyPendingFocus();
  void giveFocusTo(FocusOwner owner);
  bool keyPressed(QObject* watched, class QKeyEvent* event);
  void onFocusWindowChanged(QWindow* window);

  std::map<std::string, QWidget*, std::less<>> controls_;
  std::map<std::string, QAction*, std::less<>> menuItems_;
  SystemClipboard clipboard_;
  window::Controller controller_;
  HeardStates heardStates_;
  QMenu* popupMenu1_ = nullptr;
  TForm2* form2_ = nullptr;
  Activation activation_;
  bool shown_ = false;
  bool helpMinimisedWithMain_ = false;
  std::optional<FocusOwner> pendingFocus_;
};

} // namespace zh958r::qt
