// File: harness/detail/text.h
//
// Small text helpers shared by the report formats.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace harness::detail {

// Seconds with a fixed number of decimals, e.g. "0.05".
std::string format_seconds(std::chrono::nanoseconds elapsed, int decimals);

// The body of a JSON string (no quotes). Invalid UTF-8 becomes U+FFFD so the document
// stays valid whatever bytes a case printed.
std::string json_escape(std::string_view text);

// Text for an XML attribute or element. Characters XML 1.0 cannot hold (most control
// bytes) and invalid UTF-8 become U+FFFD.
std::string xml_escape(std::string_view text);

// "test" or "tests" after the count.
std::string count_of_tests(std::size_t n);

}  // namespace harness::detail
