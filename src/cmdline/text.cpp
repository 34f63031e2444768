// File: cmdline/text.cpp
#include "detail/text.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace cmdline::detail {
namespace {

// Length of the well-formed UTF-8 sequence at `i`, or 0 when the byte there does not
// start one (stray continuation, overlong form, surrogate, beyond U+10FFFF, truncated).
std::size_t sequence_length(std::string_view s, std::size_t i, char32_t& cp) noexcept {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t len = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
    min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
    min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  if (s.size() - i < len) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

template <class Word>
Word load(const char* p) noexcept {
  Word w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// Most words are short and ASCII: test them a machine word at a time, with two
// overlapping loads for the tail instead of a loop over its bytes, never reading past
// the end.
bool is_ascii(std::string_view s) noexcept {
  const char* p = s.data();
  const std::size_t n = s.size();
  if (n >= 8) {
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
      if ((load<std::uint64_t>(p + i) & kHigh) != 0) return false;
    }
    return (load<std::uint64_t>(p + n - 8) & kHigh) == 0;
  }
  if (n >= 4) return ((load<std::uint32_t>(p) | load<std::uint32_t>(p + n - 4)) & 0x80808080u) == 0;
  if (n >= 2) return ((load<std::uint16_t>(p) | load<std::uint16_t>(p + n - 2)) & 0x8080u) == 0;
  return n == 0 || static_cast<unsigned char>(p[0]) < 0x80;
}

constexpr char kHex[] = "0123456789ABCDEF";

void append_hex_byte(std::string& out, unsigned char b) {
  out += "\\x";
  out += kHex[b >> 4];
  out += kHex[b & 0x0F];
}

void append_code_point(std::string& out, char32_t cp) {
  out += "\\u{";
  bool started = false;
  for (int shift = 20; shift >= 0; shift -= 4) {
    const auto digit = static_cast<unsigned>((cp >> shift) & 0xF);
    if (digit != 0 || started || shift == 0) {
      out += kHex[digit];
      started = true;
    }
  }
  out += '}';
}

// Line and paragraph separators count as controls: they would end a line too.
bool is_control(char32_t cp) noexcept {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}

void append_escaped_impl(std::string& out, std::string_view s, bool debug) {
  std::size_t i = 0;
  while (i < s.size()) {
    char32_t cp = 0;
    const std::size_t len = sequence_length(s, i, cp);
    if (len == 0) {
      append_hex_byte(out, static_cast<unsigned char>(s[i]));
      ++i;
      continue;
    }
    if (cp == '\n') {
      out += "\\n";
    } else if (cp == '\t') {
      out += "\\t";
    } else if (cp == '\r') {
      out += "\\r";
    } else if (is_control(cp)) {
      append_code_point(out, cp);
    } else if (debug && (cp == '"' || cp == '\\')) {
      out += '\\';
      out += static_cast<char>(cp);
    } else {
      out.append(s.substr(i, len));
    }
    i += len;
  }
}

// Out of line, so that is_valid_utf8 stays a leaf function for the common ASCII word.
[[gnu::noinline]] bool is_valid_beyond_ascii(std::string_view text) noexcept {
  std::size_t i = 0;
  while (i < text.size()) {
    // ASCII runs are the common case: skip them without decoding.
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t cp = 0;
    const std::size_t len = sequence_length(text, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

}  // namespace

bool is_valid_utf8(std::string_view text) noexcept {
  return is_ascii(text) || is_valid_beyond_ascii(text);
}

void append_escaped(std::string& out, std::string_view text) {
  append_escaped_impl(out, text, false);
}

std::string escaped(std::string_view text) {
  std::string out;
  append_escaped_impl(out, text, false);
  return out;
}

void append_debug_escaped(std::string& out, std::string_view text) {
  append_escaped_impl(out, text, true);
}

}  // namespace cmdline::detail
