// SPDX-License-Identifier: MIT
// File: harness/detail/text.h
//
// Small text helpers shared by the report formats (escaping is vesk::text's).
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace vesk::harness::detail {

// Seconds with a fixed number of decimals, e.g. "0.05".
std::string format_seconds(std::chrono::nanoseconds elapsed, int decimals);

// "test" or "tests" after the count.
std::string count_of_tests(std::size_t n);

}  // namespace vesk::harness::detail
