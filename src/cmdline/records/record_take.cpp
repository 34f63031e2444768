// SPDX-License-Identifier: MIT
// File: cmdline/records/record_take.cpp
//
// The part of taking a record (record_take.h) that needs no template: the error of a
// missing subcommand. A file of its own, so that a program which takes records but never
// writes one back as words links none of that.
#include <vesk/cmdline/record_take.h>

#include <string_view>
#include <vector>

#include "define/node_access.h"
#include "help/render.h"

namespace vesk::cmdline::detail {

Error record_missing_subcommand(Command command) {
  const CommandNode* node = NodeAccess::node(command);
  std::vector<std::string_view> names;
  for (const CommandNode* c = node->first_child; c != nullptr; c = c->next_sibling) {
    if (!c->hidden) names.push_back(c->name);
  }
  return Error::missing_subcommand(command_path(node, default_bin_name(node)), names);
}

}  // namespace vesk::cmdline::detail
