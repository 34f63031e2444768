// SPDX-License-Identifier: MIT
// File: vesk/cmdline/description.h
//
// A command tree as data: every command and argument with every attribute the engine
// has, in the tree's order, as a plain value (Description) and as JSON. Programs and
// scripts that call a tool with fixed lines read it, and diff_descriptions
// (description_diff.h) compares two of them to tell which changes would break such a line.
//
// Example:
//   auto json = cmdline::describe_json(root);          // what a release commits
//   auto before = cmdline::description_from_json(text); // what an earlier one committed
//
// What is described: every command, hidden ones included (a caller may rely on one),
// with its aliases and everything below it. The built-ins are implied, not listed: -h and
// --help on every command, -V and --version on a command with a version, and a `help`
// subcommand on a command with subcommands.
//
// The JSON (docs/description.schema.json is its JSON Schema):
//   {"schema": 1, "command": {<command>}}
//   command: {"name", "about", "version", "hidden", "subcommand_required",
//             "help_on_empty", "response_files", "aliases": [{"name", "hidden"}],
//             "args": [<arg>], "groups": [<group>], "subcommands": [<command>]}
//   arg: {"id", "long", "short", "positional", "value_name", "type", "action",
//         "default", "possible_values", "required", "one_or_more", "trailing",
//         "negatable", ["global",] "conflicts_with", "requires", "required_unless", "env",
//         "hide_env_value", "range", "help"}
//   group: {"id", "args", "multiple", "required"}
// Every member is always written, in that order, two-space indented, each scalar, list of
// names and range on a line of its own: the same tree gives the same bytes. "long", "short",
// "default", "env" and "range" are null when unset; "short" is a one-character string; "type" is
// the value type's name ("Text", "U64", "I64", "F64", "Path", "Bool", or a program's own); "action"
// is "set", "append", "set_true" or "count"; "range" is {"min", "max"} with exact numbers; the
// relations are lists of argument ids. "global" is written only for a global argument
// (Arg::global), as true, and may be left out when read (false).
//
// Reading is strict: a file that is not JSON (RFC 8259), not UTF-8, nests deeper than
// kDescriptionDepth, lacks a member, has one of the wrong type, or has one this schema
// does not know, is refused with ErrorKind::InvalidDescription, its message naming the
// line and column. A "schema" newer than kDescriptionSchema is refused too: it may hold
// what this reader would silently drop.
//
// Errors are values (error.h); nothing here throws. OutOfMemory when memory runs out.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cmdline/arg_action.h>
#include <vesk/cmdline/command.h>
#include <vesk/cmdline/error.h>
#include <vesk/expected.h>

namespace vesk::cmdline {

// The layout's version: written as "schema", and the newest one read.
inline constexpr int kDescriptionSchema = 1;
// How deeply a description read from JSON may nest (objects and arrays together): a
// command and its list of subcommands are two levels.
inline constexpr std::size_t kDescriptionDepth = 256;

// The least and the greatest value of a number argument (Arg::range): exact for every
// 64-bit integer and every double.
struct ValueRange {
  long double min = 0;
  long double max = 0;
  friend bool operator==(const ValueRange&, const ValueRange&) = default;
};

struct ArgDescription {
  std::string id;
  std::string long_name;  // empty: none
  char short_name = '\0';
  std::string value_name;
  std::string type;
  ArgAction action = ArgAction::Set;
  std::optional<std::string> default_value;
  std::vector<std::string> possible_values;
  bool required = false;
  bool one_or_more = false;
  bool trailing = false;
  bool negatable = false;
  bool global = false;
  std::vector<std::string> conflicts_with;   // ids
  std::vector<std::string> requires_args;    // ids
  std::vector<std::string> required_unless;  // ids
  std::string env;                           // empty: none
  bool hide_env_value = false;
  std::optional<ValueRange> range;
  std::string help;

  [[nodiscard]] bool is_positional() const noexcept {
    return long_name.empty() && short_name == '\0';
  }
  [[nodiscard]] bool is_flag() const noexcept {
    return action == ArgAction::SetTrue || action == ArgAction::Count;
  }
  friend bool operator==(const ArgDescription&, const ArgDescription&) = default;
};

struct GroupDescription {
  std::string id;
  std::vector<std::string> args;  // ids
  bool multiple = false;
  bool required = false;
  friend bool operator==(const GroupDescription&, const GroupDescription&) = default;
};

struct AliasDescription {
  std::string name;
  bool hidden = true;  // the engine's aliases are all hidden today
  friend bool operator==(const AliasDescription&, const AliasDescription&) = default;
};

struct CommandDescription {
  std::string name;
  std::string about;
  std::string version;  // empty: none (and no -V/--version)
  bool hidden = false;
  bool subcommand_required = false;
  bool help_on_empty = false;
  bool response_files = false;
  std::vector<AliasDescription> aliases;
  std::vector<ArgDescription> args;
  std::vector<GroupDescription> groups;
  std::vector<CommandDescription> subcommands;
  friend bool operator==(const CommandDescription&, const CommandDescription&) = default;
};

struct Description {
  int schema = kDescriptionSchema;
  CommandDescription root;
  friend bool operator==(const Description&, const Description&) = default;
};

// The tree under and including `root`, which is described as the root (its parents are
// not). Its name is the bin name where one is set.
[[nodiscard]] vesk::expected<Description, Error> describe(const Command& root) noexcept;

// The JSON text of a description, ending in a line break.
[[nodiscard]] vesk::expected<std::string, Error> to_json(const Description& description) noexcept;

// describe then to_json.
[[nodiscard]] vesk::expected<std::string, Error> describe_json(const Command& root) noexcept;

// A description read back from its JSON text (see above for what is refused).
[[nodiscard]] vesk::expected<Description, Error> description_from_json(
    std::string_view json) noexcept;

}  // namespace vesk::cmdline
