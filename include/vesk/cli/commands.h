// SPDX-License-Identifier: MIT
// File: vesk/cli/commands.h
//
// The records of the 29 top-level subcommands of `vesk`. Each struct holds one field per
// argument, named like the argument id; `Commands` is the closed set of them, in the
// order the subcommands appear in help. `Live` holds the record of the subcommand under
// `vesk live`.
//
// Example:
//   cli::Commands c = cli::commands::Setup{.id = "testid", .mode = "listen"};
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <vesk/cli/live_commands.h>

namespace vesk::cli::commands {

// Each plain aggregate holds one parsed command line as typed values, from which an argument
// vector can be made again. Conversion picks the alternative of `Commands` whose described
// subcommand name matches and fills its fields in order, going one level deeper into
// `LiveCommands` for `live`. The descriptions stringise the member names into argument ids, so
// renaming a member also changes the id it is looked up by. A default-constructed `Commands` holds
// a `Setup` with two empty strings, because that is the first alternative.
struct Setup {
  std::string id;
  std::string mode;
  friend bool operator==(const Setup&, const Setup&) = default;
};

struct Poll {
  std::string id;
  std::string mode;
  bool setup = false;
  bool live = false;
  bool psyche = false;
  // This 0 is the record's own starting value, not a default taken from the grammar; conversion
  // writes the parsed value over it.
  std::uint64_t timeout = 0;
  std::optional<std::string> session_id;
  // Empty is distinct from a stored 0: the two compare unequal and render as `None` and `Some(0)`.
  std::optional<std::uint64_t> pulse_interval;
  bool once = false;
  friend bool operator==(const Poll&, const Poll&) = default;
};

struct Send {
  std::string target;
  std::optional<std::string> from;
  std::optional<std::string> reply_to;
  bool deferred = false;
  friend bool operator==(const Send&, const Send&) = default;
};

struct Ring {
  std::string target;
  std::optional<std::string> from;
  friend bool operator==(const Ring&, const Ring&) = default;
};

struct List {
  bool all = false;
  bool offline = false;
  bool here = false;
  friend bool operator==(const List&, const List&) = default;
};

// With no fields, two of these are equal by definition; inside `Commands` the variant's index is
// what tells this record from the other empty ones.
struct Whoami {
  friend bool operator==(const Whoami&, const Whoami&) = default;
};

struct Stop {
  std::optional<std::string> id;
  bool all = false;
  friend bool operator==(const Stop&, const Stop&) = default;
};

struct CleanupSession {
  std::optional<std::string> session_id;
  friend bool operator==(const CleanupSession&, const CleanupSession&) = default;
};

struct GsdSetup {
  friend bool operator==(const GsdSetup&, const GsdSetup&) = default;
};

struct Reboot {
  std::optional<std::string> id;
  friend bool operator==(const Reboot&, const Reboot&) = default;
};

struct Signoff {
  std::string id;
  // Text rather than a bool, so an optional holding "false" still tests as present.
  std::optional<std::string> has_psyche;
  friend bool operator==(const Signoff&, const Signoff&) = default;
};

struct Stash {
  std::string id;
  std::optional<std::string> has_psyche;
  friend bool operator==(const Stash&, const Stash&) = default;
};

struct Reply {
  std::string sender;
  std::optional<std::string> my_id;
  friend bool operator==(const Reply&, const Reply&) = default;
};

struct SessionResume {
  friend bool operator==(const SessionResume&, const SessionResume&) = default;
};

struct PluginSessionStart {
  friend bool operator==(const PluginSessionStart&, const PluginSessionStart&) = default;
};

struct Live {
  // Comparison looks at the nested alternative first, then at its fields. `Live{}` holds a
  // `live::Start` with an empty `id`.
  LiveCommands command;
  friend bool operator==(const Live&, const Live&) = default;
};

struct NewAlarm {
  std::string self_id;
  std::string time_spec;
  // Paths compare element by element without touching the file system, so "a//b" equals "a/b" but
  // "a/./b" does not.
  std::optional<std::filesystem::path> message_file;
  std::vector<std::string> message;
  friend bool operator==(const NewAlarm&, const NewAlarm&) = default;
};

struct VersionRemind {
  std::string old;
  friend bool operator==(const VersionRemind&, const VersionRemind&) = default;
};

struct HookSubagentStart {
  friend bool operator==(const HookSubagentStart&, const HookSubagentStart&) = default;
};

struct HookSubagentStop {
  friend bool operator==(const HookSubagentStop&, const HookSubagentStop&) = default;
};

struct ListWorking {
  std::optional<std::string> self_id;
  friend bool operator==(const ListWorking&, const ListWorking&) = default;
};

struct PsycheWrapper {
  std::string self_id;
  std::uint64_t period = 0;
  // Narrower than `period`: 4294967295 is the largest value it holds.
  std::uint32_t gen = 0;
  std::string session_name;
  friend bool operator==(const PsycheWrapper&, const PsycheWrapper&) = default;
};

struct SpineWrapper {
  std::string spine_id;
  std::string touch_id;
  friend bool operator==(const SpineWrapper&, const SpineWrapper&) = default;
};

// Has the same fields as `SpineWrapper` but must stay a separate type, since the description that
// gives the subcommand name is chosen by type.
struct TouchWrapper {
  std::string spine_id;
  std::string touch_id;
  friend bool operator==(const TouchWrapper&, const TouchWrapper&) = default;
};

struct HookCheck {
  friend bool operator==(const HookCheck&, const HookCheck&) = default;
};

struct HookIdle {
  friend bool operator==(const HookIdle&, const HookIdle&) = default;
};

struct HookPrompt {
  friend bool operator==(const HookPrompt&, const HookPrompt&) = default;
};

struct Doctor {
  bool fix = false;
  friend bool operator==(const Doctor&, const Doctor&) = default;
};

// Field order shows when conversion in place fails: if `session_uuid` is refused, both flags are
// already written while `self_id` and `psyche_id` have not been reached. The three strings share a
// type, so designated initialisers guard against swapping them.
struct EchoCommune {
  bool force = false;
  bool forward_to_self = false;
  std::string session_uuid;
  std::string self_id;
  std::string psyche_id;
  friend bool operator==(const EchoCommune&, const EchoCommune&) = default;
};

}  // namespace vesk::cli::commands

namespace vesk::cli {

using Commands =
    std::variant<commands::Setup, commands::Poll, commands::Send, commands::Ring, commands::List,
                 commands::Whoami, commands::Stop, commands::CleanupSession, commands::GsdSetup,
                 commands::Reboot, commands::Signoff, commands::Stash, commands::Reply,
                 commands::SessionResume, commands::PluginSessionStart, commands::Live,
                 commands::NewAlarm, commands::VersionRemind, commands::HookSubagentStart,
                 commands::HookSubagentStop, commands::ListWorking, commands::PsycheWrapper,
                 commands::SpineWrapper, commands::TouchWrapper, commands::HookCheck,
                 commands::HookIdle, commands::HookPrompt, commands::Doctor, commands::EchoCommune>;

}  // namespace vesk::cli
