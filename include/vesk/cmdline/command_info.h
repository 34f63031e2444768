// SPDX-License-Identifier: MIT
// File: vesk/cmdline/command_info.h
//
// What a record declares of its own command (record_command.h builds the command from
// it): the name, and the setters of Command that take no tree, as a constant.
//
//   static constexpr auto command = CommandInfo("list").about("List items").alias("ls");
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace vesk::cmdline {

class CommandInfo {
 public:
  constexpr explicit CommandInfo(std::string_view name) noexcept : name_(name) {}

  constexpr CommandInfo& about(std::string_view text) noexcept {
    about_ = text;
    return *this;
  }
  constexpr CommandInfo& version(std::string_view text) noexcept {
    version_ = text;
    return *this;
  }
  // A hidden alias; at most kMaxAliases: a further one does not compile in a constant
  // (and is dropped elsewhere).
  constexpr CommandInfo& alias(std::string_view name) noexcept {
    if (alias_count_ == kMaxAliases) {
      too_many_aliases();
      return *this;
    }
    aliases_[alias_count_++] = name;
    return *this;
  }
  constexpr CommandInfo& hide(bool on = true) noexcept {
    hidden_ = on;
    return *this;
  }
  constexpr CommandInfo& help_on_empty(bool on = true) noexcept {
    help_on_empty_ = on;
    return *this;
  }
  constexpr CommandInfo& response_files(bool on = true) noexcept {
    response_files_ = on;
    return *this;
  }

  static constexpr std::size_t kMaxAliases = 4;
  constexpr std::string_view name() const noexcept { return name_; }
  constexpr std::string_view about() const noexcept { return about_; }
  constexpr std::string_view version() const noexcept { return version_; }
  constexpr std::span<const std::string_view> aliases() const noexcept {
    return {aliases_.data(), alias_count_};
  }
  constexpr bool is_hidden() const noexcept { return hidden_; }
  constexpr bool is_help_on_empty() const noexcept { return help_on_empty_; }
  constexpr bool has_response_files() const noexcept { return response_files_; }

 private:
  // Not constexpr: a fifth alias in a constant stops the compilation here.
  static void too_many_aliases() noexcept {}

  std::string_view name_;
  std::string_view about_;
  std::string_view version_;
  std::array<std::string_view, kMaxAliases> aliases_{};
  std::size_t alias_count_ = 0;
  bool hidden_ = false;
  bool help_on_empty_ = false;
  bool response_files_ = false;
};

}  // namespace vesk::cmdline
