// The main window: every control in the order the window creates it, and its two menus.
//
// The order matters beyond drawing: the store keys find the panel of register k as the control
// k places after Panel6, so Panel6 … Panel19 stand consecutively and Panel21 … Panel24 follow
// them directly.
#include "Form.h"

#include "ControlNames.h"

#include <iterator>

namespace zh958r::form {

namespace {

namespace names = zh958r::controls;

constexpr Font sans11{"MS Sans Serif", 11};
constexpr Font sans13bold{"MS Sans Serif", 13, true};
constexpr Font sans19{"MS Sans Serif", 19};
constexpr Font arial8{"Arial", 8};
constexpr Font arial11{"Arial", 11};
constexpr Font arial11bold{"Arial", 11, true};
constexpr Font arial16bold{"Arial", 16, true};
constexpr Font symbol11{"Symbol", 11};

// A visible control of the client area in the default font, black on face, with no bevel, Tag,
// handler or context menu; the helpers below change what differs.
constexpr Control control(Kind kind, std::string_view name, int left, int top, int width,
                          int height, std::string_view accessibleName) {
  return {kind, name,        "",          left, top, width, height, "",    sans11, black,
          face, Align::Left, Bevel::None, 0,    0,   "",    false,  false, true,   accessibleName};
}

// A label on the face-coloured client area, not clickable.
constexpr Control label(std::string_view name, int left, int top, int width, int height,
                        std::string_view text, Font font, Colour colour, Align align,
                        std::string_view accessibleName) {
  Control c = control(Kind::Label, name, left, top, width, height, accessibleName);
  c.text = text;
  c.font = font;
  c.colour = colour;
  c.align = align;
  return c;
}

// A caption naming what the key below does after F.
constexpr Control caption(std::string_view name, int left, int top, int width, int height,
                          std::string_view text, Align align, std::string_view accessibleName,
                          Font font = arial11, Colour colour = olive) {
  return label(name, left, top, width, height, text, font, colour, align, accessibleName);
}

// The name label beside a memory register panel: only its right 10 pixels are in the window.
constexpr Control registerLabel(std::string_view name, int top, std::string_view text,
                                std::string_view accessibleName) {
  return label(name, -16, top, 26, 18, text, arial11, black, Align::Right, accessibleName);
}

// A clickable parameter label that marks its parameter as known.
constexpr Control parameterLabel(Sender id, int top, int width, std::string_view text,
                                 ClickHandlerName onClick, std::string_view accessibleName) {
  Control c =
      label(id.name, 144, top, width, 18, text, arial11bold, olive, Align::Right, accessibleName);
  c.tag = id.tag;
  c.onClick = onClick;
  return c;
}

constexpr Control unitLabel(std::string_view name, int left, int top, std::string_view text,
                            std::string_view accessibleName) {
  return label(name, left, top, 16, 18, text, arial11, grey, Align::Left, accessibleName);
}

// A value panel: raised, sinks while pressed, carries the context menu, reads "0 " at start.
constexpr Control valuePanel(Sender id, int left, int top, Colour colour, ClickHandlerName onClick,
                             std::string_view accessibleName) {
  Control c = control(Kind::Panel, id.name, left, top, 128, 18, accessibleName);
  c.text = "0 ";
  c.colour = colour;
  c.align = Align::Right;
  c.bevel = Bevel::Raised;
  c.bevelWidth = 2;
  c.tag = id.tag;
  c.onClick = onClick;
  c.pressEffect = true;
  c.popupMenu = true;
  return c;
}

// A memory register panel; its Tag is its register.
constexpr Control registerPanel(int reg, int top, std::string_view accessibleName) {
  return valuePanel(names::memoryPanels[reg], 12, top, black, "Panel6Click", accessibleName);
}

// A parameter panel, R, L, C or f by `param`.
constexpr Control parameterPanel(int param, int top, ClickHandlerName onClick,
                                 std::string_view accessibleName) {
  return valuePanel(names::parameterPanels[param], 160, top, olive, onClick, accessibleName);
}

constexpr Control button(Sender id, int left, int top, int width, std::string_view text,
                         ClickHandlerName onClick, std::string_view accessibleName,
                         Font font = sans11) {
  Control c = control(Kind::Button, id.name, left, top, width, 26, accessibleName);
  c.text = text;
  c.font = font;
  c.align = Align::Center;
  c.tag = id.tag;
  c.onClick = onClick;
  return c;
}

constexpr Control digitKey(int digit, int left, int top, std::string_view text) {
  return button(names::digitKeys[digit], left, top, 26, text, "Button1Click", text);
}

// A picture key: its text names its picture in resources/, which is also the key's name.
constexpr Control pictureKey(Sender id, int left, int top, ClickHandlerName onClick,
                             std::string_view accessibleName) {
  Control c = control(Kind::BitBtn, id.name, left, top, 26, 26, accessibleName);
  c.text = id.name;
  c.align = Align::Center;
  c.tag = id.tag;
  c.onClick = onClick;
  return c;
}

// A display line inside Panel2: right-aligned on black.
constexpr Control displayLine(DisplayLine line, int left, int top, int height, Font font,
                              Colour colour, bool visible, bool popupMenu,
                              std::string_view accessibleName) {
  Control c = control(Kind::Label, displayLineNames[line], left, top, 276, height, accessibleName);
  c.parent = "Panel2";
  c.text = "0";
  c.font = font;
  c.colour = colour;
  c.background = black;
  c.align = Align::Right;
  c.popupMenu = popupMenu;
  c.visible = visible;
  return c;
}

// The angle switch frame; the slider in it has positions 0 (radians) and 1 (degrees).
constexpr Control angleSwitch() {
  Control c = control(Kind::Panel, "Panel1", 250, 165, 53, 27, "Переключатель углов");
  c.align = Align::Center;
  c.bevel = Bevel::Lowered;
  c.bevelWidth = 2;
  return c;
}

constexpr Control angleSlider() {
  Control c = control(Kind::TrackBar, names::angleSwitch, 12, 3, 28, 22, "Единица углов");
  c.parent = "Panel1";
  return c;
}

// The display: a black panel, sunk by one pixel, that holds the four lines.
constexpr Control display() {
  Control c = control(Kind::Panel, "Panel2", 12, 0, 285, 65, "Индикатор");
  c.background = black;
  c.align = Align::Center;
  c.bevel = Bevel::Lowered;
  c.bevelWidth = 1;
  return c;
}

// The keyboard receiver, right of the 310-pixel client area where it is never seen.
constexpr Control keyboardField() {
  Control c = control(Kind::Edit, names::keyboardField.name, 320, 56, 33, 21, "Значение X");
  c.text = names::keyboardField.name;
  c.background = white;
  return c;
}

constexpr Control inPanel1(Control c) {
  c.parent = "Panel1";
  return c;
}

constexpr Control controls[] = {
    // Register name labels, Label47 … Label60.
    registerLabel("Label47", 342, "0:", "Имя регистра 0"),
    registerLabel("Label48", 322, "1:", "Имя регистра 1"),
    registerLabel("Label49", 302, "2:", "Имя регистра 2"),
    registerLabel("Label50", 282, "3:", "Имя регистра 3"),
    registerLabel("Label51", 262, "4:", "Имя регистра 4"),
    registerLabel("Label52", 242, "5:", "Имя регистра 5"),
    registerLabel("Label53", 222, "6:", "Имя регистра 6"),
    registerLabel("Label54", 202, "7:", "Имя регистра 7"),
    registerLabel("Label55", 182, "8:", "Имя регистра 8"),
    registerLabel("Label56", 162, "9:", "Имя регистра 9"),
    registerLabel("Label57", 134, "a:", "Имя регистра a"),
    registerLabel("Label58", 114, "b:", "Имя регистра b"),
    registerLabel("Label59", 94, "c:", "Имя регистра c"),
    registerLabel("Label60", 74, "d:", "Имя регистра d"),

    // F captions and the "X", "Y" marks of the display lines. A two-label caption puts a small
    // Arial character beside its main text: level with the top for a power, 4 pixels lower for
    // the base of lg₂.
    caption("Label7", 287, 275, 13, 13, "↓", Align::Center, "Подпись F: сдвиг стека вниз",
            symbol11),
    caption("Label10", 287, 313, 11, 14, "Cf", Align::Center, "Подпись F: отмена F", arial11,
            maroon),
    caption("Label11", 216, 274, 17, 18, "e", Align::Right, "Подпись F: e в степени x"),
    caption("Label12", 152, 314, 26, 18, "lg", Align::Center, "Подпись F: lg"),
    caption("Label13", 216, 314, 26, 18, "ln", Align::Center, "Подпись F: ln"),
    caption("Label14", 248, 274, 17, 18, "y", Align::Right, "Подпись F: y в степени x"),
    caption("Label15", 184, 274, 17, 18, "2", Align::Right, "Подпись F: 2 в степени x"),
    caption("Label16", 152, 234, 26, 18, "asin", Align::Center, "Подпись F: asin"),
    caption("Label17", 184, 234, 26, 18, "acos", Align::Center, "Подпись F: acos"),
    caption("Label18", 216, 234, 26, 18, "atg", Align::Center, "Подпись F: atg"),
    caption("Label19", 254, 234, 15, 14, "1/x", Align::Center, "Подпись F: 1/x"),
    caption("Label20", 287, 235, 12, 13, "√", Align::Center, "Подпись F: квадратный корень",
            symbol11),
    caption("Label21", 152, 194, 26, 18, "sin", Align::Center, "Подпись F: sin"),
    caption("Label22", 184, 194, 26, 18, "cos", Align::Center, "Подпись F: cos"),
    caption("Label23", 216, 194, 26, 18, "tg", Align::Center, "Подпись F: tg"),
    caption("Label24", 248, 194, 17, 18, "x", Align::Right, "Подпись F: x в квадрате"),
    caption("Label25", 280, 194, 26, 18, "π", Align::Center, "Подпись F: пи", symbol11),
    label("Label26", -1, 42, 10, 14, "X", sans11, black, Align::Right, "Метка строки X"),
    label("Label27", -1, 14, 10, 14, "Y", sans11, black, Align::Right, "Метка строки Y"),
    caption("Label32", 192, 314, 8, 13, "lg", Align::Right, "Подпись F: логарифм по основанию 2",
            sans11),
    caption("Label33", 251, 314, 21, 13, "||", Align::Center, "Подпись F: параллельное соединение",
            sans11),
    caption("Label6", 152, 274, 17, 18, "10", Align::Right, "Подпись F: 10 в степени x"),
    caption("Label29", 169, 274, 9, 18, "x", Align::Left, "Показатель степени 10", arial8),
    caption("Label38", 201, 274, 9, 18, "x", Align::Left, "Показатель степени 2", arial8),
    caption("Label43", 233, 274, 9, 18, "x", Align::Left, "Показатель степени e", arial8),
    caption("Label44", 265, 274, 9, 18, "x", Align::Left, "Показатель степени y", arial8),
    caption("Label45", 265, 194, 9, 18, "2", Align::Left, "Показатель квадрата", arial8),
    caption("Label46", 201, 318, 9, 9, "2", Align::Left, "Основание логарифма 2", arial8),

    // Parameter labels: a click marks the parameter as known.
    parameterLabel(names::parameterLabels[0], 134, 13, "R:", "Label61Click", "Пометка параметра R"),
    parameterLabel(names::parameterLabels[1], 114, 14, "L:", "Label62Click", "Пометка параметра L"),
    parameterLabel(names::parameterLabels[2], 94, 14, "C:", "Label63Click", "Пометка параметра C"),
    parameterLabel(names::parameterLabels[3], 74, 14, "f :", "Label64Click", "Пометка параметра f"),

    // Unit labels of the parameters.
    unitLabel(names::unitLabels[3], 292, 75, "Гц", "Единица параметра f"),
    unitLabel(names::unitLabels[2], 292, 94, "Ф", "Единица параметра C"),
    unitLabel(names::unitLabels[1], 291, 114, "Гн", "Единица параметра L"),
    unitLabel(names::unitLabels[0], 291, 135, "Ом", "Единица параметра R"),

    // Memory register panels 0 … 13 (registers 0 … 9, a … d); the Tag is the register.
    registerPanel(0, 340, "Регистр 0"),
    registerPanel(1, 320, "Регистр 1"),
    registerPanel(2, 300, "Регистр 2"),
    registerPanel(3, 280, "Регистр 3"),
    registerPanel(4, 260, "Регистр 4"),
    registerPanel(5, 240, "Регистр 5"),
    registerPanel(6, 220, "Регистр 6"),
    registerPanel(7, 200, "Регистр 7"),
    registerPanel(8, 180, "Регистр 8"),
    registerPanel(9, 160, "Регистр 9"),
    registerPanel(10, 132, "Регистр a"),
    registerPanel(11, 112, "Регистр b"),
    registerPanel(12, 92, "Регистр c"),
    registerPanel(13, 72, "Регистр d"),

    // Parameter panels R, L, C, f.
    parameterPanel(0, 132, "Panel21Click", "Параметр R"),
    parameterPanel(1, 112, "Panel22Click", "Параметр L"),
    parameterPanel(2, 92, "Panel23Click", "Параметр C"),
    parameterPanel(3, 72, "Panel24Click", "Параметр f"),

    // The angle switch: radians at the left, degrees at the right.
    angleSwitch(),
    inPanel1(label("Label30", 4, 6, 7, 13, "Р", sans11, black, Align::Right, "Радианы")),
    angleSlider(),
    inPanel1(label("Label31", 41, 6, 6, 13, "Г", sans11, black, Align::Left, "Градусы")),

    // Text keys, then the clear key.
    digitKey(1, 152, 288, "1"),
    digitKey(2, 184, 288, "2"),
    digitKey(3, 216, 288, "3"),
    digitKey(4, 152, 248, "4"),
    digitKey(5, 184, 248, "5"),
    digitKey(6, 216, 248, "6"),
    digitKey(7, 152, 208, "7"),
    digitKey(8, 184, 208, "8"),
    digitKey(9, 216, 208, "9"),
    digitKey(0, 152, 328, "0"),
    button(names::commaKey, 184, 328, 26, ",", "Button11Click", "Запятая", arial16bold),
    button(names::signKey, 216, 328, 26, "/–/", "Button12Click", "Смена знака"),
    button(names::exponentKey, 248, 328, 26, "ВП", "Button13Click", "Ввод порядка"),
    button(names::storeKey, 184, 164, 57, "П", "Button23Click", "Запись в регистр"),
    pictureKey(names::clearKey, 280, 328, "BitBtn1Click", "Сброс X"),

    // The display and its four lines; the T line is hidden, the Z line shows only a strip.
    display(),
    displayLine(TLine, 0, -8, 13, sans13bold, green, false, false, "Строка T"),
    displayLine(ZLine, 2, -16, 25, sans19, green, true, false, "Строка Z"),
    displayLine(YLine, 2, 8, 25, sans19, green, true, false, "Строка Y"),
    displayLine(XLine, 2, 32, 25, sans19, lime, true, true, "Строка X"),

    // The picture keys of the operations and the F key.
    pictureKey(names::multiplyKey, 248, 208, "BitBtn2Click", "Умножение"),
    pictureKey(names::addKey, 280, 208, "BitBtn3Click", "Сложение"),
    pictureKey(names::divideKey, 248, 248, "BitBtn4Click", "Деление"),
    pictureKey(names::subtractKey, 280, 248, "BitBtn5Click", "Вычитание"),
    pictureKey(names::exchangeKey, 248, 288, "BitBtn6Click", "Обмен X и Y"),
    pictureKey(names::pushKey, 280, 288, "BitBtn7Click", "Ввод в стек"),
    pictureKey(names::functionKey, 152, 164, "BitBtn12Click", "Функция F"),

    // The keyboard receiver.
    keyboardField(),
};

constexpr MenuItem mainMenuItems[] = {
    {"N1", "", "Файл", true, false, ""},
    {"N2", "N1", "Загрузить...", false, false, ""},
    {"N3", "N1", "Сохранить как...", false, false, ""},
    {"N6", "N1", "", true, true, ""},
    {"N7", "N1", "Выход", true, false, "N7Click"},
    {"N5", "", "Справка", true, false, ""},
    {"N10", "N5", "Кратко...", true, false, "N10Click"},
};

// "Вставить" starts disabled: only an opening of the menu that finds a number enables it.
constexpr MenuItem popupMenuItems[] = {
    {"N4", "", "Копировать", true, false, "N4Click"},
    {"N8", "", "Вставить", false, false, "N8Click"},
};

} // namespace

const Window form1{"Form1", "Калькулятор Ж9-58Р", 310, 364, sans11};

std::span<const Control> form1Controls() {
  return controls;
}

std::span<const MenuItem> mainMenu() {
  return mainMenuItems;
}

std::span<const MenuItem> popupMenu() {
  return popupMenuItems;
}

const Control* findControl(std::string_view name) {
  for (const Control& c : controls) {
    if (c.name == name) {
      return &c;
    }
  }
  return nullptr;
}

} // namespace zh958r::form
