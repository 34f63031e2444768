// SPDX-License-Identifier: MIT
// File: vesk/text/utf8.h
//
// UTF-8 decoding and validation. Well-formed means: no stray continuation byte, no
// overlong form, no surrogate, nothing beyond U+10FFFF and no truncated sequence.
#pragma once

#include <cstddef>
#include <string_view>

#include <vesk/build_config.h>

namespace vesk::text {

// One step through a text: a well-formed sequence, or a single byte that does not start
// one (then `code_point` holds the byte's value).
struct Decoded {
  char32_t code_point = 0;
  std::size_t length = 0;
  bool valid = false;
};

// Decodes the sequence at the start of `text`, which must not be empty. An invalid byte
// takes exactly one byte, so a caller that steps by `length` resynchronises on the next.
[[nodiscard]] constexpr Decoded decode(std::string_view text) noexcept {
  const auto b0 = static_cast<unsigned char>(text[0]);
  if (b0 < 0x80) return {b0, 1, true};
  const Decoded invalid{b0, 1, false};
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return invalid;
  }
  if (text.size() < length) return invalid;
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(text[k]);
    if ((b & 0xC0) != 0x80) return invalid;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return invalid;
  return {cp, length, true};
}

// True when the whole text is well-formed UTF-8. Fast for ASCII: the parser checks
// every word with it.
[[nodiscard]] bool is_valid_utf8(std::string_view text) noexcept;

// Code points in `text`, counting each byte that is not a continuation byte; the width
// the help texts lay out by.
[[nodiscard]] std::size_t count_code_points(std::string_view text) noexcept;

}  // namespace vesk::text
