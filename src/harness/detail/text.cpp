// SPDX-License-Identifier: MIT
#include "detail/text.h"

#include <cstdio>

namespace vesk::harness::detail {

// Formats durations and test counts as short report text; for example, 1,234,000,000 ns with two
// decimals gives "1.23".
std::string format_seconds(std::chrono::nanoseconds elapsed, int decimals) {
  const double seconds = std::chrono::duration<double>(elapsed).count();
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, seconds);
  return buffer;
}

std::string count_of_tests(std::size_t n) {
  // Only exactly one is singular, so zero gives "0 tests".
  return std::to_string(n) + (n == 1 ? " test" : " tests");
}

}  // namespace vesk::harness::detail
