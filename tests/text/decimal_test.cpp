// SPDX-License-Identifier: MIT
// File: tests/text/decimal_test.cpp
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include <vesk/text/decimal.h>

namespace {

using vesk::text::ErrorKind;
using vesk::text::parse_decimal;

// Both limits are 64-bit, the 32-bit one too, because every row stores its bound in the same `max`
// field.
constexpr std::uint64_t kU64 = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kU32 = std::numeric_limits<std::uint32_t>::max();

TEST(Decimal, ParsesDigitsUpToTheMaximumAndNamesEachFailure) {
  // A row with an `error` carries 0 as `value`, which is not compared.
  struct Row {
    std::string_view text;
    std::uint64_t max;
    std::uint64_t value;  // when `error` is empty
    std::optional<ErrorKind> error;
  };
  // Leading zeros do not count towards overflow: the 24-digit row still yields 2^64-1, while
  // 18446744073709551616, one past it, is TooLarge. The bounds 5 and 0 check that a single digit
  // can already exceed the maximum.
  const Row rows[] = {
      {"0", kU64, 0, {}},
      {"010", kU64, 10, {}},
      {"18446744073709551615", kU64, kU64, {}},
      {"000018446744073709551615", kU64, kU64, {}},
      {"18446744073709551616", kU64, 0, ErrorKind::TooLarge},
      {"99999999999999999999", kU64, 0, ErrorKind::TooLarge},
      {"4294967295", kU32, kU32, {}},
      {"4294967296", kU32, 0, ErrorKind::TooLarge},
      {"5", 5, 5, {}},
      {"7", 5, 0, ErrorKind::TooLarge},
      {"0", 0, 0, {}},
      {"1", 0, 0, ErrorKind::TooLarge},
      {"", kU64, 0, ErrorKind::EmptyNumber},
      {"-1", kU64, 0, ErrorKind::InvalidDigit},
      {"+1", kU64, 0, ErrorKind::InvalidDigit},
      {" 1", kU64, 0, ErrorKind::InvalidDigit},
      {"1 ", kU64, 0, ErrorKind::InvalidDigit},
      {"0x10", kU64, 0, ErrorKind::InvalidDigit},
      {"1e3", kU64, 0, ErrorKind::InvalidDigit},
      {"\xd9\xa1", kU64, 0, ErrorKind::InvalidDigit},  // ARABIC-INDIC DIGIT ONE
      // A bad byte after an overflow is still the fault named.
      {"99999999999999999999x", kU64, 0, ErrorKind::InvalidDigit},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const auto n = parse_decimal(row.text, row.max);
    if (row.error) {
      // ASSERT leaves the test at once, since error() may only be read when no value is held; the
      // rows after it are then not run.
      ASSERT_FALSE(n.has_value());
      EXPECT_EQ(n.error().kind(), *row.error);
    } else {
      // The same guard for the other side: dereferencing a result that holds an error is
      // undefined.
      ASSERT_TRUE(n.has_value());
      EXPECT_EQ(*n, row.value);
    }
  }
}

}  // namespace
