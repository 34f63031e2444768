// File: vesk/cli/grammar.h
//
// The `vesk` command-line grammar, built afresh in an arena for every parse. Building
// never touches the heap and cannot fail: every text is a literal viewed by the tree.
//
// Example:
//   cmdline::Arena arena;
//   cmdline::Command root = cli::build_root_command(arena);
//   auto matches = root.try_parse(argv);
#pragma once

#include <vesk/cli/descriptions.h>
#include <vesk/cmdline/arena.h>
#include <vesk/cmdline/arg_group.h>
#include <vesk/cmdline/command.h>

namespace cli {

// The root command `vesk` with all 29 top-level subcommands and the `live` group below.
cmdline::Command build_root_command(cmdline::Arena& arena);

// Appends the 29 top-level subcommands to `root`, in the order of the Commands variants.
cmdline::Command& add_top_level_subcommands(cmdline::Command& root);

// Appends the 15 subcommands of the live group to `live`, in the order of the
// LiveCommands variants.
cmdline::Command& add_live_subcommands(cmdline::Command& live);

// One builder per top-level entry, each returning the finished, unattached entry.
cmdline::Command build_setup(cmdline::Arena& arena);
cmdline::Command build_poll(cmdline::Arena& arena);
cmdline::Command build_send(cmdline::Arena& arena);
cmdline::Command build_ring(cmdline::Arena& arena);
cmdline::Command build_list(cmdline::Arena& arena);
cmdline::Command build_whoami(cmdline::Arena& arena);
cmdline::Command build_stop(cmdline::Arena& arena);
cmdline::Command build_cleanup_session(cmdline::Arena& arena);
cmdline::Command build_gsd_setup(cmdline::Arena& arena);
cmdline::Command build_reboot(cmdline::Arena& arena);
cmdline::Command build_signoff(cmdline::Arena& arena);
cmdline::Command build_stash(cmdline::Arena& arena);
cmdline::Command build_reply(cmdline::Arena& arena);
cmdline::Command build_session_resume(cmdline::Arena& arena);
cmdline::Command build_plugin_session_start(cmdline::Arena& arena);
cmdline::Command build_live(cmdline::Arena& arena);
cmdline::Command build_new_alarm(cmdline::Arena& arena);
cmdline::Command build_version_remind(cmdline::Arena& arena);
cmdline::Command build_hook_subagent_start(cmdline::Arena& arena);
cmdline::Command build_hook_subagent_stop(cmdline::Arena& arena);
cmdline::Command build_list_working(cmdline::Arena& arena);
cmdline::Command build_psyche_wrapper(cmdline::Arena& arena);
cmdline::Command build_spine_wrapper(cmdline::Arena& arena);
cmdline::Command build_touch_wrapper(cmdline::Arena& arena);
cmdline::Command build_hook_check(cmdline::Arena& arena);
cmdline::Command build_hook_idle(cmdline::Arena& arena);
cmdline::Command build_hook_prompt(cmdline::Arena& arena);
cmdline::Command build_doctor(cmdline::Arena& arena);
cmdline::Command build_echo_commune(cmdline::Arena& arena);

// The argument group of a record variant: named after it, holding every field's id in
// order, several members allowed, not required (so it constrains nothing).
template <Described T>
constexpr cmdline::ArgGroup group_of() noexcept {
  return cmdline::ArgGroup(Description<T>::name).args(field_ids<T>).multiple().required(false);
}

}  // namespace cli
