// SPDX-License-Identifier: MIT
// File: cmdline/parse/reader.h
//
// The one reading of a command line over the command tree, shared by the parser and the
// completion walk: which word is an option, a value, a subcommand, a positional. The
// Reader keeps the state of the level it reads and reports what it meets to a sink,
// which answers whether to read on. The sink is a template parameter, not an interface,
// so that the parser's calls are inlined into the loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/detail/nodes.h>
#include <vesk/cmdline/value_traits.h>
#include "parse/words.h"

namespace vesk::cmdline::detail {

enum class BuiltIn : std::uint8_t { Help, Version };

// The index of no argument.
inline constexpr std::size_t kNoArg = static_cast<std::size_t>(-1);
// Added to the index of an argument of an ancestor (Arg::global) typed below it: the
// index is then into the arguments of Reader::global_owner(). A sink tells the two
// apart with one comparison, and a grammar without globals never sees this bit.
inline constexpr std::size_t kGlobalArg = std::size_t{1}
                                          << (std::numeric_limits<std::size_t>::digits - 1);

// The events, each answered true to read on and false to stop (unless it says otherwise);
// `arg` is an index into the current command's arguments, or kGlobalArg plus an index
// into those of global_owner() for a global argument of an ancestor:
//   enter(cmd, words_exhausted)        the root, or a subcommand after descend
//   flag(arg)                          a flag, long or in a cluster
//   flag_off(arg)                      "--no-name" of a negatable flag
//   flag_with_value(arg, value)        "--flag=x", "-f=x"; a cluster goes on after it
//   option_value(arg, value)           inline, attached or the next word
//   missing_value(arg, line_ended)     the line ended, or the next word is an option
//   builtin(which)                     --help, -h, --version, -V
//   builtin_with_value(which, value)   --help=x, --version=x
//   unknown_long(shown, name)          shown is "--name" without any "=value"
//   unknown_short(word, i)             word[i] names no short option
//   positional(arg, word)
//   trailing(arg, words)               the rest of the line, first value included
//   stray(word, subcommand_expected)   no positional left for the word
//   descend(child)                     the level ends here; enter(child) follows
//   help_step(target)                  "help", then each child it names
//   help_unknown(target, word)         (void) a word in the help path names no child
//   help_end(target)                   (void) the line ended in the help path
//   end()                              (void) the line ended at this level
// After an unknown or built-in option in a cluster, reading goes on with the next word.
// The answers of a sink that passes over every event and reads on: a sink that only
// notes some events (completion, Command::typed_value) derives from it and defines those;
// its own definitions hide these.
struct PassingSink {
  bool enter(const CommandNode* /*cmd*/, bool /*words_exhausted*/) const noexcept { return true; }
  bool flag(std::size_t /*arg*/) const noexcept { return true; }
  bool flag_off(std::size_t /*arg*/) const noexcept { return true; }
  bool flag_with_value(std::size_t /*arg*/, std::string_view /*value*/) const noexcept {
    return true;
  }
  bool option_value(std::size_t /*arg*/, std::string_view /*value*/) const noexcept { return true; }
  bool missing_value(std::size_t /*arg*/, bool /*line_ended*/) const noexcept { return true; }
  bool builtin(BuiltIn /*which*/) const noexcept { return true; }
  bool builtin_with_value(BuiltIn /*which*/, std::string_view /*value*/) const noexcept {
    return true;
  }
  bool unknown_long(std::string_view /*shown*/, std::string_view /*name*/) const noexcept {
    return true;
  }
  bool unknown_short(std::string_view /*word*/, std::size_t /*i*/) const noexcept { return true; }
  bool positional(std::size_t /*arg*/, std::string_view /*word*/) const noexcept { return true; }
  bool trailing(std::size_t /*arg*/, std::span<const std::string_view> /*words*/) const noexcept {
    return true;
  }
  bool stray(std::string_view /*word*/, bool /*subcommand_expected*/) const noexcept {
    return true;
  }
  bool descend(const CommandNode* /*child*/) const noexcept { return true; }
  bool help_step(const CommandNode* /*target*/) const noexcept { return true; }
  void help_unknown(const CommandNode* /*target*/, std::string_view /*word*/) const noexcept {}
  void help_end(const CommandNode* /*target*/) const noexcept {}
  void end() const noexcept {}
};

template <class Sink>
class Reader {
 public:
  Reader(Sink& sink, std::span<const std::string_view> words) noexcept
      : sink_(sink), words_(words) {}

  // Reads the words from `root` until they end or the sink stops. The global arguments
  // of `root`'s own ancestors are not read: their values would have no level to go to.
  void run(const CommandNode* root) {
    root_ = root;
    for (const CommandNode* cmd = root; cmd != nullptr;) cmd = read_level(cmd);
  }

  const CommandNode* command() const noexcept { return cmd_; }
  // The command whose global argument the last event with kGlobalArg named.
  const CommandNode* global_owner() const noexcept { return owner_; }
  // The definition behind an event's `arg`.
  const Arg& arg_def(std::size_t arg) const noexcept {
    return arg < kGlobalArg ? cmd_->args[arg] : owner_->args[arg - kGlobalArg];
  }
  // Whether an ancestor of the current command (below the root read from) has a global
  // argument. Asked only where a name is not the command's own, or for completion: the
  // usual parse never walks up.
  bool globals_above() const noexcept {
    for (const CommandNode* p = cmd_; p != root_;) {
      p = p->parent;
      if (p->has_globals) return true;
    }
    return false;
  }
  bool positional_bound() const noexcept { return positional_bound_; }
  bool options_ended() const noexcept { return options_ended_; }

  // The positional the next value goes to, or kNoArg when none is left.
  std::size_t next_positional() noexcept {
    while (next_positional_ < cmd_->arg_count && !cmd_->args[next_positional_].is_positional()) {
      ++next_positional_;
    }
    return next_positional_ < cmd_->arg_count ? next_positional_ : kNoArg;
  }

  // The argument a long name names here: the command's own, else the nearest global one
  // of an ancestor.
  // A global one becomes the global_owner().
  std::size_t find_long(std::string_view name) noexcept {
    const std::size_t own = own_long(name);
    if (own != kNoArg || name.empty()) return own;
    return find_global([name](const Arg& a) { return same_text(a.long_name(), name); }, owner_);
  }

  std::size_t find_short(char c) noexcept {
    const std::size_t own = own_short(c);
    if (own != kNoArg || c == '\0') return own;
    return find_global([c](const Arg& a) { return a.short_name() == c; }, owner_);
  }

  // Whether `word` is a value of `arg` although it looks like an option: a negative
  // number where a number is expected. A short option named by the digit keeps the
  // word: digits as names are rare, and a grammar that has one meant it.
  bool is_negative_value(const Arg& arg, std::string_view word) const noexcept {
    return arg.value_kind().negative_numbers && is_negative_number_word(word) &&
           !names_short(word[1]);
  }

  // Whether `word` would be read as a value of the next positional, not as an option.
  bool is_negative_positional(std::string_view word) noexcept {
    if (!is_negative_number_word(word)) return false;
    const std::size_t arg = next_positional();
    return arg != kNoArg && is_negative_value(cmd_->args[arg], word);
  }

 private:
  std::size_t own_long(std::string_view name) const noexcept {
    if (name.empty()) return kNoArg;
    for (std::size_t k = 0; k < cmd_->arg_count; ++k) {
      if (same_text(cmd_->args[k].long_name(), name)) return k;
    }
    return kNoArg;
  }

  // The negatable flag that "--no-<its name>" turns off, for a `name` no argument has.
  std::size_t own_negated(std::string_view name) const noexcept {
    if (!name.starts_with("no-")) return kNoArg;
    const std::size_t arg = own_long(name.substr(3));
    return arg != kNoArg && cmd_->args[arg].is_negatable() ? arg : kNoArg;
  }

  std::size_t own_short(char c) const noexcept {
    if (c == '\0') return kNoArg;  // the name of every argument that has no short name
    for (std::size_t k = 0; k < cmd_->arg_count; ++k) {
      if (cmd_->args[k].short_name() == c) return k;
    }
    return kNoArg;
  }

  // Whether an argument here has the short name `c`; asks without naming an owner, as
  // the word it is asked for belongs to an argument found before.
  bool names_short(char c) const noexcept {
    if (own_short(c) != kNoArg) return true;
    const CommandNode* owner = nullptr;
    return c != '\0' &&
           find_global([c](const Arg& a) { return a.short_name() == c; }, owner) != kNoArg;
  }

  // The first global argument `matches` accepts, the nearest ancestor first, its command
  // stored in `owner`.
  // Out of line: the usual word is the command's own, and the loop of a level stays small.
  template <class Matches>
  [[gnu::noinline]] std::size_t find_global(Matches&& matches,
                                            const CommandNode*& owner) const noexcept {
    for (const CommandNode* p = cmd_; p != root_;) {
      p = p->parent;
      if (!p->has_globals) continue;
      for (std::size_t k = 0; k < p->arg_count; ++k) {
        if (p->args[k].is_global() && !p->args[k].is_positional() && matches(p->args[k])) {
          owner = p;
          return kGlobalArg + k;
        }
      }
    }
    return kNoArg;
  }

  // A long name no argument of the command has, read as a global one: "--name" or, for a
  // negatable flag, "--no-name" (then `negated` is set).
  [[gnu::noinline]] std::size_t find_global_long(std::string_view name, bool& negated) noexcept {
    const std::string_view plain = name.starts_with("no-") ? name.substr(3) : std::string_view();
    return find_global(
        [&](const Arg& a) {
          negated = false;
          if (same_text(a.long_name(), name)) return true;
          negated = a.is_negatable() && !plain.empty() && same_text(a.long_name(), plain);
          return negated;
        },
        owner_);
  }

  // Whether a word may still name a subcommand of the current level.
  bool subcommand_expected() const noexcept {
    return !options_ended_ && !positional_bound_ && cmd_->first_child != nullptr;
  }

  // Reads the words of one level; returns the subcommand the rest of the line belongs
  // to, or null when the line ended or the sink stopped.
  const CommandNode* read_level(const CommandNode* cmd) {
    cmd_ = cmd;
    next_positional_ = 0;
    positional_bound_ = false;
    options_ended_ = false;
    if (!sink_.enter(cmd, pos_ == words_.size())) return nullptr;
    while (pos_ < words_.size()) {
      const std::string_view word = words_[pos_++];
      if (!options_ended_ && is_option_word(word) && !is_negative_positional(word)) {
        if (word == "--") {
          options_ended_ = true;
          continue;
        }
        if (!(word[1] == '-' ? read_long(word) : read_short(word))) return nullptr;
        continue;
      }
      if (subcommand_expected()) {
        if (const CommandNode* child = find_child(cmd, word)) {
          return sink_.descend(child) ? child : nullptr;
        }
        if (word == "help") {
          read_help();
          return nullptr;
        }
      }
      const std::size_t arg = next_positional();
      if (arg == kNoArg) {
        if (!sink_.stray(word, subcommand_expected())) return nullptr;
        continue;
      }
      if (cmd->args[arg].is_trailing()) {
        const std::span<const std::string_view> list = words_.subspan(pos_ - 1);
        pos_ = words_.size();
        positional_bound_ = true;
        if (!sink_.trailing(arg, list)) return nullptr;
        break;
      }
      if (!sink_.positional(arg, word)) return nullptr;
      positional_bound_ = true;
      if (cmd->args[arg].action() != ArgAction::Append) ++next_positional_;
    }
    sink_.end();
    return nullptr;
  }

  bool read_long(std::string_view word) {
    const std::string_view body = word.substr(2);
    const std::size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    const bool has_inline = eq != std::string_view::npos;
    const std::string_view inline_value = has_inline ? body.substr(eq + 1) : std::string_view();
    std::size_t arg = own_long(name);
    // The definition is carried along rather than looked up again from `arg`, which may
    // be a global one's.
    const Arg* def = nullptr;
    if (arg != kNoArg) [[likely]] {
      def = cmd_->args + arg;
    } else {
      // Its own names first (a negation among them), then the nearest global one.
      bool negated = true;
      arg = own_negated(name);
      if (arg == kNoArg) arg = find_global_long(name, negated);
      if (arg != kNoArg && negated) {
        return has_inline ? sink_.flag_with_value(arg, inline_value) : sink_.flag_off(arg);
      }
      if (arg == kNoArg) {
        const bool is_help = name == "help";
        if (is_help || (name == "version" && !cmd_->version.empty())) {
          const BuiltIn which = is_help ? BuiltIn::Help : BuiltIn::Version;
          return has_inline ? sink_.builtin_with_value(which, inline_value) : sink_.builtin(which);
        }
        return sink_.unknown_long(word.substr(0, 2 + name.size()), name);
      }
      def = &arg_def(arg);
    }
    if (def->is_flag()) {
      return has_inline ? sink_.flag_with_value(arg, inline_value) : sink_.flag(arg);
    }
    if (has_inline) return sink_.option_value(arg, inline_value);
    return read_value_word(arg, *def);
  }

  // A cluster: "-ab" is "-a -b" for flags; the first option in it that takes a value
  // takes the rest of the word ("-mtext", "-m=text") or, when nothing is left, the next
  // word.
  bool read_short(std::string_view word) {
    for (std::size_t i = 1; i < word.size(); ++i) {
      const char c = word[i];
      std::size_t arg = own_short(c);
      const Arg* def = nullptr;
      if (arg != kNoArg) [[likely]] {
        def = cmd_->args + arg;
      } else {
        if (c != '\0') arg = find_global([c](const Arg& a) { return a.short_name() == c; }, owner_);
        if (arg == kNoArg) {
          if (c == 'h') return sink_.builtin(BuiltIn::Help);
          if (c == 'V' && !cmd_->version.empty()) return sink_.builtin(BuiltIn::Version);
          return sink_.unknown_short(word, i);
        }
        def = &arg_def(arg);
      }
      if (def->is_flag()) {
        const bool inline_value = i + 1 < word.size() && word[i + 1] == '=';
        if (!(inline_value ? sink_.flag_with_value(arg, word.substr(i + 2)) : sink_.flag(arg))) {
          return false;
        }
        continue;
      }
      std::string_view rest = word.substr(i + 1);
      if (!rest.empty()) {
        if (rest.front() == '=') rest.remove_prefix(1);
        return sink_.option_value(arg, rest);
      }
      return read_value_word(arg, *def);
    }
    return true;
  }

  // The value of an option that has none in its own word: the next word, unless it
  // looks like an option ("-5" aside where it is a number).
  bool read_value_word(std::size_t arg, const Arg& def) {
    if (pos_ < words_.size() &&
        (!is_option_word(words_[pos_]) || is_negative_value(def, words_[pos_]))) {
      return sink_.option_value(arg, words_[pos_++]);
    }
    return sink_.missing_value(arg, pos_ == words_.size());
  }

  // "help a b": each word names a child of the one before; "help" may repeat where the
  // target has children.
  void read_help() {
    const CommandNode* target = cmd_;
    if (!sink_.help_step(target)) return;
    while (pos_ < words_.size()) {
      const std::string_view word = words_[pos_++];
      if (const CommandNode* child = find_child(target, word)) {
        target = child;
        if (!sink_.help_step(target)) return;
        continue;
      }
      if (word == "help" && target->first_child != nullptr) continue;
      sink_.help_unknown(target, word);
      return;
    }
    sink_.help_end(target);
  }

  Sink& sink_;
  std::span<const std::string_view> words_;
  std::size_t pos_ = 0;
  const CommandNode* cmd_ = nullptr;
  const CommandNode* root_ = nullptr;
  const CommandNode* owner_ = nullptr;
  std::size_t next_positional_ = 0;
  bool positional_bound_ = false;
  bool options_ended_ = false;
};

}  // namespace vesk::cmdline::detail
