// The main window: every control of the form table as a widget, each click bound to the engine
// handler of the same name, the display kept up to date through CalculatorView, the keyboard
// routed to the engine's key map, the context menu on the clipboard, and the menu bar.
#pragma once

#include "Activation.h"
#include "Calculator.h"
#include "Form.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <string>

class QMenu;
class QAction;

namespace zh958r::qt {

class Box;
class FontFamilies;
class TForm2;

class TForm1 : public QMainWindow, public CalculatorView {
  Q_OBJECT

public:
  explicit TForm1(char decimalSeparator, QWidget* parent = nullptr);
  ~TForm1() override;

  Calculator& calculator() { return calc_; }
  // The help window, hidden until "Кратко..." shows it; built on the first call.
  TForm2* helpWindow();
  // The widget built for the control `name` of the form table; null for an unknown name.
  QWidget* control(std::string_view name) const;
  QMenu* contextMenu() const { return popupMenu1_; }
  QAction* menuItem(std::string_view name) const; // N1 … N10, N4 and N8

  // Runs an engine call under the one guard of every handler: a failure that escapes it ends
  // the call where it stands and is shown in the error box.
  void guarded(const std::function<void()>& handler);
  // The modal error box: the text, the application title, one OK button, the error icon.
  void ShowErrorBox(const QString& text);

  // CalculatorView
  void textChanged(std::string_view control) override;
  void colourChanged(std::string_view control) override;
  void focusChanged(FocusOwner owner) override;

  // Menu handlers: "Выход" and "Кратко...".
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
  void openContextMenu(const form::Control& c, QPoint globalPosition);
  void copyToClipboard();
  bool keyPressed(QObject* watched, class QKeyEvent* event);
  void onFocusWindowChanged(QWindow* window);

  // Declared before the calculator: its constructor already reports texts, before any
  // widget exists to show them.
  std::map<std::string, QWidget*, std::less<>> controls_;
  std::map<std::string, QAction*, std::less<>> menuItems_;
  Calculator calc_;
  QMenu* popupMenu1_ = nullptr;
  TForm2* form2_ = nullptr;
  Activation activation_;
  bool shown_ = false;
  bool helpMinimisedWithMain_ = false;
};

} // namespace zh958r::qt
