// SPDX-License-Identifier: MIT
// File: cmdline/parse/typed_value.cpp
//
// Command::typed_value: one argument's value as the line gives it, read by the parser's
// own reader (reader.h) so that "--config x", "--config=x", "-cx" and "-c x" (or a flag
// in a cluster, "-vvq") are told apart from a value of another option or a word after
// "--" exactly as a parse would. Nothing is checked: a program asks this before the
// parse that depends on the answer, or to show that parse's error its own way.
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include <vesk/cmdline/command.h>
#include "define/node_access.h"
#include "help/render.h"
#include "parse/reader.h"
#include "parse/response_files.h"

namespace vesk::cmdline {
namespace {

using detail::CommandNode;

// A sink of the reader that notes the values of one argument of the first level and
// passes over everything else, faults included. A global argument is noted below that
// level too, wherever the parser would bind it to the first level.
class Probe : detail::PassingSink {
 public:
  Probe(std::span<const std::string_view> words, std::size_t target, bool global) noexcept
      : reader_(*this, words), target_(target), global_(global) {}

  std::optional<std::string_view> run(const CommandNode* cmd) {
    first_ = cmd;
    reader_.run(cmd);
    return found_;
  }
  // How many times the target was given as a flag: a counted flag's value.
  std::uint64_t times() const noexcept { return times_; }

 private:
  friend class detail::Reader<Probe>;

  // The reader's events (see reader.h) that the probe notes; it passes over the others,
  // a flag given a value ("--color=x", which the parse refuses) among them.
  bool flag(std::size_t arg) noexcept {
    if (is_target(arg)) ++times_;
    return note(arg, "true");
  }
  bool flag_off(std::size_t arg) noexcept { return note(arg, "false"); }
  bool option_value(std::size_t arg, std::string_view value) noexcept { return note(arg, value); }
  bool missing_value(std::size_t arg, bool /*line_ended*/) noexcept {
    // The last time it was given, it had no value: there is none to answer.
    if (is_target(arg)) found_.reset();
    return true;
  }
  bool positional(std::size_t arg, std::string_view word) noexcept { return note(arg, word); }
  bool trailing(std::size_t arg, std::span<const std::string_view> list) noexcept {
    return list.empty() || note(arg, list.back());
  }
  // Only the first level's words are its own, a global argument's aside: a subcommand's
  // may reuse the name.
  bool descend(const CommandNode* /*child*/) const noexcept { return global_; }
  bool help_step(const CommandNode* /*target*/) const noexcept { return false; }

  bool note(std::size_t arg, std::string_view value) noexcept {
    if (is_target(arg)) found_ = value;
    return true;
  }
  bool is_target(std::size_t arg) const noexcept {
    if (arg < detail::kGlobalArg) return arg == target_ && reader_.command() == first_;
    return arg - detail::kGlobalArg == target_ && reader_.global_owner() == first_;
  }

  detail::Reader<Probe> reader_;
  std::size_t target_;
  bool global_;
  const CommandNode* first_ = nullptr;
  std::optional<std::string_view> found_;
  std::uint64_t times_ = 0;
};

}  // namespace

std::optional<std::string> Command::typed_value(std::span<const std::string_view> argv,
                                                std::string_view id) const noexcept {
  try {
    const Arg* arg = find_arg(id);
    if (arg == nullptr) return std::nullopt;
    const auto target = static_cast<std::size_t>(arg - node_->args);
    auto words = argv.empty() ? argv : argv.subspan(1);
    // A scratch arena for the files' words: the answer is copied out, so the tree's
    // arena need not keep them. On the heap, as it is large for a stack.
    std::unique_ptr<Arena> scratch;
    if (detail::root_of(node_)->response_files && detail::names_response_file(words)) {
      scratch = std::make_unique<Arena>();
      auto expanded = detail::expand_response_files(*scratch, words);
      if (!expanded) return std::nullopt;
      words = *expanded;
    }
    Probe probe(words, target, arg->is_global());
    const std::optional<std::string_view> found = probe.run(node_);
    if (!found) return std::nullopt;
    if (arg->is_counted()) {
      std::string count;
      ValueTraits<std::uint64_t>::write(count, probe.times());
      return count;
    }
    return std::string(*found);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

ColorChoice Command::typed_color(std::span<const std::string_view> argv,
                                 std::string_view id) const noexcept {
  const std::optional<std::string> on = typed_value(argv, id);
  if (!on) return ColorChoice::Auto;
  return *on == "true" ? ColorChoice::Always : ColorChoice::Never;
}

}  // namespace vesk::cmdline
