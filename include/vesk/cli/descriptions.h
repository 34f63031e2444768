// SPDX-License-Identifier: MIT
// File: vesk/cli/descriptions.h
//
// One description per record variant: its name as rendered, the subcommand name it is
// parsed from, and its fields in declaration order, each with the argument id that fills
// it (the engine's cmdline::RecordTraits), and the function that builds its subcommand.
// Conversion, rendering, record -> argv and the grammar all read these, so a field's
// order, id and name are written in one place only, and the grammar adds one subcommand
// per variant in the variants' order by itself.
//
// Example:
//   using D = cli::Description<vesk::cli::commands::Ring>;
//   D::name == "Ring"; D::subcommand == "ring";
//   std::get<0>(D::fields).id == "target"; std::get<0>(D::fields).member == &Ring::target
#pragma once

#include <string_view>
#include <tuple>
#include <variant>

#include <vesk/cli/commands.h>
#include <vesk/cli/live_commands.h>
#include <vesk/cmdline/path_value.h>
#include <vesk/cmdline/record.h>

namespace vesk::cmdline {
// Declarations are enough here, because build is only declared: it takes the arena by reference,
// and a function may be declared with an incomplete return type. Code that calls or defines build
// needs the full definition of Command.
class Arena;
class Command;
}  // namespace vesk::cmdline

namespace vesk::cli {

// A variant's record description and the builder of its subcommand (defined in
// src/cli/grammar_*.cpp).
template <class T>
struct Description : cmdline::RecordTraits<T> {
  // There is no generic body in this header. A variant whose build was never defined therefore
  // still compiles wherever it is called, and the mistake shows up at link time.
  [[nodiscard]] static cmdline::Command build(cmdline::Arena& arena);
};

// Another name for the engine's concept, so templates in this namespace can constrain on it
// without a second definition that could come to differ.
template <class T>
concept Described = cmdline::SubcommandRecord<T>;

using cmdline::field_ids;
using cmdline::for_each_field;

}  // namespace vesk::cli

// The field names are stringised from the members, so the two cannot drift apart. The
// macros are the header's own: prefixed, and gone again at its end.
#define VESK_CLI_DESCRIBE(Record, Name, Subcommand, ...)                                    \
  template <>                                                                               \
  struct vesk::cmdline::RecordTraits<Record> {                                              \
    static constexpr std::string_view name = Name;                                          \
    static constexpr std::string_view subcommand = Subcommand;                              \
    static constexpr auto fields =                                                          \
        std::make_tuple(__VA_OPT__(VESK_CLI_EXPAND(VESK_CLI_FIELDS(Record, __VA_ARGS__)))); \
  }
// One field(...) per member name, comma-separated, by deferred re-expansion: each
// rescan VESK_CLI_EXPAND forces takes one more member, 4^3 = 64 of them at most.
#define VESK_CLI_EXPAND(...) \
  VESK_CLI_EXPAND3(VESK_CLI_EXPAND3(VESK_CLI_EXPAND3(VESK_CLI_EXPAND3(__VA_ARGS__))))
#define VESK_CLI_EXPAND3(...) \
  VESK_CLI_EXPAND2(VESK_CLI_EXPAND2(VESK_CLI_EXPAND2(VESK_CLI_EXPAND2(__VA_ARGS__))))
#define VESK_CLI_EXPAND2(...) \
  VESK_CLI_EXPAND1(VESK_CLI_EXPAND1(VESK_CLI_EXPAND1(VESK_CLI_EXPAND1(__VA_ARGS__))))
#define VESK_CLI_EXPAND1(...) __VA_ARGS__
#define VESK_CLI_FIELDS(Record, member, ...)       \
  ::vesk::cmdline::field(#member, &Record::member) \
      __VA_OPT__(, VESK_CLI_FIELDS_AGAIN VESK_CLI_PARENS(Record, __VA_ARGS__))
#define VESK_CLI_PARENS ()
#define VESK_CLI_FIELDS_AGAIN() VESK_CLI_FIELDS

// clang-format off
VESK_CLI_DESCRIBE(vesk::cli::commands::Setup, "Setup", "setup", id, mode);
VESK_CLI_DESCRIBE(vesk::cli::commands::Poll, "Poll", "poll", id, mode, setup, live, psyche, timeout, session_id, pulse_interval, once);
VESK_CLI_DESCRIBE(vesk::cli::commands::Send, "Send", "send", target, from, reply_to, deferred);
VESK_CLI_DESCRIBE(vesk::cli::commands::Ring, "Ring", "ring", target, from);
VESK_CLI_DESCRIBE(vesk::cli::commands::List, "List", "list", all, offline, here);
VESK_CLI_DESCRIBE(vesk::cli::commands::Whoami, "Whoami", "whoami");
VESK_CLI_DESCRIBE(vesk::cli::commands::Stop, "Stop", "stop", id, all);
VESK_CLI_DESCRIBE(vesk::cli::commands::CleanupSession, "CleanupSession", "cleanup-session", session_id);
VESK_CLI_DESCRIBE(vesk::cli::commands::GsdSetup, "GsdSetup", "gsd-setup");
VESK_CLI_DESCRIBE(vesk::cli::commands::Reboot, "Reboot", "reboot", id);
VESK_CLI_DESCRIBE(vesk::cli::commands::Signoff, "Signoff", "signoff", id, has_psyche);
VESK_CLI_DESCRIBE(vesk::cli::commands::Stash, "Stash", "stash", id, has_psyche);
VESK_CLI_DESCRIBE(vesk::cli::commands::Reply, "Reply", "reply", sender, my_id);
VESK_CLI_DESCRIBE(vesk::cli::commands::SessionResume, "SessionResume", "session-resume");
VESK_CLI_DESCRIBE(vesk::cli::commands::PluginSessionStart, "PluginSessionStart", "plugin-session-start");
VESK_CLI_DESCRIBE(vesk::cli::commands::Live, "Live", "live", command);
VESK_CLI_DESCRIBE(vesk::cli::commands::NewAlarm, "NewAlarm", "new-alarm", self_id, time_spec, message_file, message);
VESK_CLI_DESCRIBE(vesk::cli::commands::VersionRemind, "VersionRemind", "version-remind", old);
VESK_CLI_DESCRIBE(vesk::cli::commands::HookSubagentStart, "HookSubagentStart", "hook-subagent-start");
VESK_CLI_DESCRIBE(vesk::cli::commands::HookSubagentStop, "HookSubagentStop", "hook-subagent-stop");
VESK_CLI_DESCRIBE(vesk::cli::commands::ListWorking, "ListWorking", "list-working", self_id);
VESK_CLI_DESCRIBE(vesk::cli::commands::PsycheWrapper, "PsycheWrapper", "_psyche-wrapper", self_id, period, gen, session_name);
VESK_CLI_DESCRIBE(vesk::cli::commands::SpineWrapper, "SpineWrapper", "_spine-wrapper", spine_id, touch_id);
VESK_CLI_DESCRIBE(vesk::cli::commands::TouchWrapper, "TouchWrapper", "_touch-wrapper", spine_id, touch_id);
VESK_CLI_DESCRIBE(vesk::cli::commands::HookCheck, "HookCheck", "hook-check");
VESK_CLI_DESCRIBE(vesk::cli::commands::HookIdle, "HookIdle", "hook-idle");
VESK_CLI_DESCRIBE(vesk::cli::commands::HookPrompt, "HookPrompt", "hook-prompt");
VESK_CLI_DESCRIBE(vesk::cli::commands::Doctor, "Doctor", "doctor", fix);
VESK_CLI_DESCRIBE(vesk::cli::commands::EchoCommune, "EchoCommune", "_echo-commune", force, forward_to_self, session_uuid, self_id, psyche_id);
VESK_CLI_DESCRIBE(vesk::cli::live::Start, "Start", "start", id, period);
VESK_CLI_DESCRIBE(vesk::cli::live::Stop, "Stop", "stop", id, all);
VESK_CLI_DESCRIBE(vesk::cli::live::List, "List", "list", all, offline, here);
VESK_CLI_DESCRIBE(vesk::cli::live::Commune, "Commune", "commune", self_id);
VESK_CLI_DESCRIBE(vesk::cli::live::PulseWait, "PulseWait", "pulse-wait", seconds);
VESK_CLI_DESCRIBE(vesk::cli::live::ListPsyches, "ListPsyches", "list-psyches");
VESK_CLI_DESCRIBE(vesk::cli::live::ContextSave, "ContextSave", "context-save", self_id, summary);
VESK_CLI_DESCRIBE(vesk::cli::live::PsycheDownload, "PsycheDownload", "psyche-download", self_id);
VESK_CLI_DESCRIBE(vesk::cli::live::ClearPsyche, "ClearPsyche", "clear-psyche", self_id);
VESK_CLI_DESCRIBE(vesk::cli::live::Revive, "Revive", "revive", id, period);
VESK_CLI_DESCRIBE(vesk::cli::live::BootSpine, "BootSpine", "boot-spine", id);
VESK_CLI_DESCRIBE(vesk::cli::live::Signoff, "Signoff", "signoff", id, has_psyche, message);
VESK_CLI_DESCRIBE(vesk::cli::live::AmendSignoff, "AmendSignoff", "amend-signoff", self_id, message);
VESK_CLI_DESCRIBE(vesk::cli::live::Fork, "Fork", "fork", src, new_id, period);
VESK_CLI_DESCRIBE(vesk::cli::live::PickSpec, "PickSpec", "pick-spec", resolve);
// clang-format on
#undef VESK_CLI_DESCRIBE
#undef VESK_CLI_EXPAND
#undef VESK_CLI_EXPAND3
#undef VESK_CLI_EXPAND2
#undef VESK_CLI_EXPAND1
#undef VESK_CLI_FIELDS
#undef VESK_CLI_PARENS
#undef VESK_CLI_FIELDS_AGAIN

// Every alternative of a record set must be described.
static_assert(vesk::cmdline::RecordSet<vesk::cli::Commands>);
// Both checks have to stay below the last description: a specialisation that comes after the first
// use of its trait makes the program ill-formed. A variant added to LiveCommands without a
// description stops the build here.
static_assert(vesk::cmdline::RecordSet<vesk::cli::LiveCommands>);
