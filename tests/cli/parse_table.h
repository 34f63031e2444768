// SPDX-License-Identifier: MIT
// File: tests/cli/parse_table.h
//
// Table-driven grammar tests: each row is an argument vector and what parsing it must
// give, either the one-line rendering of the record or "error: <kind>".
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cli/cli.h>
#include <vesk/cli/render.h>
#include <vesk/cmdline/error.h>

namespace cli_test {

struct ParseRow {
  std::vector<std::string_view> argv;
  std::string expected;
};

inline std::string err(vesk::cmdline::ErrorKind kind) {
  return "error: " + std::string(vesk::cmdline::to_string(kind));
}

inline std::string outcome(std::span<const std::string_view> argv) {
  const auto parsed = vesk::cli::Cli::parse_args(argv);
  if (!parsed) return err(parsed.error().kind());
  if (!parsed->command) return "no command";
  return vesk::cli::to_debug_string(*parsed->command);
}

// The vector as a reader would type it, with each word quoted and escaped.
inline std::string show(std::span<const std::string_view> argv) {
  std::string out;
  for (std::string_view word : argv) {
    if (!out.empty()) out += ' ';
    vesk::cli::render(out, word);
  }
  return out;
}

inline void expect_rows(std::span<const ParseRow> rows) {
  for (const ParseRow& row : rows) {
    SCOPED_TRACE(show(row.argv));
    const std::string got = outcome(row.argv);
    EXPECT_EQ(got, row.expected);
    if (got != row.expected) {
      if (auto parsed = vesk::cli::Cli::parse_args(row.argv); !parsed) {
        ADD_FAILURE() << "the error was: " << parsed.error().debug_string();
      }
    }
  }
}

}  // namespace cli_test
