// SPDX-License-Identifier: MIT
// File: cmdline/parse/matches.cpp
#include <vesk/cmdline/matches.h>

#include "define/node_access.h"
#include "help/render.h"
#include "parse/match_nodes.h"
#include "parse/value_conversion.h"
#include "parse/words.h"

namespace vesk::cmdline {
namespace {

// The entry of `id`, looked for from where the last take ended. (Where ids repeat, which
// check_definitions reports, that may be another entry than the first of them.)
std::size_t find(const detail::MatchNode* node, std::string_view id) noexcept {
  // The scan starts at `next_take` and wraps once: with 4 entries and `next_take` 3 it visits 3,
  // 0, 1, 2. A `next_take` equal to `n`, left by a take of the last entry, wraps to 0 at once. The
  // result `n` means no entry has the id.
  const std::size_t n = node->arg_count;
  for (std::size_t k = 0, i = node->next_take; k < n; ++k, ++i) {
    if (i >= n) i = 0;
    if (detail::same_text(node->args[i].def->id(), id)) return i;
  }
  return n;
}

// Leaves `next_take` alone, so queries between takes do not disturb the order the takes rely on.
const detail::ArgMatch* find_entry(const detail::MatchNode* node, std::string_view id) noexcept {
  const std::size_t i = find(node, id);
  return i < node->arg_count ? &node->args[i] : nullptr;
}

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

// The name and link are read before they are cleared; a second call then finds a null link and
// gives nullopt.
std::optional<SubcommandMatch> Matches::take_subcommand() noexcept {
  if (node_->subcommand == nullptr) return std::nullopt;
  SubcommandMatch taken{node_->subcommand_name, Matches(node_->subcommand)};
  node_->subcommand = nullptr;
  node_->subcommand_name = {};
  return taken;
}

// A default counts as a value here: a flag that was not typed holds "false" and gives true until
// it is taken.
bool Matches::contains(std::string_view id) const noexcept {
  const detail::ArgMatch* m = find_entry(node_, id);
  return m != nullptr && !m->taken && m->count > 0;
}

// Unlike `contains` and `origin`, this ignores `taken`, so it still answers after the value was
// taken.
bool Matches::is_default(std::string_view id) const noexcept {
  const detail::ArgMatch* m = find_entry(node_, id);
  return m != nullptr && m->count > 0 && m->origin == ValueOrigin::Default;
}

ValueOrigin Matches::origin(std::string_view id) const noexcept {
  const detail::ArgMatch* m = find_entry(node_, id);
  return m != nullptr && !m->taken && m->count > 0 ? m->origin : ValueOrigin::None;
}

detail::RawTake Matches::take_raw(std::string_view id, const ValueKind* kind) noexcept {
  // Records take their fields in definition order: the entry after the last take is
  // nearly always the one.
  std::size_t index = node_->next_take;
  if (index >= node_->arg_count || !detail::same_text(node_->args[index].def->id(), id))
    index = find(node_, id);
  if (index == node_->arg_count) return detail::RawTake{true, {}};
  detail::ArgMatch* m = &node_->args[index];
  // Kinds are compared by address, not by content. This return and the one above leave the node
  // unchanged.
  if (&m->def->value_kind() != kind) return detail::RawTake{true, {}};
  // Moves on even when the entry is empty or already taken, so an absent field does not cost the
  // next one a search.
  node_->next_take = index + 1;
  if (m->taken || m->count == 0) return detail::RawTake{};
  m->taken = true;
  // The span views the entry's words, which may be its own `first`; nothing is copied.
  return detail::RawTake{false, std::span<const std::string_view>(m->values, m->count)};
}

// Repeats the lookup of a refused take, which left `next_take` in place, so it reaches the same
// entry.
Error Matches::take_defect(std::string_view id, const ValueKind* kind) const {
  const std::string path = command_path_of(node_);
  const detail::ArgMatch* m = find_entry(node_, id);
  if (m == nullptr) return Error::undefined_id(id, path);
  return Error::wrong_value_type(id, path, m->def->value_kind().name, kind->name);
}

Error Matches::read_defect(std::string_view id, std::string_view word, const ReadError& why) const {
  return Error::refused_when_taken(id, word, command_path_of(node_), detail::failure_reason(why));
}

}  // namespace vesk::cmdline
