// SPDX-License-Identifier: MIT
// File: vesk/cli/live_commands.h
//
// The records of the fifteen subcommands under `vesk live`. Each struct holds one field
// per argument, named like the argument id; `LiveCommands` is the closed set of them, in
// the order the subcommands appear in help.
//
// Example:
//   cli::LiveCommands c = cli::live::Start{.id = "waffle", .period = 600};
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <vesk/build_config.h>

namespace vesk::cli::live {

// Typed values for the command line below `vesk live`, carried as the single field of
// `commands::Live`. Conversion selects the alternative by subcommand name, and the order of the
// alternatives in `LiveCommands` is also the order in which the grammar adds them. Some records
// share a name with a top-level one, but the namespaces keep them distinct types with descriptions
// of their own.
struct Start {
  std::string id;
  std::optional<std::uint64_t> period;
  friend bool operator==(const Start&, const Start&) = default;
};

// Renders with the same name as `commands::Stop`; the enclosing `Live { command: ... }` is what
// tells them apart in a message.
struct Stop {
  std::optional<std::string> id;
  bool all = false;
  friend bool operator==(const Stop&, const Stop&) = default;
};

struct List {
  bool all = false;
  bool offline = false;
  bool here = false;
  friend bool operator==(const List&, const List&) = default;
};

struct Commune {
  std::optional<std::string> self_id;
  friend bool operator==(const Commune&, const Commune&) = default;
};

struct PulseWait {
  std::uint64_t seconds = 0;
  friend bool operator==(const PulseWait&, const PulseWait&) = default;
};

struct ListPsyches {
  friend bool operator==(const ListPsyches&, const ListPsyches&) = default;
};

struct ContextSave {
  std::string self_id;
  // Elements keep their boundaries: {"a b"} and {"a", "b"} are different records.
  std::vector<std::string> summary;
  friend bool operator==(const ContextSave&, const ContextSave&) = default;
};

struct PsycheDownload {
  std::optional<std::string> self_id;
  friend bool operator==(const PsycheDownload&, const PsycheDownload&) = default;
};

struct ClearPsyche {
  std::optional<std::string> self_id;
  friend bool operator==(const ClearPsyche&, const ClearPsyche&) = default;
};

struct Revive {
  std::string id;
  std::optional<std::uint64_t> period;
  friend bool operator==(const Revive&, const Revive&) = default;
};

struct BootSpine {
  std::string id;
  friend bool operator==(const BootSpine&, const BootSpine&) = default;
};

struct Signoff {
  std::string id;
  std::optional<std::string> has_psyche;
  // One optional text, where `AmendSignoff` holds a list; empty text and no text compare unequal.
  std::optional<std::string> message;
  friend bool operator==(const Signoff&, const Signoff&) = default;
};

struct AmendSignoff {
  std::string self_id;
  std::vector<std::string> message;
  friend bool operator==(const AmendSignoff&, const AmendSignoff&) = default;
};

// `src` and `new_id` have the same type, so positional initialisation in the wrong order still
// compiles; naming the members avoids that.
struct Fork {
  std::string src;
  std::string new_id;
  std::optional<std::uint64_t> period;
  friend bool operator==(const Fork&, const Fork&) = default;
};

struct PickSpec {
  // When empty, `PickSpec` renders as `PickSpec { resolve: None }`.
  std::optional<std::string> resolve;
  friend bool operator==(const PickSpec&, const PickSpec&) = default;
};

}  // namespace vesk::cli::live

namespace vesk::cli {

using LiveCommands =
    std::variant<live::Start, live::Stop, live::List, live::Commune, live::PulseWait,
                 live::ListPsyches, live::ContextSave, live::PsycheDownload, live::ClearPsyche,
                 live::Revive, live::BootSpine, live::Signoff, live::AmendSignoff, live::Fork,
                 live::PickSpec>;

}  // namespace vesk::cli
