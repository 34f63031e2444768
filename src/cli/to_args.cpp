// SPDX-License-Identifier: MIT
// File: cli/to_args.cpp
//
// The engine writes a record set back as a line; vesk adds only its tree and its name.

#include <vesk/cli/to_args.h>

#include <new>

#include <vesk/cli/descriptions.h>
#include <vesk/cli/grammar.h>
#include <vesk/cmdline/arena.h>
#include <vesk/cmdline/record_args.h>

namespace vesk::cli {

vesk::expected<std::vector<std::string>, cmdline::Error> to_args(
    const Commands& command, std::string_view program) noexcept {
  try {
    cmdline::Arena arena;
    return cmdline::record_to_args(command, build_root_command(arena), program);
  } catch (const std::bad_alloc&) {
    return vesk::unexpected(cmdline::Error::out_of_memory());
  }
}

}  // namespace vesk::cli
