// SPDX-License-Identifier: MIT
// File: vesk/cli/convert.h
//
// Turns a parse result into a record. Each conversion takes the selected subcommand out
// of the result, finds its variant by exact name, and fills the variant's fields in
// declaration order, moving every value out of the result; the first field that fails
// ends the conversion. Values nobody asked for are dropped silently.
//
// Example:
//   auto matches = cli::build_root_command(arena).try_parse(argv);
//   vesk::expected<cli::Commands, cmdline::Error> c = cli::convert_commands(*matches);
#pragma once

#include <optional>
#include <string_view>

#include <vesk/cli/commands.h>
#include <vesk/cli/live_commands.h>
#include <vesk/cmdline/error.h>
#include <vesk/cmdline/matches.h>
#include <vesk/expected.h>

namespace vesk::cli {

// From the root command's parse result. Errors (cmdline/record_take.h): MissingSubcommand,
// InvalidSubcommand, MissingRequiredArgument, or a DefinitionDefect when records and
// grammar disagree; OutOfMemory.
[[nodiscard]] vesk::expected<Commands, cmdline::Error> convert_commands(cmdline::Matches& matches);

// From the parse result of `live`, with the same errors.
[[nodiscard]] vesk::expected<LiveCommands, cmdline::Error> convert_live_commands(
    cmdline::Matches& matches);

// As convert_commands, but into `out`, where the record is made in place instead of
// being moved out: nothing, or the error. After an error `out` holds some alternative,
// partly filled.
[[nodiscard]] std::optional<cmdline::Error> convert_commands_into(cmdline::Matches& matches,
                                                                  Commands& out);

// Whether `name` is the subcommand name of one of the Commands variants (exact bytes).
[[nodiscard]] bool is_top_level_name(std::string_view name) noexcept;

}  // namespace vesk::cli
