// SPDX-License-Identifier: MIT
// File: cmdline/parse/rules.h
//
// The rules a command level's arguments obey together, stated once: required arguments,
// required groups, requires_arg, required_unless, conflicts and one-of groups. The
// parser, the completion walk and record_to_args each describe what they know of an
// argument as a Held and ask here, so that what completion offers and what a record
// writes is what the parser accepts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <vesk/cmdline/detail/nodes.h>
#include "parse/words.h"

namespace vesk::cmdline::detail {

// What an argument of one command level holds, as far as the rules care.
enum class Held : std::uint8_t {
  Nothing,  // no value at all: absent, without a default
  Default,  // only its default (an absent flag holds false, a counted one 0)
  Outside,  // from its environment variable or the program's source (a config file)
  Line,     // typed on the line
};

// A value from anywhere but the default: what requires, required-unless and a required
// group ask for.
constexpr bool is_given(Held held) noexcept {
  return held >= Held::Outside;
}

// Whether `group` names `id` among its members.
inline bool names(const ArgGroup& group, std::string_view id) noexcept {
  for (std::string_view member : group.args()) {
    if (same_text(member, id)) return true;
  }
  return false;
}

// Whether `a` names `b` among its conflicts.
inline bool names_conflict(const Arg& a, const Arg& b) noexcept {
  for (std::size_t i = 0; i < a.relation_count(); ++i) {
    if (a.relation_kind(i) == Relation::ConflictsWith && same_text(a.relation_id(i), b.id()))
      return true;
  }
  return false;
}

// Whether two arguments exclude each other: either names the other as a conflict.
inline bool excludes(const Arg& a, const Arg& b) noexcept {
  return names_conflict(a, b) || names_conflict(b, a);
}

// Whether a group of `node` that allows one member only holds both arguments.
inline bool share_one_of(const CommandNode* node, const Arg& a, const Arg& b) noexcept {
  for (const GroupNode* g = node->first_group; g != nullptr; g = g->next) {
    if (g->group.is_one_of() && names(g->group, a.id()) && names(g->group, b.id())) return true;
  }
  return false;
}

// Whether `a` and `b` may not both be typed on the line. Only what is typed counts: a
// value from outside or a default never conflicts.
inline bool clash(const CommandNode* node, const Arg& a, const Arg& b) noexcept {
  return &a != &b && (excludes(a, b) || share_one_of(node, a, b));
}

// Whether the argument is missing: required and holding nothing (a required argument
// has no default; an absent flag holds false, so it is never missing).
constexpr bool is_missing(const Arg& arg, Held held) noexcept {
  return held == Held::Nothing && arg.is_required();
}

// The first rule a command level breaks. `arg` is an index into the level's arguments;
// `other` is the id the rule names (Requires, RequiredUnless: the first one not given),
// or for a Conflict the index of the second argument in `other_arg`.
struct Breach {
  enum class Kind : std::uint8_t { None, Required, Group, Requires, RequiredUnless, Conflict };
  Kind kind = Kind::None;
  std::size_t arg = 0;
  std::size_t other_arg = 0;
  std::string_view other;
  const ArgGroup* group = nullptr;
  explicit operator bool() const noexcept { return kind != Kind::None; }
};

// The index of the argument `id` of `node`, or node->arg_count (an unknown id is a defect
// check_definitions reports).
inline std::size_t arg_index_of(const CommandNode* node, std::string_view id) noexcept {
  for (std::size_t i = 0; i < node->arg_count; ++i) {
    if (same_text(node->args[i].id(), id)) return i;
  }
  return node->arg_count;
}

// The rules checked once a level's words are read, with `held(i)` what argument i holds:
// `Required` are checked only when `required` (the parser checks them as it fills in
// defaults), then required groups, then each argument's requires and required-unless, in
// the order the arguments were added. `HeldOf` is callable as Held(std::size_t).
template <class HeldOf>
Breach missing_breach(const CommandNode* node, HeldOf&& held, bool required = true) {
  const auto given_id = [&](std::string_view id) {
    const std::size_t i = arg_index_of(node, id);
    return i < node->arg_count && is_given(held(i));
  };
  if (required) {
    for (std::size_t i = 0; i < node->arg_count; ++i) {
      if (is_missing(node->args[i], held(i))) return {Breach::Kind::Required, i, 0, {}, nullptr};
    }
  }
  for (const GroupNode* g = node->first_group; g != nullptr; g = g->next) {
    if (!g->group.is_required()) continue;
    bool any = false;
    for (std::string_view member : g->group.args()) any = any || given_id(member);
    if (!any) return {Breach::Kind::Group, 0, 0, {}, &g->group};
  }
  if (!node->has_extras) return {};
  for (std::size_t i = 0; i < node->arg_count; ++i) {
    const Arg& arg = node->args[i];
    if (arg.relation_count() == 0) continue;
    const bool given = is_given(held(i));
    if (given) {
      for (const std::string_view id : arg.required_ids()) {
        if (!given_id(id)) return {Breach::Kind::Requires, i, 0, id, nullptr};
      }
    }
    if (!given && !arg.required_unless_ids().empty()) {
      bool excused = false;
      for (const std::string_view id : arg.required_unless_ids()) excused = excused || given_id(id);
      // Named by the first of them: "--a is required unless --b is given".
      if (!excused)
        return {Breach::Kind::RequiredUnless, i, 0, *arg.required_unless_ids().begin(), nullptr};
    }
  }
  return {};
}

// The first argument typed beside argument `arg` that it may not be typed with, or
// node->arg_count. `HeldOf` as above.
template <class HeldOf>
std::size_t typed_clash(const CommandNode* node, std::size_t arg, HeldOf&& held) {
  if (!node->has_conflicts) return node->arg_count;
  for (std::size_t i = 0; i < node->arg_count; ++i) {
    if (i != arg && held(i) == Held::Line && clash(node, node->args[arg], node->args[i])) return i;
  }
  return node->arg_count;
}

// Whether argument `arg`, not typed, may take a value from outside the line (its variable,
// the program's source): not beside a typed argument it may not be typed with, since what
// the line gave wins. `HeldOf` as above; only what it says is typed matters.
template <class HeldOf>
bool takes_from_outside(const CommandNode* node, std::size_t arg, HeldOf&& held) {
  return typed_clash(node, arg, held) == node->arg_count;
}

// The first pair of typed arguments that may not be typed together, for a level known as
// a whole (a record to write): `arg` is the one that names the other as its conflict
// (the first one when both do), else the later one of a one-of group.
template <class HeldOf>
Breach conflict_breach(const CommandNode* node, HeldOf&& held) {
  if (!node->has_conflicts) return {};
  for (std::size_t i = 0; i < node->arg_count; ++i) {
    if (held(i) != Held::Line) continue;
    for (std::size_t j = i + 1; j < node->arg_count; ++j) {
      if (held(j) != Held::Line || !clash(node, node->args[i], node->args[j])) continue;
      if (names_conflict(node->args[i], node->args[j]))
        return {Breach::Kind::Conflict, i, j, {}, nullptr};
      return {Breach::Kind::Conflict, j, i, {}, nullptr};
    }
  }
  return {};
}

}  // namespace vesk::cmdline::detail
