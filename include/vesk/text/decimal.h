// File: vesk/text/decimal.h
//
// Unsigned decimal numbers: digits 0-9 only, no sign, blanks or base prefix. A leading
// zero is an ordinary digit ("010" is ten).
#pragma once

#include <cstdint>
#include <expected>
#include <string_view>

namespace vesk::text {

enum class DecimalError : std::uint8_t {
  Empty,      // no digits at all
  NotADigit,  // any byte but 0-9, even after an overflow
  TooLarge,   // above the caller's maximum
};

// What a user is told, e.g. after "invalid value '12x' for '--n <N>': ".
std::string_view message(DecimalError error) noexcept;

std::expected<std::uint64_t, DecimalError> parse_decimal(std::string_view text,
                                                         std::uint64_t max) noexcept;

}  // namespace vesk::text
