// The decimal separator of the user's locale, the same on every machine whatever locales it
// has generated: taken from the locale's language (and, for a few, its territory).
#include "NumberText.h"

#include <cstdlib>

namespace zh958r {

namespace {

// Languages whose numbers are written with a decimal comma.
constexpr std::string_view commaLanguages[] = {
    "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et", "eu",
    "fi", "fo", "fr", "gl", "hr", "hu", "hy", "id", "is", "it", "ka", "kk", "ky",
    "lt", "lv", "mk", "nb", "nl", "nn", "no", "pl", "pt", "ro", "ru", "sk", "sl",
    "sq", "sr", "sv", "tg", "tk", "tr", "tt", "uk", "uz", "vi"};

// Territories where such a language writes a decimal point.
constexpr std::string_view pointTerritories[] = {"de_CH", "de_LI", "it_CH", "es_MX", "es_US",
                                                 "es_PR", "es_GT", "es_HN", "es_NI", "es_PA",
                                                 "es_SV", "es_DO", "es_CU"};

} // namespace

char decimalSeparatorOfLocale(std::string_view localeName) {
  // "ru_RU.UTF-8@modifier": language, then "_" territory, then codeset and modifier.
  const std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
  const std::string_view language = name.substr(0, name.find('_'));
  for (std::string_view territory : pointTerritories) {
    if (name == territory) {
      return '.';
    }
  }
  for (std::string_view comma : commaLanguages) {
    if (language == comma) {
      return ',';
    }
  }
  return '.';
}

std::string numericLocaleFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      return value;
    }
  }
  return "C";
}

} // namespace zh958r
