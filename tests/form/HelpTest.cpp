// The help window and its fixed text.
#include "Form.h"

#include <gtest/gtest.h>

#include <string>

namespace zh958r::form {
namespace {

// The window and memo figures tie together: the memo starts at 4 and ends at the client width, so
// it must be 465 wide, and the five pixels left below it make it 449 high.
TEST(HelpWindow, IsTheShortHelpWindowWithOneMemo) {
  EXPECT_EQ(form2.name, "Form2");
  EXPECT_EQ(form2.caption, "Краткая справка");
  EXPECT_EQ(form2.clientWidth, 469);
  EXPECT_EQ(form2.clientHeight, 458);
  EXPECT_EQ(form2.font.face, "MS Sans Serif");
  EXPECT_EQ(form2.font.pixelHeight, 11);

  EXPECT_EQ(memo1.kind, Kind::Memo);
  EXPECT_EQ(memo1.name, "Memo1");
  EXPECT_EQ(memo1.left, 4);
  EXPECT_EQ(memo1.top, 4);
  // It reaches the right edge and leaves five pixels below.
  EXPECT_EQ(memo1.left + memo1.width, form2.clientWidth);
  EXPECT_EQ(memo1.top + memo1.height + 5, form2.clientHeight);
  EXPECT_EQ(memo1.background, face);
  EXPECT_EQ(memo1.bevel, Bevel::Lowered);
  EXPECT_EQ(memo1.align, Align::Left);
  EXPECT_TRUE(memo1.visible);
  EXPECT_FALSE(memo1.accessibleName.empty());
}

// Counts the blanks before the first other character. A line of blanks only has no such character,
// so its full length is returned, which lets a caller detect that case by comparing the result
// with the size.
std::size_t leadingBlanks(std::string_view line) {
  std::size_t n = line.find_first_not_of(' ');
  return n == std::string_view::npos ? line.size() : n;
}

// Checks only how lines open, so a shifted indent is reported apart from a wording change, which
// EveryLine would catch.
TEST(HelpText, HasFortyFourLinesEachWithItsIndent) {
  // Line by line, the number of blanks the line opens with; -1 for an empty line.
  constexpr int indent[] = {-1, 39, 54, -1, 5, 0, 5,  0, -1, 2, -1, 4, 0, 0, 0,
                            4,  -1, 4,  0,  3, 0, -1, 4, 4,  4, 4,  4, 4, 4, 8,
                            8,  8,  10, -1, 4, 4, 4,  4, -1, 4, 4,  0, 0, 0};
  auto lines = helpLines();
  // Fatal, because the loop below indexes both sequences by the same i and would run past the end
  // of the shorter one.
  ASSERT_EQ(lines.size(), std::size(indent));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Adds the line number, counted from 1, to every failure raised within this pass of the loop.
    SCOPED_TRACE("line " + std::to_string(i + 1));
    if (indent[i] < 0) {
      EXPECT_TRUE(lines[i].empty()) << '"' << lines[i] << '"';
    } else {
      EXPECT_EQ(leadingBlanks(lines[i]), static_cast<std::size_t>(indent[i]));
      // Equal counts mean that nothing follows the blanks. Such a line could still match its
      // expected indent, so it needs this separate check.
      EXPECT_LT(leadingBlanks(lines[i]), lines[i].size()) << "a line of blanks only";
    }
  }
}

// Blanks at a line's end are easily lost when the text is edited, and no window shows the loss.
// The numbers below count from 1, hence the n - 1 in each index.
TEST(HelpText, KeepsItsTrailingBlanks) {
  auto lines = helpLines();
  ASSERT_EQ(lines.size(), 44u);
  for (std::size_t n : {7u, 10u, 12u, 13u, 14u, 28u}) {
    ASSERT_FALSE(lines[n - 1].empty());
    EXPECT_EQ(lines[n - 1].back(), ' ') << "line " << n;
  }
  // The counterpart: these lines end in a visible character, so blanks added to all lines alike
  // would fail here.
  for (std::size_t n : {5u, 15u, 16u, 24u, 33u, 44u}) {
    ASSERT_FALSE(lines[n - 1].empty());
    EXPECT_NE(lines[n - 1].back(), ' ') << "line " << n;
  }
}

// Keeps the indent as a number, so that wide ones such as 39 or 54 need not be counted by eye.
// Blanks at the end stay part of text. An empty line is {0, ""} here, not -1 as in the indent
// table above.
struct HelpLine {
  int blanks;
  std::string_view text;
};

// The help text, line by line: the blanks that open a line, then the rest of it.
constexpr HelpLine everyLine[] = {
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

// Compares the whole text exactly. A deliberate change to the help text must be made in everyLine
// too, and in the indent and trailing-blank tests if it touches those.
TEST(HelpText, EveryLine) {
  auto lines = helpLines();
  ASSERT_EQ(lines.size(), std::size(everyLine));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Rebuilds the full line before comparing: {5, "Калькулятор ..."} becomes five blanks followed
    // by the text.
    EXPECT_EQ(lines[i], std::string(everyLine[i].blanks, ' ') + std::string(everyLine[i].text))
        << "line " << i + 1;
  }
}

// The indents are counted in blanks, so a tab would upset them, and a break inside an entry would
// make two lines on screen while the count stayed 44.
TEST(HelpText, IsPlainTextWithoutLineBreaksOrTabs) {
  for (std::string_view line : helpLines()) {
    EXPECT_EQ(line.find_first_of("\t\r\n"), std::string_view::npos) << line;
  }
}

} // namespace
} // namespace zh958r::form
