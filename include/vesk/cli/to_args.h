// SPDX-License-Identifier: MIT
// File: vesk/cli/to_args.h
//
// From a record back to its command line: the argument vector, program name first,
// that Cli::parse_args turns into an equal record. For a program that holds a record
// and must start itself (or another vesk) with it: every value goes through as one
// argument, by the grammar's own means (`--name=value`, and `--` before positionals
// that begin with '-'), never by quoting, so a value may begin with '-', hold '=',
// spaces, newlines or any Unicode.
//
// The line is canonical: the subcommand path; the options in the order the command
// defines them (`--name=value`, a flag only when set, a value equal to its default left
// out); then, after `--` when one of them needs it, the positionals in order (a trailing
// list last). Options come first because both `--` and a trailing list end the options.
//
// Example:
//   auto args = cli::to_args(cli::commands::Send{.target = "-x", .deferred = true});
//   // {"vesk", "send", "--deferred", "--", "-x"}
//   std::vector<std::string_view> argv(args->begin(), args->end());
//   cli::Cli::parse_args(argv)->command == cli::Commands(cli::commands::Send{...})
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <vesk/cli/commands.h>
#include <vesk/cmdline/error.h>
#include <vesk/cmdline/record_args.h>
#include <vesk/expected.h>

namespace vesk::cli {

// The argument vector, `program` first, or why there is none: the engine's Error
// (cmdline/record_args.h lists its kinds; the subject is the field). No exception escapes.
[[nodiscard]] vesk::expected<std::vector<std::string>, cmdline::Error> to_args(
    const Commands& command, std::string_view program = "vesk") noexcept;

}  // namespace vesk::cli
