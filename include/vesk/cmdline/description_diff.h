// SPDX-License-Identifier: MIT
// File: vesk/cmdline/description_diff.h
//
// What changed between two descriptions of a command line (description.h), each change
// sorted by what it does to a caller that runs the program with fixed lines:
//   - Breaking: a line that parsed before fails now or means something else (a command,
//     alias, option or short name removed or renamed, an optional argument made required,
//     a default changed, a value type narrowed or a possible value removed, a new
//     conflict or requirement, positionals reordered, a flag turned into an option, a new
//     subcommand whose name used to fill a positional);
//   - Compatible: something added that no earlier line could use (a new optional
//     argument, command or possible value, a one-of group or conflict that involves new
//     arguments only), or a rule relaxed;
//   - Metadata: what only a reader sees (help texts, value names, visibility, ids, order
//     of options and subcommands).
// Commands are matched by name, and a command that is gone is the new command that keeps
// its name as an alias (a rename); arguments by id (an argument whose id is gone is the
// new argument with its long name, else its short name), groups by id, aliases by name.
// The relations of arguments follow a changed id: only the id change is reported.
//
// Each difference between the two values is one change, and one change stands for all
// that it explains: a removed command is one change, not one per argument it held. So
// the list is empty exactly when the descriptions are equal.
//
// Example:
//   auto changes = cmdline::diff_descriptions(released, current);
//   if (changes && cmdline::has_breaking(*changes)) ...
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cmdline/description.h>
#include <vesk/cmdline/error.h>
#include <vesk/expected.h>

namespace vesk::cmdline {

enum class ChangeKind : std::uint8_t { Breaking, Compatible, Metadata };

// "breaking", "compatible", "metadata".
std::string_view to_string(ChangeKind kind) noexcept;

struct DescriptionChange {
  ChangeKind kind = ChangeKind::Metadata;
  // The path of the command the change is in, root first, names joined by one space
  // ("vesk live list"), as the new tree names them. A removed subcommand is a change in
  // its parent.
  std::string command;
  // What changed in it, as a user types it: "--all", "-a", "<ID>", "alias 'deliver'",
  // "subcommand 'send'", "group 'target'"; empty for the command itself.
  std::string subject;
  // One lower-case line, values in single quotes, e.g. "removed", "added (required)",
  // "default changed from '500' to '600'", "now conflicts with '--all'".
  std::string message;
  friend bool operator==(const DescriptionChange&, const DescriptionChange&) = default;
};

// Every change from `before` to `after`, in the order of the trees (the new tree's where
// both have it, what was removed where it stood), commands depth first; for a command:
// its own changes, then its aliases, arguments, groups and subcommands. OutOfMemory when
// memory runs out.
[[nodiscard]] vesk::expected<std::vector<DescriptionChange>, Error> diff_descriptions(
    const Description& before, const Description& after) noexcept;

[[nodiscard]] bool has_breaking(std::span<const DescriptionChange> changes) noexcept;

}  // namespace vesk::cmdline
