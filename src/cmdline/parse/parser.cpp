// SPDX-License-Identifier: MIT
// File: cmdline/parse/parser.cpp
//
// Binding of the words of a command line to a command tree, as the reader (reader.h)
// reports them: one pass, word by word, one command level at a time. The success path
// touches only the arena (no heap, no strings); every text of an error is made only once
// the error is certain.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include <vesk/cmdline/command.h>
#include <vesk/cmdline/matches.h>
#include <vesk/cmdline/value_source.h>
#include <vesk/text/similar.h>
#include <vesk/text/utf8.h>
#include "define/node_access.h"
#include "errors/error_access.h"
#include "help/render.h"
#include "parse/environment_word.h"
#include "parse/match_nodes.h"
#include "parse/parse_line.h"
#include "parse/reader.h"
#include "parse/response_files.h"
#include "parse/rules.h"
#include "parse/value_conversion.h"
#include "parse/words.h"

namespace vesk::cmdline {
namespace {

using detail::ArgMatch;
using detail::BuiltIn;
using detail::CommandNode;
using detail::kGlobalArg;
using detail::MatchNode;

constexpr std::size_t kFirstListCapacity = 4;

// The names of the children of `cmd` that help lists, in order.
std::vector<std::string_view> visible_children(const CommandNode* cmd) {
  std::vector<std::string_view> names;
  for (const CommandNode* c = cmd->first_child; c != nullptr; c = c->next_sibling) {
    if (!c->hidden) names.push_back(c->name);
  }
  return names;
}

// Completes an error of a parse at `cmd` with the usage of `cmd`, rendered for the stream
// Error::print shows the error on.
[[gnu::cold]] void complete_parse_error(Error& error, const CommandNode* cmd,
                                        std::string_view bin) {
  // Rendered for the stream it will be shown on, as print() chooses it.
  detail::StyledText usage;
  detail::append_usage(usage, cmd, bin, detail::layout_for(error.is_display() ? 1 : 2));
  detail::ErrorAccess::complete_with_usage(error, std::move(usage));
}

// The error for a value its type refuses; a choice lists the words it accepts.
[[gnu::cold]] Error refused_value(const Arg& arg, std::string_view word, const ReadError& failure) {
  if (failure.fault == ValueFault::InvalidUtf8)
    return Error::invalid_utf8_value(word, detail::arg_display(arg));
  if (failure.fault == ValueFault::OutOfRange)
    return Error::value_out_of_range(word, detail::arg_display(arg), detail::range_text(arg));
  if (failure.fault == ValueFault::NotPossibleValue) {
    return Error::invalid_choice(word, detail::arg_display(arg), arg.possible_values(),
                                 vesk::text::likely_choice(word, arg.possible_values()));
  }
  return Error::invalid_value(word, detail::arg_display(arg), detail::failure_reason(failure));
}

// The parser: a sink of the reader that binds each value it reports and stops at the
// first error, which it keeps.
class Parser {
 public:
  Parser(Arena& arena, std::span<const std::string_view> words, std::string_view bin,
         const ValueSource* source) noexcept
      : arena_(arena), bin_(bin), source_(source), reader_(*this, words) {}

  vesk::expected<MatchNode*, Error> run(const CommandNode* root) {
    reader_.run(root);
    if (error_) return vesk::unexpected<Error>(std::move(*error_));
    return root_;
  }

 private:
  friend class detail::Reader<Parser>;

  // The reader's events (see reader.h).
  bool enter(const CommandNode* cmd, bool words_exhausted) {
    MatchNode* m = new_match(cmd);
    if (match_ == nullptr) {
      root_ = m;
    } else {
      match_->subcommand = m;
      match_->subcommand_name = cmd->name;
    }
    match_ = m;
    // A failure: shown where errors go.
    if (cmd->help_on_empty && words_exhausted) return fail(cmd, help_error(cmd, false));
    return true;
  }
  bool flag(std::size_t arg) {
    if (arg >= kGlobalArg) [[unlikely]]
      return at_owner(arg, [this](ArgMatch& slot) { return bind_flag(slot, true); });
    return bind_flag(match_->args[arg], true);
  }
  bool flag_off(std::size_t arg) {
    if (arg >= kGlobalArg) [[unlikely]]
      return at_owner(arg, [this](ArgMatch& slot) { return bind_flag(slot, false); });
    return bind_flag(match_->args[arg], false);
  }
  bool flag_with_value(std::size_t arg, std::string_view value) {
    return fail(Error::unexpected_value(value, detail::arg_display(reader_.arg_def(arg))));
  }
  bool option_value(std::size_t arg, std::string_view value) {
    if (arg >= kGlobalArg) [[unlikely]]
      return at_owner(arg, [this, value](ArgMatch& slot) { return bind_value(slot, value); });
    return bind_value(match_->args[arg], value);
  }
  bool missing_value(std::size_t arg, bool /*line_ended*/) {
    return fail(Error::no_value(detail::arg_display(reader_.arg_def(arg))));
  }
  bool builtin(BuiltIn which);
  bool builtin_with_value(BuiltIn which, std::string_view value) {
    return fail(Error::unexpected_value(value, which == BuiltIn::Help ? "--help" : "--version"));
  }
  // The failures: cold, out of the way of a parse that succeeds.
  [[gnu::cold]] bool unknown_long(std::string_view shown, std::string_view name);
  [[gnu::cold]] bool unknown_short(std::string_view word, std::size_t i);
  bool positional(std::size_t arg, std::string_view word) {
    return bind_value(match_->args[arg], word);
  }
  bool trailing(std::size_t arg, std::span<const std::string_view> list) {
    return bind_trailing(match_->args[arg], list);
  }
  [[gnu::cold]] bool stray(std::string_view word, bool subcommand_expected);
  bool descend(const CommandNode* /*child*/) { return finish(); }
  bool help_step(const CommandNode* /*target*/) const noexcept { return true; }
  [[gnu::cold]] void help_unknown(const CommandNode* target, std::string_view word);
  void help_end(const CommandNode* target) { fail(target, help_error(target, true)); }
  // Inlined into the reading: a parse ends once.
  [[gnu::always_inline]] inline void end();

  MatchNode* new_match(const CommandNode* cmd);
  // Binds a global argument typed below its command (reader.h: kGlobalArg) in the entry
  // of its own level, which is the level its rules are judged at meanwhile.
  template <class Bind>
  [[gnu::noinline]] bool at_owner(std::size_t arg, Bind&& bind) {
    MatchNode* const here = match_;
    match_ = level_of(reader_.global_owner());
    const bool ok = bind(match_->args[arg - kGlobalArg]);
    match_ = here;
    return ok;
  }
  MatchNode* level_of(const CommandNode* cmd) const noexcept {
    MatchNode* m = root_;
    while (m->command != cmd) m = m->subcommand;
    return m;
  }
  // Finishes the levels descend left open, from the root down.
  [[gnu::cold]] bool finish_deferred();
  bool bind_value(ArgMatch& slot, std::string_view word);
  bool bind_trailing(ArgMatch& slot, std::span<const std::string_view> list);
  bool bind_flag(ArgMatch& slot, bool on);
  // The rarer attributes (arg.h: Arg::has_extras), out of the way of the usual parse.
  bool fill_from_outside(ArgMatch& slot);
  // `where` is the variable's name for the environment, else the source's origin text.
  bool fill_words(ArgMatch& slot, std::span<const std::string_view> words, ValueOrigin origin,
                  std::string_view where);
  // Makes a counted flag's word of the times it was given; false when out of its range.
  bool count_word(ArgMatch& slot);
  // Whether `slot`, about to get its first value, conflicts with an argument already
  // given; inline for the usual command, which names no conflict at all.
  bool check_conflicts(const ArgMatch& slot) {
    if (!match_->command->has_conflicts) return true;
    return find_conflict(slot);
  }
  // Fails when `slot` has a typed conflict (typed_conflict).
  bool find_conflict(const ArgMatch& slot);
  // The argument typed on the line that `slot` cannot be given with, or null.
  const ArgMatch* typed_conflict(const ArgMatch& slot) const noexcept;
  // Fails with the error for a word typed as `arg`'s value that its check refused.
  [[gnu::cold]] bool refuse_word(const Arg& arg, std::string_view word, const ReadError& failure) {
    return fail(refused_value(arg, word, failure));
  }
  // Checks and fills in the level that ends. One with global arguments that ends at a
  // subcommand is finished at the end of the line instead, as a value of one may still
  // come.
  bool finish();
  // Fails with the error of a default its argument refuses: a fault of the definitions.
  [[gnu::cold]] bool refuse_default(const Arg& arg, const ReadError& failure);
  template <bool Extras>
  bool finish_args();
  // What the entry holds, as the rules (rules.h) see it.
  static detail::Held held(const ArgMatch& slot) noexcept {
    if (slot.count == 0) return detail::Held::Nothing;
    switch (slot.origin) {
      case ValueOrigin::CommandLine:
        return detail::Held::Line;
      case ValueOrigin::Default:
        return detail::Held::Default;
      default:
        return detail::Held::Outside;
    }
  }
  detail::Held held_at(std::size_t i) const noexcept { return held(match_->args[i]); }
  // Fails with the error of a rule the level breaks once its words are read.
  [[gnu::cold]] bool refuse_breach(const detail::Breach& breach);
  // The first value goes in the entry itself, inline; later ones to the arena.
  void push_value(ArgMatch& slot, std::string_view value) {
    if (slot.capacity == 0) {
      slot.first = value;
      slot.values = &slot.first;
      slot.capacity = 1;
      slot.count = 1;
      return;
    }
    push_more(slot, value);
  }
  void push_more(ArgMatch& slot, std::string_view value);

  // Keeps the error, with the usage of `cmd`, and stops the reading.
  [[gnu::cold]] bool fail(const CommandNode* cmd, Error error) {
    complete_parse_error(error, cmd, bin_);
    error_.emplace(std::move(error));
    return false;
  }
  // The help of `cmd` as an error: a request (`display`, shown on standard output) or
  // help-on-empty (a failure, shown on standard error), rendered for that stream. Out of
  // line: a parse that succeeds never comes here.
  [[gnu::cold]] Error help_error(const CommandNode* cmd, bool display);
  bool fail(Error error) {
    return fail(finishing_ != nullptr ? finishing_ : reader_.command(), std::move(error));
  }

  Arena& arena_;
  std::string_view bin_;
  const ValueSource* source_;
  detail::Reader<Parser> reader_;
  MatchNode* root_ = nullptr;
  MatchNode* match_ = nullptr;  // of the level being read
  std::optional<Error> error_;
  bool line_ended_ = false;
  bool deferred_ = false;                   // a level waits for the end of the line
  const CommandNode* finishing_ = nullptr;  // such a level, while it is finished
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
    }
  }
  return m;
}

inline void Parser::end() {
  line_ended_ = true;
  if (deferred_ && !finish_deferred()) return;
  if (!finish()) return;
  const CommandNode* cmd = reader_.command();
  if (cmd->subcommand_required) {
    fail(cmd, Error::missing_subcommand(detail::command_path(cmd, bin_), visible_children(cmd)));
  }
}

bool Parser::finish_deferred() {
  MatchNode* const here = match_;
  for (MatchNode* m = root_; m != here; m = m->subcommand) {
    if (!m->command->has_globals) continue;
    match_ = m;
    finishing_ = m->command;
    if (!finish()) return false;
  }
  match_ = here;
  finishing_ = nullptr;
  return true;
}

Error Parser::help_error(const CommandNode* cmd, bool display) {
  detail::StyledText help = detail::render_help(cmd, bin_, detail::layout_for(display ? 1 : 2));
  const std::string path = detail::command_path(cmd, bin_);
  Error error = display ? Error::display_help(path, std::move(help.text))
                        : Error::help_on_empty(path, std::move(help.text));
  detail::ErrorAccess::set_message_tones(error, std::move(help.tones));
  return error;
}

bool Parser::builtin(BuiltIn which) {
  const CommandNode* cmd = reader_.command();
  if (which == BuiltIn::Help) return fail(help_error(cmd, true));
  return fail(
      Error::display_version(detail::command_path(cmd, bin_), detail::render_version(cmd, bin_)));
}

bool Parser::stray(std::string_view word, bool subcommand_expected) {
  const CommandNode* cmd = reader_.command();
  if (!vesk::text::is_valid_utf8(word)) return fail(Error::invalid_utf8_word(word));
  if (subcommand_expected) {
    std::vector<std::string_view> names = visible_children(cmd);
    names.push_back("help");
    return fail(Error::invalid_subcommand(word, vesk::text::closest_match(word, names)));
  }
  return fail(Error::unexpected_positional(word));
}

void Parser::help_unknown(const CommandNode* target, std::string_view word) {
  if (!vesk::text::is_valid_utf8(word)) {
    fail(target, Error::invalid_utf8_word(word));
    return;
  }
  fail(target,
       Error::invalid_subcommand(word, vesk::text::closest_match(word, visible_children(target))));
}

bool Parser::unknown_long(std::string_view shown, std::string_view name) {
  const CommandNode* cmd = reader_.command();
  if (!vesk::text::is_valid_utf8(shown)) return fail(Error::invalid_utf8_word(shown));
  std::vector<std::string_view> longs;
  for (const Arg& arg : cmd->arg_list()) {
    if (!arg.long_name().empty()) longs.push_back(arg.long_name());
  }
  longs.push_back("help");
  if (!cmd->version.empty()) longs.push_back("version");
  const std::string_view close = vesk::text::closest_match(name, longs);
  std::string suggestion;
  if (!close.empty()) suggestion = "--" + std::string(close);
  return fail(Error::unknown_argument(shown, suggestion));
}

bool Parser::unknown_short(std::string_view word, std::size_t i) {
  // A byte of a multi-byte character names no short option: show the whole word.
  const char c = word[i];
  const bool ascii = static_cast<unsigned char>(c) < 0x80;
  const std::string shown = ascii ? std::string{'-', c} : std::string(word);
  if (!vesk::text::is_valid_utf8(shown)) return fail(Error::invalid_utf8_word(shown));
  return fail(Error::unknown_argument(shown, {}));
}

bool Parser::find_conflict(const ArgMatch& slot) {
  const ArgMatch* other = typed_conflict(slot);
  return other == nullptr || fail(Error::argument_conflict(detail::arg_display(*slot.def),
                                                           detail::arg_display(*other->def)));
}

const ArgMatch* Parser::typed_conflict(const ArgMatch& slot) const noexcept {
  // Only what was typed counts: values from elsewhere are filled in after binding.
  const std::size_t i =
      detail::typed_clash(match_->command, static_cast<std::size_t>(&slot - match_->args),
                          [this](std::size_t k) { return held_at(k); });
  return i < match_->arg_count ? &match_->args[i] : nullptr;
}

void Parser::push_more(ArgMatch& slot, std::string_view value) {
  if (slot.count == slot.capacity) {
    const std::size_t capacity = std::max(kFirstListCapacity, slot.capacity * 2);
    std::string_view* grown = arena_.allocate<std::string_view>(capacity);
    if (slot.count > 0)
      std::memcpy(static_cast<void*>(grown), slot.values, slot.count * sizeof(std::string_view));
    slot.values = grown;
    slot.capacity = capacity;
  }
  // Room left means an array this parser allocated above: `first` holds one value only,
  // and a trailing list is never added to.
  ::new (const_cast<std::string_view*>(slot.values) + slot.count) std::string_view(value);
  ++slot.count;
}

bool Parser::bind_flag(ArgMatch& slot, bool on) {
  const Arg& arg = *slot.def;
  if (slot.count > 0) {
    // A counted flag keeps one word per time it was given, until finish counts them.
    if (arg.is_counted()) {
      push_value(slot, "true");
      return true;
    }
    // The last of "--name" and "--no-name" wins.
    if (arg.is_negatable()) {
      slot.first = on ? "true" : "false";
      return true;
    }
    return fail(Error::used_twice(detail::arg_display(arg)));
  }
  if (!check_conflicts(slot)) return false;
  push_value(slot, on ? "true" : "false");
  return true;
}

bool Parser::bind_value(ArgMatch& slot, std::string_view word) {
  const Arg& arg = *slot.def;
  const bool many = arg.action() == ArgAction::Append || arg.is_trailing();
  if (slot.count > 0 && !many) return fail(Error::used_twice(detail::arg_display(arg)));
  const ReadError failure = detail::check_arg_value(arg, word);
  if (!failure.ok()) return refuse_word(arg, word, failure);
  if (slot.count == 0 && !check_conflicts(slot)) return false;
  push_value(slot, word);
  return true;
}

bool Parser::bind_trailing(ArgMatch& slot, std::span<const std::string_view> list) {
  // Every word from here to the end of the line is a value of this list, so there is
  // nothing to dispatch: each word is only checked (or converted), and the list is
  // stored in one step, sized once. Errors come in the order a word-by-word bind would
  // give: the first value, then a conflict, then the later values.
  const Arg& arg = *slot.def;
  // A value is kept as its word: the list views the words where they are. The range is
  // asked once for the list, not once for each word.
  const auto check_all = [&](auto check) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const ReadError failure = check(arg, list[i]);
      if (!failure.ok()) return refuse_word(arg, list[i], failure);
      if (i == 0 && !check_conflicts(slot)) return false;
    }
    return true;
  };
  const bool checked = arg.has_range() ? check_all([](const Arg& a, std::string_view w) {
    return detail::check_ranged_value(a, w);
  })
                                       : check_all([](const Arg& a, std::string_view w) {
                                           return detail::check_plain_value(a, w);
                                         });
  if (!checked) return false;
  slot.values = list.data();
  slot.count = list.size();
  slot.capacity = list.size();
  return true;
}

bool Parser::finish() {
  // A grammar without the rarer attributes, parsed without a source, takes the short way.
  // (A global argument is one of them.)
  const bool extras = match_->command->has_extras || source_ != nullptr;
  if (extras && match_->command->has_globals && !line_ended_) {
    deferred_ = true;
    return true;
  }
  if (!(extras ? finish_args<true>() : finish_args<false>())) return false;
  // A level without a required group or a relation has nothing more to check.
  if (match_->command->first_group == nullptr && !match_->command->has_extras) return true;
  // Required arguments were checked as the defaults were filled in.
  const detail::Breach breach = detail::missing_breach(
      match_->command, [this](std::size_t i) { return held_at(i); }, false);
  return !breach || refuse_breach(breach);
}

template <bool Extras>
bool Parser::finish_args() {
  for (std::size_t i = 0; i < match_->arg_count; ++i) {
    ArgMatch& slot = match_->args[i];
    if (slot.count > 0) {
      if (Extras && slot.def->is_counted() && !count_word(slot)) return false;
      continue;
    }
    const Arg& arg = *slot.def;
    if (Extras) {
      if (!fill_from_outside(slot)) return false;
      if (slot.count > 0) continue;
    }
    if (arg.is_flag()) {
      // A negatable flag may be on by default.
      const bool own_default = Extras && arg.is_negatable() && arg.has_default();
      push_value(slot, Extras && arg.is_counted() ? "0"
                       : own_default              ? arg.default_value()
                                                  : "false");
      slot.origin = ValueOrigin::Default;
    } else if (arg.has_default()) {
      const ReadError failure = detail::check_arg_value(arg, arg.default_value());
      if (!failure.ok()) return refuse_default(arg, failure);
      push_value(slot, arg.default_value());
      slot.origin = ValueOrigin::Default;
    } else if (detail::is_missing(arg, held(slot))) {
      return fail(Error::missing_required(detail::arg_display(arg)));
    }
  }
  return true;
}

bool Parser::refuse_default(const Arg& arg, const ReadError& failure) {
  std::string reason;
  if (failure.fault == ValueFault::OutOfRange)
    reason = "it is not in the range " + detail::range_text(arg);
  else if (failure.fault == ValueFault::NotPossibleValue)
    reason = "it is not one of the possible values";
  else
    reason = detail::failure_reason(failure);
  return fail(Error::refused_default(arg.id(), arg.default_value(),
                                     detail::command_path(match_->command, bin_), reason));
}

bool Parser::count_word(ArgMatch& slot) {
  // The times given, as the word of a std::uint64_t.
  char digits[20];
  const std::size_t n = static_cast<std::size_t>(
      std::to_chars(digits, digits + sizeof digits, std::uint64_t{slot.count}).ptr - digits);
  slot.first = arena_.copy(std::string_view(digits, n));
  slot.values = &slot.first;
  slot.count = 1;
  slot.capacity = 1;
  // A count has a range like any number ("-vvvv" past 3 of a range 0 to 3).
  const Arg& arg = *slot.def;
  if (!arg.has_range()) return true;
  const ReadError failure = detail::check_arg_value(arg, slot.first);
  return failure.ok() || fail(refused_value(arg, slot.first, failure));
}

bool Parser::fill_from_outside(ArgMatch& slot) {
  const Arg& arg = *slot.def;
  // What the line gave wins over what it did not: an argument in conflict with a typed
  // one takes nothing from outside.
  if (arg.env().empty() && source_ == nullptr) return true;
  if (!detail::takes_from_outside(match_->command, static_cast<std::size_t>(&slot - match_->args),
                                  [this](std::size_t i) { return held_at(i); }))
    return true;
  if (const std::string_view raw = detail::environment_value(arg); !raw.empty()) {
    const vesk::expected<std::string_view, Error> word = detail::environment_word(arg, raw);
    if (!word) return fail(word.error());
    return fill_words(slot, std::span<const std::string_view>(&*word, 1), ValueOrigin::Environment,
                      arg.env());
  }
  if (source_ != nullptr) {
    const std::optional<SourcedValues> found =
        source_->find(detail::NodeAccess::command(match_->command), arg);
    if (found && !found->words.empty())
      return fill_words(slot, found->words, ValueOrigin::Source, found->origin);
  }
  return true;
}

bool Parser::fill_words(ArgMatch& slot, std::span<const std::string_view> words, ValueOrigin origin,
                        std::string_view where) {
  const Arg& arg = *slot.def;
  // Says where the refused value came from; composed only for an error.
  const auto located = [&](Error e) {
    if (origin == ValueOrigin::Environment)
      e.with_origin("the environment variable " + std::string(where));
    else
      e.with_origin(where);
    return e;
  };
  const bool many = arg.action() == ArgAction::Append || arg.is_trailing();
  if (words.size() > 1 && !many) {
    return fail(located(Error::used_twice(detail::arg_display(arg))));
  }
  for (const std::string_view word : words) {
    const ReadError failure = detail::check_arg_value(arg, word);
    if (!failure.ok()) {
      return fail(located(refused_value(arg, word, failure)));
    }
  }
  // A variable's word is copied to the arena: the environment may change after the
  // parse. A source's words are viewed where they are: it outlives the result.
  for (const std::string_view word : words) {
    if (origin != ValueOrigin::Environment) {
      push_value(slot, word);
      continue;
    }
    push_value(slot, arena_.copy(word));
  }
  slot.origin = origin;
  return true;
}

bool Parser::refuse_breach(const detail::Breach& breach) {
  const CommandNode* cmd = match_->command;
  const auto display = [&](std::string_view id) {
    const std::size_t i = detail::arg_index_of(cmd, id);
    return i < cmd->arg_count ? detail::arg_display(cmd->args[i]) : std::string(id);
  };
  const Arg& arg = cmd->args[breach.arg];
  switch (breach.kind) {
    case detail::Breach::Kind::Group:
      return fail(Error::missing_required(detail::group_display(cmd, *breach.group)));
    case detail::Breach::Kind::Requires:
      return fail(Error::missing_requirement(detail::arg_display(arg), display(breach.other)));
    case detail::Breach::Kind::RequiredUnless: {
      // Any one of them would do: all are named.
      std::vector<std::string> others;
      for (const std::string_view id : arg.required_unless_ids()) others.push_back(display(id));
      return fail(Error::missing_required_unless(detail::arg_display(arg), others));
    }
    case detail::Breach::Kind::Required:
      return fail(Error::missing_required(detail::arg_display(arg)));
    case detail::Breach::Kind::Conflict:
      return fail(Error::argument_conflict(detail::arg_display(arg),
                                           detail::arg_display(cmd->args[breach.other_arg])));
    case detail::Breach::Kind::None:
      break;
  }
  return true;
}

}  // namespace

vesk::expected<Matches, Error> Command::try_parse(std::span<const std::string_view> argv) const {
  return detail::parse_line(node_, argv, nullptr);
}

vesk::expected<Matches, Error> Command::try_parse(std::span<const std::string_view> argv,
                                                  const ValueSource& source) const {
  return detail::parse_line(node_, argv, &source);
}

namespace detail {

vesk::expected<Matches, Error> parse_line(const CommandNode* root,
                                          std::span<const std::string_view> argv,
                                          const ValueSource* source) {
  // Errors and help texts allocate; a failed allocation must still come back as a value.
  try {
    const CommandNode* top = detail::root_of(root);
    std::string_view bin = detail::default_bin_name(root);
    if (top->bin_name.empty() && !argv.empty()) {
      const std::string_view component = detail::program_name(argv.front());
      if (!component.empty()) bin = component;
    }
    auto words = argv.empty() ? argv : argv.subspan(1);
    if (top->response_files && detail::names_response_file(words)) {
      auto expanded = detail::expand_response_files(*root->arena, words);
      if (!expanded) {
        complete_parse_error(expanded.error(), root, bin);
        return vesk::unexpected<Error>(std::move(expanded.error()));
      }
      words = *expanded;
    }
    Parser parser(*root->arena, words, bin, source);
    auto result = parser.run(root);
    if (!result) return vesk::unexpected<Error>(std::move(result.error()));
    return Matches(*result);
  } catch (const std::bad_alloc&) {
    return vesk::unexpected<Error>(Error::out_of_memory());
  }
}

}  // namespace detail

}  // namespace vesk::cmdline
