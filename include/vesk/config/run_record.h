// SPDX-License-Identifier: MIT
// File: vesk/config/run_record.h
//
// cmdline::run_record (<vesk/cmdline/run_record.h>) with a settings file: the TOML file
// that the program's --config option names, on the line or through its environment
// variable, is read before the parse (ConfigFile::load_named_by), which takes from it
// what the line and the environment leave out.
//
//   int main(int argc, char** argv) {
//     return vesk::config::run_record<todo::Todo>(
//         argc, argv,
//         vesk::config::RunOptions().complete("TODO_COMPLETE").color("color").config("config"),
//         print);
//   }
//
// A file that cannot be read, or holds a key or value the tree refuses, is an error shown
// as a parse error is, with status 2.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include <vesk/cmdline/command.h>
#include <vesk/cmdline/record.h>
#include <vesk/cmdline/run_record.h>
#include <vesk/config/config_file.h>
#include <vesk/expected.h>

namespace vesk::config {

// cmdline::RunOptions and the settings file:
//   config::RunOptions().complete("TOOL_COMPLETE").color("color").config("config")
class RunOptions final : public cmdline::detail::RunSettings<RunOptions> {
 public:
  // The id of the program's option that names the settings file; none by default.
  constexpr RunOptions& config(std::string_view id) noexcept {
    config_ = id;
    return *this;
  }
  [[nodiscard]] constexpr std::string_view config_id() const noexcept { return config_; }

 private:
  std::string_view config_;
};

// As cmdline::run_record, the values the line leaves out taken from the file the argument
// options.config() names, when it names one.
template <cmdline::Record T, class Use>
requires cmdline::detail::DeclaresCommand<T> && std::is_default_constructible_v<T> &&
    std::is_invocable_v<Use&, T&&>
[[nodiscard]] int run_record(int argc, const char* const* argv, const RunOptions& options,
                             Use&& use) {
  const std::string_view config = options.config_id();
  const std::string_view ids[] = {options.color_id(), config};
  return cmdline::detail::run_record_with<T>(
      argc, argv, options, ids,
      [config](const cmdline::Command& root, std::span<const std::string_view> args) {
        if (config.empty()) return vesk::expected<std::optional<ConfigFile>, cmdline::Error>();
        return ConfigFile::load_named_by(root, args, config);
      },
      use);
}

}  // namespace vesk::config
