// File: vesk/cmdline/description_diff.h
//
// What changed between two descriptions of a command line (description.h), each change
// sorted by what it does to a caller that runs the program with fixed lines:
//   - Breaking: a line that parsed before fails now or means something else (a command,
//     alias, option or short name removed or renamed, an optional argument made required,
//     a default changed, a value type narrowed or a possible value removed, a new
//     conflict or requirement, positionals reordered, a flag turned into an option);
//   - Compatible: something added that no earlier line could use (a new optional
//     argument, command or possible value), or a rule relaxed;
//   - Metadata: what only a reader sees (help texts, value names, visibility).
// Commands are matched by name, arguments by id (an argument whose id changed but whose
// long name, else short name, is the same is the same argument), groups by id.
//
// Example:
//   auto changes = cmdline::diff_descriptions(released, current);
//   if (changes && cmdline::has_breaking(*changes)) ...
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cmdline/description.h>
#include <vesk/cmdline/error.h>

namespace vesk::cmdline {

enum class ChangeKind : std::uint8_t { Breaking, Compatible, Metadata };

// "breaking", "compatible", "metadata".
std::string_view to_string(ChangeKind kind) noexcept;

struct DescriptionChange {
  ChangeKind kind = ChangeKind::Metadata;
  // The path of the command the change is in, root first ("vesk live list"): the new
  // tree's path, or the old one's for what was removed.
  std::string command;
  // What changed in it, as a user types it: "--all", "-a", "<ID>", "alias 'deliver'",
  // "subcommand 'send'", "group 'target'"; empty for the command itself.
  std::string subject;
  // One line, e.g. "removed", "default changed from '500' to '600'".
  std::string message;
  friend bool operator==(const DescriptionChange&, const DescriptionChange&) = default;
};

// Every change from `before` to `after`, in the order of the trees (the new tree's where
// both have it), commands depth first.
[[nodiscard]] std::expected<std::vector<DescriptionChange>, Error> diff_descriptions(
    const Description& before, const Description& after) noexcept;

[[nodiscard]] bool has_breaking(std::span<const DescriptionChange> changes) noexcept;

}  // namespace vesk::cmdline
