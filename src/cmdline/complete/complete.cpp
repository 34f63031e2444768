// SPDX-License-Identifier: MIT
// File: cmdline/complete/complete.cpp
//
// The completion walk: the words before the cursor are read by the parser's own reader
// (reader.h), without checking values, so that what is offered at the cursor is what the
// parser accepts there. Words the parser would refuse are passed over instead of ending
// the walk.
#include <vesk/cmdline/complete.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>

#include "define/node_access.h"
#include "help/render.h"
#include "parse/globals.h"
#include "parse/reader.h"
#include "parse/rules.h"
#include "parse/words.h"

namespace vesk::cmdline {
namespace {

using detail::CommandNode;
using detail::is_option_word;
using detail::kGlobalArg;

// A sink of the reader over the words before the cursor: it counts what was given and
// notes where the reading ends; then that state chooses what to offer.
class Walk : detail::PassingSink {
 public:
  Walk(std::span<const std::string_view> words, std::size_t index)
      : reader_(*this, words.first(index)),
        cur_(index < words.size() ? words[index] : std::string_view()) {}

  Completion run(const CommandNode* root);

 private:
  friend class detail::Reader<Walk>;

  // What the walk knows of one command level it entered: a global argument typed below
  // its command is counted there, where the parser binds it.
  struct Level {
    const CommandNode* cmd = nullptr;
    std::uint32_t* given = nullptr;  // times each argument of the level was typed
    Level* up = nullptr;
  };

  // The reader's events (see reader.h) that the walk notes; it passes over the others.
  bool enter(const CommandNode* cmd, bool /*words_exhausted*/) {
    Level* level = cmd->arena->make<Level>();
    level->cmd = cmd;
    level->up = level_;
    if (cmd->arg_count > 0) {
      level->given = cmd->arena->allocate<std::uint32_t>(cmd->arg_count);
      for (std::size_t i = 0; i < cmd->arg_count; ++i) level->given[i] = 0;
    }
    level_ = level;
    return true;
  }
  bool flag(std::size_t arg) { return count(arg); }
  bool flag_off(std::size_t arg) { return count(arg); }
  bool flag_with_value(std::size_t arg, std::string_view /*value*/) { return count(arg); }
  bool option_value(std::size_t arg, std::string_view /*value*/) { return count(arg); }
  bool missing_value(std::size_t arg, bool line_ended) {
    if (line_ended) {  // its value is the cursor's word
      pending_ = &reader_.arg_def(arg);
      pending_level_ = level_for(arg);
    }
    return count(arg);
  }
  bool positional(std::size_t arg, std::string_view /*word*/) { return count(arg); }
  bool trailing(std::size_t arg, std::span<const std::string_view> /*list*/) {
    trailing_ = cmd()->args + arg;
    return count(arg);
  }
  bool help_step(const CommandNode* target) {
    help_target_ = target;
    return true;
  }
  void help_unknown(const CommandNode* /*target*/, std::string_view /*word*/) { lost_ = true; }
  // The parser refuses a word where a subcommand was due as an unknown subcommand; what
  // follows it belongs to no command, so nothing is offered for it. A word too many is
  // passed over.
  bool stray(std::string_view /*word*/, bool subcommand_expected) {
    lost_ = lost_ || subcommand_expected;
    return !subcommand_expected;
  }

  bool count(std::size_t arg) noexcept {
    ++level_for(arg)->given[arg < kGlobalArg ? arg : arg - kGlobalArg];
    return true;
  }
  // The level an event's argument belongs to.
  Level* level_for(std::size_t arg) const noexcept {
    return arg < kGlobalArg ? level_ : level_of(reader_.global_owner());
  }
  Level* level_of(const CommandNode* cmd) const noexcept {
    Level* l = level_;
    while (l->cmd != cmd) l = l->up;
    return l;
  }
  const CommandNode* cmd() const noexcept { return reader_.command(); }
  const Arg* next_positional() noexcept {
    const std::size_t arg = reader_.next_positional();
    return arg == detail::kNoArg ? nullptr : cmd()->args + arg;
  }
  // Whether the parser would refuse `node`, an argument of `level`, once more, after it
  // was typed `uses` times.
  bool blocked(const Level& level, const Arg* node, std::uint32_t uses) const noexcept;
  bool blocked(const Arg* node, std::uint32_t uses) const noexcept {
    return blocked(*level_, node, uses);
  }

  void offer(std::string_view word, std::string_view description);
  // Offers `dashes` + `name` (an option's spelling) when it matches the typed word.
  void offer_spelled(std::string_view dashes, std::string_view name, std::string_view description);
  void offer_values(const Arg& arg, bool any_word);
  // The values of the option a word "--name=..." names, each spelled with that head.
  void offer_inline_values(std::size_t eq);
  void offer_subcommands(const CommandNode* cmd, bool children, bool help);
  // Whether a required argument or group of the current command is still missing: the parser
  // checks that before it descends into a subcommand.
  bool missing_required() const noexcept;
  // What argument i of `level` holds as far as the walk knows: what was typed, else what
  // its environment variable gives (where the parser would take it), else its default.
  // (A program's own source, such as a config file, is not known here.)
  static detail::Held held(const Level& level, std::size_t i) noexcept {
    const Arg& a = level.cmd->args[i];
    if (level.given[i] > 0) return detail::Held::Line;
    const auto typed = [&level](std::size_t k) {
      return level.given[k] > 0 ? detail::Held::Line : detail::Held::Nothing;
    };
    if (!detail::environment_value(a).empty() && detail::takes_from_outside(level.cmd, i, typed))
      return detail::Held::Outside;
    return a.is_flag() || a.has_default() ? detail::Held::Default : detail::Held::Nothing;
  }
  // Whether there is a next positional and the parser would take a value for it.
  bool positional_open() noexcept {
    const Arg* positional = next_positional();
    return positional != nullptr && !blocked(positional, 0);
  }
  void offer_options();

  detail::Reader<Walk> reader_;
  std::string_view cur_;
  Level* level_ = nullptr;                    // of the current command
  const CommandNode* help_target_ = nullptr;  // after the "help" subcommand
  const Arg* pending_ = nullptr;              // an option whose value is the cursor's word
  Level* pending_level_ = nullptr;            // the level of that option
  // The global options of the ancestors, once the reading ends below one that has some.
  std::vector<detail::InheritedArg> inherited_;
  const Arg* trailing_ = nullptr;  // a trailing list that has its first value
  bool lost_ = false;              // the help path named no command: nothing to offer
  Completion out_;
};

bool Walk::blocked(const Level& level, const Arg* node, std::uint32_t uses) const noexcept {
  // A list, a counted flag and a negatable one may be given again.
  const bool repeats =
      node->action() == ArgAction::Append || node->is_counted() || node->is_negatable();
  const auto index = static_cast<std::size_t>(node - level.cmd->args);
  if (level.given[index] > uses && !repeats) return true;
  return detail::typed_clash(level.cmd, index, [&level](std::size_t i) { return held(level, i); }) <
         level.cmd->arg_count;
}

void Walk::offer(std::string_view word, std::string_view description) {
  if (word.starts_with(cur_)) out_.candidates.push_back(Candidate{word, description});
}

void Walk::offer_inline_values(std::size_t eq) {
  // The name is matched as the reader matches it: exactly, with no abbreviation.
  const std::size_t arg = reader_.find_long(cur_.substr(2, eq - 2));
  if (arg == detail::kNoArg) return;
  const Arg& a = reader_.arg_def(arg);
  // A flag takes no value; the word itself is not read yet, so any use counts.
  if (a.is_flag() || blocked(*level_for(arg), &a, 0)) return;
  const std::string_view head = cur_.substr(0, eq + 1);
  const std::span<const std::string_view> words = a.possible_values();
  if (words.empty()) {
    out_.files = a.value_kind().completion == ValueCompletion::Files;
    if (out_.files) out_.file_prefix = head;
    return;
  }
  // An inline value is taken whatever it looks like.
  for (const std::string_view word : words) offer_spelled(head, word, {});
}

void Walk::offer_values(const Arg& arg, bool any_word) {
  // The argument's own words, or its type's; else what the type asks for.
  const std::span<const std::string_view> words = arg.possible_values();
  if (words.empty()) {
    out_.files = arg.value_kind().completion == ValueCompletion::Files;
    return;
  }
  for (const std::string_view word : words) {
    // A separate word that looks like an option is never taken as a value.
    if (any_word || !is_option_word(word)) offer(word, {});
  }
}

bool Walk::missing_required() const noexcept {
  // A global argument may still be given after the subcommand: the parser judges its
  // command's rules at the end of the line.
  return static_cast<bool>(detail::missing_breach(cmd(), [this](std::size_t i) {
    return cmd()->args[i].is_global() ? detail::Held::Line : held(*level_, i);
  }));
}

void Walk::offer_subcommands(const CommandNode* cmd, bool children, bool help) {
  bool user_help = false;
  for (const CommandNode* c = cmd->first_child; c != nullptr; c = c->next_sibling) {
    user_help = user_help || c->name == "help";
    if (children && !c->hidden) offer(c->name, c->about);
  }
  if (help && cmd->first_child != nullptr && !user_help) {
    offer("help", detail::kHelpCommandAbout);
  }
}

void Walk::offer_spelled(std::string_view dashes, std::string_view name,
                         std::string_view description) {
  // Only what matches is spelled out, in the arena, so the candidate can view it.
  const std::size_t head = std::min(cur_.size(), dashes.size());
  if (cur_.substr(0, head) != dashes.substr(0, head) || !name.starts_with(cur_.substr(head))) {
    return;
  }
  char* text = cmd()->arena->allocate<char>(dashes.size() + name.size());
  std::copy(dashes.begin(), dashes.end(), text);
  std::copy(name.begin(), name.end(), text + dashes.size());
  out_.candidates.push_back(
      Candidate{std::string_view(text, dashes.size() + name.size()), description});
}

void Walk::offer_options() {
  const CommandNode* cmd = this->cmd();
  const bool has_version = !cmd->version.empty();
  if (!cur_.starts_with("--")) {
    for (const Arg& a : cmd->arg_list()) {
      const char c = a.short_name();
      if (c != '\0' && !blocked(&a, 0)) offer_spelled("-", std::string_view(&c, 1), a.help());
    }
    for (const detail::InheritedArg& g : inherited_) {
      const char c = g.arg.short_name();
      if (c != '\0' && !blocked(*level_of(g.owner), g.owner->args + g.index, 0))
        offer_spelled("-", std::string_view(&c, 1), g.arg.help());
    }
    if (reader_.find_short('h') == detail::kNoArg) offer("-h", detail::kHelpOptionAbout);
    if (has_version && reader_.find_short('V') == detail::kNoArg)
      offer("-V", detail::kVersionOptionAbout);
    if (cur_ != "-") return;
  }
  for (const Arg& a : cmd->arg_list()) {
    const std::string_view name = a.long_name();
    if (name.empty() || blocked(&a, 0)) continue;
    offer_spelled("--", name, a.help());
    if (a.is_negatable()) offer_spelled("--no-", name, a.help());
  }
  for (const detail::InheritedArg& g : inherited_) {
    const std::string_view name = g.arg.long_name();
    if (name.empty() || blocked(*level_of(g.owner), g.owner->args + g.index, 0)) continue;
    offer_spelled("--", name, g.arg.help());
    if (g.arg.is_negatable()) offer_spelled("--no-", name, g.arg.help());
  }
  if (reader_.find_long("help") == detail::kNoArg) offer("--help", detail::kHelpOptionAbout);
  if (has_version && reader_.find_long("version") == detail::kNoArg) {
    offer("--version", detail::kVersionOptionAbout);
  }
}

Completion Walk::run(const CommandNode* root) {
  reader_.run(root);
  if (lost_) return {};

  const CommandNode* cmd = this->cmd();
  // The result's list in one allocation: no more can be offered than every subcommand
  // and help, both forms of every option and the built-ins, and every choice word.
  const CommandNode* at = help_target_ != nullptr ? help_target_ : cmd;
  std::size_t most = at->child_count + 1 + 2 * at->arg_count + 4;
  for (const Arg& a : at->arg_list()) {
    most += a.possible_values().size();
  }
  if (help_target_ == nullptr && reader_.globals_above()) {
    inherited_ = detail::inherited_globals(cmd);
    for (const detail::InheritedArg& g : inherited_) most += 2 + g.arg.possible_values().size();
  }
  out_.candidates.reserve(most);
  if (help_target_ != nullptr) {
    offer_subcommands(help_target_, true, false);
  } else if (pending_ != nullptr) {
    // The parser does not take a word that looks like an option as the value, and a
    // value is no use to an option the parser refuses (given twice, or in conflict).
    if (!is_option_word(cur_) && !blocked(*pending_level_, pending_, 1))
      offer_values(*pending_, false);
  } else if (trailing_ != nullptr) {
    if (!blocked(trailing_, 1)) offer_values(*trailing_, true);
  } else if (reader_.options_ended()) {
    if (positional_open()) offer_values(*next_positional(), true);
  } else if (cur_.starts_with('-')) {
    const std::size_t eq = cur_.starts_with("--") ? cur_.find('=') : std::string_view::npos;
    if (reader_.is_negative_positional(cur_)) {
      // A number for the next positional: nothing to offer.
    } else if (eq != std::string_view::npos) {
      offer_inline_values(eq);
    } else {
      offer_options();
    }
  } else {
    if (cmd->first_child != nullptr && !reader_.positional_bound()) {
      // The help subcommand is read before any check, so it is always there.
      offer_subcommands(cmd, !missing_required(), true);
    }
    if (positional_open()) offer_values(*next_positional(), false);
  }
  return std::move(out_);
}

}  // namespace

vesk::expected<Completion, Error> complete(const Command& root,
                                           std::span<const std::string_view> words,
                                           std::size_t index) noexcept {
  try {
    if (index > words.size())
      return vesk::unexpected(Error::index_out_of_range(std::to_string(index), words.size()));
    return Walk(words, index).run(detail::NodeAccess::node(root));
  } catch (const std::bad_alloc&) {
    return vesk::unexpected(Error::out_of_memory());
  }
}

}  // namespace vesk::cmdline
