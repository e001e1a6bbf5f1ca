// The JSON reading and writing of the engine driver, apart from the engine.
#include "Json.h"

#include <gtest/gtest.h>

#include <string>

namespace zh958r::keys {
namespace {

using namespace std::string_literals;

struct Quoting {
  std::string text, json;
};

TEST(JsonQuoted, EscapesQuoteBackslashAndControlCharactersOnly) {
  const Quoting rows[] = {
      {"", R"("")"},
      {"15", R"("15")"},
      {R"(a"b\c)", R"("a\"b\\c")"},
      {"\n\t\r\x01\x1f", R"("\u000a\u0009\u000d\u0001\u001f")"},
      {"1\0"s
       "2",
       R"("1\u00002")"},
      {"\x7f", R"("\u007f")"},
      {"/", R"("/")"},
      {"ЕГГОГ", R"("ЕГГОГ")"},
      {"0 ", R"("0 ")"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(jsonQuoted(row.text), row.json) << "text of " << row.text.size() << " bytes";
  }
}

struct Decoding {
  std::string json, text;
};

TEST(DecodeJsonString, TurnsEscapesIntoUtf8) {
  const Decoding rows[] = {
      {R"("")", ""},
      {R"("1,5")", "1,5"},
      {R"("  -1,5E3 ")", "  -1,5E3 "},
      {R"("a\"b\\c\/d")", R"(a"b\c/d)"},
      {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
      {R"("\u0041\u00e9\u00C9")", "AéÉ"},
      {R"("\u0415\u0413\u0413\u041e\u0413")", "ЕГГОГ"},
      {R"("\u20ac")", "€"},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
      {R"("\uDBFF\uDFFF")", "\xF4\x8F\xBF\xBF"},
      {R"("Ж€😀")", "Ж€😀"},
      {"\"\x7f\"", "\x7f"},
      // A zero character stays in the value; where it ends a clipboard text is the caller's rule.
      {R"("1\u00002")", "1\0"s
                        "2"},
      {"\"1\0"s
       "2\"",
       "1\0"s
       "2"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(decodeJsonString(row.json), row.text) << row.json;
  }
}

TEST(DecodeJsonString, RejectsAnythingButOneWellFormedString) {
  const std::string rows[] = {
      "",
      "abc",
      "'abc'",
      R"(")",
      R"("abc)",
      R"("abc\")",
      R"("abc"x)",
      R"("a" "b")",
      R"("abc" )",
      R"("\x")",
      R"("\U0041")",
      R"("\u12")",
      R"("\u12g4")",
      R"("\ud83d")",
      R"("\ud83dx")",
      R"("\ud83d\u0041")",
      R"("\ud83d\ud83d")",
      R"("\ude00")",
      "\"a\tb\"",
      "\"a\nb\"",
      "\"\x1f\"",
      "\"\xff\"",
      "\"\xc0\xaf\"",         // an overlong "/"
      "\"\xd0\"",             // a cut-off two-byte character
      "\"\xd0x\"",            // a lead byte followed by no continuation byte
      "\"\xed\xa0\x80\"",     // a surrogate written as UTF-8
      "\"\xf4\x90\x80\x80\"", // beyond U+10FFFF
      "\"\x96\"",             // a lone continuation byte
  };
  for (const auto& json : rows) {
    EXPECT_THROW(decodeJsonString(json), JsonError) << json;
  }
}

TEST(HexDigits, PadsToTheWidthAndNeverCuts) {
  EXPECT_EQ(hexDigits(0, 16), "0000000000000000");
  EXPECT_EQ(hexDigits(0x402E000000000000, 16), "402e000000000000");
  EXPECT_EQ(hexDigits(0xFFFFFFFFFFFFFFFF, 16), "ffffffffffffffff");
  EXPECT_EQ(hexDigits(0x808000, 6), "808000");
  EXPECT_EQ(hexDigits(0xFF, 6), "0000ff");
  // A colour outside RRGGBB must show, not be cut to six digits.
  EXPECT_EQ(hexDigits(0xFF000000, 6), "ff000000");
}

TEST(JsonObject, KeepsTheOrderOfTheMembers) {
  EXPECT_EQ(JsonObject().text(), "{}");
  const std::string text = JsonObject()
                               .string("z", "x\"")
                               .integer("a", -5)
                               .boolean("t", true)
                               .boolean("f", false)
                               .null("n")
                               .raw("o", R"({"k":[1]})")
                               .text();
  EXPECT_EQ(text, R"({"z":"x\"","a":-5,"t":true,"f":false,"n":null,"o":{"k":[1]}})");
}

} // namespace
} // namespace zh958r::keys
