// File: cmdline/command.cpp
//
// Building a command tree: every setter is a field store or one arena allocation plus
// a list append, so a whole grammar can be rebuilt for each parse.
#include <vesk/cmdline/command.h>

#include <new>

#include "detail/render.h"

namespace cmdline {

// The node is made in the arena and keeps `name` without copying its characters, so both the arena
// and the caller's text must outlive the command.
Command::Command(Arena& arena, std::string_view name) : node_(arena.make<detail::CommandNode>()) {
  node_->arena = &arena;
  node_->name = name;
}

Command& Command::about(std::string_view text) {
  node_->about = text;
  return *this;
}

Command& Command::no_long_about() {
  node_->has_long_about_none = true;
  return *this;
}

Command& Command::version(std::string_view text) {
  node_->version = text;
  return *this;
}

Command& Command::hide(bool on) {
  node_->hidden = on;
  return *this;
}

Command& Command::alias(std::string_view name) {
  auto* alias = node_->arena->make<detail::AliasNode>();
  alias->name = name;
  // The tail pointer makes each append constant-time and keeps aliases in the order they were
  // added; an empty list sets the head instead.
  if (node_->last_alias)
    node_->last_alias->next = alias;
  else
    node_->first_alias = alias;
  node_->last_alias = alias;
  return *this;
}

Command& Command::subcommand_required(bool on) {
  node_->subcommand_required = on;
  return *this;
}

Command& Command::help_on_empty(bool on) {
  node_->help_on_empty = on;
  return *this;
}

Command& Command::group(const ArgGroup& group) {
  // The member list is copied into the arena so that the stored group does not depend on the
  // caller's array. Only the views are copied: the characters they point to must still outlive the
  // tree.
  const auto members = group.members();
  std::string_view* copy = nullptr;
  if (!members.empty()) {
    copy = node_->arena->allocate<std::string_view>(members.size());
    // `allocate` returns raw storage, so each view is constructed in place rather than assigned.
    for (std::size_t i = 0; i < members.size(); ++i) ::new (copy + i) std::string_view(members[i]);
  }
  ArgGroup stored = group;
  stored.args(std::span<const std::string_view>(copy, members.size()));
  auto* node = node_->arena->make<detail::GroupNode>(stored);
  if (node_->last_group)
    node_->last_group->next = node;
  else
    node_->first_group = node;
  node_->last_group = node;
  return *this;
}

// Ids are not checked for duplicates: a second argument with the same id is appended too, and
// `find_arg` keeps returning the first.
Command& Command::arg(const Arg& arg) {
  auto* node = node_->arena->make<detail::ArgNode>(arg);
  if (node_->last_arg)
    node_->last_arg->next = node;
  else
    node_->first_arg = node;
  node_->last_arg = node;
  ++node_->arg_count;
  return *this;
}

Command& Command::subcommand(Command child) {
  // A child that is already attached somewhere (or is this command or one of its
  // ancestors) would corrupt the sibling lists or make a cycle: refuse it quietly
  // rather than build a tree that a parse could loop in.
  detail::CommandNode* c = child.node_;
  if (c == nullptr || c->parent != nullptr) return *this;
  // The walk starts at this command itself and climbs to the root. With `a` under `root`,
  // `a.subcommand(root)` passes the parent test because `root` has none, then visits `a`, reaches
  // `root` and is refused.
  for (const detail::CommandNode* n = node_; n != nullptr; n = n->parent) {
    if (n == c) return *this;
  }
  // Setting the parent is also what makes a later attempt to attach the same child a no-op.
  c->parent = node_;
  if (node_->last_child)
    node_->last_child->next_sibling = c;
  else
    node_->first_child = c;
  node_->last_child = c;
  ++node_->child_count;
  return *this;
}

Command& Command::bin_name(std::string_view name) {
  node_->bin_name = name;
  return *this;
}

std::optional<Command> Command::parent() const noexcept {
  if (node_->parent == nullptr) return std::nullopt;
  return Command(node_->parent);
}

// Looks at direct children only, hidden ones included, in the order they were attached. Each
// child's name and aliases are tried before the next child, so an earlier child with alias "rm"
// wins over a later one named "rm".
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
  for (const detail::ArgNode* a = node_->first_arg; a != nullptr; a = a->next) {
    if (a->arg.id() == id) return &a->arg;
  }
  return nullptr;
}

// The handler covers the whole body: running out of memory gives an empty string, while any other
// exception still reaches the caller.
std::string Command::render_usage() const try {
  return detail::render_usage(node_, detail::default_bin_name(node_));
} catch (const std::bad_alloc&) {
  return {};
}

std::string Command::render_help() const try {
  return detail::render_help(node_, detail::default_bin_name(node_));
} catch (const std::bad_alloc&) {
  return {};
}

std::string Command::render_version() const try {
  // The version is rendered from the root, whichever level of the tree this is called on.
  const detail::CommandNode* root = detail::root_of(node_);
  return detail::render_version(root, detail::default_bin_name(root));
} catch (const std::bad_alloc&) {
  return {};
}

}  // namespace cmdline
