// SPDX-License-Identifier: MIT
// File: cli_parse/case_checks.h
//
// The steps every parsing case shares, and short spellings of expected values.
// A case is a check function over the outcome of one parse, so the same checks can be
// driven with wrong outcomes to prove they catch faults:
//
//   void check_parse_setup(const Outcome& outcome) {
//     const vesk::cli::Commands& command = take_command(outcome);
//     const auto& setup = expect_variant<Setup>(command, "expected Setup, got ");
//     const auto& [id, mode] = setup;
//     GRAMMAR_ASSERT_EQ(id, text("testid"));
//   }
//
// Each step raises its failure at the caller's line, so a report points at the case's
// own check, not into this header.
//
// The suite's own spellings of VESK_CASE, VESK_ASSERT and VESK_ASSERT_EQ are as long as
// the names it was first written with, so every case and check keeps the line and column
// its listing (`--list --format json`) and its failure reports give, with g++ and clang.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <vesk/cli/cli.h>
#include <vesk/cli/commands.h>
#include <vesk/cli/render.h>
#include <vesk/cmdline/error.h>
#include <vesk/expected.h>
#include <vesk/harness/harness.h>

#define GRAMMAR_CASE(name) VESK_CASE_SPELLED(GRAMMAR_CASE, name)
#define GRAMMAR_ASSERT(...) VESK_ASSERT(__VA_ARGS__)
#define GRAMMAR_ASSERT_EQ(left, right) VESK_ASSERT_EQ(left, right)

namespace cli_parse {

// What a case checks: the result of one call of the parse entry.
using Outcome = vesk::expected<vesk::cli::Cli, vesk::cmdline::Error>;
using CaseCheck = void (*)(const Outcome&);

// Parse check, then command check: a parse error or an absent command fails here.
inline const vesk::cli::Commands& take_command(
    const Outcome& outcome, std::source_location where = std::source_location::current()) {
  const vesk::cli::Cli& parsed = vesk::harness::unwrap(outcome, where);
  return vesk::harness::unwrap(parsed.command, where);
}

// Variant check of a top-level command; the failure shows the whole command that came.
template <class Variant>
const Variant& expect_variant(const vesk::cli::Commands& command, std::string_view prefix,
                              std::source_location where = std::source_location::current()) {
  if (const auto* found = std::get_if<Variant>(&command)) return *found;
  vesk::harness::fail(std::string(prefix) + vesk::cli::to_debug_string(command), where);
}

// Variant check of a command under `live`, at both levels; the failure shows the whole
// command that came, so a wrong nested command appears inside its Live wrapper.
template <class Variant>
const Variant& expect_live(const vesk::cli::Commands& command, std::string_view prefix,
                           std::source_location where = std::source_location::current()) {
  if (const auto* live = std::get_if<vesk::cli::commands::Live>(&command)) {
    if (const auto* found = std::get_if<Variant>(&live->command)) return *found;
  }
  vesk::harness::fail(std::string(prefix) + vesk::cli::to_debug_string(command), where);
}

// Variant check against a whole pattern: field values that differ fail like another
// variant does.
inline void expect_exactly(const vesk::cli::Commands& command, const vesk::cli::Commands& pattern,
                           std::string_view prefix,
                           std::source_location where = std::source_location::current()) {
  if (command == pattern) return;
  vesk::harness::fail(std::string(prefix) + vesk::cli::to_debug_string(command), where);
}

// Expected values typed like the record fields, so both sides render alike.
inline std::string text(std::string_view value) {
  return std::string(value);
}
inline std::optional<std::string> some(std::string_view value) {
  return std::string(value);
}
inline std::optional<std::uint64_t> some(std::uint64_t value) {
  return value;
}
inline std::vector<std::string> texts(std::initializer_list<std::string_view> values) {
  return std::vector<std::string>(values.begin(), values.end());
}

}  // namespace cli_parse
