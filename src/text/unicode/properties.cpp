// SPDX-License-Identifier: MIT
// File: text/unicode/properties.cpp

#include "unicode/properties.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace vesk::text::unicode {

namespace {

// Inclusive, sorted, non-overlapping.
struct Range {
  std::uint32_t first;
  std::uint32_t last;
};

#include "unicode_tables.inc"

template <std::size_t N>
bool contains(const Range (&table)[N], char32_t c) noexcept {
  const auto cp = static_cast<std::uint32_t>(c);
  // The first range that ends at or after c is the only one that can hold it.
  const Range* it = std::lower_bound(std::begin(table), std::end(table), cp,
                                     [](const Range& r, std::uint32_t v) { return r.last < v; });
  return it != std::end(table) && it->first <= cp;
}

}  // namespace

bool is_printable(char32_t c) noexcept {
  return c <= 0x10FFFF && !contains(kNotPrintable, c);
}

bool is_grapheme_extend(char32_t c) noexcept {
  return contains(kGraphemeExtend, c);
}

std::string_view data_version() noexcept {
  return kUnicodeVersion;
}

}  // namespace vesk::text::unicode
