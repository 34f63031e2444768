// SPDX-License-Identifier: MIT
// File: text/escape.cpp
#include <vesk/text/escape.h>

#include <cstddef>

#include <vesk/text/utf8.h>

namespace vesk::text {
namespace {

// Appends UTF-8 text to a string, rewriting the characters an EscapePolicy singles out.
// append_escaped consumes the input from the front: runs of plain ASCII are copied whole, and
// anything else is decoded one step at a time, then named, written as a code point or copied
// unchanged. Input that does not decode has its own branch, so it does not end the walk.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

const char* hex_digits(HexCase c) noexcept {
  return c == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
}

// Digits emerge lowest first, so they are buffered and written out backwards. Eight slots fit any
// 32-bit value; min_digits must not exceed that.
void append_hex(std::string& out, std::uint32_t value, int min_digits, const char* digits) {
  char buffer[8];
  int n = 0;
  do {
    buffer[n++] = digits[value & 0xF];
    value >>= 4;
  } while (value != 0 || n < min_digits);
  while (n > 0) out += buffer[--n];
}

void append_code_point(std::string& out, char32_t c, const EscapePolicy& policy) {
  const char* digits = hex_digits(policy.hex_case());
  switch (policy.form()) {
    case CodePointForm::Braced:
      out += "\\u{";
      append_hex(out, c, 1, digits);
      out += '}';
      return;
    case CodePointForm::Json:
      if (c > 0xFFFF) {
        // A surrogate pair: U+1F600 leaves v = 0xF600, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 +
        // 0x200 = 0xDE00.
        const char32_t v = c - 0x10000;
        out += "\\u";
        append_hex(out, 0xD800 + (v >> 10), 4, digits);
        out += "\\u";
        append_hex(out, 0xDC00 + (v & 0x3FF), 4, digits);
      } else {
        out += "\\u";
        append_hex(out, c, 4, digits);
      }
      return;
    case CodePointForm::Replacement:
      out += kReplacement;
      return;
    case CodePointForm::Roff:
      // A control has no glyph: the reader sees that something was there.
      out += "\\[u";
      append_hex(out, is_control(c) ? 0xFFFD : c, 4, hex_digits(HexCase::Upper));
      out += ']';
      return;
  }
}

}  // namespace

void append_escaped(std::string& out, std::string_view text, const EscapePolicy& policy) {
  while (!text.empty()) {
    // Runs of plain ASCII are the common case: copy them whole.
    std::size_t run = 0;
    while (run < text.size() && policy.is_plain_ascii(static_cast<unsigned char>(text[run]))) {
      ++run;
    }
    if (run > 0) {
      out.append(text.substr(0, run));
      text.remove_prefix(run);
      // Returns to the loop test because the run may have used up the text; decode is not called
      // on an empty view.
      continue;
    }
    const Decoded d = decode(text);
    if (!d.valid) {
      // roff would read \x as an escape of its own: there a byte is always replaced.
      if (policy.form() == CodePointForm::Roff) {
        append_code_point(out, 0xFFFD, policy);
      } else if (policy.invalid() == InvalidByteForm::Hex) {
        out += "\\x";
        append_hex(out, d.code_point, 2, hex_digits(policy.hex_case()));
      } else {
        out += kReplacement;
      }
    } else if (const NamedEscape* named = policy.find_named(d.code_point)) {
      // The named form wins even where escapes() would also hold.
      out += named->text;
    } else if (policy.escapes(d.code_point)) {
      append_code_point(out, d.code_point, policy);
    } else {
      out.append(text.substr(0, d.length));
    }
    // The length must be at least 1 for invalid input too, or the loop would not end.
    text.remove_prefix(d.length);
  }
}

std::string escaped(std::string_view text, const EscapePolicy& policy) {
  std::string out;
  append_escaped(out, text, policy);
  return out;
}

}  // namespace vesk::text
