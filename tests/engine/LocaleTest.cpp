// The decimal separator comes from the user's locale: the locale name from the environment,
// then the first character of that locale's decimal point.
#include "KeySequence.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale>
#include <optional>
#include <string>
#include <vector>

namespace zh958r::test {
namespace {

bool localeInstalled(const char* name) {
  try {
    std::locale loc(name);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

TEST(DecimalSeparator, OfLocalesWithAPoint) {
  for (const char* name : {"C", "POSIX", "C.UTF-8", ""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(decimalSeparatorOfLocale(name), '.');
  }
}

TEST(DecimalSeparator, AnUnknownLocaleGivesAPoint) {
  EXPECT_EQ(decimalSeparatorOfLocale("xx_NOWHERE.UTF-8"), '.');
}

TEST(DecimalSeparator, OfLocalesWithAComma) {
  int checked = 0;
  for (const char* name : {"ru_RU.UTF-8", "ru_RU.CP1251", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    if (!localeInstalled(name))
      continue;
    SCOPED_TRACE(name);
    EXPECT_EQ(decimalSeparatorOfLocale(name), ',');
    ++checked;
  }
  if (checked == 0)
    GTEST_SKIP() << "no locale with a decimal comma is installed";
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
    if (value)
      setenv(names[i], value->c_str(), 1);
    else
      unsetenv(names[i]);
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
