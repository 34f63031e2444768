// SPDX-License-Identifier: MIT
// File: vesk/cmdline/value_source.h
//
// Values for the arguments a command line leaves out, from a source of the program's
// choosing (a config file in practice: see vesk/config), consulted after the line and
// the argument's environment variable and before its default:
//
//   auto m = root.try_parse(argv, config);   // config: a ValueSource
//
// The engine asks the source once for each argument of each command on the parse's path
// that the line and the environment left without a value, and passes its words through
// the argument's checks as if typed; an error about one of them ends with the origin the
// source gave ("... (from todo.toml:3:9)"). A flag's word is "true" or "false", a
// counted flag's a number, a list's one word per value.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include <vesk/cmdline/arg.h>

namespace vesk::cmdline {

class Command;

struct SourcedValues {
  // Viewed, not copied: they must live as long as the Matches of the parse.
  std::span<const std::string_view> words;
  // Where they were written, for an error: "todo.toml:3:9".
  std::string_view origin;
};

class ValueSource {
 public:
  virtual ~ValueSource() = default;
  // The values of `arg`, an argument of `command`, or none.
  [[nodiscard]] virtual std::optional<SourcedValues> find(const Command& command,
                                                          const Arg& arg) const noexcept = 0;

 protected:
  ValueSource() = default;
  ValueSource(const ValueSource&) = default;
  ValueSource& operator=(const ValueSource&) = default;
};

}  // namespace vesk::cmdline
