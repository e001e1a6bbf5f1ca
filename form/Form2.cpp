// The help window: one read-only memo holding a fixed text of 44 lines.
#include "Form.h"

#include <array>
#include <string>

namespace zh958r::form {

namespace {

// A line of the help text: the blanks that indent it, then the rest, trailing blanks kept.
struct HelpLine {
  // Number of blanks helpLines() puts before the text. It becomes a std::string length there, so
  // it must not be negative: a negative int would turn into a huge unsigned count.
  int indent;
  // A view of a string literal, which lives as long as the program, so the table owns no memory.
  std::string_view text;
};

// Shared by form2 and memo1, so that the window and its text keep the same font when it changes.
constexpr Font windowFont{"MS Sans Serif", 11};

// One entry is one line on the screen; an empty line is {0, ""}. The text is broken by hand, so a
// sentence that runs over the end of a line goes on in the next entry, and rewording it may mean
// moving words between entries.
constexpr HelpLine helpText[] = {
    {0, ""},
    {39, "КАЛЬКУЛЯТОР  Ж9-58Р"},
    {54, "v1.06"},
    {0, ""},
    {5, "Калькулятор с постоянно отображаемой регистровой памятью и функциональ-"},
    {0, "ностью, как у Ж9-58."},
    {5, "При выполнении действий (двуместных операций) используется обратная "},
    {0, "польская система. Например:"},
    {0, ""},
    {2, "\" [1]  [2]  [4:]  [-]\"  -- от числа 12  содержимое регистра памяти №4  о т н я т ь. "},
    {0, ""},
    {4, "При вводе нового числа старое проталкивается в стек -- это удобно при "},
    {0, "работе со скобками. Если с клавиатуры надо ввести подряд несколько чисел, "},
    {0, "их необходимо явно разделить с помощью клавиши проталкивания  (\"стрелка "},
    {0, "вверх\"). Нажатие на кнопку регистра памяти эквивалентно вводу числа."},
    {4, "Стек калькулятора 4-х уровневый;  два последних значения индицируются."},
    {0, ""},
    {4, "Одноместные операции выполняются над последним введенным числом (\"X\"),"},
    {0, "которое аннулируется и замещается результатом."},
    {3, "Двуместные операции выполняются над двумя последними числами, которые"},
    {0, "также аннулируется и замещаются результатом."},
    {0, ""},
    {4, "ОСОБЕННОСТИ (по сравнению с Ж9-58):"},
    {4, "1. Упразднена кнопка  [ИП] - для вызова значений  нажимать на \"ячейки\" памяти."},
    {4, "2. Увеличена разрядность и диапазон чисел."},
    {4, "3. Нет режима программирования."},
    {4, "4. При возведение в степень показатель вводится последним (так логичнее)."},
    {4, "5. Четыре дополнительных регистра памяти:  R, L, C  и  f. "},
    {4, "6. Добавлены НОВЫЕ ФУНКЦИИ:"},
    {8, "- степень двойки и логарифм по основанию 2;"},
    {8, "- рассчет \"параллельного соединения\";"},
    {8, "- радиотехнические рассчеты  R, L, C, f  (реактивных сопротивлений, индук-"},
    {10, "тивности, емкости, частоты)."},
    {0, ""},
    {4, "РАБОТА С ПАМЯТЬЮ:"},
    {4, "Сохранение результата в регистре  --   [П]  [кнопка регистра]."},
    {4, "Ввод числа из регистра --  [кнопка регистра]."},
    {4, "Также работает контекстное меню \"Копировать\"/\"Вставить\"."},
    {0, ""},
    {4, "РАДИОТЕХНИЧЕСКИЕ РАССЧЕТЫ:"},
    {4, "Значения  R, L, C, F вводить в соответствующие регистры. Два исходных"},
    {0, "параметра помечаются, неизвестный третий параметр вычисляется по нажатию на"},
    {0, "[F] + [кнопка регистра параметра].   Исходные параметры можно переназначить,"},
    {0, "нажимая на  метки    R:,  L:,  C:  или  f:."},
};

// Taken from the table itself; it sizes both arrays in helpLines() and bounds their loops, so the
// three cannot get out of step.
constexpr std::size_t helpLineCount = std::size(helpText);
// Adding or removing an entry stops the build here until the number is changed to match.
static_assert(helpLineCount == 44);

} // namespace

// The two sizes belong with the memo's geometry below: 4 + 465 = 469 across, and 4 + 449 = 453
// down, 5 less than 458. Change them together.
const Window form2{"Form2", "Краткая справка", 469, 458, windowFont};

// It reaches the right edge of the client area and leaves 5 pixels free below.
const Control memo1{.kind = Kind::Memo,
                    .name = "Memo1",
                    .parent = "",
                    .left = 4,
                    .top = 4,
                    .width = 465,
                    .height = 449,
                    .text = "", // helpLines() holds the text
                    .font = windowFont,
                    .colour = black,
                    .background = face,
                    .align = Align::Left,
                    .bevel = Bevel::Lowered, // a sunken border
                    .bevelWidth = 2,
                    .tag = 0,
                    .onClick = "",
                    .pressEffect = false,
                    .popupMenu = false,
                    .visible = true,
                    .accessibleName = "Текст справки"};

// Builds the lines in two stages, the strings and then views of them. Both arrays are static, so
// the span stays valid after the return and later calls give the same one without building
// anything again.
std::span<const std::string_view> helpLines() {
  // The lines are built once, on first use, so that no other static object depends on them.
  static const std::array<std::string, helpLineCount> owned = [] {
    std::array<std::string, helpLineCount> lines;
    for (std::size_t i = 0; i < helpLineCount; ++i) {
      // The blanks come first: an entry {5, "ab"} becomes five blanks and "ab", seven characters.
      // An indent of 0 adds nothing.
      lines[i] = std::string(helpText[i].indent, ' ') + std::string(helpText[i].text);
    }
    return lines;
  }();
  // Must stay below owned, which it reads. The views point into those strings, which are const and
  // never move, so they stay good.
  static const std::array<std::string_view, helpLineCount> views = [] {
    std::array<std::string_view, helpLineCount> v;
    for (std::size_t i = 0; i < helpLineCount; ++i) {
      // Taken from the finished array, not inside the first lambda: a short string may keep its
      // characters within the object itself, and a view of a string that was then moved would
      // dangle.
      v[i] = owned[i];
    }
    return v;
  }();
  return views;
}

} // namespace zh958r::form
