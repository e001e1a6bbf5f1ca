// How the engine driver reads script lines into events, apart from the engine.
#include "Script.h"
#include "Quote.h"

#include <gtest/gtest.h>

#include <string>

namespace zh958r::keys {
namespace {

using namespace std::string_literals;

// One event as a short text, so that a table can name the event a line must give.
std::string described(const Event& event) {
  // The visitor has one overload for each kind of event and no catch-all, so a new alternative in
  // Event does not compile here until it is given a text of its own.
  struct Describe {
    std::string operator()(const Click& e) const { return "click " + e.control; }
    std::string operator()(const AngleSwitch& e) const {
      return "switch " + std::to_string(e.position);
    }
    std::string operator()(const TypedKey& e) const { return "key " + std::to_string(e.code); }
    std::string operator()(const Activation&) const { return "activate"; }
    std::string operator()(const Popup& e) const {
      // The three kinds get different words, and text stands in brackets, so that blanks and
      // emptiness show: an empty text reads "text[]", which no table row can confuse with "none".
      switch (e.clipboard.kind) {
      case ClipboardContent::Kind::NoText:
        return "popup " + e.control + " none";
      case ClipboardContent::Kind::Busy:
        return "popup " + e.control + " busy";
      case ClipboardContent::Kind::Text:
        return "popup " + e.control + " text[" + e.clipboard.text + "]";
      }
      // Reached only if kind holds a value outside the three above; every path then still returns
      // a text that matches no row.
      return "popup ?";
    }
    std::string operator()(const CopyItem&) const { return "copy"; }
    std::string operator()(const PasteItem&) const { return "paste"; }
  };
  return std::visit(Describe{}, event);
}

// Only the ends are trimmed. The two blanks inside "key  13" stay, and so do the blanks within
// quotes, because there the closing quote is the last character and stops the trimming.
TEST(TrimBlanks, DropsSpacesTabsAndCarriageReturnsAtBothEnds) {
  EXPECT_EQ(trimBlanks(""), "");
  EXPECT_EQ(trimBlanks(" \t\r"), "");
  EXPECT_EQ(trimBlanks("Button1\r"), "Button1");
  EXPECT_EQ(trimBlanks("\t key  13 \r"), "key  13");
  EXPECT_EQ(trimBlanks("popup Label37 \" a \""), "popup Label37 \" a \"");
}

// The "#" counts only as the first character. In "Button1 # not a comment" it comes later, so the
// line is not skipped.
TEST(HoldsNoEvent, EmptyLinesAndComments) {
  EXPECT_TRUE(holdsNoEvent(""));
  EXPECT_TRUE(holdsNoEvent("#"));
  EXPECT_TRUE(holdsNoEvent("# Button1"));
  EXPECT_TRUE(holdsNoEvent("#Button1"));
  EXPECT_FALSE(holdsNoEvent("Button1 # not a comment"));
}

// The second member has two uses: the whole text from described() in the table of accepted lines,
// and only a fragment of the error message in ErrorMessagesNameWhatIsWrong.
struct Reading {
  std::string line, event;
};

TEST(ParseEvent, ReadsEveryKindOfEvent) {
  // The numbered controls sit at the edges of the accepted ranges, and the rejecting test holds
  // their neighbours: Panel19 and Panel21 are read here while Panel20 is refused there. Change a
  // range and both tables need a look.
  const Reading rows[] = {
      {"Button1", "click Button1"},
      {"Button13", "click Button13"},
      {"Button23", "click Button23"},
      {"BitBtn1", "click BitBtn1"},
      {"BitBtn7", "click BitBtn7"},
      {"BitBtn12", "click BitBtn12"},
      {"Panel6", "click Panel6"},
      {"Panel19", "click Panel19"},
      {"Panel21", "click Panel21"},
      {"Panel24", "click Panel24"},
      {"Label61", "click Label61"},
      {"Label64", "click Label64"},
      {"TrackBar1 0", "switch 0"},
      {"TrackBar1\t 1", "switch 1"},
      {"key 0", "key 0"},
      {"key 13", "key 13"},
      {"key   255", "key 255"},
      {"FormActivate", "activate"},
      {"N4Click", "copy"},
      {"N8Click", "paste"},
      {"popup Label37 null", "popup Label37 none"},
      {"popup Panel6 busy", "popup Panel6 busy"},
      {"popup Panel24 \"1,5\"", "popup Panel24 text[1,5]"},
      {"popup\tPanel19\t\"\"", "popup Panel19 text[]"},
      {"popup Label37   \" 1 \"", "popup Label37 text[ 1 ]"},
      {R"(popup Label37 "\u0031\u002c5")", "popup Label37 text[1,5]"},
      {R"(popup Label37 "\u0415\u0413\u0413\u041e\u0413")", "popup Label37 text[ЕГГОГ]"},
      {R"(popup Label37 "\ud83d\ude00!")", "popup Label37 text[😀!]"},
      {R"(popup Panel21 "null")", "popup Panel21 text[null]"},
      // The clipboard's text ends at a zero character, escaped or raw.
      {R"(popup Label37 "12\u00003")", "popup Label37 text[12]"},
      {"popup Label37 \"7\0"s
       "8\"",
       "popup Label37 text[7]"},
      {R"(popup Label37 "\u0000")", "popup Label37 text[]"},
  };
  for (const auto& row : rows) {
    // The exception is caught per row, so one refused line is reported with its reason and the
    // rows after it still run.
    try {
      EXPECT_EQ(described(parseEvent(row.line)), row.event) << row.line;
    } catch (const ScriptError& e) {
      ADD_FAILURE() << row.line << ": " << e.what();
    }
  }
}

TEST(ParseEvent, RejectsLinesThatAreNoEvent) {
  const std::string rows[] = {
      // controls a click cannot reach, and names that are not quite a control's
      "Button0", "Button14", "Button22", "Button24", "Button01", "button1", "Button", "Button1x",
      "BitBtn0", "BitBtn8", "BitBtn11", "BitBtn13", "Panel5", "Panel20", "Panel25", "Label60",
      "Label65", "Label37", "Edit1", "TrackBar1x", "Form1", "N4", "PopupMenu1Popup",
      // arguments where none belong
      "Button1 Button2", "FormActivate 1", "N4Click now", "N8Click 1",
      // the angle switch has two positions
      "TrackBar1", "TrackBar1 2", "TrackBar1 -1", "TrackBar1 01", "TrackBar1 0 1",
      // a character code is one byte, written in decimal
      "key", "key 256", "key 1000", "key -1", "key +1", "key 1a", "key 0x10", "key 01", "key 1 2",
      "key a", "key 99999999999999999999",
      // the context menu: a control that carries it and what the clipboard holds
      "popup", "popup Label37", "popup Button1 null", "popup Panel20 null", "popup Label36 null",
      "popup Label37 nul", "popup Label37 NULL", "popup Label37 abc", "popup Label37 'abc'",
      "popup Label37 \"abc", "popup Label37 \"a\" b", "popup Label37 null x",
      "popup Label37 busy busy", R"(popup Label37 "\q")", R"(popup Label37 "\ud800")",
      "popup Label37 \"\xff\""};
  for (const auto& line : rows) {
    // An exception of an unrelated type fails the row too, so errors from number conversion or
    // quoted text have to come out as ScriptError.
    EXPECT_THROW(parseEvent(line), ScriptError) << line;
  }
}

TEST(ParseEvent, ErrorMessagesNameWhatIsWrong) {
  // The fragment is usually the offending word, but for "TrackBar1 2" it is the control and not
  // the position, and for the open quote it is a word from the message itself.
  const Reading rows[] = {
      {"Panel20", "Panel20"},
      {"key 256", "256"},
      {"TrackBar1 2", "TrackBar1"},
      {"popup Button1 null", "Button1"},
      {"popup Label37 \"abc", "closing"},
  };
  for (const auto& row : rows) {
    try {
      parseEvent(row.line);
      // Reached only when nothing was thrown; without it an accepted line would pass unnoticed.
      ADD_FAILURE() << row.line << " was accepted";
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(row.event), std::string::npos)
          << row.line << ": " << e.what();
    }
  }
}

TEST(QuotedPart, ShowsABoundedReadablePart) {
  const std::string eighty(80, 'a');
  // The limit is 80 bytes of input, counted before escaping: 80 letters come back whole, and an
  // 81st brings the ellipsis. A backslash is doubled, so a literal one cannot be taken for the
  // start of an escape.
  const struct {
    std::string text, quoted;
  } rows[] = {
      {"", "''"},
      {"Button99", "'Button99'"},
      {"a\0b"s, "'a\\x00b'"},
      {"\t\x1f\x7f\\", "'\\x09\\x1f\\x7f\\\\'"},
      {eighty, "'" + eighty + "'"},
      {eighty + "b", "'" + eighty + "…'"},
      // a cut in the middle of a two-byte letter leaves the whole letter out
      {std::string(79, 'a') + "жж", "'" + std::string(79, 'a') + "…'"},
      {std::string(78, 'a') + "жж", "'" + std::string(78, 'a') + "ж…'"},
      {std::string(10'000'000, '\0'), "'" +
                                          [] {
                                            // Eighty zero bytes become 80 escapes of four
                                            // characters, 320 in all, which shows that the limit
                                            // applies to the input and not to the length of the
                                            // result.
                                            std::string s;
                                            for (int i = 0; i < 80; ++i) {
                                              s += "\\x00";
                                            }
                                            return s;
                                          }() +
                                          "…'"},
  };
  for (const auto& row : rows) {
    // A failure is labelled with the expected text, since one of the inputs is ten million bytes
    // long.
    EXPECT_EQ(quotedPart(row.text), row.quoted) << row.quoted;
  }
}

} // namespace
} // namespace zh958r::keys
