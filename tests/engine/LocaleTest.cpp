// The decimal separator comes from the user's locale: the locale name from the environment,
// then the first character of that locale's decimal point.
#include "KeySequence.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace zh958r::test {
namespace {

TEST(DecimalSeparator, OfLocalesWithAPoint) {
  for (const char* name : {"C", "POSIX", "C.UTF-8", "", "en_US.UTF-8", "de_CH.UTF-8", "es_MX"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(decimalSeparatorOfLocale(name), '.');
  }
}

TEST(DecimalSeparator, AnUnknownLocaleGivesAPoint) {
  EXPECT_EQ(decimalSeparatorOfLocale("xx_NOWHERE.UTF-8"), '.');
}

// The answer does not depend on which locales the machine has generated.
TEST(DecimalSeparator, OfLocalesWithAComma) {
  for (const char* name :
       {"ru_RU.UTF-8", "ru_RU.CP1251", "ru_UA", "uk_UA.UTF-8", "de_DE.UTF-8", "fr_FR@euro", "ru"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(decimalSeparatorOfLocale(name), ',');
  }
}

// The window toolkit sets the process locale from the user's environment; the conversions must
// read and write the same texts under it as without it.
TEST(DecimalSeparator, ConversionsIgnoreTheProcessLocale) {
  if (std::setlocale(LC_ALL, "ru_RU.UTF-8") == nullptr) {
    GTEST_SKIP() << "no ru_RU.UTF-8 locale to switch the C library to";
  }
  const std::string text = NumberText(1234.5, '.');
  const double value = ParseNumber("0.25", '.');
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(text, "1234.5");
  EXPECT_EQ(value, 0.25);
}

// Sets or clears the three variables for one row and restores them afterwards.
class EnvironmentGuard {
public:
  EnvironmentGuard() {
    for (int i = 0; i < 3; ++i) {
      const char* v = std::getenv(names[i]);
      if (v)
        saved[i] = v;
    }
  }
  ~EnvironmentGuard() {
    for (int i = 0; i < 3; ++i)
      set(i, saved[i]);
  }
  static void set(int i, const std::optional<std::string>& value) {
#ifdef _WIN32
    _putenv_s(names[i], value ? value->c_str() : "");
#else
    if (value)
      setenv(names[i], value->c_str(), 1);
    else
      unsetenv(names[i]);
#endif
  }
  static constexpr const char* names[3] = {"LC_ALL", "LC_NUMERIC", "LANG"};

private:
  std::optional<std::string> saved[3];
};

TEST(DecimalSeparator, TheLocaleNameIsTheFirstSetVariable) {
  struct EnvRow {
    std::optional<std::string> lcAll, lcNumeric, lang;
    std::string expected;
  };
  const std::vector<EnvRow> rows{
      {"ru_RU.UTF-8", "de_DE.UTF-8", "C", "ru_RU.UTF-8"},
      {std::nullopt, "de_DE.UTF-8", "C", "de_DE.UTF-8"},
      {"", "de_DE.UTF-8", "C", "de_DE.UTF-8"},
      {std::nullopt, std::nullopt, "fr_FR.UTF-8", "fr_FR.UTF-8"},
      {"", "", "fr_FR.UTF-8", "fr_FR.UTF-8"},
  };
  EnvironmentGuard guard;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.expected);
    EnvironmentGuard::set(0, row.lcAll);
    EnvironmentGuard::set(1, row.lcNumeric);
    EnvironmentGuard::set(2, row.lang);
    EXPECT_EQ(numericLocaleFromEnvironment(), row.expected);
  }
}

} // namespace
} // namespace zh958r::test
