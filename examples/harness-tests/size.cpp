// SPDX-License-Identifier: MIT
#include "size.h"

#include <charconv>
#include <limits>

// Reads the leading digits, takes whatever remains as the suffix, and multiplies only once the
// product is known to fit.
std::optional<std::uint64_t> parse_size(std::string_view text) {
  std::uint64_t number = 0;
  const char* const end = text.data() + text.size();
  // from_chars takes no sign or spaces, so only digits get past it.
  const auto [rest, error] = std::from_chars(text.data(), end, number);
  // Catches text with no leading digits, such as "k", and a number past 64 bits.
  if (error != std::errc{}) return std::nullopt;

  std::uint64_t unit = 1;
  const std::string_view suffix(rest, static_cast<std::size_t>(end - rest));
  if (suffix == "k")
    unit = 1ULL << 10;
  else if (suffix == "M")
    unit = 1ULL << 20;
  else if (suffix == "G")
    unit = 1ULL << 30;
  else if (!suffix.empty())
    return std::nullopt;

  // Dividing avoids wraparound: for G the limit is 17179869183, so "17179869184G" is refused.
  if (number > std::numeric_limits<std::uint64_t>::max() / unit) return std::nullopt;
  return number * unit;
}
