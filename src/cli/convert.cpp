// SPDX-License-Identifier: MIT
// File: cli/convert.cpp
//
// The conversion is the engine's take of a record set: the records' descriptions say
// which argument fills each field, and each field is taken by the shape of its type.

#include <vesk/cli/convert.h>

#include <vesk/cli/descriptions.h>
#include <vesk/cmdline/record_take.h>

namespace vesk::cli {

vesk::expected<Commands, cmdline::Error> convert_commands(cmdline::Matches& matches) {
  return cmdline::take_record<Commands>(matches);
}

vesk::expected<LiveCommands, cmdline::Error> convert_live_commands(cmdline::Matches& matches) {
  return cmdline::take_record<LiveCommands>(matches);
}

std::optional<cmdline::Error> convert_commands_into(cmdline::Matches& matches, Commands& out) {
  return cmdline::take_record_into(matches, out);
}

bool is_top_level_name(std::string_view name) noexcept {
  return cmdline::subcommand_index<Commands>(name) < std::variant_size_v<Commands>;
}

}  // namespace vesk::cli
