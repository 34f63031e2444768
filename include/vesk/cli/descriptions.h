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
class Arena;
class Command;
}  // namespace vesk::cmdline

namespace vesk::cli {

// A variant's record description and the builder of its subcommand (defined in
// src/cli/grammar_*.cpp).
template <class T>
struct Description : cmdline::RecordTraits<T> {
  [[nodiscard]] static cmdline::Command build(cmdline::Arena& arena);
};

template <class T>
concept Described = cmdline::SubcommandRecord<T>;

using cmdline::field_ids;
using cmdline::for_each_field;

}  // namespace vesk::cli

// The field name is stringised from the member, so the two cannot drift apart.
#define CLI_DESCRIBE_FIELD(Record, member) ::vesk::cmdline::field(#member, &Record::member)
#define CLI_DESCRIBE(Record, Name, Subcommand, ...)              \
  template <>                                                    \
  struct vesk::cmdline::RecordTraits<Record> {                   \
    static constexpr std::string_view name = Name;               \
    static constexpr std::string_view subcommand = Subcommand;   \
    static constexpr auto fields = std::make_tuple(__VA_ARGS__); \
  }

#define F CLI_DESCRIBE_FIELD
// clang-format off
CLI_DESCRIBE(vesk::cli::commands::Setup, "Setup", "setup",
             F(vesk::cli::commands::Setup, id), F(vesk::cli::commands::Setup, mode));
CLI_DESCRIBE(vesk::cli::commands::Poll, "Poll", "poll",
             F(vesk::cli::commands::Poll, id), F(vesk::cli::commands::Poll, mode), F(vesk::cli::commands::Poll, setup),
             F(vesk::cli::commands::Poll, live), F(vesk::cli::commands::Poll, psyche), F(vesk::cli::commands::Poll, timeout),
             F(vesk::cli::commands::Poll, session_id), F(vesk::cli::commands::Poll, pulse_interval),
             F(vesk::cli::commands::Poll, once));
CLI_DESCRIBE(vesk::cli::commands::Send, "Send", "send",
             F(vesk::cli::commands::Send, target), F(vesk::cli::commands::Send, from), F(vesk::cli::commands::Send, reply_to),
             F(vesk::cli::commands::Send, deferred));
CLI_DESCRIBE(vesk::cli::commands::Ring, "Ring", "ring",
             F(vesk::cli::commands::Ring, target), F(vesk::cli::commands::Ring, from));
CLI_DESCRIBE(vesk::cli::commands::List, "List", "list",
             F(vesk::cli::commands::List, all), F(vesk::cli::commands::List, offline), F(vesk::cli::commands::List, here));
CLI_DESCRIBE(vesk::cli::commands::Whoami, "Whoami", "whoami");
CLI_DESCRIBE(vesk::cli::commands::Stop, "Stop", "stop",
             F(vesk::cli::commands::Stop, id), F(vesk::cli::commands::Stop, all));
CLI_DESCRIBE(vesk::cli::commands::CleanupSession, "CleanupSession", "cleanup-session",
             F(vesk::cli::commands::CleanupSession, session_id));
CLI_DESCRIBE(vesk::cli::commands::GsdSetup, "GsdSetup", "gsd-setup");
CLI_DESCRIBE(vesk::cli::commands::Reboot, "Reboot", "reboot",
             F(vesk::cli::commands::Reboot, id));
CLI_DESCRIBE(vesk::cli::commands::Signoff, "Signoff", "signoff",
             F(vesk::cli::commands::Signoff, id), F(vesk::cli::commands::Signoff, has_psyche));
CLI_DESCRIBE(vesk::cli::commands::Stash, "Stash", "stash",
             F(vesk::cli::commands::Stash, id), F(vesk::cli::commands::Stash, has_psyche));
CLI_DESCRIBE(vesk::cli::commands::Reply, "Reply", "reply",
             F(vesk::cli::commands::Reply, sender), F(vesk::cli::commands::Reply, my_id));
CLI_DESCRIBE(vesk::cli::commands::SessionResume, "SessionResume", "session-resume");
CLI_DESCRIBE(vesk::cli::commands::PluginSessionStart, "PluginSessionStart", "plugin-session-start");
CLI_DESCRIBE(vesk::cli::commands::Live, "Live", "live",
             F(vesk::cli::commands::Live, command));
CLI_DESCRIBE(vesk::cli::commands::NewAlarm, "NewAlarm", "new-alarm",
             F(vesk::cli::commands::NewAlarm, self_id), F(vesk::cli::commands::NewAlarm, time_spec),
             F(vesk::cli::commands::NewAlarm, message_file), F(vesk::cli::commands::NewAlarm, message));
CLI_DESCRIBE(vesk::cli::commands::VersionRemind, "VersionRemind", "version-remind",
             F(vesk::cli::commands::VersionRemind, old));
CLI_DESCRIBE(vesk::cli::commands::HookSubagentStart, "HookSubagentStart", "hook-subagent-start");
CLI_DESCRIBE(vesk::cli::commands::HookSubagentStop, "HookSubagentStop", "hook-subagent-stop");
CLI_DESCRIBE(vesk::cli::commands::ListWorking, "ListWorking", "list-working",
             F(vesk::cli::commands::ListWorking, self_id));
CLI_DESCRIBE(vesk::cli::commands::PsycheWrapper, "PsycheWrapper", "_psyche-wrapper",
             F(vesk::cli::commands::PsycheWrapper, self_id), F(vesk::cli::commands::PsycheWrapper, period),
             F(vesk::cli::commands::PsycheWrapper, gen), F(vesk::cli::commands::PsycheWrapper, session_name));
CLI_DESCRIBE(vesk::cli::commands::SpineWrapper, "SpineWrapper", "_spine-wrapper",
             F(vesk::cli::commands::SpineWrapper, spine_id), F(vesk::cli::commands::SpineWrapper, touch_id));
CLI_DESCRIBE(vesk::cli::commands::TouchWrapper, "TouchWrapper", "_touch-wrapper",
             F(vesk::cli::commands::TouchWrapper, spine_id), F(vesk::cli::commands::TouchWrapper, touch_id));
CLI_DESCRIBE(vesk::cli::commands::HookCheck, "HookCheck", "hook-check");
CLI_DESCRIBE(vesk::cli::commands::HookIdle, "HookIdle", "hook-idle");
CLI_DESCRIBE(vesk::cli::commands::HookPrompt, "HookPrompt", "hook-prompt");
CLI_DESCRIBE(vesk::cli::commands::Doctor, "Doctor", "doctor",
             F(vesk::cli::commands::Doctor, fix));
CLI_DESCRIBE(vesk::cli::commands::EchoCommune, "EchoCommune", "_echo-commune",
             F(vesk::cli::commands::EchoCommune, force), F(vesk::cli::commands::EchoCommune, forward_to_self),
             F(vesk::cli::commands::EchoCommune, session_uuid), F(vesk::cli::commands::EchoCommune, self_id),
             F(vesk::cli::commands::EchoCommune, psyche_id));

CLI_DESCRIBE(vesk::cli::live::Start, "Start", "start",
             F(vesk::cli::live::Start, id), F(vesk::cli::live::Start, period));
CLI_DESCRIBE(vesk::cli::live::Stop, "Stop", "stop",
             F(vesk::cli::live::Stop, id), F(vesk::cli::live::Stop, all));
CLI_DESCRIBE(vesk::cli::live::List, "List", "list",
             F(vesk::cli::live::List, all), F(vesk::cli::live::List, offline), F(vesk::cli::live::List, here));
CLI_DESCRIBE(vesk::cli::live::Commune, "Commune", "commune",
             F(vesk::cli::live::Commune, self_id));
CLI_DESCRIBE(vesk::cli::live::PulseWait, "PulseWait", "pulse-wait",
             F(vesk::cli::live::PulseWait, seconds));
CLI_DESCRIBE(vesk::cli::live::ListPsyches, "ListPsyches", "list-psyches");
CLI_DESCRIBE(vesk::cli::live::ContextSave, "ContextSave", "context-save",
             F(vesk::cli::live::ContextSave, self_id), F(vesk::cli::live::ContextSave, summary));
CLI_DESCRIBE(vesk::cli::live::PsycheDownload, "PsycheDownload", "psyche-download",
             F(vesk::cli::live::PsycheDownload, self_id));
CLI_DESCRIBE(vesk::cli::live::ClearPsyche, "ClearPsyche", "clear-psyche",
             F(vesk::cli::live::ClearPsyche, self_id));
CLI_DESCRIBE(vesk::cli::live::Revive, "Revive", "revive",
             F(vesk::cli::live::Revive, id), F(vesk::cli::live::Revive, period));
CLI_DESCRIBE(vesk::cli::live::BootSpine, "BootSpine", "boot-spine",
             F(vesk::cli::live::BootSpine, id));
CLI_DESCRIBE(vesk::cli::live::Signoff, "Signoff", "signoff",
             F(vesk::cli::live::Signoff, id), F(vesk::cli::live::Signoff, has_psyche), F(vesk::cli::live::Signoff, message));
CLI_DESCRIBE(vesk::cli::live::AmendSignoff, "AmendSignoff", "amend-signoff",
             F(vesk::cli::live::AmendSignoff, self_id), F(vesk::cli::live::AmendSignoff, message));
CLI_DESCRIBE(vesk::cli::live::Fork, "Fork", "fork",
             F(vesk::cli::live::Fork, src), F(vesk::cli::live::Fork, new_id), F(vesk::cli::live::Fork, period));
CLI_DESCRIBE(vesk::cli::live::PickSpec, "PickSpec", "pick-spec",
             F(vesk::cli::live::PickSpec, resolve));
// clang-format on
#undef F
#undef CLI_DESCRIBE
#undef CLI_DESCRIBE_FIELD

// Every alternative of a record set must be described.
static_assert(vesk::cmdline::RecordSet<vesk::cli::Commands>);
static_assert(vesk::cmdline::RecordSet<vesk::cli::LiveCommands>);
