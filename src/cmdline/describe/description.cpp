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

// Copies every id into a string of its own, so the list does not depend on the tree's storage.
// Order and repeats are kept, since the diff tells a reordered list from a changed one.
std::vector<std::string> id_list(RelatedIds ids) {
  std::vector<std::string> list;
  for (const std::string_view id : ids) list.emplace_back(id);
  return list;
}

// The number of elements of a range of the tree (a list of nodes).
template <class Range>
std::size_t count_of(const Range& range) {
  std::size_t n = 0;
  for (auto it = range.begin(); it != range.end(); ++it) ++n;
  return n;
}

// Each vector of a description is made at its full size and its elements are filled
// where they stand: no vector grows, so none moves its elements, a code of many string
// and vector moves that pushing them would repeat for each kind.
void describe_arg(ArgDescription& d, const Arg& arg) {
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
}

void describe_command(CommandDescription& d, const Command& command, std::string_view name) {
  d.name = name;
  d.about = command.about();
  d.version = command.version();
  d.hidden = command.is_hidden();
  d.subcommand_required = command.is_subcommand_required();
  d.help_on_empty = command.is_help_on_empty();
  d.response_files = command.has_response_files();
  d.aliases = std::vector<AliasDescription>(count_of(command.aliases()));
  AliasDescription* alias = d.aliases.data();
  for (const std::string_view name_of_alias : command.aliases()) (alias++)->name = name_of_alias;
  d.args = std::vector<ArgDescription>(command.args().size());
  ArgDescription* arg = d.args.data();
  for (const Arg& a : command.args()) describe_arg(*arg++, a);
  d.groups = std::vector<GroupDescription>(count_of(command.groups()));
  GroupDescription* g = d.groups.data();
  for (const ArgGroup& group : command.groups()) {
    g->id = group.id();
    for (const std::string_view id : group.args()) g->args.emplace_back(id);
    g->multiple = group.is_multiple();
    g->required = group.is_required();
    ++g;
  }
  d.subcommands = std::vector<CommandDescription>(count_of(command.subcommands()));
  CommandDescription* sub = d.subcommands.data();
  for (const Command child : command.subcommands()) describe_command(*sub++, child, child.name());
}

}  // namespace

vesk::expected<Description, Error> describe(const Command& root) noexcept {
  try {
    const std::string_view bin_name = detail::NodeAccess::node(root)->bin_name;
    Description description;
    describe_command(description.root, root, bin_name.empty() ? root.name() : bin_name);
    return description;
  } catch (const std::bad_alloc&) {
    return vesk::unexpected(Error::out_of_memory());
  }
}

// A failed describe() returns its error before to_json() runs.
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
