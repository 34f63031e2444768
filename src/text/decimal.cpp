// SPDX-License-Identifier: MIT
// File: text/decimal.cpp
#include <vesk/text/decimal.h>

namespace vesk::text {

// Parses unsigned decimal text up to a limit the caller sets, and words each way that can fail.
std::string_view Error::message() const noexcept {
  switch (kind_) {
    case ErrorKind::EmptyNumber:
      return "cannot parse integer from empty string";
    case ErrorKind::InvalidDigit:
      return "invalid digit found in string";
    case ErrorKind::TooLarge:
      return "number too large to fit in target type";
  }
  return "";
}

// Signs and spaces count as invalid digits; leading zeros are accepted.
vesk::expected<std::uint64_t, Error> parse_decimal(std::string_view text,
                                                   std::uint64_t max) noexcept {
  if (text.empty()) return vesk::unexpected(Error(ErrorKind::EmptyNumber));
  std::uint64_t n = 0;
  bool too_large = false;
  for (const char c : text) {
    if (c < '0' || c > '9') return vesk::unexpected(Error(ErrorKind::InvalidDigit));
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // A bad digit later in the word is reported before the overflow, so keep scanning.
    if (!too_large && (digit > max || n > (max - digit) / 10)) too_large = true;
    // Frozen once too_large is set, so n never exceeds max or wraps. With max 255 and n 25, digit
    // 5 passes as (255 - 5) / 10 is 25, but digit 6 gives 24 and fails.
    if (!too_large) n = n * 10 + digit;
  }
  if (too_large) return vesk::unexpected(Error(ErrorKind::TooLarge));
  return n;
}

}  // namespace vesk::text
