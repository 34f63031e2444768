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

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cli/commands.h>

namespace cli {

// Why a record has no command line.
enum class ArgsFault : std::uint8_t {
  InvalidUtf8,    // a text value holds bytes that are not UTF-8 (the grammar takes UTF-8 only)
  ZeroByte,       // a value holds a zero byte, which no process argument can carry
  EmptyPath,      // a path is empty (the grammar refuses it)
  RefusedValue,   // any other word its argument refuses (cmdline::check_value)
  Conflict,       // the field is set together with `other`, and their arguments exclude
                  // each other
  PositionalGap,  // the field is set while `other`, a positional before it, is absent
  OutOfMemory,    // the vector could not be allocated (no field is named)
};

struct ArgsError {
  ArgsFault fault = ArgsFault::InvalidUtf8;
  std::string command;  // the subcommand path, e.g. "live signoff"
  std::string_view field;
  std::string_view other;  // for Conflict and PositionalGap; empty otherwise

  // One line, e.g. "the record of 'new-alarm' has no command line: its field
  // 'message_file' is an empty path, which the grammar refuses".
  std::string message() const;

  friend bool operator==(const ArgsError&, const ArgsError&) = default;
};

// The argument vector, `program` first, or why there is none. No exception escapes.
[[nodiscard]] std::expected<std::vector<std::string>, ArgsError> to_args(
    const Commands& command, std::string_view program = "vesk");

}  // namespace cli
