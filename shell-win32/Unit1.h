// The main window: every control of the form table, as a Win32 child window or drawn by the
// window it lies on, the menu bar and the context menu. It shows what the engine writes (texts,
// colours, focus), passes each click, typed character, menu opening and chosen item to the
// controller, and carries out what comes back (the error box, closing, the help window).
#pragma once

#include "Clipboard.h"
#include "Controller.h"
#include "KeyPicture.h"
#include "Widgets.h"

#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

#include <windows.h>

namespace zh958r::win32 {

class ShownTexts;
class TForm2;

class TForm1 final : public CalculatorView, public WidgetHost {
public:
  TForm1(HINSTANCE instance, char decimalSeparator);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND hwnd() const { return hwnd_; }
  // The first display: centred, then activated (which runs FormActivate).
  void show();
  // Tab and Shift+Tab for the main window and its controls, before the message is translated
  // (which would make a character of it); returns whether the message was taken.
  bool dialogKey(const MSG& msg);

  // CalculatorView
  void textChanged(std::string_view control) override;
  void colourChanged(std::string_view control) override;
  void focusChanged(FocusOwner owner) override;

  // WidgetHost
  Widget* widgetWithId(int id) override;
  std::span<Widget* const> drawnOn(HWND canvas) override;
  void widgetClicked(Widget& widget) override;
  bool panelClicked(Widget& widget) override;
  void contextMenuRequested(Widget& widget, POINT screenPoint) override;
  void sliderMoved() override;
  std::shared_ptr<const ShownTexts> shownTexts() override { return shown_; }

private:
  static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK keyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT keyMessage(Widget& widget, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT pressAngleSwitch(Widget& widget, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HMENU createMenu();
  void createControls(HINSTANCE instance);
  // Fonts for `dpi`; when `moveControls`, for a new dpi, also the controls' places and the
  // client size. At start-up the controls are created at their places and show() sizes the
  // window.
  void layout(int dpi, bool moveControls);
  HFONT font(const form::Font& f);
  void activated(HWND previous);
  TForm2& helpWindow();
  // Shows the error box an event ended in and carries out a menu's command; returns whether
  // the event ran to its end.
  bool finish(const window::Outcome& outcome);
  // Tells a screen reader of each key or label whose pressed or checked state the event changed.
  void announceStates();

  Widget* widget(std::string_view name);

  // The keyboard focus among the controls, by the form's tab order. A control without a window
  // of its own has it while its canvas, the main window, holds the system's focus for it.
  std::string_view focusedControl();
  void moveFocus(bool backwards);
  void focusControl(Widget& w);
  void setDrawnFocus(Widget* w);
  // The Menu key or Shift+F10 on `w`: its context menu at its place.
  void contextMenuByKeyboard(Widget& w);

  HINSTANCE instance_;
  HWND hwnd_ = nullptr;
  std::unique_ptr<TForm2> help_; // built when first shown
  ClipboardReader clipboard_;
  window::Controller controller_;
  std::vector<Widget> widgets_;       // in creation order; never resized after creation
  std::shared_ptr<ShownTexts> shown_; // the widgets' texts, for a screen reader
  std::map<std::string_view, std::size_t> byName_;
  std::map<HWND, std::vector<Widget*>> drawn_; // by canvas, bottom first
  std::map<std::string_view, std::unique_ptr<KeyPicture>> pictures_;
  std::map<std::tuple<std::string_view, int, bool>, HFONT> fonts_; // for the current dpi
  std::vector<std::string_view> menuItems_;                        // names by menu command id
  int dpi_ = USER_DEFAULT_SCREEN_DPI;
  bool activatedOnce_ = false;
  HWND lastFocus_ = nullptr;     // our control that had the focus when the window was left
  Widget* drawnFocus_ = nullptr; // the control without a window that has the focus, or null
};

} // namespace zh958r::win32
