// SPDX-License-Identifier: MIT
// File: cmdline/describe/description.cpp
//
// A command tree as a Description value: a plain copy of what the handles show, so that
// the JSON writer and the diff work on one shape whether it came from a tree or a file.
#include <cstdio>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cmdline/description.h>

#include "define/node_access.h"

namespace vesk::cmdline {
namespace {

std::vector<std::string> id_list(RelatedIds ids) {
  std::vector<std::string> list;
  for (const std::string_view id : ids) list.emplace_back(id);
  return list;
}

ArgDescription describe_arg(const Arg& arg) {
  ArgDescription d;
  d.id = arg.id();
  d.long_name = arg.long_name();
  d.short_name = arg.short_name();
  d.value_name = arg.value_name();
  d.type = arg.value_kind().name;
  d.action = arg.action();
  if (arg.has_default()) d.default_value = std::string(arg.default_value());
  for (const std::string_view word : arg.possible_values()) d.possible_values.emplace_back(word);
  d.required = arg.is_required();
  d.one_or_more = arg.is_one_or_more();
  d.trailing = arg.is_trailing();
  d.negatable = arg.is_negatable();
  d.global = arg.is_global();
  d.conflicts_with = id_list(arg.conflicting_ids());
  d.requires_args = id_list(arg.required_ids());
  d.required_unless = id_list(arg.required_unless_ids());
  d.env = arg.env();
  d.hide_env_value = arg.is_env_value_hidden();
  if (arg.has_range()) d.range = ValueRange{arg.range_min(), arg.range_max()};
  d.help = arg.help();
  return d;
}

CommandDescription describe_command(const Command& command, std::string_view name) {
  CommandDescription d;
  d.name = name;
  d.about = command.about();
  d.version = command.version();
  d.hidden = command.is_hidden();
  d.subcommand_required = command.is_subcommand_required();
  d.help_on_empty = command.is_help_on_empty();
  d.response_files = command.has_response_files();
  for (const std::string_view alias : command.aliases()) d.aliases.push_back({std::string(alias)});
  for (const Arg& arg : command.args()) d.args.push_back(describe_arg(arg));
  for (const ArgGroup& group : command.groups()) {
    GroupDescription g;
    g.id = group.id();
    for (const std::string_view id : group.args()) g.args.emplace_back(id);
    g.multiple = group.is_multiple();
    g.required = group.is_required();
    d.groups.push_back(std::move(g));
  }
  for (const Command child : command.subcommands())
    d.subcommands.push_back(describe_command(child, child.name()));
  return d;
}

}  // namespace

vesk::expected<Description, Error> describe(const Command& root) noexcept {
  try {
    const std::string_view bin_name = detail::NodeAccess::node(root)->bin_name;
    Description description;
    description.root = describe_command(root, bin_name.empty() ? root.name() : bin_name);
    return description;
  } catch (const std::bad_alloc&) {
    return vesk::unexpected(Error::out_of_memory());
  }
}

vesk::expected<std::string, Error> describe_json(const Command& root) noexcept {
  auto description = describe(root);
  if (!description) return vesk::unexpected(std::move(description.error()));
  return to_json(*description);
}

int run_describe(const Command& root, std::string_view format, std::string_view variable) noexcept {
  try {
    // One format today; the variable names it so that another can come without a new one.
    if (format != "json") {
      const std::string message =
          "error: " + Error::unknown_description_format(variable, format).message() + "\n";
      std::fputs(message.c_str(), stderr);
      return 2;
    }
    const auto json = describe_json(root);
    if (!json) {
      const std::string message =
          "error: cannot describe the command line: " + json.error().message() + "\n";
      std::fputs(message.c_str(), stderr);
      return 1;
    }
    const bool written = std::fwrite(json->data(), 1, json->size(), stdout) == json->size() &&
                         std::fflush(stdout) == 0;
    return written ? 0 : 1;
  } catch (const std::bad_alloc&) {
    std::fputs("error: out of memory\n", stderr);
    return 1;
  }
}

}  // namespace vesk::cmdline
