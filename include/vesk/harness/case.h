// SPDX-License-Identifier: MIT
// File: vesk/harness/case.h
//
// One entry of a case table: the case's name, where it is defined, its marks, and the
// function that runs it. Entries are plain values built once when the executable
// starts; the runner reads them and never changes them.
//
// Example:
//   void parse_setup();
//   harness::Case c = harness::make_case("parse_setup", &parse_setup);
//   c.ignored = true;  // marks are ordinary fields
#pragma once

#include <cstdint>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <variant>

#include <vesk/build_config.h>

namespace vesk::harness {

enum class CaseKind : std::uint8_t { Unit, Integration, Doc };

// What a case is expected to do. A case that expects a failure passes only by failing
// (and, for MessageContains, with a message that holds `text`).
struct ExpectedFailure {
  enum class Kind : std::uint8_t { None, Any, MessageContains };
  Kind kind = Kind::None;
  std::string_view text;  // used by MessageContains only

  friend bool operator==(const ExpectedFailure&, const ExpectedFailure&) = default;
};

// The two shapes a case function can take: one that passes by returning, and one that
// returns a status, zero meaning success.
using VoidCaseFn = void (*)();
using StatusCaseFn = int (*)();
using CaseFn = std::variant<VoidCaseFn, StatusCaseFn>;

// Names and file names are views: they must outlive the run (string literals and
// std::source_location file names do).
struct Case {
  std::string_view name;
  std::string_view source_file;
  std::uint32_t start_line = 0;
  std::uint32_t start_column = 0;
  std::uint32_t end_line = 0;
  std::uint32_t end_column = 0;
  bool ignored = false;
  std::optional<std::string_view> ignore_message;
  ExpectedFailure expected_failure;
  bool compile_fail = false;  // only meaningful for doc cases
  bool no_run = false;        // only meaningful for doc cases
  CaseKind kind = CaseKind::Integration;
  CaseFn function;
};

// Builds an entry located at `where`. The start column is taken as given; the entry
// spans the name on that line, so end column = start column + name length.
[[nodiscard]] Case make_case(std::string_view name, VoidCaseFn fn,
                             std::source_location where = std::source_location::current());
[[nodiscard]] Case make_case(std::string_view name, StatusCaseFn fn,
                             std::source_location where = std::source_location::current());

// The case wrapper: runs the case function and turns its result into an outcome.
// Returns nothing when the case passed by returning (or returned status 0), and the
// failure message when it returned a non-zero status. A Failure (or any other
// exception) raised by the case propagates to the caller, which is the runner.
[[nodiscard]] std::optional<std::string> call_case(const Case& c);

}  // namespace vesk::harness
