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
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <vesk/cmdline/arena.h>
#include <vesk/cmdline/arg_action.h>
#include <vesk/cmdline/command.h>
#include <vesk/cmdline/error.h>
#include <vesk/cmdline/number_bound.h>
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
  NumberBound min;
  NumberBound max;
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

// The tree a description is of, built in `arena` (its texts copied there), for what reads
// a tree: man_pages and markdown_reference (docs.h) give from it what they give from the
// program's own tree. A program's own value type is known by its name only, so this tree
// documents the program rather than parsing for it: every word is a value of such a type,
// and one with a range is a number (whole bounds written as integers). The tree is what
// was described, defects and all: check_definitions tells them. Fails with
// InvalidDescription when no tree holds what is described (a visible alias, more
// relations than an argument keeps), the message naming the command path, the argument
// and what the tree would hold instead; OutOfMemory.
[[nodiscard]] vesk::expected<Command, Error> command_from_description(
    Arena& arena, const Description& description) noexcept;

// What a program answers when asked for its description through the environment variable
// `variable`, set to `format`: for "json", the one format, the JSON on standard output and
// status 0 (1 when it cannot be described or written); for anything else a message on
// standard error, status 2.
[[nodiscard]] int run_describe(const Command& root, std::string_view format,
                               std::string_view variable) noexcept;

// Writes the program's description when the environment variable `variable` is set and
// not empty, and returns the exit status; otherwise does nothing (not even build the
// tree) and returns nothing. One call at the top of main, as complete_from_env:
//
//   if (auto status = cmdline::describe_from_env("TOOL_DESCRIBE", build_tree)) return *status;
//
// and then `TOOL_DESCRIBE=json tool > tool.json` is what vesk-docs makes the pages from
// and what `vesk-docs diff` compares. `build` is called as build(arena).
template <class Build>
requires std::is_invocable_r_v<Command, Build&, Arena&>
[[nodiscard]] std::optional<int> describe_from_env(const char* variable, Build&& build) noexcept {
  const char* format = std::getenv(variable);
  if (format == nullptr || *format == '\0') return std::nullopt;
  try {
    Arena arena;
    return run_describe(build(arena), format, variable);
  } catch (const std::bad_alloc&) {
    std::fputs("error: out of memory\n", stderr);
    return 1;
  }
}

}  // namespace vesk::cmdline
