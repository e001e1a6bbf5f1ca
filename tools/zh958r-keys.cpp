// zh958r-keys: runs the calculator engine on a script of user events read from standard input
// and prints the whole engine state as one JSON line after start-up and after every event.
// It only forwards events to the engine, the way the main window does; it computes nothing.
//
//   zh958r-keys [--separator C] < script > states.jsonl
//
// Exit status: 0 at the end of the script; 2 for a bad command line or a script line that is
// not an event (with "line N: ..." on standard error; nothing after that line is run); 1 when
// the engine or the form table lacks a control or handler the driver relies on.
#include "NumberText.h"
#include "Run.h"

#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#endif

namespace zh958r::keys {
namespace {

constexpr std::string_view usage = "usage: zh958r-keys [--separator C] < script > states.jsonl";

// The decimal separator from the command line, or the locale's when none is given.
std::optional<char> separatorOption(int argc, char** argv) {
  if (argc == 1) {
    return decimalSeparatorOfLocale(numericLocaleFromEnvironment());
  }
  if (argc == 3 && std::string_view(argv[1]) == "--separator") {
    if (std::string_view(argv[2]).size() == 1) {
      return argv[2][0];
    }
    std::cerr << "zh958r-keys: --separator needs exactly one character\n" << usage << '\n';
    return std::nullopt;
  }
  std::cerr << usage << '\n';
  return std::nullopt;
}

} // namespace
} // namespace zh958r::keys

int main(int argc, char** argv) {
#ifdef _WIN32
  // Scripts and states are byte streams: no CRLF translation, no end of input at Ctrl-Z.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  std::ios::sync_with_stdio(false);
  const std::optional<char> separator = zh958r::keys::separatorOption(argc, argv);
  if (!separator) {
    return 2;
  }
  try {
    return zh958r::keys::runScript(std::cin, std::cout, std::cerr, *separator);
  } catch (const std::exception& e) {
    std::cerr << "zh958r-keys: " << e.what() << '\n';
    return 1;
  }
}
