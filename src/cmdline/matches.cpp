// File: cmdline/matches.cpp
#include <vesk/cmdline/matches.h>

#include "detail/error_factory.h"
#include "detail/match_nodes.h"
#include "detail/node_access.h"
#include "detail/render.h"

namespace cmdline {
namespace {

// Gives a mutable entry, since take_raw marks it as taken; null when the command does not define
// the id.
detail::ArgMatch* find(detail::MatchNode* node, std::string_view id) noexcept {
  for (std::size_t i = 0; i < node->arg_count; ++i) {
    if (node->args[i].def->arg.id() == id) return &node->args[i];
  }
  return nullptr;
}

// Uses the tree's own program name, not one that a parse took from argv[0].
std::string command_path_of(const detail::MatchNode* node) {
  return detail::command_path(node->command, detail::default_bin_name(node->command));
}

}  // namespace

Command Matches::command() const noexcept {
  return detail::NodeAccess::command(node_->command);
}

std::optional<std::string_view> Matches::subcommand_name() const noexcept {
  if (node_->subcommand == nullptr) return std::nullopt;
  return node_->subcommand_name;
}

// Hands over the subcommand's node without copying it. The result is built before the links are
// cleared; afterwards subcommand_name() and a second call both give nullopt.
std::optional<SubcommandMatch> Matches::take_subcommand() noexcept {
  if (node_->subcommand == nullptr) return std::nullopt;
  SubcommandMatch taken{node_->subcommand_name, Matches(node_->subcommand)};
  node_->subcommand = nullptr;
  node_->subcommand_name = {};
  return taken;
}

// A default counts as a value here, but a value that was already taken does not.
bool Matches::contains(std::string_view id) const noexcept {
  const detail::ArgMatch* m = find(node_, id);
  return m != nullptr && !m->taken && m->count > 0;
}

// Does not look at `taken`, so the answer stays the same after a take.
bool Matches::is_default(std::string_view id) const noexcept {
  const detail::ArgMatch* m = find(node_, id);
  return m != nullptr && m->count > 0 && m->from_default;
}

// An unknown id and a wrong type are errors and leave the entry untouched, so a later take with
// the right type still gets the values.
std::expected<detail::RawTake, Error> Matches::take_raw(std::string_view id, ValueType type) {
  detail::ArgMatch* m = find(node_, id);
  if (m == nullptr) {
    const std::string path = command_path_of(node_);
    return std::unexpected<Error>(detail::definition_defect(
        "the argument id '" + std::string(id) + "' is not defined on '" + path + "'", id));
  }
  const ValueType actual = m->def->arg.value_type();
  // A choice is a word, taken like text (checked apart: most takes match at once).
  if (actual != type && !(type == ValueType::Text && actual == ValueType::Choice)) {
    const std::string path = command_path_of(node_);
    return std::unexpected<Error>(
        detail::definition_defect("the argument '" + std::string(id) + "' of '" + path +
                                      "' holds " + std::string(to_string(actual)) +
                                      " values but was taken as " + std::string(to_string(type)),
                                  id));
  }
  // A second take, like an argument without values, gives an empty result and no error.
  if (m->taken || m->count == 0) return detail::RawTake{type, {}, {}};
  m->taken = true;
  // Just one of the two spans is filled: the words when the entry has them, else the values.
  if (m->words != nullptr)
    return detail::RawTake{type, {}, std::span<const std::string_view>(m->words, m->count)};
  return detail::RawTake{type, std::span<const detail::Value>(m->values, m->count), {}};
}

}  // namespace cmdline
