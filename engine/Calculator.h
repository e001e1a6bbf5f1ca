// The calculator engine: the header a window calls.
//
// One Calculator object is one calculator: the stack, the previous X, the register file, the
// prefix and entry state, and every text and colour the main window shows for it. A window
// reaches it through the controller of window/Controller.h, which creates the Calculator with
// the user's decimal separator; once the window has built its controls it attaches its
// CalculatorView (CalculatorView.h), is told every text and colour once and from then on of
// each change. The controller calls mainWindowShown() and FormActivate() when the window first
// appears and then forwards each event to the member function named after the event handler,
// passing the control that fired it as the Sender.
//
// Event handlers may throw EOverflow (Errors.h). The controller catches it around every
// handler and hands errorBoxText(e.what()) to the window, which shows it in a modal error box;
// the calculator then goes on from the state the handler left, which is part of its defined
// behaviour.
#pragma once

#include "CalculatorView.h"
#include "Colours.h"
#include "ControlNames.h"
#include "Errors.h"
#include "HandlerNames.h"
#include "NumberText.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace zh958r {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the calculator needs long double with a 64-bit significand (x87 extended)");

struct MathCall; // MathLibrary.h

enum PrefixMode : std::int32_t {
  PrefixNone = 0,
  PrefixF = 2,     // the next key performs its function
  PrefixStore = 4, // the next register key stores X
};

enum EntryState : std::int32_t {
  EntryResult = 0,   // X holds a finished value
  EntryReplace = 1,  // the next typed number replaces X without lifting (after ↑ or Cx)
  EntryInteger = 2,  // integer digits are being typed
  EntryFraction = 3, // fraction digits are being typed
  EntryExponent = 4, // exponent digits are being typed
  EntryError = 5,    // the X line holds an error word
};

// Slots of the register file beyond the fourteen memory registers 0 … 13.
inline constexpr int memoryRegisterCount = 14;
inline constexpr int pasteValueSlot = 17;
inline constexpr int RSlot = 18;
inline constexpr int LSlot = 19;
inline constexpr int CSlot = 20;
inline constexpr int fSlot = 21;
// The slots of R, L, C and f, the parameters of controls::parameterPanels in their order.
inline constexpr std::array<int, 4> parameterSlots{RSlot, LSlot, CSlot, fSlot};
inline constexpr int angleFactorSlot = 22;
inline constexpr int registerFileSize = 23;
static_assert(controls::memoryPanels.size() == memoryRegisterCount);

// Bits of the reactance parameters in markedParams, olderMark and newestMark.
inline constexpr std::uint8_t ParamR = 8;
inline constexpr std::uint8_t ParamL = 4;
inline constexpr std::uint8_t ParamC = 2;
inline constexpr std::uint8_t Paramf = 1;

inline constexpr double pi = 3.141592653589793;

// The whole calculator state. The names are those of the calculator's documentation.
struct State {
  PrefixMode prefixMode = PrefixNone;
  EntryState entryState = EntryResult;
  std::int32_t keyTag = 0;
  std::uint8_t exponentNegative = 0;
  double X = 0.0;
  double Y = 0.0;
  double Z = 0.0;
  double T = 0.0;
  double X1 = 0.0; // the previous X
  std::uint8_t markedParams = 0;
  std::uint8_t olderMark = 0;
  std::uint8_t newestMark = 0;
  double fractionWeight = 1.0;
  double exponentValue = 0.0;
  std::int32_t exponentTextPos = 0;
  std::array<double, registerFileSize> registerFile{};

  std::array<std::string, displayLineNames.size()> lines;     // the T, Z, Y and X lines
  std::array<std::string, valuePanelNames.size()> panelTexts; // in the order of valuePanelNames
  std::array<Colour, colouredControlNames.size()> colours{}; // in the order of colouredControlNames

  FocusOwner focus = FocusOwner::Edit1;
  int angleSwitchPosition = 1; // TrackBar1: 0 radians, 1 degrees
  bool mainWindowVisible = false;
  bool pasteEnabled = false;         // the state of "Вставить"
  std::string popupControl;          // the control the context menu was opened on last
  int popupControlTag = 0;           // and its Tag
  bool clipboardBusyAtPopup = false; // the clipboard could not be opened at that opening
};

// Whether every value the state stores is finite: the stack, X1, the register file and the
// entry accumulators. Every handler keeps it so; debug builds check it where values are shown
// or pasted, and the tests and fuzzers after every event.
bool storedValuesFinite(const State& state);

// What the system clipboard offered as plain text when the context menu opened.
struct ClipboardContent {
  enum class Kind { NoText, Busy, Text };
  Kind kind = Kind::NoText;
  std::string text; // UTF-8, for Kind::Text

  static ClipboardContent none() { return {}; }
  static ClipboardContent busy() { return {Kind::Busy, {}}; }
  static ClipboardContent of(std::string text) { return {Kind::Text, std::move(text)}; }
};

class Calculator {
public:
  // Construction of the main window: the display lines show "0", the entry is finished.
  explicit Calculator(char decimalSeparator);

  Calculator(const Calculator&) = delete;
  Calculator& operator=(const Calculator&) = delete;

  // The main window has been shown: from now on a refresh gives the focus to Edit1.
  void mainWindowShown();
  // From now on `view` is told of every change; it is told of every text and colour at once,
  // for a window that has just built its controls. The view outlives the calculator.
  void attach(CalculatorView& view);

  // Event handlers of the main window.
  void FormActivate(const Sender& sender);
  void Button1Click(const Sender& sender);  // digits 0 … 9 (Tag = digit)
  void Button11Click(const Sender& sender); // ","
  void Button12Click(const Sender& sender); // "/–/"
  void Button13Click(const Sender& sender); // "ВП"
  void BitBtn1Click(const Sender& sender);  // Cx
  void BitBtn2Click(const Sender& sender);  // ×
  void BitBtn3Click(const Sender& sender);  // +
  void BitBtn4Click(const Sender& sender);  // ÷
  void BitBtn5Click(const Sender& sender);  // −
  void BitBtn6Click(const Sender& sender);  // X↔Y
  void BitBtn7Click(const Sender& sender);  // ↑
  void BitBtn12Click(const Sender& sender); // F
  void Button23Click(const Sender& sender); // П
  void Panel6Click(const Sender& sender);   // memory register panels (Tag = register)
  void Panel21Click(const Sender& sender);  // R
  void Panel22Click(const Sender& sender);  // L
  void Panel23Click(const Sender& sender);  // C
  void Panel24Click(const Sender& sender);  // f
  void Label61Click(const Sender& sender);  // "R:"
  void Label62Click(const Sender& sender);  // "L:"
  void Label63Click(const Sender& sender);  // "C:"
  void Label64Click(const Sender& sender);  // "f :"
  void Edit1KeyPress(const Sender& sender, std::uint8_t key); // key: a Windows-1251 byte

  // The context menu opens on `popupControl` (Label37 or a value panel) while the clipboard
  // offers `clipboard`: reads it into pasteValue and sets the state of "Вставить".
  void PopupMenu1Popup(const Sender& popupControl, const ClipboardContent& clipboard);
  // "Копировать": the text to put on the clipboard, or nothing when the clipboard could not
  // be opened at the last opening of the menu.
  std::optional<std::string> N4Click(const Sender& sender);
  // "Вставить": does nothing while it is disabled.
  void N8Click(const Sender& sender);

  // Input that reaches the calculator outside the handlers above.
  // A character typed while the main window is active: the owner of the focus decides.
  void keyTyped(std::uint8_t key);
  // The angle switch has been clicked (it takes the focus) or moved to `position` (0 or 1).
  void angleSwitchFocused();
  void angleSwitchMoved(int position);

  // What the window shows.
  const std::string& text(std::string_view control) const; // a display line or value panel
  Colour colour(std::string_view control) const;           // a coloured parameter control
  FocusOwner focus() const { return state_.focus; }
  bool pasteEnabled() const { return state_.pasteEnabled; }

  const State& state() const { return state_; }

private:
  // The engine's tests start from states of their own and call the primitives on their own;
  // the struct is theirs (tests/access), no window has it.
  friend struct CalculatorTestAccess;

  // The primitives every operation is built from.
  void RefreshDisplay();
  void FinishOperation();
  void LiftStack();
  void DropStack();
  void SaveXAndDrop();
  void FinishWithError();
  void RejectOperation();
  void MarkParameter(std::uint8_t bit);

  // Number entry, without a prefix.
  void digitEntry(int digit);
  void exponentDigit(int digit);
  void commaEntry();
  void exponentSign();
  void push();
  // F functions.
  void functionOfDigit(int digit);
  void binaryLogarithm();
  void naturalLogarithm();
  void parallelConnection();
  void powerYX();
  void finishArithmetic(long double result);
  void finishErrorTestA();
  // Store into a memory register: the key and panel store paths.
  void storeInto(int reg);
  // Reactance calculator.
  void parameterPanelClick(int param);
  void parameterLabelClick(int param);
  void recolourParameters();

  long double libraryResult(const MathCall& call, double firstArgument);
  void mathErrorHook();
  void setLine(DisplayLine line, std::string text);
  void setPanelText(int panel, std::string text);
  void setFocus(FocusOwner owner);
  void setAngleFactorFromSwitch();

  State state_;
  char decimalSeparator_;
  CalculatorView* view_ = nullptr;
};

// The handler of a click on a control, by the name a form table gives it ("Button1Click",
// "Panel6Click", …), for windows that bind their controls to the engine from a table. Null for
// no handler.
using ClickHandler = void (Calculator::*)(const Sender&);
ClickHandler clickHandlerOf(ClickHandlerName name);

} // namespace zh958r
