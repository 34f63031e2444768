// SPDX-License-Identifier: MIT
// The grammar and the records must agree: every field is filled by an argument of the
// same id, on the command of the same name, with a value type and settings that make
// the conversion's "missing" errors impossible after a successful parse.

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include <vesk/cli/descriptions.h>
#include <vesk/cli/grammar.h>
#include <vesk/cmdline/check.h>
#include <vesk/cmdline/record_check.h>

namespace {

using vesk::cmdline::Arg;
using vesk::cmdline::ArgAction;
using vesk::cmdline::Command;

// How a field of type M must be defined.
enum class Way { Required, Optional, Flag, List };

// Maps a field's C++ type to the value kind its argument must have. Optional and list fields are
// judged by their element: string, optional string and vector of strings all give the string kind.
// The result is a pointer, so that the caller can compare identity and not just names.
template <class M>
constexpr const vesk::cmdline::ValueKind* value_type_of() {
  if constexpr (std::is_same_v<M, std::string> || std::is_same_v<M, std::optional<std::string>> ||
                std::is_same_v<M, std::vector<std::string>>) {
    return vesk::cmdline::kind_for<std::string>();
  } else if constexpr (std::is_same_v<M, bool>) {
    return vesk::cmdline::kind_for<bool>();
  } else if constexpr (std::is_same_v<M, std::uint64_t> ||
                       std::is_same_v<M, std::optional<std::uint64_t>>) {
    return vesk::cmdline::kind_for<std::uint64_t>();
  } else if constexpr (std::is_same_v<M, std::uint32_t>) {
    return vesk::cmdline::kind_for<std::uint32_t>();
  } else {
    // A field type without a branch above ends here and stops the build, so a new kind of field
    // cannot slip through unchecked. An optional 32-bit integer, for example, would need its own
    // branch first.
    static_assert(std::is_same_v<M, std::optional<std::filesystem::path>>);
    return vesk::cmdline::kind_for<std::filesystem::path>();
  }
}

// Derives from the field's type how its argument must be set up. The order of the branches
// matters: a vector also has a value_type, so it must be caught before the Optional test, and
// std::string has one too, so it is excluded by name. Thus optional<uint64_t> is Optional, while
// uint64_t and string are Required.
template <class M>
constexpr Way way_of() {
  if constexpr (std::is_same_v<M, bool>)
    return Way::Flag;
  else if constexpr (std::is_same_v<M, std::vector<std::string>>)
    return Way::List;
  else if constexpr (requires { typename M::value_type; } && !std::is_same_v<M, std::string>)
    return Way::Optional;
  else
    return Way::Required;
}

// Finds the argument by the field's id, then checks its kind, its names and the settings that
// `way` calls for. The ASSERT leaves only this function when the argument is absent, so the caller
// still goes on to the other fields.
void expect_field_defined(const Command& command, std::string_view id,
                          const vesk::cmdline::ValueKind* type, Way way) {
  SCOPED_TRACE("argument '" + std::string(id) + "'");
  const Arg* arg = command.find_arg(id);
  ASSERT_NE(arg, nullptr) << "no argument with this id";
  EXPECT_EQ(arg->value_kind().name, type->name);
  // The names compared above give a readable message; the addresses compared here also tell apart
  // two kinds that share a name.
  EXPECT_EQ(&arg->value_kind(), type);
  std::string upper(id);
  // std::toupper is undefined for negative values other than EOF, hence the detour through
  // unsigned char.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Underscores stay in the value name, so self_id must show as SELF_ID.
  EXPECT_EQ(arg->value_name(), upper);
  if (!arg->is_positional()) {
    std::string kebab(id);
    // Long names use dashes where ids use underscores: forward_to_self must be spelled
    // forward-to-self.
    for (char& c : kebab) c = c == '_' ? '-' : c;
    EXPECT_EQ(arg->long_name(), kebab);
  }
  switch (way) {
    case Way::Required:
      // Either setting will do, since a default also leaves a value for the conversion to take
      // when the user gives none.
      EXPECT_TRUE(arg->is_required() || arg->has_default()) << "may be absent after a parse";
      EXPECT_EQ(arg->action(), ArgAction::Set);
      break;
    case Way::Optional:
      EXPECT_FALSE(arg->is_required());
      EXPECT_FALSE(arg->has_default()) << "an optional field would never be absent";
      EXPECT_EQ(arg->action(), ArgAction::Set);
      break;
    case Way::Flag:
      // SetTrue gives the flag a value even when it is absent; with another action the conversion
      // could report it as missing.
      EXPECT_EQ(arg->action(), ArgAction::SetTrue);
      break;
    case Way::List:
      EXPECT_EQ(arg->action(), ArgAction::Append);
      EXPECT_TRUE(arg->is_positional() && arg->is_trailing() && arg->is_one_or_more());
      // The list may be left out altogether and then converts to an empty vector, as in `live
      // context-save selfid`.
      EXPECT_FALSE(arg->is_required());
      break;
  }
}

// A command with fields has exactly one group, named after its variant, holding every
// field's id; `group` is empty for a command that must define none.
void expect_group(const Command& command, std::optional<std::string_view> group,
                  std::span<const std::string_view> members) {
  // The ids are gathered and compared as a whole below, so a second group fails as surely as a
  // missing or misnamed one.
  std::vector<std::string_view> ids;
  for (const vesk::cmdline::ArgGroup& g : command.groups()) {
    ids.push_back(g.id());
    EXPECT_EQ(std::vector<std::string_view>(g.args().begin(), g.args().end()),
              std::vector<std::string_view>(members.begin(), members.end()));
    EXPECT_TRUE(g.is_multiple());
    EXPECT_FALSE(g.is_required());
  }
  if (group) {
    EXPECT_EQ(ids, std::vector<std::string_view>{*group});
  } else {
    EXPECT_TRUE(ids.empty()) << "a command without fields defines no group";
  }
}

// Declared ahead because the two templates call each other: a set checks its records, and the Live
// record checks the nested set.
template <class Record>
void expect_record_matches(const Command& command);

// The i-th subcommand must be the i-th variant, and every field must be defined on it.
template <class Variant>
void expect_set_matches(const Command& parent) {
  std::vector<Command> children(parent.subcommands().begin(), parent.subcommands().end());
  // Must be fatal: with fewer children than variants, children[I] below would read past the end.
  ASSERT_EQ(children.size(), std::variant_size_v<Variant>);
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (expect_record_matches<std::variant_alternative_t<I, Variant>>(children[I]), ...);
  }
  (std::make_index_sequence<std::variant_size_v<Variant>>{});
}

// Checks one command against its record's Description. Live is treated apart because its field is
// filled by a nested subcommand and not by an argument, so it must have no arguments, and the
// check descends into LiveCommands instead.
template <class Record>
void expect_record_matches(const Command& command) {
  using D = vesk::cli::Description<Record>;
  SCOPED_TRACE("variant " + std::string(D::name));
  EXPECT_EQ(command.name(), D::subcommand);
  if constexpr (std::is_same_v<Record, vesk::cli::commands::Live>) {
    // Live must carry a group without members, whereas the other commands without fields must have
    // no group at all.
    expect_group(command, "Live", {});
    EXPECT_EQ(command.arg_count(), 0u);
    expect_set_matches<vesk::cli::LiveCommands>(command);
  } else {
    // The loop below starts from the fields and would never notice an argument that belongs to
    // none of them; the count does.
    EXPECT_EQ(command.arg_count(), std::tuple_size_v<std::remove_cvref_t<decltype(D::fields)>>)
        << "an argument that no field takes";
    vesk::cli::for_each_field<Record>([&](const auto& field) {
      using M = std::remove_cvref_t<decltype(std::declval<Record&>().*field.member)>;
      expect_field_defined(command, field.id, value_type_of<M>(), way_of<M>());
      return true;
    });
    constexpr auto ids = vesk::cli::field_ids<Record>;
    expect_group(command, ids.empty() ? std::nullopt : std::optional(D::name), ids);
  }
}

// Every defect becomes a failure of its own, so one run lists them all instead of stopping at the
// first.
TEST(Definitions, EngineFindsNoDefectInTheWholeTree) {
  vesk::cmdline::Arena arena;
  const std::vector<vesk::cmdline::Error> defects =
      vesk::cmdline::check_definitions(vesk::cli::build_root_command(arena));
  for (const vesk::cmdline::Error& defect : defects) {
    ADD_FAILURE() << defect.subject() << ": " << defect.message();
  }
}

TEST(Definitions, EngineFindsEveryRecordInStepWithItsCommand) {
  vesk::cmdline::Arena arena;
  const std::vector<vesk::cmdline::Error> defects =
      vesk::cmdline::check_record<vesk::cli::Commands>(vesk::cli::build_root_command(arena));
  for (const vesk::cmdline::Error& defect : defects) {
    ADD_FAILURE() << defect.subject() << ": " << defect.message();
  }
}

// Walks the tree with the helpers above, independently of the engine's own check_record. The root
// is checked by hand because it has no Description here: it takes no arguments, yet must have the
// empty group "Cli".
TEST(Definitions, RecordsAndCommandsAgreeForAllVariants) {
  vesk::cmdline::Arena arena;
  const Command root = vesk::cli::build_root_command(arena);
  EXPECT_EQ(root.name(), "vesk");
  EXPECT_EQ(root.arg_count(), 0u);
  expect_group(root, "Cli", {});
  expect_set_matches<vesk::cli::Commands>(root);
}

}  // namespace
