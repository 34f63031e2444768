// SPDX-License-Identifier: MIT
// File: vesk/cli/cli.h
//
// The parse entry of the `vesk` command line: from an argument vector to the record of
// the command it names, or the parse error that explains why not. Help and version
// requests come back as errors of their own kinds (see cmdline/error.h); nothing is
// printed, nothing is shared between calls, and no exception escapes.
//
// Example:
//   auto cli = cli::Cli::parse_args({"vesk", "setup", "testid"});
//   if (cli && cli->command) { /* std::get<cli::commands::Setup>(*cli->command) */ }
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include <vesk/cli/commands.h>
#include <vesk/cmdline/error.h>
#include <vesk/expected.h>

namespace vesk::cli {

struct Cli {
  // Absent only when the parse selected no known subcommand, which the grammar's
  // help-on-empty rule makes impossible for a successful parse.
  std::optional<Commands> command;

  // argv[0] is the program name; its last path component is shown in usage texts.
  [[nodiscard]] static vesk::expected<Cli, cmdline::Error> parse_args(
      std::span<const std::string_view> argv);
  [[nodiscard]] static vesk::expected<Cli, cmdline::Error> parse_args(
      std::initializer_list<std::string_view> argv);

  friend bool operator==(const Cli&, const Cli&) = default;
};

}  // namespace vesk::cli
