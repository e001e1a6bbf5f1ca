// Typed characters become the bytes of the Windows-1251 code page, as Windows makes them, and as
// iconv does on Linux but for the one byte it leaves unassigned.
#include "Windows1251.h"

#include <gtest/gtest.h>

#include <optional>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace zh958r::window {
namespace {

TEST(Windows1251, CharactersAndTheirBytes) {
  struct Row {
    char32_t character;
    int byte; // -1: not in the code page
  };
  const Row rows[] = {
      {U'\0', 0},          {U'\r', 13},       {U'7', 0x37}, {U',', 0x2C}, {U'\x7f', 0x7F},
      {U'А', 0xC0},        {U'Ж', 0xC6},      {U'я', 0xFF}, {U'Ё', 0xA8}, {U'ё', 0xB8},
      {U'Ђ', 0x80},        {U'€', 0x88},      {U'№', 0xB9}, {U'ї', 0xBF}, {U'\u00A0', 0xA0},
      {U'\u0080', -1},     {U'\u0098', 0x98}, {U'ä', -1},   {U'Ω', -1},   {U'\u0450', -1},
      {U'\U0001F600', -1},
  };
  for (const Row& row : rows) {
    const std::optional<std::uint8_t> byte = windows1251Byte(row.character);
    EXPECT_EQ(byte ? int(*byte) : -1, row.byte) << std::hex << std::uint32_t(row.character);
  }
}

TEST(Windows1251, EveryByteIsTheByteOfItsCharacter) {
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(windows1251Byte(unicodeOfWindows1251(static_cast<std::uint8_t>(b))), b) << b;
  }
}

// The platform's converter, for one character of the Basic Multilingual Plane.
std::optional<std::uint8_t> platformByte(char16_t character) {
#ifdef _WIN32
  const wchar_t wide = character;
  char byte = 0;
  BOOL lossy = FALSE;
  const int n =
      WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, &wide, 1, &byte, 1, nullptr, &lossy);
  if (n != 1 || lossy) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(byte);
#else
  static const iconv_t cd = iconv_open("CP1251", "UTF-16LE");
  char in[2] = {static_cast<char>(character & 0xFF), static_cast<char>(character >> 8)};
  char out[4] = {};
  char* inp = in;
  char* outp = out;
  std::size_t inLeft = 2;
  std::size_t outLeft = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1) ||
      outLeft != sizeof out - 1) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(out[0]);
#endif
}

TEST(Windows1251, AgreesWithThePlatformOnTheWholePlane) {
  int differences = 0;
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c < 0xE000) {
      continue; // surrogates are no characters
    }
    const std::optional<std::uint8_t> ours = windows1251Byte(c);
    std::optional<std::uint8_t> theirs = platformByte(static_cast<char16_t>(c));
#ifndef _WIN32
    if (c == 0x98) {
      theirs = 0x98; // glibc leaves the gap of the code page unassigned; Windows does not
    }
#endif
    if (ours != theirs && ++differences <= 10) {
      ADD_FAILURE() << "U+" << std::hex << std::uint32_t(c) << ": ours " << (ours ? int(*ours) : -1)
                    << ", the platform's " << (theirs ? int(*theirs) : -1);
    }
  }
  EXPECT_EQ(differences, 0);
}

} // namespace
} // namespace zh958r::window
