// SPDX-License-Identifier: MIT
// File: cmdline/define/node_access.h
//
// The engine's way from a Command handle to the node behind it and back; users of the
// engine only ever see the handle.
#pragma once

#include <vesk/cmdline/command.h>

namespace vesk::cmdline::detail {

struct NodeAccess {
  static const CommandNode* node(const Command& command) noexcept { return command.node_; }
  static Command command(const CommandNode* node) noexcept {
    return Command(const_cast<CommandNode*>(node));
  }
};

}  // namespace vesk::cmdline::detail
