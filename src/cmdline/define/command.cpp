// SPDX-License-Identifier: MIT
// File: cmdline/define/command.cpp
//
// Building a command tree: every setter is a field store, one arena allocation plus a
// list append, or one copy of a table, so a whole grammar can be rebuilt for each parse.
#include <vesk/cmdline/command.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

#include "define/node_access.h"

namespace vesk::cmdline {

// Argument tables are copied as bytes; nothing in an Arg owns anything.
static_assert(std::is_trivially_copyable_v<Arg>);

Command& Command::alias(std::string_view name) {
  auto* alias = node_->arena->make<detail::AliasNode>();
  alias->name = name;
  detail::append_to<detail::AliasNode, &detail::AliasNode::next>(node_->first_alias,
                                                                 node_->last_alias, alias);
  return *this;
}

Command& Command::refuse(detail::CommandNode* child, detail::Refusal why) {
  auto* refused = node_->arena->make<detail::RefusedNode>();
  refused->child = child;
  refused->why = why;
  detail::append_to<detail::RefusedNode, &detail::RefusedNode::next>(node_->first_refused,
                                                                     node_->last_refused, refused);
  return *this;
}

void Command::copy_members(detail::GroupNode& node) {
  const auto members = node.group.args();
  if (members.empty()) return;
  auto* copy = node_->arena->allocate<std::string_view>(members.size());
  std::uninitialized_copy(members.begin(), members.end(), copy);
  node.group.args(std::span<const std::string_view>(copy, members.size()));
}

Command& Command::append_args(std::span<const Arg> table) {
  // Arguments added one by one right after each other (the usual chain of .arg() calls)
  // extend the array where it is; otherwise it grows by doubling (the first table is
  // copied as it is, sized exactly), and an old array, or a viewed static table, stays
  // where it is, unused.
  detail::CommandNode& node = *node_;
  if (table.empty()) return *this;
  const std::size_t count = node.arg_count + table.size();
  if (count > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
  Arg* owned;
  if (count > node.arg_capacity && node.arg_capacity != 0 &&
      node.arena->extend(node.args, node.arg_capacity * sizeof(Arg), count * sizeof(Arg))) {
    owned = const_cast<Arg*>(node.args);  // the command's own arena array, now longer
    node.arg_capacity = static_cast<std::uint32_t>(count);
  } else if (count > node.arg_capacity) {
    const std::size_t capacity =
        node.arg_count == 0 ? count
                            : std::max<std::size_t>({count, 2 * std::size_t{node.arg_capacity}, 4});
    owned = node.arena->allocate<Arg>(capacity);
    if (node.arg_count > 0)
      std::memcpy(static_cast<void*>(owned), node.args, node.arg_count * sizeof(Arg));
    node.args = owned;
    node.arg_capacity = static_cast<std::uint32_t>(
        std::min<std::size_t>(capacity, std::numeric_limits<std::uint32_t>::max()));
  } else {
    owned = const_cast<Arg*>(node.args);  // capacity > 0: the command's own arena array
  }
  std::memcpy(static_cast<void*>(owned + node.arg_count), table.data(), table.size_bytes());
  node.arg_count = static_cast<std::uint32_t>(count);
  const detail::ArgSummary summary = detail::summarize(table);
  node.has_extras = node.has_extras || summary.extras;
  node.has_conflicts = node.has_conflicts || summary.conflicts;
  node.has_globals = node.has_globals || summary.globals;
  return *this;
}

std::optional<Command> Command::parent() const noexcept {
  if (node_->parent == nullptr) return std::nullopt;
  return Command(node_->parent);
}

std::optional<Command> Command::find_subcommand(std::string_view name_or_alias) const noexcept {
  for (detail::CommandNode* c = node_->first_child; c != nullptr; c = c->next_sibling) {
    if (c->name == name_or_alias) return Command(c);
    for (const detail::AliasNode* a = c->first_alias; a != nullptr; a = a->next) {
      if (a->name == name_or_alias) return Command(c);
    }
  }
  return std::nullopt;
}

const Arg* Command::find_arg(std::string_view id) const noexcept {
  for (const Arg& arg : node_->arg_list()) {
    if (arg.id() == id) return &arg;
  }
  return nullptr;
}

}  // namespace vesk::cmdline
