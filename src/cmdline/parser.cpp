// File: cmdline/parser.cpp
//
// Binding of the words of a command line to a command tree. One pass, word by word,
// one command level at a time: a word naming a subcommand ends the level and the rest
// of the line belongs to the subcommand. The success path touches only the arena (no
// heap, no strings); every text of an error is made only once the error is certain.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include <vesk/cmdline/command.h>
#include <vesk/cmdline/matches.h>
#include <vesk/text/utf8.h>
#include "detail/error_factory.h"
#include "detail/match_nodes.h"
#include "detail/render.h"
#include "detail/suggest.h"
#include "detail/value_conversion.h"
#include "detail/words.h"

namespace cmdline {
namespace {

using detail::ArgMatch;
using detail::CommandNode;
using detail::find_child;
using detail::is_negative_number_word;
using detail::is_option_word;
using detail::MatchNode;
using Status = std::expected<void, Error>;

constexpr std::size_t kFirstListCapacity = 4;

// The error for a value its type refuses; a choice lists the words it accepts.
Error refused_value(const Arg& arg, std::string_view word, const ReadError& failure) {
  if (failure.fault == ValueFault::NotPossibleValue) {
    return detail::invalid_choice(word, detail::arg_display(arg), arg.possible_values(),
                                  detail::closest_match(word, arg.possible_values()));
  }
  return detail::invalid_value(word, detail::arg_display(arg), detail::failure_reason(failure));
}

class Parser {
 public:
  Parser(Arena& arena, std::span<const std::string_view> words, std::string_view bin) noexcept
      : arena_(arena), words_(words), bin_(bin) {}

  std::expected<MatchNode*, Error> run(const CommandNode* root);

 private:
  struct Level {
    const CommandNode* cmd;
    MatchNode* match;
    std::size_t next_positional = 0;  // index into match->args
    bool positional_bound = false;
    bool options_ended = false;
  };

  MatchNode* new_match(const CommandNode* cmd);
  // Parses the words of one level; sets `next` when a subcommand takes over.
  Status parse_level(Level& lvl, const CommandNode*& next);
  Status parse_long(Level& lvl, std::string_view word);
  Status parse_short(Level& lvl, std::string_view word);
  Status stray_word(const Level& lvl, std::string_view word) const;
  Status help_subcommand(const Level& lvl);
  Status bind_value(Level& lvl, ArgMatch& slot, std::string_view word);
  Status bind_trailing(Level& lvl, ArgMatch& slot);
  Status bind_flag(Level& lvl, ArgMatch& slot);
  // Whether `slot`, about to get its first value, conflicts with an argument already
  // given; inline for the usual command, which names no conflict at all.
  Status check_conflicts(const Level& lvl, const ArgMatch& slot) const {
    if (!lvl.match->has_conflicts) return {};
    return find_conflict(lvl, slot);
  }
  Status find_conflict(const Level& lvl, const ArgMatch& slot) const;
  Status finish(Level& lvl);
  // The first value goes in the entry itself, inline; later ones to the arena.
  void push_value(ArgMatch& slot, std::string_view value) {
    if (slot.capacity == 0) {
      slot.first = value;
      slot.values = &slot.first;
      slot.storage = &slot.first;
      slot.capacity = 1;
      slot.count = 1;
      return;
    }
    push_more(slot, value);
  }
  void push_more(ArgMatch& slot, std::string_view value);
  ArgMatch* next_positional(Level& lvl) noexcept;
  bool is_negative_positional(Level& lvl, std::string_view word) noexcept {
    if (!is_negative_number_word(word)) return false;
    const ArgMatch* slot = next_positional(lvl);
    return slot != nullptr && is_negative_value(lvl, *slot->def, word);
  }
  bool is_negative_value(const Level& lvl, const Arg& arg, std::string_view word) const noexcept;
  // Whether the option `arg` takes the next word, "-5" included where it is a number.
  bool takes_next_word(const Level& lvl, const Arg& arg) const noexcept {
    return pos_ < words_.size() &&
           (!is_option_word(words_[pos_]) || is_negative_value(lvl, arg, words_[pos_]));
  }
  // The argument of this level named by the short name `c`, if any.
  static ArgMatch* find_short(const Level& lvl, char c) noexcept {
    if (c == '\0') return nullptr;  // the name of every argument that has no short name
    for (std::size_t k = 0; k < lvl.match->arg_count; ++k) {
      if (lvl.match->args[k].def->short_name() == c) return &lvl.match->args[k];
    }
    return nullptr;
  }

  std::unexpected<Error> fail(const CommandNode* cmd, Error error) const {
    error.complete_with_usage(detail::render_usage(cmd, bin_));
    return std::unexpected<Error>(std::move(error));
  }

  Arena& arena_;
  std::span<const std::string_view> words_;
  std::string_view bin_;
  std::size_t pos_ = 0;
};

MatchNode* Parser::new_match(const CommandNode* cmd) {
  auto* m = arena_.make<MatchNode>();
  m->command = cmd;
  m->arg_count = cmd->arg_count;
  if (cmd->arg_count > 0) {
    m->args = arena_.allocate<ArgMatch>(cmd->arg_count);
    for (std::size_t i = 0; i < cmd->arg_count; ++i) {
      ::new (m->args + i) ArgMatch{};
      m->args[i].def = cmd->args + i;
      m->has_conflicts |= !cmd->args[i].conflict().empty();
    }
  }
  return m;
}

std::expected<MatchNode*, Error> Parser::run(const CommandNode* root) {
  MatchNode* root_match = nullptr;
  MatchNode* parent = nullptr;
  const CommandNode* cmd = root;
  for (;;) {
    Level lvl{cmd, new_match(cmd)};
    if (parent == nullptr) {
      root_match = lvl.match;
    } else {
      parent->subcommand = lvl.match;
      parent->subcommand_name = cmd->name;
    }
    if (cmd->help_on_empty && pos_ == words_.size()) {
      return fail(cmd, detail::help_on_empty(detail::render_help(cmd, bin_)));
    }
    const CommandNode* next = nullptr;
    if (Status st = parse_level(lvl, next); !st)
      return std::unexpected<Error>(std::move(st.error()));
    if (next == nullptr) return root_match;
    parent = lvl.match;
    cmd = next;
  }
}

Status Parser::parse_level(Level& lvl, const CommandNode*& next) {
  const CommandNode* cmd = lvl.cmd;
  while (pos_ < words_.size()) {
    const std::string_view word = words_[pos_++];
    if (!lvl.options_ended && is_option_word(word) && !is_negative_positional(lvl, word)) {
      if (word == "--") {
        lvl.options_ended = true;
        continue;
      }
      Status st = word[1] == '-' ? parse_long(lvl, word) : parse_short(lvl, word);
      if (!st) return st;
      continue;
    }
    if (!lvl.options_ended && !lvl.positional_bound && cmd->first_child != nullptr) {
      if (const CommandNode* child = find_child(cmd, word)) {
        if (Status st = finish(lvl); !st) return st;
        next = child;
        return {};
      }
      if (word == "help") return help_subcommand(lvl);
    }
    ArgMatch* slot = next_positional(lvl);
    if (slot == nullptr) return stray_word(lvl, word);
    const Arg& arg = *slot->def;
    if (arg.is_trailing()) {
      --pos_;
      if (Status st = bind_trailing(lvl, *slot); !st) return st;
      break;
    }
    if (Status st = bind_value(lvl, *slot, word); !st) return st;
    lvl.positional_bound = true;
    if (arg.action() != ArgAction::Append) ++lvl.next_positional;
  }
  if (Status st = finish(lvl); !st) return st;
  if (cmd->subcommand_required) {
    std::vector<std::string_view> valid;
    for (const CommandNode* c = cmd->first_child; c != nullptr; c = c->next_sibling) {
      if (!c->hidden) valid.push_back(c->name);
    }
    return fail(cmd, detail::missing_subcommand(detail::command_path(cmd, bin_), valid));
  }
  return {};
}

bool Parser::is_negative_value(const Level& lvl, const Arg& arg,
                               std::string_view word) const noexcept {
  if (!arg.value_kind().negative_numbers || !is_negative_number_word(word)) return false;
  // A short option named by the digit keeps the word: digits as names are rare, and a
  // grammar that has one meant it.
  return find_short(lvl, word[1]) == nullptr;
}

ArgMatch* Parser::next_positional(Level& lvl) noexcept {
  MatchNode* m = lvl.match;
  while (lvl.next_positional < m->arg_count && !m->args[lvl.next_positional].def->is_positional()) {
    ++lvl.next_positional;
  }
  return lvl.next_positional < m->arg_count ? &m->args[lvl.next_positional] : nullptr;
}

Status Parser::stray_word(const Level& lvl, std::string_view word) const {
  if (!vesk::text::is_valid_utf8(word)) return fail(lvl.cmd, detail::invalid_utf8_word(word));
  if (lvl.cmd->first_child != nullptr && !lvl.positional_bound && !lvl.options_ended) {
    std::vector<std::string_view> names;
    for (const CommandNode* c = lvl.cmd->first_child; c != nullptr; c = c->next_sibling) {
      if (!c->hidden) names.push_back(c->name);
    }
    names.push_back("help");
    return fail(lvl.cmd, detail::invalid_subcommand(word, detail::closest_match(word, names)));
  }
  return fail(lvl.cmd, detail::unexpected_positional(word));
}

Status Parser::help_subcommand(const Level& lvl) {
  const CommandNode* target = lvl.cmd;
  while (pos_ < words_.size()) {
    const std::string_view word = words_[pos_++];
    if (const CommandNode* child = find_child(target, word)) {
      target = child;
      continue;
    }
    if (word == "help" && target->first_child != nullptr) continue;  // "help help"
    if (!vesk::text::is_valid_utf8(word)) return fail(target, detail::invalid_utf8_word(word));
    std::vector<std::string_view> names;
    for (const CommandNode* c = target->first_child; c != nullptr; c = c->next_sibling) {
      if (!c->hidden) names.push_back(c->name);
    }
    return fail(target, detail::invalid_subcommand(word, detail::closest_match(word, names)));
  }
  return fail(target, detail::display_help(detail::render_help(target, bin_)));
}

Status Parser::parse_long(Level& lvl, std::string_view word) {
  const std::string_view body = word.substr(2);
  const std::size_t eq = body.find('=');
  const std::string_view name = body.substr(0, eq);
  const bool has_inline = eq != std::string_view::npos;
  const std::string_view inline_value = has_inline ? body.substr(eq + 1) : std::string_view();

  ArgMatch* slot = nullptr;
  for (std::size_t i = 0; i < lvl.match->arg_count; ++i) {
    if (detail::same_text(lvl.match->args[i].def->long_name(), name) && !name.empty()) {
      slot = &lvl.match->args[i];
      break;
    }
  }
  if (slot == nullptr) {
    const bool is_help = name == "help";
    const bool is_version = name == "version" && !lvl.cmd->version.empty();
    if (is_help || is_version) {
      if (has_inline) {
        return fail(lvl.cmd,
                    detail::unexpected_value(inline_value, is_help ? "--help" : "--version"));
      }
      if (is_help) return fail(lvl.cmd, detail::display_help(detail::render_help(lvl.cmd, bin_)));
      return fail(lvl.cmd, detail::display_version(detail::render_version(lvl.cmd, bin_)));
    }
    const std::string_view shown = word.substr(0, 2 + name.size());
    if (!vesk::text::is_valid_utf8(shown)) return fail(lvl.cmd, detail::invalid_utf8_word(shown));
    std::vector<std::string_view> longs;
    for (const Arg& arg : lvl.cmd->arg_list()) {
      if (!arg.long_name().empty()) longs.push_back(arg.long_name());
    }
    longs.push_back("help");
    if (!lvl.cmd->version.empty()) longs.push_back("version");
    const std::string_view close = detail::closest_match(name, longs);
    std::string suggestion;
    if (!close.empty()) suggestion = "--" + std::string(close);
    return fail(lvl.cmd, detail::unknown_argument(shown, suggestion));
  }

  if (slot->def->is_flag()) {
    if (has_inline) {
      return fail(lvl.cmd, detail::unexpected_value(inline_value, detail::arg_display(*slot->def)));
    }
    return bind_flag(lvl, *slot);
  }
  if (has_inline) return bind_value(lvl, *slot, inline_value);
  if (!takes_next_word(lvl, *slot->def))
    return fail(lvl.cmd, detail::no_value(detail::arg_display(*slot->def)));
  return bind_value(lvl, *slot, words_[pos_++]);
}

Status Parser::parse_short(Level& lvl, std::string_view word) {
  // A cluster: "-ab" is "-a -b" for flags; the first option in it takes the rest of
  // the word ("-mtext", "-m=text") or, when nothing is left, the next word.
  for (std::size_t i = 1; i < word.size(); ++i) {
    const char c = word[i];
    ArgMatch* slot = find_short(lvl, c);
    if (slot == nullptr) {
      if (c == 'h') return fail(lvl.cmd, detail::display_help(detail::render_help(lvl.cmd, bin_)));
      if (c == 'V' && !lvl.cmd->version.empty()) {
        return fail(lvl.cmd, detail::display_version(detail::render_version(lvl.cmd, bin_)));
      }
      // A byte of a multi-byte character names no short option: show the whole word.
      const bool ascii = static_cast<unsigned char>(c) < 0x80;
      const std::string shown = ascii ? std::string{'-', c} : std::string(word);
      if (!vesk::text::is_valid_utf8(shown)) return fail(lvl.cmd, detail::invalid_utf8_word(shown));
      return fail(lvl.cmd, detail::unknown_argument(shown, {}));
    }
    const Arg& arg = *slot->def;
    if (arg.is_flag()) {
      if (i + 1 < word.size() && word[i + 1] == '=') {
        return fail(lvl.cmd,
                    detail::unexpected_value(word.substr(i + 2), detail::arg_display(arg)));
      }
      if (Status st = bind_flag(lvl, *slot); !st) return st;
      continue;
    }
    std::string_view rest = word.substr(i + 1);
    if (!rest.empty()) {
      if (rest.front() == '=') rest.remove_prefix(1);
      return bind_value(lvl, *slot, rest);
    }
    if (!takes_next_word(lvl, arg))
      return fail(lvl.cmd, detail::no_value(detail::arg_display(arg)));
    return bind_value(lvl, *slot, words_[pos_++]);
  }
  return {};
}

Status Parser::find_conflict(const Level& lvl, const ArgMatch& slot) const {
  // Only what was typed counts: defaults are filled in after binding.
  const Arg& arg = *slot.def;
  for (std::size_t i = 0; i < lvl.match->arg_count; ++i) {
    const ArgMatch& other = lvl.match->args[i];
    if (&other == &slot || other.count == 0) continue;
    const Arg& o = *other.def;
    if (detail::excludes(arg, o)) {
      return fail(lvl.cmd, detail::conflict(detail::arg_display(arg), detail::arg_display(o)));
    }
  }
  return {};
}

void Parser::push_more(ArgMatch& slot, std::string_view value) {
  if (slot.count == slot.capacity) {
    const std::size_t capacity = std::max(kFirstListCapacity, slot.capacity * 2);
    std::string_view* grown = arena_.allocate<std::string_view>(capacity);
    if (slot.count > 0)
      std::memcpy(static_cast<void*>(grown), slot.values, slot.count * sizeof(std::string_view));
    slot.values = grown;
    slot.storage = grown;
    slot.capacity = capacity;
  }
  ::new (slot.storage + slot.count) std::string_view(value);
  ++slot.count;
}

Status Parser::bind_flag(Level& lvl, ArgMatch& slot) {
  if (slot.count > 0) return fail(lvl.cmd, detail::used_twice(detail::arg_display(*slot.def)));
  if (Status st = check_conflicts(lvl, slot); !st) return st;
  push_value(slot, "true");
  return {};
}

Status Parser::bind_value(Level& lvl, ArgMatch& slot, std::string_view word) {
  const Arg& arg = *slot.def;
  const bool many = arg.action() == ArgAction::Append || arg.is_trailing();
  if (slot.count > 0 && !many) return fail(lvl.cmd, detail::used_twice(detail::arg_display(arg)));
  const ReadError failure = detail::check_arg_value(arg, word);
  if (failure.fault == ValueFault::InvalidUtf8) {
    return fail(lvl.cmd, detail::invalid_utf8_value(word, detail::arg_display(arg)));
  }
  if (!failure.ok()) return fail(lvl.cmd, refused_value(arg, word, failure));
  if (slot.count == 0) {
    if (Status st = check_conflicts(lvl, slot); !st) return st;
  }
  push_value(slot, word);
  return {};
}

Status Parser::bind_trailing(Level& lvl, ArgMatch& slot) {
  // Every word from here to the end of the line is a value of this list, so there is
  // nothing to dispatch: each word is only checked (or converted), and the list is
  // stored in one step, sized once. Errors come in the order a word-by-word bind would
  // give: the first value, then a conflict, then the later values.
  const Arg& arg = *slot.def;
  const std::span<const std::string_view> list = words_.subspan(pos_);
  pos_ = words_.size();
  const auto bad_value = [&](std::string_view word, const ReadError& failure) {
    if (failure.fault == ValueFault::InvalidUtf8)
      return fail(lvl.cmd, detail::invalid_utf8_value(word, detail::arg_display(arg)));
    return fail(lvl.cmd, refused_value(arg, word, failure));
  };
  // A value is kept as its word: the list views the words where they are.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const ReadError failure = detail::check_arg_value(arg, list[i]);
    if (!failure.ok()) return bad_value(list[i], failure);
    if (i == 0) {
      if (Status st = check_conflicts(lvl, slot); !st) return st;
    }
  }
  slot.values = list.data();
  slot.count = list.size();
  slot.capacity = list.size();
  lvl.positional_bound = true;
  return {};
}

Status Parser::finish(Level& lvl) {
  for (std::size_t i = 0; i < lvl.match->arg_count; ++i) {
    ArgMatch& slot = lvl.match->args[i];
    if (slot.count > 0) continue;
    const Arg& arg = *slot.def;
    if (arg.is_flag()) {
      push_value(slot, "false");
      slot.from_default = true;
    } else if (arg.has_default()) {
      const ReadError failure = detail::check_arg_value(arg, arg.default_value());
      if (!failure.ok()) return fail(lvl.cmd, refused_value(arg, arg.default_value(), failure));
      push_value(slot, arg.default_value());
      slot.from_default = true;
    } else if (arg.is_required()) {
      return fail(lvl.cmd, detail::missing_required(detail::arg_display(arg)));
    }
  }
  return {};
}

}  // namespace

std::expected<Matches, Error> Command::try_parse(std::span<const std::string_view> argv) const {
  // Errors and help texts allocate; a failed allocation must still come back as a value.
  try {
    std::string_view bin = detail::default_bin_name(node_);
    if (detail::root_of(node_)->bin_name.empty() && !argv.empty()) {
      const std::string_view component = detail::last_path_component(argv.front());
      if (!component.empty()) bin = component;
    }
    const auto words = argv.empty() ? argv : argv.subspan(1);
    Parser parser(*node_->arena, words, bin);
    auto result = parser.run(node_);
    if (!result) return std::unexpected<Error>(std::move(result.error()));
    return Matches(*result);
  } catch (const std::bad_alloc&) {
    return std::unexpected<Error>(Error::out_of_memory());
  }
}

}  // namespace cmdline
