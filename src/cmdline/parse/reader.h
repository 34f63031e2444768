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

// The events, each answered true to read on and false to stop (unless it says otherwise);
// `arg` is an index into the current command's arguments:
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

  // Reads the words from `root` until they end or the sink stops.
  void run(const CommandNode* root) {
    for (const CommandNode* cmd = root; cmd != nullptr;) cmd = read_level(cmd);
  }

  const CommandNode* command() const noexcept { return cmd_; }
  bool positional_bound() const noexcept { return positional_bound_; }
  bool options_ended() const noexcept { return options_ended_; }

  // The positional the next value goes to, or kNoArg when none is left.
  std::size_t next_positional() noexcept {
    while (next_positional_ < cmd_->arg_count && !cmd_->args[next_positional_].is_positional()) {
      ++next_positional_;
    }
    return next_positional_ < cmd_->arg_count ? next_positional_ : kNoArg;
  }

  std::size_t find_long(std::string_view name) const noexcept {
    if (name.empty()) return kNoArg;
    for (std::size_t k = 0; k < cmd_->arg_count; ++k) {
      if (same_text(cmd_->args[k].long_name(), name)) return k;
    }
    return kNoArg;
  }

  // The negatable flag that "--no-<its name>" turns off, for a `name` no argument has.
  std::size_t find_negated(std::string_view name) const noexcept {
    if (!name.starts_with("no-")) return kNoArg;
    const std::size_t arg = find_long(name.substr(3));
    return arg != kNoArg && cmd_->args[arg].is_negatable() ? arg : kNoArg;
  }

  std::size_t find_short(char c) const noexcept {
    if (c == '\0') return kNoArg;  // the name of every argument that has no short name
    for (std::size_t k = 0; k < cmd_->arg_count; ++k) {
      if (cmd_->args[k].short_name() == c) return k;
    }
    return kNoArg;
  }

  // Whether `word` is a value of `arg` although it looks like an option: a negative
  // number where a number is expected. A short option named by the digit keeps the
  // word: digits as names are rare, and a grammar that has one meant it.
  bool is_negative_value(const Arg& arg, std::string_view word) const noexcept {
    return arg.value_kind().negative_numbers && is_negative_number_word(word) &&
           find_short(word[1]) == kNoArg;
  }

  // Whether `word` would be read as a value of the next positional, not as an option.
  bool is_negative_positional(std::string_view word) noexcept {
    if (!is_negative_number_word(word)) return false;
    const std::size_t arg = next_positional();
    return arg != kNoArg && is_negative_value(cmd_->args[arg], word);
  }

 private:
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
    const std::size_t arg = find_long(name);
    if (arg == kNoArg) {
      if (const std::size_t negated = find_negated(name); negated != kNoArg) {
        return has_inline ? sink_.flag_with_value(negated, inline_value) : sink_.flag_off(negated);
      }
      const bool is_help = name == "help";
      if (is_help || (name == "version" && !cmd_->version.empty())) {
        const BuiltIn which = is_help ? BuiltIn::Help : BuiltIn::Version;
        return has_inline ? sink_.builtin_with_value(which, inline_value) : sink_.builtin(which);
      }
      return sink_.unknown_long(word.substr(0, 2 + name.size()), name);
    }
    if (cmd_->args[arg].is_flag()) {
      return has_inline ? sink_.flag_with_value(arg, inline_value) : sink_.flag(arg);
    }
    if (has_inline) return sink_.option_value(arg, inline_value);
    return read_value_word(arg);
  }

  // A cluster: "-ab" is "-a -b" for flags; the first option in it that takes a value
  // takes the rest of the word ("-mtext", "-m=text") or, when nothing is left, the next
  // word.
  bool read_short(std::string_view word) {
    for (std::size_t i = 1; i < word.size(); ++i) {
      const char c = word[i];
      const std::size_t arg = find_short(c);
      if (arg == kNoArg) {
        if (c == 'h') return sink_.builtin(BuiltIn::Help);
        if (c == 'V' && !cmd_->version.empty()) return sink_.builtin(BuiltIn::Version);
        return sink_.unknown_short(word, i);
      }
      if (cmd_->args[arg].is_flag()) {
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
      return read_value_word(arg);
    }
    return true;
  }

  // The value of an option that has none in its own word: the next word, unless it
  // looks like an option ("-5" aside where it is a number).
  bool read_value_word(std::size_t arg) {
    if (pos_ < words_.size() &&
        (!is_option_word(words_[pos_]) || is_negative_value(cmd_->args[arg], words_[pos_]))) {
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
  std::size_t next_positional_ = 0;
  bool positional_bound_ = false;
  bool options_ended_ = false;
};

}  // namespace vesk::cmdline::detail
