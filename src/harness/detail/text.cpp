#include "detail/text.h"

#include <cstdint>
#include <cstdio>

namespace harness::detail {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at the start of `text`, or 0 when it is invalid.
std::size_t utf8_length(std::string_view text) {
  const auto b0 = static_cast<unsigned char>(text[0]);
  std::size_t len = 0;
  std::uint32_t min = 0;
  std::uint32_t cp = 0;
  if (b0 < 0x80) return 1;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, min = 0x80, cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, min = 0x800, cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, min = 0x10000, cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (text.size() < len) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

// Walks `text` as UTF-8, calling on_char(sequence) for each valid character and
// replacing invalid bytes.
template <class F>
void for_each_char(std::string_view text, F on_char) {
  while (!text.empty()) {
    const std::size_t len = utf8_length(text);
    if (len == 0) {
      on_char(kReplacement);
      text.remove_prefix(1);
    } else {
      on_char(text.substr(0, len));
      text.remove_prefix(len);
    }
  }
}

}  // namespace

std::string format_seconds(std::chrono::nanoseconds elapsed, int decimals) {
  const double seconds = std::chrono::duration<double>(elapsed).count();
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, seconds);
  return buffer;
}

std::string json_escape(std::string_view text) {
  std::string out;
  for_each_char(text, [&](std::string_view ch) {
    if (ch.size() > 1) {
      out += ch;
      return;
    }
    const char c = ch[0];
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
          out += buffer;
        } else {
          out += c;
        }
    }
  });
  return out;
}

std::string xml_escape(std::string_view text) {
  std::string out;
  for_each_char(text, [&](std::string_view ch) {
    if (ch.size() > 1) {
      // U+FFFE and U+FFFF are not XML characters either.
      if (ch == "\xEF\xBF\xBE" || ch == "\xEF\xBF\xBF") {
        out += kReplacement;
      } else {
        out += ch;
      }
      return;
    }
    const char c = ch[0];
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      case '\t':
        out += "&#9;";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += kReplacement;
        } else {
          out += c;
        }
    }
  });
  return out;
}

std::string count_of_tests(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " test" : " tests");
}

}  // namespace harness::detail
