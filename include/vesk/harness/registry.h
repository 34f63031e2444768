// SPDX-License-Identifier: MIT
// File: vesk/harness/registry.h
//
// The case table of a test executable, filled by VESK_CASE at start-up and handed
// to the runner once by main:
//
//   VESK_CASE(parse_setup) {
//     ...
//   }
//   int main(int argc, char** argv) {
//     return harness::test_main(argc, argv, harness::registered_cases());
//   }
//
// The macro defines the case function and registers it with its real file, line and
// column. Cases with marks (ignored, expecting a failure, returning a status) are
// registered by hand with add_case(make_case(...)) from a static initialiser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <source_location>
#include <span>
#include <string_view>

#include <vesk/harness/case.h>

namespace vesk::harness {

// Adds an entry to the table; returns true so it can initialise a static.
bool add_case(Case c);

// The registered entries sorted by name in byte order. Call after static
// initialisation (from main); the span stays valid until the next add_case.
[[nodiscard]] std::span<const Case> registered_cases();

namespace detail {

// The column the compiler reports for a location taken inside the macro points at the
// macro itself (g++: its first character; clang: the closing parenthesis). Both are
// turned into the column where the case name begins, assuming no blanks inside the
// parentheses (clang-format writes none).
[[nodiscard]] inline Case make_macro_case(std::string_view name, VoidCaseFn fn,
                                          std::size_t macro_name_length,
                                          std::source_location where) {
  Case c = make_case(name, fn, where);
#if defined(__clang__)
  static_cast<void>(macro_name_length);
  c.start_column =
      where.column() > name.size() ? static_cast<std::uint32_t>(where.column() - name.size()) : 1;
#else
  c.start_column = static_cast<std::uint32_t>(where.column() + macro_name_length + 1);
#endif
  c.end_column = c.start_column + static_cast<std::uint32_t>(name.size());
  return c;
}

}  // namespace detail
}  // namespace vesk::harness

// Defines a case function `name` (external linkage, so backtraces can name it; names
// must be unique across the executable, which the linker enforces) and registers it.
#define VESK_CASE(name) VESK_CASE_SPELLED(VESK_CASE, name)

// VESK_CASE for a macro of one's own that expands to it directly, spelled `macro`
// (the short CASE of harness/short_names.h is one): g++ places the location at the
// macro the user wrote, so its length is what finds the column of the case name.
//   #define SUITE_CASE(name) VESK_CASE_SPELLED(SUITE_CASE, name)
#define VESK_CASE_SPELLED(macro, name)                                         \
  void name();                                                                 \
  [[maybe_unused]] static const bool vesk_case_registered_##name =             \
      ::vesk::harness::add_case(::vesk::harness::detail::make_macro_case(      \
          #name, &name, sizeof(#macro) - 1, std::source_location::current())); \
  void name()
