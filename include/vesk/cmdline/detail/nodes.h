// SPDX-License-Identifier: MIT
// File: vesk/cmdline/detail/nodes.h
//
// The arena-resident nodes behind Command handles. A command's arguments are one array
// in the arena, so that a grammar's constant table of them is copied in one step and a
// parse reads them in order without chasing pointers; children, groups and aliases are
// singly linked lists in insertion order, each added with one arena allocation.
// Internal: use Command's interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/arg_group.h>

namespace vesk::cmdline {
class Arena;
}

namespace vesk::cmdline::detail {

// Defined in the engine's sources: the way from a Command handle to its node and back.
struct NodeAccess;

struct GroupNode {
  ArgGroup group;  // members: the caller's constant list, or a copy in the arena
  GroupNode* next = nullptr;
};

// Why Command::subcommand did not attach a child.
enum class Refusal : std::uint8_t { Itself, Attached, Ancestor };

struct CommandNode;

struct RefusedNode {
  const CommandNode* child = nullptr;
  Refusal why = Refusal::Attached;
  RefusedNode* next = nullptr;
};

struct AliasNode {
  std::string_view name;
  AliasNode* next = nullptr;
};

struct CommandNode {
  // Member by member rather than zeroed as a whole: the stores a setter repeats right
  // after are then dropped by the compiler.
  CommandNode(Arena& in, std::string_view command_name) noexcept : arena(&in), name(command_name) {}

  Arena* arena = nullptr;
  std::string_view name;
  std::string_view about;
  std::string_view version;
  std::string_view bin_name;  // displayed program name; root only
  bool hidden = false;
  bool subcommand_required = false;
  bool help_on_empty = false;
  bool response_files = false;  // root only
  // What a parse then looks for, known when the arguments and groups are added (for a
  // constant table at compile time) rather than worked out again by every parse: whether
  // an argument has one of the rarer attributes (Arg::has_extras), and whether two
  // arguments can exclude each other (a conflict, or a group that allows one member).
  bool has_extras = false;
  bool has_conflicts = false;
  // Whether an argument is global (Arg::global): only then do the levels below look here
  // for a name they do not have, and this level's rules wait for the end of the line.
  bool has_globals = false;

  CommandNode* parent = nullptr;
  CommandNode* first_child = nullptr;
  CommandNode* last_child = nullptr;
  CommandNode* next_sibling = nullptr;
  // arg_count definitions, in the order they were added: a static table, viewed
  // (arg_capacity 0), or an array of its own in the arena.
  const Arg* args = nullptr;
  GroupNode* first_group = nullptr;
  GroupNode* last_group = nullptr;
  // The first group, without an allocation of its own.
  GroupNode own_group{ArgGroup({}), nullptr};
  AliasNode* first_alias = nullptr;
  AliasNode* last_alias = nullptr;
  // Children subcommand() would not attach, for check_definitions to report.
  RefusedNode* first_refused = nullptr;
  RefusedNode* last_refused = nullptr;
  std::uint32_t arg_count = 0;
  std::uint32_t arg_capacity = 0;
  std::size_t child_count = 0;

  std::span<const Arg> arg_list() const noexcept { return {args, arg_count}; }
};

// What the arguments of `table` add to a command's has_extras, has_conflicts and has_globals.
struct ArgSummary {
  bool extras = false;
  bool conflicts = false;
  bool globals = false;
};
constexpr ArgSummary summarize(std::span<const Arg> table) noexcept {
  ArgSummary s;
  for (const Arg& a : table) {
    s.extras |= a.has_extras();
    s.conflicts |= !a.conflicting_ids().empty();
    s.globals |= a.is_global();
  }
  return s;
}

// Appends `node` to the list from `first` to `last` linked by `Next`: one of the lists below.
template <class Node, Node* Node::*Next>
void append_to(Node*& first, Node*& last, Node* node) noexcept {
  (last != nullptr ? last->*Next : first) = node;
  last = node;
}

// A forward range over one of the linked lists, yielding Proj(node). The iterator names no
// category, which would need <iterator> (streams and locales with it): the standard then
// takes it as a forward iterator for ranges and as an input iterator for the older
// algorithms, which is all a list of values made on the fly can be.
template <class Node, class Value, Value (*Proj)(const Node*), Node* Node::*Next>
class NodeRange {
 public:
  class iterator {
   public:
    using value_type = std::remove_cvref_t<Value>;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    explicit iterator(const Node* n) : n_(n) {}
    Value operator*() const { return Proj(n_); }
    iterator& operator++() {
      n_ = n_->*Next;
      return *this;
    }
    iterator operator++(int) {
      iterator t = *this;
      ++*this;
      return t;
    }
    friend bool operator==(iterator a, iterator b) { return a.n_ == b.n_; }

   private:
    const Node* n_ = nullptr;
  };
  explicit NodeRange(const Node* first) : first_(first) {}
  iterator begin() const { return iterator(first_); }
  iterator end() const { return iterator(nullptr); }
  bool empty() const { return first_ == nullptr; }

 private:
  const Node* first_;
};

}  // namespace vesk::cmdline::detail
