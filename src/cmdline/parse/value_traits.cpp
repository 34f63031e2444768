// SPDX-License-Identifier: MIT
// File: cmdline/parse/value_traits.cpp
//
// The built-in types' reading and writing. Numbers are decimal digits only: no sign (but
// '-' for a signed one), no blanks, no base prefix. A leading zero is an ordinary digit
// ("010" is ten), unlike parsers that read it as octal.
#include <vesk/cmdline/value_traits.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <version>

// Floating-point numbers are read by the standard library's from_chars where it has one
// (libstdc++), else by fast_float (libc++ 19 has none): both round exactly and ignore the
// locale. The standard one lives in the shared C++ library, so a program on the engine
// carries no reader and no table of powers of its own.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define VESK_STD_FLOAT_FROM_CHARS 1
#else
#define VESK_STD_FLOAT_FROM_CHARS 0
#include <fast_float/fast_float.h>
#endif

#include <vesk/text/decimal.h>
#include <vesk/text/utf8.h>

namespace vesk::cmdline::detail {

ReadError check_text(std::string_view word) noexcept {
  return vesk::text::is_valid_utf8(word) ? ReadError(ValueFault::None)
                                         : ReadError(ValueFault::InvalidUtf8);
}

vesk::expected<std::uint64_t, ReadError> read_unsigned(std::string_view word,
                                                       std::uint64_t max) noexcept {
  const auto n = vesk::text::parse_decimal(word, max);
  if (n) return *n;
  switch (n.error().kind()) {
    case vesk::text::ErrorKind::EmptyNumber:
      return vesk::unexpected(ReadError(ValueFault::EmptyNumber));
    case vesk::text::ErrorKind::InvalidDigit:
      break;
    case vesk::text::ErrorKind::TooLarge:
      return vesk::unexpected(ReadError(ValueFault::TooLarge));
  }
  return vesk::unexpected(ReadError(ValueFault::InvalidDigit));
}

// Only '-' is a sign. The magnitude is read as an unsigned number bounded by the end of
// the range on its side, which is one larger on the negative side.
vesk::expected<std::int64_t, ReadError> read_signed(std::string_view word) noexcept {
  const bool negative = !word.empty() && word.front() == '-';
  constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  const auto n = read_unsigned(negative ? word.substr(1) : word, negative ? max + 1 : max);
  if (!negative) {
    if (!n) return vesk::unexpected(n.error());
    return static_cast<std::int64_t>(*n);
  }
  if (!n) {
    switch (n.error().fault) {
      case ValueFault::EmptyNumber:  // "-" alone is not an empty word
        return vesk::unexpected(ReadError(ValueFault::InvalidDigit));
      case ValueFault::TooLarge:
        return vesk::unexpected(ReadError(ValueFault::TooSmall));
      default:
        return vesk::unexpected(n.error());
    }
  }
  return static_cast<std::int64_t>(0 - *n);  // two's complement: -2^63 too
}

namespace {

#if !VESK_STD_FLOAT_FROM_CHARS
// Whether the digits before the exponent are all zero: such a number is zero whatever
// its exponent, and reads as zero without being out of range.
bool significand_is_zero(std::string_view word) noexcept {
  for (const char c : word) {
    if (c == 'e' || c == 'E') break;
    if (c >= '1' && c <= '9') return false;
  }
  return true;
}
#endif

#if VESK_STD_FLOAT_FROM_CHARS
// Whether the number in `word` (checked against the grammar) is at least one in
// magnitude: the power of ten of its first non-zero digit plus its exponent. Asked only
// of a number out of range, which is either above the largest double (1.8e308) or below
// the smallest (4.9e-324), so the side is all that is needed.
bool at_least_one(std::string_view word) noexcept {
  std::size_t i = word.front() == '-' ? 1 : 0;
  long long place = 0;  // of the first non-zero digit
  bool found = false;
  for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
    if (found)
      ++place;
    else if (word[i] != '0')
      found = true;
  }
  if (i < word.size() && word[i] == '.') {
    for (++i; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
      if (!found) {
        --place;
        found = word[i] != '0';
      }
    }
  }
  long long exponent = 0;
  if (i < word.size()) {  // 'e' or 'E'
    ++i;
    const bool negative = word[i] == '-';
    if (word[i] == '-' || word[i] == '+') ++i;
    // Past a million the side no longer depends on it.
    for (; i < word.size(); ++i) exponent = std::min(exponent * 10 + (word[i] - '0'), 1000000LL);
    if (negative) exponent = -exponent;
  }
  return place + exponent >= 0;
}
#endif

}  // namespace

// The grammar is checked here, not left to from_chars, which would also take "inf",
// "nan" and "1e" read as "1".
vesk::expected<double, ReadError> read_f64(std::string_view word) noexcept {
  constexpr ReadError kNotANumber("invalid float literal");
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i;
    return i - from;
  };
  if (word.empty()) return vesk::unexpected(ReadError(ValueFault::EmptyNumber));
  if (word[i] == '-') ++i;
  const std::size_t integer_digits = digits();
  std::size_t fraction_digits = 0;
  if (i < word.size() && word[i] == '.') {
    ++i;
    fraction_digits = digits();
  }
  if (integer_digits + fraction_digits == 0) return vesk::unexpected(kNotANumber);
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    ++i;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    if (digits() == 0) return vesk::unexpected(kNotANumber);
  }
  if (i != word.size()) return vesk::unexpected(kNotANumber);

  const ReadError kTooClose("number too close to zero to fit in target type");
  double value = 0;
#if VESK_STD_FLOAT_FROM_CHARS
  // Out of range, from_chars leaves the value as it was and says so.
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec == std::errc::result_out_of_range)
    return vesk::unexpected(at_least_one(word) ? ReadError(ValueFault::TooLarge) : kTooClose);
  if (ec != std::errc() || end != word.data() + word.size()) return vesk::unexpected(kNotANumber);
#else
  // fast_float gives infinity or zero where the number is out of range instead of an
  // error: zero from digits that are not all zero is a number too close to zero.
  const auto [end, ec] = fast_float::from_chars(word.data(), word.data() + word.size(), value,
                                                fast_float::chars_format::general);
  if (ec != std::errc() || end != word.data() + word.size()) return vesk::unexpected(kNotANumber);
  if (std::isinf(value)) return vesk::unexpected(ReadError(ValueFault::TooLarge));
  if (value == 0 && !significand_is_zero(word)) return vesk::unexpected(kTooClose);
#endif
  return value;
}

void write_f64(std::string& out, double value) {
  char text[32];  // the shortest form of any double: at most 24 characters
  const auto result = std::to_chars(std::begin(text), std::end(text), value);
  out.append(text, result.ptr);
}

namespace {

template <class T>
void write_decimal(std::string& out, T value) {
  char digits[20];  // the 20 digits of 2^64 - 1, or '-' and the 19 of -2^63
  const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
  out.append(digits, result.ptr);
}

}  // namespace

void write_unsigned(std::string& out, std::uint64_t value) {
  write_decimal(out, value);
}
void write_signed(std::string& out, std::int64_t value) {
  write_decimal(out, value);
}

}  // namespace vesk::cmdline::detail
