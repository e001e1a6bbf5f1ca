// The driver's script reader on any input, run in-process as the driver runs it: every script
// ends with exit status 0, or with 2 and one message "line N: ..." for a line N of the script;
// the driver prints one UTF-8 state line for the start and for each event it ran. The input, if
// it is UTF-8, also goes through the driver's JSON string writer and reader unchanged.
#include "Invariants.h"
#include "Json.h"
#include "Run.h"
#include "Script.h"

#include <charconv>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace zh958r;

std::size_t linesOf(std::string_view text) {
  std::size_t lines = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    ++lines;
    start = end == std::string_view::npos ? text.size() : end + 1;
  }
  return lines;
}

std::size_t eventLinesOf(std::string_view text) {
  std::size_t events = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    events += !keys::holdsNoEvent(keys::trimBlanks(text.substr(start, end - start)));
    start = end + 1;
  }
  return events;
}

// "line N: " with N a line of the script, then a message on that one line.
void checkMessage(std::string_view message, std::size_t scriptLines) {
  constexpr std::string_view prefix = "line ";
  if (!message.starts_with(prefix)) {
    fuzz::fail("exit 2 with the message '" + std::string(message) + "'");
  }
  std::size_t number = 0;
  const char* digits = message.data() + prefix.size();
  const auto [end, error] = std::from_chars(digits, message.data() + message.size(), number);
  const std::string_view rest(end, message.data() + message.size() - end);
  if (error != std::errc() || digits[0] == '0' || number < 1 || number > scriptLines ||
      !rest.starts_with(": ") || rest.size() < 4 || rest.find('\n') != rest.size() - 1) {
    fuzz::fail("exit 2 with the message '" + std::string(message) + "'");
  }
}

} // namespace

// What the driver writes as a JSON string, its reader of popup texts reads back unchanged.
void checkJsonRoundTrip(const std::string& text) {
  if (!fuzz::validUtf8(text)) {
    return;
  }
  std::string back;
  try {
    back = keys::decodeJsonString(keys::jsonQuoted(text));
  } catch (const keys::JsonError& e) {
    fuzz::fail(std::string("a quoted text does not read back: ") + e.what());
  }
  if (back != text) {
    fuzz::fail("a quoted text reads back changed");
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  checkJsonRoundTrip(script);
  std::istringstream in(script);
  std::ostringstream states;
  std::ostringstream messages;
  int status = -1;
  try {
    status = keys::runScript(in, states, messages, ',');
  } catch (const std::exception& e) {
    fuzz::fail(std::string("the driver threw ") + e.what());
  }
  const std::string out = states.str();
  const std::string message = messages.str();
  if (!fuzz::validUtf8(out)) {
    fuzz::fail("the states are not UTF-8");
  }
  if (status == 0) {
    if (!message.empty()) {
      fuzz::fail("exit 0 with the message '" + message + "'");
    }
    if (linesOf(out) != 1 + eventLinesOf(script)) {
      fuzz::fail("not one state line for the start and each event");
    }
  } else if (status == 2) {
    checkMessage(message, linesOf(script));
  } else {
    fuzz::fail("exit status " + std::to_string(status) + ": " + message);
  }
  return 0;
}
