// SPDX-License-Identifier: MIT
// Turns a fuzzer's byte string into an argument vector: words split on zero bytes,
// with the program name first. The views point into `data`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace fuzz {

inline std::vector<std::string_view> split_words(std::span<const std::uint8_t> data,
                                                 std::vector<std::string_view> prefix) {
  std::vector<std::string_view> words = std::move(prefix);
  const char* p = reinterpret_cast<const char*>(data.data());
  const char* end = p + data.size();
  const char* start = p;
  for (; p != end; ++p) {
    if (*p == '\0') {
      words.emplace_back(start, static_cast<std::size_t>(p - start));
      start = p + 1;
    }
  }
  if (start != end || !data.empty())
    words.emplace_back(start, static_cast<std::size_t>(end - start));
  return words;
}

}  // namespace fuzz
