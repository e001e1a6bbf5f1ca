/*
 * Turns one trimmed script line into an event and decides which controls a click or a popup may
 * name. parseEvent splits off the first word and hands the rest to the parser for that word; a
 * word that is no event name has to be a clickable control. Malformed lines end in a ScriptError
 * whose message quotes the offending part. No state is kept between lines.
 */
#include "Script.h"

#include "Json.h"
#include "Quote.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace zh958r::keys {

namespace {

// Control names are a kind and a number; these are the numbers a click may name.
struct NameRange {
  std::string_view kind;
  int first, last;
};

// Both ends of a range are included, and a kind with gaps takes several rows: Button14 falls
// between 13 and 23 and is refused.
constexpr std::array<NameRange, 7> clickableRanges{{
    {"Button", 1, 13},
    {"Button", 23, 23},
    {"BitBtn", 1, 7},
    {"BitBtn", 12, 12},
    {"Panel", 6, 19},
    {"Panel", 21, 24},
    {"Label", 61, 64},
}};

bool isBlank(char c) {
  // Counting the carriage return as a blank lets scripts with Windows line ends read like any
  // other.
  return c == ' ' || c == '\t' || c == '\r';
}

// The number of a decimal text with no sign and no leading zero ("7", "12"); -1 otherwise.
int plainNumber(std::string_view digits) {
  // Nine digits always fit an int, so the conversion below cannot overflow.
  if (digits.empty() || digits.size() > 9 || (digits[0] == '0' && digits.size() > 1)) {
    return -1;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The conversion stops at the first character that is no digit; without the test of the end,
  // "12x" would pass as 12.
  return error == std::errc() && end == digits.data() + digits.size() ? value : -1;
}

// Splits off the first word; `rest` is what follows it, without leading blanks.
std::string_view firstWord(std::string_view text, std::string_view& rest) {
  // Without a blank the word is the whole text and the rest is empty. Both are views into the
  // caller's text and live no longer than it does.
  const auto end = std::find_if(text.begin(), text.end(), isBlank);
  const std::string_view word(text.begin(), end);
  rest = trimBlanks(std::string_view(end, text.end()));
  return word;
}

void expectNoArgument(std::string_view word, std::string_view rest) {
  if (!rest.empty()) {
    throw ScriptError(std::string(word) + " takes no argument, got " + quotedPart(rest));
  }
}

AngleSwitch angleSwitch(std::string_view position) {
  if (position != "0" && position != "1") {
    throw ScriptError("TrackBar1 needs the position 0 or 1, got " + quotedPart(position));
  }
  return {position[0] - '0'};
}

TypedKey typedKey(std::string_view code) {
  const int value = plainNumber(code);
  // The -1 of a malformed number is caught here together with codes that are too large.
  if (value < 0 || value > 255) {
    throw ScriptError("key needs a character code 0 … 255, got " + quotedPart(code));
  }
  return {static_cast<std::uint8_t>(value)};
}

ClipboardContent clipboardContent(std::string_view clip) {
  // Only the bare word means an empty clipboard; with quotes around it, "null" is a text of four
  // letters.
  if (clip == "null") {
    return ClipboardContent::none();
  }
  if (clip == "busy") {
    return ClipboardContent::busy();
  }
  if (clip.empty() || clip[0] != '"') {
    throw ScriptError("popup needs a JSON string, null or busy for the clipboard, got " +
                      quotedPart(clip));
  }
  std::string text;
  try {
    text = decodeJsonString(clip);
  } catch (const JsonError& e) {
    // Rethrown as a ScriptError so that runScript returns 2, for a bad line, and not 1.
    throw ScriptError(std::string("popup clipboard text: ") + e.what());
  }
  // The clipboard's plain text ends at its first zero character.
  text.resize(std::min(text.size(), text.find('\0')));
  return ClipboardContent::of(std::move(text));
}

Popup popup(std::string_view arguments) {
  std::string_view clip;
  const std::string_view control = firstWord(arguments, clip);
  if (control.empty()) {
    throw ScriptError("popup needs a control and a clipboard content");
  }
  // The control is checked before the content, so a line wrong in both is reported for its
  // control.
  if (!carriesContextMenu(control)) {
    throw ScriptError("popup: " + quotedPart(control) +
                      " carries no context menu (Label37 or a value panel)");
  }
  if (clip.empty()) {
    throw ScriptError("popup " + quotedPart(control) + " needs a clipboard content");
  }
  return {std::string(control), clipboardContent(clip)};
}

} // namespace

// The result is a view into the given line, which has to outlive it.
std::string_view trimBlanks(std::string_view line) {
  while (!line.empty() && isBlank(line.front())) {
    line.remove_prefix(1);
  }
  while (!line.empty() && isBlank(line.back())) {
    line.remove_suffix(1);
  }
  return line;
}

bool holdsNoEvent(std::string_view trimmed) {
  // The mark counts only at the start of the line; further on it belongs to the event.
  return trimmed.empty() || trimmed[0] == '#';
}

bool isClickable(std::string_view control) {
  // A row that does not fit leaves the others to try: Button23 fails the first and matches the
  // second. A bare "Button" or "Button07" yields -1, below the start of every range.
  return std::any_of(clickableRanges.begin(), clickableRanges.end(), [&](const NameRange& r) {
    if (!control.starts_with(r.kind)) {
      return false;
    }
    const int number = plainNumber(control.substr(r.kind.size()));
    return number >= r.first && number <= r.last;
  });
}

bool carriesContextMenu(std::string_view control) {
  return control == displayLineNames[XLine] || indexOfName(valuePanelNames, control) >= 0;
}

Event parseEvent(std::string_view trimmed) {
  std::string_view rest;
  const std::string_view word = firstWord(trimmed, rest);
  if (word == "TrackBar1") {
    return angleSwitch(rest);
  }
  if (word == "key") {
    return typedKey(rest);
  }
  if (word == "popup") {
    return popup(rest);
  }
  if (word == "FormActivate") {
    expectNoArgument(word, rest);
    return Activation{};
  }
  if (word == "N4Click") {
    expectNoArgument(word, rest);
    return CopyItem{};
  }
  if (word == "N8Click") {
    expectNoArgument(word, rest);
    return PasteItem{};
  }
  // The name is matched before the argument is looked at, so "Button5 x" is reported for its extra
  // text and not as unknown.
  if (isClickable(word)) {
    expectNoArgument(word, rest);
    return Click{std::string(word)};
  }
  throw ScriptError("unknown event or control " + quotedPart(word));
}

} // namespace zh958r::keys
