// File: cmdline/complete.cpp
//
// The completion walk: the words before the cursor are read as the parser reads them
// (options and their values, "--", subcommands, positionals, a trailing list), without
// checking values, so that what is offered at the cursor is what the parser accepts
// there. Words the parser would refuse are passed over instead of ending the walk.
#include <vesk/cmdline/complete.h>

#include <algorithm>
#include <cstdint>
#include <new>

#include "detail/node_access.h"
#include "detail/render.h"
#include "detail/words.h"

namespace cmdline {
namespace {

using detail::CommandNode;
using detail::is_negative_number_word;
using detail::is_option_word;

// One command level of the walk, as the parser keeps it.
struct Level {
  const CommandNode* cmd = nullptr;
  std::uint32_t* given = nullptr;  // times each argument was typed, in definition order
  const Arg* next_positional = nullptr;
  bool positional_bound = false;
  bool options_ended = false;
};

class Walk {
 public:
  Walk(std::span<const std::string_view> words, std::size_t index) : words_(words), end_(index) {}

  Completion run(const CommandNode* root);

 private:
  void enter(const CommandNode* cmd);
  std::size_t arg_index(const Arg* node) const noexcept;
  // The argument defined after `node` on the current command, if any.
  const Arg* after(const Arg* node) const noexcept;
  const Arg* find_long(std::string_view name) const noexcept;
  const Arg* find_short(char c) const noexcept;
  void skip_to_positional() noexcept;
  bool is_negative_value(const Arg& arg, std::string_view word) const noexcept {
    return arg.value_kind().negative_numbers && is_negative_number_word(word) &&
           find_short(word[1]) == nullptr;
  }
  // The option the word names when it takes the next word as its value, else null.
  const Arg* read_long(std::string_view word);
  const Arg* read_short(std::string_view word);
  // Whether the parser would refuse `node` once more, after it was typed `uses` times.
  bool blocked(const Arg* node, std::uint32_t uses) const noexcept;

  void offer(std::string_view word, std::string_view description);
  // Offers `dashes` + `name` (an option's spelling) when it matches the typed word.
  void offer_spelled(std::string_view dashes, std::string_view name, std::string_view description);
  void offer_values(const Arg& arg, bool any_word);
  void offer_subcommands(const CommandNode* cmd, bool children, bool help);
  // Whether a required argument of the current command is still missing: the parser
  // checks that before it descends into a subcommand.
  bool missing_required() const noexcept;
  // Whether there is a next positional and the parser would take a value for it.
  bool positional_open() const noexcept {
    return lvl_.next_positional != nullptr && !blocked(lvl_.next_positional, 0);
  }
  void offer_options();

  std::span<const std::string_view> words_;
  std::size_t end_;
  std::string_view cur_;
  Level lvl_;
  Completion out_;
};

void Walk::enter(const CommandNode* cmd) {
  lvl_ = Level{cmd};
  if (cmd->arg_count > 0) {
    Arena& arena = *cmd->arena;
    lvl_.given = arena.allocate<std::uint32_t>(cmd->arg_count);
    for (std::size_t i = 0; i < cmd->arg_count; ++i) lvl_.given[i] = 0;
  }
  lvl_.next_positional = cmd->arg_count > 0 ? cmd->args : nullptr;
  skip_to_positional();
}

std::size_t Walk::arg_index(const Arg* node) const noexcept {
  return static_cast<std::size_t>(node - lvl_.cmd->args);
}

const Arg* Walk::after(const Arg* node) const noexcept {
  return arg_index(node) + 1 < lvl_.cmd->arg_count ? node + 1 : nullptr;
}

const Arg* Walk::find_long(std::string_view name) const noexcept {
  if (name.empty()) return nullptr;
  for (const Arg& a : lvl_.cmd->arg_list()) {
    if (a.long_name() == name) return &a;
  }
  return nullptr;
}

const Arg* Walk::find_short(char c) const noexcept {
  for (const Arg& a : lvl_.cmd->arg_list()) {
    if (a.short_name() == c && c != '\0') return &a;
  }
  return nullptr;
}

void Walk::skip_to_positional() noexcept {
  while (lvl_.next_positional != nullptr && !lvl_.next_positional->is_positional()) {
    lvl_.next_positional = after(lvl_.next_positional);
  }
}

const Arg* Walk::read_long(std::string_view word) {
  const std::string_view body = word.substr(2);
  const std::size_t eq = body.find('=');
  const Arg* node = find_long(body.substr(0, eq));
  if (node == nullptr) return nullptr;  // unknown, or --help/--version: nothing to track
  ++lvl_.given[arg_index(node)];
  return node->is_flag() || eq != std::string_view::npos ? nullptr : node;
}

const Arg* Walk::read_short(std::string_view word) {
  for (std::size_t i = 1; i < word.size(); ++i) {
    const Arg* node = find_short(word[i]);
    if (node == nullptr) return nullptr;
    ++lvl_.given[arg_index(node)];
    if (node->is_flag()) continue;
    return i + 1 < word.size() ? nullptr : node;  // "-mtext" holds its value
  }
  return nullptr;
}

bool Walk::blocked(const Arg* node, std::uint32_t uses) const noexcept {
  if (lvl_.given[arg_index(node)] > uses && node->action() != ArgAction::Append) return true;
  const std::span<const Arg> args = lvl_.cmd->arg_list();
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (&args[i] == node || lvl_.given[i] == 0) continue;
    if (detail::excludes(*node, args[i])) return true;
  }
  return false;
}

void Walk::offer(std::string_view word, std::string_view description) {
  if (word.starts_with(cur_)) out_.candidates.push_back(Candidate{word, description});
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
  const std::span<const Arg> args = lvl_.cmd->arg_list();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Arg& a = args[i];
    // An absent flag is false, never missing.
    if (a.is_required() && !a.is_flag() && !a.has_default() && lvl_.given[i] == 0) {
      return true;
    }
  }
  return false;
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
  char* text = lvl_.cmd->arena->allocate<char>(dashes.size() + name.size());
  std::copy(dashes.begin(), dashes.end(), text);
  std::copy(name.begin(), name.end(), text + dashes.size());
  out_.candidates.push_back(
      Candidate{std::string_view(text, dashes.size() + name.size()), description});
}

void Walk::offer_options() {
  const CommandNode* cmd = lvl_.cmd;
  const bool has_version = !cmd->version.empty();
  if (!cur_.starts_with("--")) {
    for (const Arg& a : cmd->arg_list()) {
      const char c = a.short_name();
      if (c != '\0' && !blocked(&a, 0)) offer_spelled("-", std::string_view(&c, 1), a.help());
    }
    if (find_short('h') == nullptr) offer("-h", detail::kHelpOptionAbout);
    if (has_version && find_short('V') == nullptr) offer("-V", detail::kVersionOptionAbout);
    if (cur_ != "-") return;
  }
  for (const Arg& a : cmd->arg_list()) {
    const std::string_view name = a.long_name();
    if (!name.empty() && !blocked(&a, 0)) offer_spelled("--", name, a.help());
  }
  if (find_long("help") == nullptr) offer("--help", detail::kHelpOptionAbout);
  if (has_version && find_long("version") == nullptr) {
    offer("--version", detail::kVersionOptionAbout);
  }
}

Completion Walk::run(const CommandNode* root) {
  enter(root);
  const CommandNode* help_target = nullptr;  // after the "help" subcommand
  const Arg* pending = nullptr;              // an option whose value is the cursor's word
  const Arg* trailing = nullptr;             // a trailing list that has its first value
  for (std::size_t i = 0; i < end_ && trailing == nullptr;) {
    const std::string_view word = words_[i++];
    if (help_target != nullptr) {
      // As the parser reads "help a b": each word names a child of the one before.
      if (const CommandNode* child = detail::find_child(help_target, word)) {
        help_target = child;
      } else if (word != "help" || help_target->first_child == nullptr) {
        return {};
      }
      continue;
    }
    const Arg* positional = lvl_.next_positional;
    const bool negative_positional = positional != nullptr && is_negative_value(*positional, word);
    if (!lvl_.options_ended && is_option_word(word) && !negative_positional) {
      if (word == "--") {
        lvl_.options_ended = true;
        continue;
      }
      const Arg* needs = word[1] == '-' ? read_long(word) : read_short(word);
      if (needs == nullptr) continue;
      if (i == end_) {
        pending = needs;
        break;
      }
      if (!is_option_word(words_[i]) || is_negative_value(*needs, words_[i])) ++i;
      continue;
    }
    if (!lvl_.options_ended && !lvl_.positional_bound && lvl_.cmd->first_child != nullptr) {
      if (const CommandNode* child = detail::find_child(lvl_.cmd, word)) {
        enter(child);
        continue;
      }
      if (word == "help") {
        help_target = lvl_.cmd;
        continue;
      }
    }
    if (positional == nullptr) continue;  // a word too many
    ++lvl_.given[arg_index(positional)];
    lvl_.positional_bound = true;
    if (positional->is_trailing()) {
      trailing = positional;
    } else if (positional->action() != ArgAction::Append) {
      lvl_.next_positional = after(positional);
      skip_to_positional();
    }
  }

  cur_ = end_ < words_.size() ? words_[end_] : std::string_view();
  // The result's list in one allocation: no more can be offered than every subcommand
  // and help, both forms of every option and the built-ins, and every choice word.
  const CommandNode* at = help_target != nullptr ? help_target : lvl_.cmd;
  std::size_t most = at->child_count + 1 + 2 * at->arg_count + 4;
  for (const Arg& a : at->arg_list()) {
    most += a.possible_values().size();
  }
  out_.candidates.reserve(most);
  if (help_target != nullptr) {
    offer_subcommands(help_target, true, false);
  } else if (pending != nullptr) {
    // The parser does not take a word that looks like an option as the value, and a
    // value is no use to an option the parser refuses (given twice, or in conflict).
    if (!is_option_word(cur_) && !blocked(pending, 1)) offer_values(*pending, false);
  } else if (trailing != nullptr) {
    if (!blocked(trailing, 1)) offer_values(*trailing, true);
  } else if (lvl_.options_ended) {
    if (positional_open()) offer_values(*lvl_.next_positional, true);
  } else if (cur_.starts_with('-')) {
    const Arg* positional = lvl_.next_positional;
    const bool number = positional != nullptr && is_negative_value(*positional, cur_);
    // Nothing for "--name=...": a candidate would have to repeat the name.
    if (!number && !(cur_.starts_with("--") && cur_.find('=') != std::string_view::npos)) {
      offer_options();
    }
  } else {
    if (lvl_.cmd->first_child != nullptr && !lvl_.positional_bound) {
      // The help subcommand is read before any check, so it is always there.
      offer_subcommands(lvl_.cmd, !missing_required(), true);
    }
    if (positional_open()) offer_values(*lvl_.next_positional, false);
  }
  return std::move(out_);
}

}  // namespace

std::string_view to_string(CompleteFault fault) noexcept {
  switch (fault) {
    case CompleteFault::IndexOutOfRange:
      return "IndexOutOfRange";
    case CompleteFault::OutOfMemory:
      return "OutOfMemory";
  }
  return "?";
}

std::expected<Completion, CompleteFault> complete(const Command& root,
                                                  std::span<const std::string_view> words,
                                                  std::size_t index) noexcept {
  if (index > words.size()) return std::unexpected(CompleteFault::IndexOutOfRange);
  try {
    return Walk(words, index).run(detail::NodeAccess::node(root));
  } catch (const std::bad_alloc&) {
    return std::unexpected(CompleteFault::OutOfMemory);
  }
}

}  // namespace cmdline
