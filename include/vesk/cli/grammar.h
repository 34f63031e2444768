// SPDX-License-Identifier: MIT
// File: vesk/cli/grammar.h
//
// The `vesk` command-line grammar, built afresh in an arena for every parse. Building
// never touches the heap and cannot fail: every text is a literal, and every command's
// arguments a static table (`static constexpr Arg kArgs[]`), viewed by the tree.
//
// Example:
//   cmdline::Arena arena;
//   cmdline::Command root = cli::build_root_command(arena);
//   auto matches = root.try_parse(argv);
#pragma once

#include <string_view>
#include <type_traits>
#include <variant>

#include <vesk/cli/descriptions.h>
#include <vesk/cmdline/arena.h>
#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/arg_group.h>
#include <vesk/cmdline/command.h>
#include <vesk/cmdline/value_traits.h>

namespace vesk::cli {

// What `vesk --version` prints: the version of the command line, not of this package.
inline constexpr std::string_view grammar_version = "1.10.11";

// The root command `vesk` with all 29 top-level subcommands and the `live` group below.
[[nodiscard]] cmdline::Command build_root_command(cmdline::Arena& arena);

// Appends one subcommand per alternative of the record set `Variant` (Commands for the
// root, LiveCommands for `live`), built by the alternative's Description<T>::build and
// in the order of the alternatives, so a new variant needs only its record, its
// description and its builder.
template <class Variant>
cmdline::Command& add_subcommands_of(cmdline::Command& parent) {
  return [&]<class... Ts>(std::type_identity<std::variant<Ts...>>) -> cmdline::Command& {
    cmdline::Arena& arena = parent.arena();
    (parent.subcommand(Description<Ts>::build(arena)), ...);
    return parent;
  }(std::type_identity<Variant>{});
}

// A switch, as the grammar tables write every one: `--long_name` sets it, and it is false
// when absent.
[[nodiscard]] constexpr cmdline::Arg flag(std::string_view id, std::string_view value_name,
                                          std::string_view long_name) noexcept {
  return cmdline::Arg(id)
      .value_name(value_name)
      .long_name(long_name)
      .action(cmdline::ArgAction::SetTrue);
}

}  // namespace vesk::cli
