// File: cli/render.cpp

#include <vesk/cli/render.h>

#include <vesk/text/escape.h>

#include "unicode/properties.h"

namespace vesk::cli {

namespace {

// Escaped as a code point: what is not printable, and what would attach to the
// character before it (so an escape or the quote could be hidden under it).
constexpr bool needs_code_point_escape(char32_t c) noexcept {
  if (c < 0x80) return c < 0x20 || c == 0x7F;
  return !unicode::is_printable(c) || unicode::is_grapheme_extend(c);
}

constexpr vesk::text::EscapePolicy kRecordText{
    vesk::text::kLiteralNamed, needs_code_point_escape, vesk::text::CodePointForm::Braced,
    vesk::text::InvalidByteForm::Hex, vesk::text::HexCase::Lower};

}  // namespace

void quote_text(std::string& out, std::string_view text) {
  out += '"';
  vesk::text::append_escaped(out, text, kRecordText);
  out += '"';
}

}  // namespace vesk::cli
