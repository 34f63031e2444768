// SPDX-License-Identifier: MIT
// File: vesk/text/decimal.h
//
// Unsigned decimal numbers: digits 0-9 only, no sign, blanks or base prefix. A leading
// zero is an ordinary digit ("010" is ten).
#pragma once

#include <cstdint>
#include <string_view>

#include <vesk/expected.h>
#include <vesk/text/error.h>

namespace vesk::text {

// Fails with EmptyNumber, InvalidDigit or TooLarge.
[[nodiscard]] vesk::expected<std::uint64_t, Error> parse_decimal(std::string_view text,
                                                                 std::uint64_t max) noexcept;

}  // namespace vesk::text
