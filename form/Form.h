// The description of the calculator's windows as data, like a form file: every control of the
// main window with its kind, name, place, text, font, colours, alignment, bevel, Tag and
// handlers, in creation order; the menus; the help window and its text. It depends on no
// toolkit: each window shell (Qt, Win32) builds its widgets from these tables, and the controller
// binds the handler names to the engine (clickHandlerOf in engine/Calculator.h). A handler name
// is checked when the table is compiled (HandlerNames.h): a row cannot name a missing handler.
#pragma once

#include "Colours.h"
#include "HandlerNames.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace zh958r::form {

enum class Kind {
  Label,    // static text, drawn from the top of its box, clipped to it
  Panel,    // a panel with a bevel: the display, the angle switch frame, the value panels
  Button,   // a push button with a text
  BitBtn,   // a picture key: only its 26 × 26 picture, no text
  Edit,     // the one-line keyboard receiver
  TrackBar, // the two-position angle switch
  Memo,     // the help window's read-only multi-line text
};

enum class Align { Left, Right, Center };

enum class Bevel { None, Raised, Lowered };

// Colours as 0xRRGGBB (Colours.h, the engine's); `face` stands for the system's button-face
// colour. The windows name them form::Colour and form::face.
using zh958r::Colour;
using zh958r::face;

using zh958r::ClickHandlerName;

// What a menu item's click runs: the engine's N4Click (copy) and N8Click (paste), the window's
// N7Click (close) and N10Click (the help window), all carried out by window::Controller.
inline constexpr std::string_view menuHandlerNames[] = {"", "N4Click", "N7Click", "N8Click",
                                                        "N10Click"};
using MenuHandlerName = zh958r::HandlerName<menuHandlerNames>;

struct Font {
  std::string_view face; // "MS Sans Serif", "Arial", "Symbol"
  int pixelHeight;       // character height in pixels at 96 dpi
  bool bold = false;
};

struct Control {
  Kind kind;
  std::string_view name;   // the object name: "Button1", "Panel6", "Label37", …
  std::string_view parent; // "" for the window's client area, else the containing panel
  int left, top, width, height;
  std::string_view text; // UTF-8 caption; for a BitBtn the name of its picture in resources/
  Font font;
  Colour colour;     // text colour
  Colour background; // fill colour (labels, panels)
  Align align;
  Bevel bevel;              // outer bevel of a panel
  int bevelWidth;           // in pixels
  int tag;                  // the control's Tag
  ClickHandlerName onClick; // engine handler for a click, "" for none
  bool pressEffect;         // value panel: sinks while the left button is held
  bool popupMenu;           // carries the context menu "Копировать" / "Вставить"
  bool visible;
  std::string_view accessibleName; // what a screen reader says for it
};

struct MenuItem {
  std::string_view name;   // "N1", "N2", …
  std::string_view parent; // "" for the menu bar, else the menu it belongs to
  std::string_view text;   // "" with separator = true
  bool enabled;
  bool separator;
  MenuHandlerName onClick; // "N4Click", "N7Click", "N8Click", "N10Click", or ""
};

struct Window {
  std::string_view name;    // "Form1", "Form2"
  std::string_view caption; // the title bar text
  int clientWidth, clientHeight;
  Font font; // the default font of its controls
};

// The main window.
extern const Window form1;
std::span<const Control> form1Controls(); // in creation order
std::span<const MenuItem> mainMenu();     // MainMenu1, in order
std::span<const MenuItem> popupMenu(); // PopupMenu1: N4 "Копировать", N8 "Вставить"
const Control* findControl(std::string_view name);

// The range of the angle switch TrackBar1 and where it starts: 0 radians, 1 degrees.
struct SliderRange {
  int min, max, position;
};
inline constexpr SliderRange angleSwitchRange{0, 1, 1};

// The application's title on the taskbar and in error boxes.
inline constexpr std::string_view applicationTitle = "Ж9-58Р";

// The help window and its text.
extern const Window form2;
extern const Control memo1;
std::span<const std::string_view> helpLines(); // the 44 lines of the help text

} // namespace zh958r::form
