// The help window and its fixed text.
#include "Form.h"

#include <gtest/gtest.h>

#include <string>

namespace zh958r::form {
namespace {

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

std::size_t leadingBlanks(std::string_view line) {
  std::size_t n = line.find_first_not_of(' ');
  return n == std::string_view::npos ? line.size() : n;
}

TEST(HelpText, HasFortyFourLinesEachWithItsIndent) {
  // Line by line, the number of blanks the line opens with; -1 for an empty line.
  constexpr int indent[] = {-1, 39, 54, -1, 5, 0, 5,  0, -1, 2, -1, 4, 0, 0, 0,
                            4,  -1, 4,  0,  3, 0, -1, 4, 4,  4, 4,  4, 4, 4, 8,
                            8,  8,  10, -1, 4, 4, 4,  4, -1, 4, 4,  0, 0, 0};
  auto lines = helpLines();
  ASSERT_EQ(lines.size(), std::size(indent));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    if (indent[i] < 0) {
      EXPECT_TRUE(lines[i].empty()) << '"' << lines[i] << '"';
    } else {
      EXPECT_EQ(leadingBlanks(lines[i]), static_cast<std::size_t>(indent[i]));
      EXPECT_LT(leadingBlanks(lines[i]), lines[i].size()) << "a line of blanks only";
    }
  }
}

TEST(HelpText, KeepsItsTrailingBlanks) {
  auto lines = helpLines();
  ASSERT_EQ(lines.size(), 44u);
  for (std::size_t n : {7u, 10u, 12u, 13u, 14u, 28u}) {
    ASSERT_FALSE(lines[n - 1].empty());
    EXPECT_EQ(lines[n - 1].back(), ' ') << "line " << n;
  }
  for (std::size_t n : {5u, 15u, 16u, 24u, 33u, 44u}) {
    ASSERT_FALSE(lines[n - 1].empty());
    EXPECT_NE(lines[n - 1].back(), ' ') << "line " << n;
  }
}

TEST(HelpText, FullLines) {
  struct Row {
    std::size_t line;
    std::string_view text;
  };
  const std::string title = std::string(39, ' ') + "КАЛЬКУЛЯТОР  Ж9-58Р";
  const std::string version = std::string(54, ' ') + "v1.06";
  const Row rows[] = {
      {2, title},
      {3, version},
      {6, "ностью, как у Ж9-58."},
      {10, "  \" [1]  [2]  [4:]  [-]\"  -- от числа 12  содержимое регистра памяти №4  "
           "о т н я т ь. "},
      {14, "их необходимо явно разделить с помощью клавиши проталкивания  (\"стрелка "},
      {24, "    1. Упразднена кнопка  [ИП] - для вызова значений  нажимать на \"ячейки\" "
           "памяти."},
      {28, "    5. Четыре дополнительных регистра памяти:  R, L, C  и  f. "},
      {33, "          тивности, емкости, частоты)."},
      {38, "    Также работает контекстное меню \"Копировать\"/\"Вставить\"."},
      {43, "[F] + [кнопка регистра параметра].   Исходные параметры можно переназначить,"},
      {44, "нажимая на  метки    R:,  L:,  C:  или  f:."},
  };
  auto lines = helpLines();
  ASSERT_EQ(lines.size(), 44u);
  for (const Row& r : rows) {
    EXPECT_EQ(lines[r.line - 1], r.text) << "line " << r.line;
  }
}

TEST(HelpText, IsPlainTextWithoutLineBreaksOrTabs) {
  for (std::string_view line : helpLines()) {
    EXPECT_EQ(line.find_first_of("\t\r\n"), std::string_view::npos) << line;
  }
}

} // namespace
} // namespace zh958r::form
