// SPDX-License-Identifier: MIT
// File: cmdline/parse/globals.h
//
// The global arguments (Arg::global) a command inherits from its ancestors, as help, the
// pages and completion list them: the ones the reader (reader.h) would bind there.
#pragma once

#include <algorithm>
#include <vector>

#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/detail/nodes.h>

namespace vesk::cmdline::detail {

struct InheritedArg {
  const CommandNode* owner = nullptr;  // the command it belongs to, where its value goes
  std::size_t index = 0;               // among the owner's arguments
  // As it can be typed below its command: a name the command's own argument, or a global
  // one of a nearer ancestor, takes there is cleared.
  Arg arg;
};

// Whether an ancestor of `node` has a global argument: the cheap question first.
inline bool has_globals_above(const CommandNode* node) noexcept {
  for (const CommandNode* p = node->parent; p != nullptr; p = p->parent) {
    if (p->has_globals) return true;
  }
  return false;
}

// The global options inherited by `node`, from the root's down to its parent's, each in
// its command's order; one whose every name is taken nearer is left out. Empty for a
// command with no global argument above it.
inline std::vector<InheritedArg> inherited_globals(const CommandNode* node) {
  std::vector<InheritedArg> nearest_first;
  for (const CommandNode* p = node->parent; p != nullptr; p = p->parent) {
    if (!p->has_globals) continue;
    const std::size_t level_start = nearest_first.size();
    for (const Arg& a : p->arg_list()) {
      if (!a.is_global() || a.is_positional()) continue;
      const auto taken = [&](auto same) {
        return std::ranges::any_of(node->arg_list(), same) ||
               std::any_of(nearest_first.begin(),
                           nearest_first.begin() + static_cast<std::ptrdiff_t>(level_start),
                           [&](const InheritedArg& i) { return same(i.arg); });
      };
      Arg shown = a;
      if (a.short_name() != '\0' &&
          taken([&](const Arg& o) { return o.short_name() == a.short_name(); }))
        shown.short_name('\0');
      if (!a.long_name().empty() &&
          taken([&](const Arg& o) { return o.long_name() == a.long_name(); }))
        shown.long_name({});
      if (!shown.is_positional())
        nearest_first.push_back({p, static_cast<std::size_t>(&a - p->args), shown});
    }
  }
  // Root first, each level in its own order.
  std::vector<InheritedArg> out;
  out.reserve(nearest_first.size());
  std::size_t end = nearest_first.size();
  while (end > 0) {
    std::size_t begin = end;
    while (begin > 0 && nearest_first[begin - 1].owner == nearest_first[end - 1].owner) --begin;
    out.insert(out.end(), nearest_first.begin() + static_cast<std::ptrdiff_t>(begin),
               nearest_first.begin() + static_cast<std::ptrdiff_t>(end));
    end = begin;
  }
  return out;
}

}  // namespace vesk::cmdline::detail
