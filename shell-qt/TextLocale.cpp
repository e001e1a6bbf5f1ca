#include "TextLocale.h"

#include <clocale>
#include <langinfo.h>
#include <string>
#include <strings.h>

namespace zh958r::qt {

namespace {

bool characterTypeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}

} // namespace

void useUtf8CharacterType() {
  if (characterTypeIsUtf8()) {
    return;
  }
  // "ru_RU.KOI8-R@modifier" becomes "ru_RU.UTF-8"; "C" when the user's locale does not exist.
  std::string name = std::setlocale(LC_CTYPE, nullptr);
  name = name.substr(0, name.find_first_of(".@"));
  if (name != "C" && name != "POSIX" && std::setlocale(LC_CTYPE, (name + ".UTF-8").c_str())) {
    return;
  }
  // Debian has C.UTF-8 without generating it.
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
    std::setlocale(LC_CTYPE, "C.utf8");
  }
}

} // namespace zh958r::qt
