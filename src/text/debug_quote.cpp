// SPDX-License-Identifier: MIT
// File: text/debug_quote.cpp
#include <vesk/text/debug_quote.h>

#include <vesk/text/escape.h>

#include "unicode/properties.h"

namespace vesk::text {
namespace {

// Escaped as a code point: what is not printable, and what would attach to the
// character before it (so an escape or the quote could be hidden under it).
constexpr bool needs_code_point_escape(char32_t c) noexcept {
  if (c < 0x80) return c < 0x20 || c == 0x7F;
  return !unicode::is_printable(c) || unicode::is_grapheme_extend(c);
}

constexpr EscapePolicy kDebugText{kLiteralNamed, needs_code_point_escape, CodePointForm::Braced,
                                  InvalidByteForm::Hex, HexCase::Lower};

}  // namespace

void append_debug_quoted(std::string& out, std::string_view text) {
  out += '"';
  append_escaped(out, text, kDebugText);
  out += '"';
}

std::string debug_quoted(std::string_view text) {
  std::string out;
  append_debug_quoted(out, text);
  return out;
}

}  // namespace vesk::text
