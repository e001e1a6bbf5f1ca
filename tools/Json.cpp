/*
 * Decodes a single JSON string, and writes quoted strings, hexadecimal digits and one-line
 * objects. Decoding runs through StringReader, whose helpers share one position and move it past
 * what they consume; a fault throws JsonError at once. In the other direction, the member
 * functions of JsonObject write the name through key, append the value and return the object, so
 * that calls can be chained.
 */
#include "Json.h"

#include "Quote.h"
#include "Utf8.h"

#include <cstdio>

namespace zh958r::keys {

namespace {

// Reads a JSON string starting at its opening quote.
class StringReader {
public:
  explicit StringReader(std::string_view text) : text_(text) {}

  std::string read() {
    if (text_.empty() || text_[0] != '"') {
      fail("a JSON string must start with '\"'");
    }
    pos_ = 1;
    std::string out;
    for (;;) {
      if (pos_ >= text_.size()) {
        fail("the JSON string has no closing '\"'");
      }
      const auto byte = static_cast<unsigned char>(text_[pos_]);
      if (byte == '"') {
        ++pos_;
        break;
      }
      if (byte == '\\') {
        ++pos_;
        escape(out);
      } else if (byte == 0) {
        // This branch has to come before the test for bytes below 0x20, which would reject the
        // zero byte.
        out += '\0';
        ++pos_;
      } else if (byte < 0x20) {
        fail("raw control character " + std::to_string(byte) + " in a JSON string");
      } else if (byte < 0x80) {
        out += static_cast<char>(byte);
        ++pos_;
      } else {
        utf8Sequence(out);
      }
    }
    // The position now stands just behind the closing quote. Even a trailing blank is refused, so
    // callers must trim first.
    if (pos_ != text_.size()) {
      fail("unexpected text after the JSON string");
    }
    return out;
  }

private:
  [[noreturn]] void fail(const std::string& what) const { throw JsonError(what); }

  void escape(std::string& out) {
    // The backslash is already consumed; text that ends right after it has no character left to
    // read here.
    if (pos_ >= text_.size()) {
      fail("the JSON string has no closing '\"'");
    }
    const char c = text_[pos_++];
    switch (c) {
    case '"':
      out += '"';
      return;
    case '\\':
      out += '\\';
      return;
    case '/':
      out += '/';
      return;
    case 'b':
      out += '\b';
      return;
    case 'f':
      out += '\f';
      return;
    case 'n':
      out += '\n';
      return;
    case 'r':
      out += '\r';
      return;
    case 't':
      out += '\t';
      return;
    case 'u':
      unicodeEscape(out);
      return;
    default:
      fail("unknown escape " + quotedPart(std::string{'\\', c}) + " in a JSON string");
    }
  }

  char32_t hex4() {
    // The position never passes the end of the text, so the unsigned subtraction cannot wrap.
    if (text_.size() - pos_ < 4) {
      fail("\\u needs four hexadecimal digits");
    }
    char32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[pos_++];
      int digit;
      if (c >= '0' && c <= '9') {
        digit = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
      } else {
        fail("\\u needs four hexadecimal digits");
      }
      // Each digit shifts the earlier ones up by four bits: "20ac" goes through 0x2, 0x20 and
      // 0x20A to 0x20AC.
      value = value * 16 + static_cast<char32_t>(digit);
    }
    return value;
  }

  void unicodeEscape(std::string& out) {
    char32_t c = hex4();
    if (c >= 0xDC00 && c <= 0xDFFF) {
      fail("a low surrogate without a high one in a JSON string");
    }
    if (c >= 0xD800 && c <= 0xDBFF) {
      // At the end of the text substr gives a shorter piece, which simply does not match.
      if (text_.substr(pos_, 2) != "\\u") {
        fail("a high surrogate without a low one in a JSON string");
      }
      pos_ += 2;
      const char32_t low = hex4();
      if (low < 0xDC00 || low > 0xDFFF) {
        fail("a high surrogate without a low one in a JSON string");
      }
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(out, c);
  }

  // One multi-byte UTF-8 character, checked: no overlong forms, no surrogates, at most U+10FFFF.
  void utf8Sequence(std::string& out) {
    const auto lead = static_cast<unsigned char>(text_[pos_]);
    int length;
    char32_t c;
    // The lead bytes 0xC0 and 0xC1 could only begin overlong forms, and those above 0xF4 only
    // values past U+10FFFF, so the ranges leave them out.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      c = lead & 0x07;
    } else {
      fail("the JSON string is not UTF-8");
    }
    // Checked before the loop, which reads the following bytes without looking at the end again.
    if (text_.size() - pos_ < static_cast<std::size_t>(length)) {
      fail("the JSON string is not UTF-8");
    }
    for (int i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text_[pos_ + i]);
      if ((next & 0xC0) != 0x80) {
        fail("the JSON string is not UTF-8");
      }
      c = (c << 6) | (next & 0x3F);
    }
    // Indexed by length: the smallest character that needs that many bytes. The bytes E0 80 80
    // decode to 0, which is below 0x800, and are refused as overlong.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      fail("the JSON string is not UTF-8");
    }
    // The original bytes are copied; the decoded value serves only the checks.
    out.append(text_.substr(pos_, length));
    pos_ += length;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

} // namespace

std::string jsonQuoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters;
    // the cast keeps UTF-8 out of the escape branch.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

std::string decodeJsonString(std::string_view text) {
  return StringReader(text).read();
}

std::string hexDigits(std::uint64_t value, int digits) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  // Pads with zeros but never cuts: 0x1f with 4 digits gives "001f", while 0x12345 with 4 still
  // gives all five.
  while (value != 0 || static_cast<int>(out.size()) < digits) {
    out.insert(out.begin(), hex[value & 0xF]);
    value >>= 4;
  }
  return out;
}

JsonObject& JsonObject::key(std::string_view name) {
  // The body starts as a lone brace, so a longer one already holds a member and needs a comma
  // first. Repeated names are not detected.
  if (body_.size() > 1) {
    body_ += ',';
  }
  body_ += jsonQuoted(name);
  body_ += ':';
  return *this;
}

JsonObject& JsonObject::string(std::string_view name, std::string_view value) {
  key(name).body_ += jsonQuoted(value);
  return *this;
}

JsonObject& JsonObject::integer(std::string_view name, long long value) {
  key(name).body_ += std::to_string(value);
  return *this;
}

JsonObject& JsonObject::boolean(std::string_view name, bool value) {
  key(name).body_ += value ? "true" : "false";
  return *this;
}

JsonObject& JsonObject::null(std::string_view name) {
  key(name).body_ += "null";
  return *this;
}

JsonObject& JsonObject::raw(std::string_view name, std::string_view json) {
  // Nothing checks or escapes this text, so a malformed value would spoil the whole object.
  key(name).body_ += json;
  return *this;
}

} // namespace zh958r::keys
