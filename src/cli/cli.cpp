// SPDX-License-Identifier: MIT
// File: cli/cli.cpp
//
// The tree lives in an arena on this function's stack and is dropped on return: parsing
// allocates nothing of its own, and the record owns every text it holds.

#include <vesk/cli/cli.h>

#include <new>
#include <utility>

#include <vesk/cli/convert.h>
#include <vesk/cli/grammar.h>
#include <vesk/cmdline/arena.h>
#include <vesk/cmdline/matches.h>

namespace vesk::cli {

namespace {

// A conversion error points at the whole command line, so it gets the root's usage. Kept
// out of line so the common path does not reserve a second arena on the stack.
[[gnu::noinline]] cmdline::Error complete_with_root_usage(cmdline::Error error) {
  cmdline::Arena arena;
  error.complete_with(build_root_command(arena));
  return error;
}

vesk::expected<Cli, cmdline::Error> parse(std::span<const std::string_view> argv) {
  // The record is made in its final place, and every path returns that one object, so
  // nothing is moved on the way out.
  vesk::expected<Cli, cmdline::Error> result(std::in_place);
  cmdline::Arena arena;
  const cmdline::Command root = build_root_command(arena);
  vesk::expected<cmdline::Matches, cmdline::Error> matches = root.try_parse(argv);
  if (!matches) {
    result = vesk::unexpected(std::move(matches.error()));
  } else if (const std::optional<std::string_view> name = matches->subcommand_name();
             name && is_top_level_name(*name)) {
    if (std::optional<cmdline::Error> error =
            convert_commands_into(*matches, result->command.emplace())) {
      result = vesk::unexpected(complete_with_root_usage(std::move(*error)));
    }
  }
  return result;
}

}  // namespace

vesk::expected<Cli, cmdline::Error> Cli::parse_args(std::span<const std::string_view> argv) {
  // Running out of memory is the one failure that is not a parse error; it must not
  // escape a function that promises values only.
  try {
    return parse(argv);
  } catch (const std::bad_alloc&) {
    return vesk::unexpected(cmdline::Error::out_of_memory());
  }
}

vesk::expected<Cli, cmdline::Error> Cli::parse_args(std::initializer_list<std::string_view> argv) {
  return parse_args(std::span<const std::string_view>(argv.begin(), argv.size()));
}

}  // namespace vesk::cli
