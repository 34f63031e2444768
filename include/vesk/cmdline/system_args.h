// SPDX-License-Identifier: MIT
// File: vesk/cmdline/system_args.h
//
// The program's command line as the system holds it, as UTF-8 words for a parse. On
// POSIX that is argv itself, viewed. On Windows argv is in the ANSI code page, which
// turns what it cannot spell into '?', so the words are read from the wide command line
// (GetCommandLineW, split by CommandLineToArgvW) and converted to UTF-8; a lone
// surrogate, which UTF-8 cannot hold, becomes U+FFFD. A program that passes argv itself
// keeps reading argv as before.
//
// Example:
//   int main(int argc, char** argv) {
//     const auto args = vesk::cmdline::args_from_system(argc, argv);
//     if (!args) return args.error().print() ? args.error().exit_code() : 1;
//     auto m = root.try_parse(*args);  // a span of the words, as argv was
//     // run_record and complete_from_env take args->argc() and args->argv().
//   }
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include <vesk/cmdline/error.h>
#include <vesk/expected.h>

namespace vesk::cmdline {

class SystemArgs;

// The words of the program's command line, argv[0] first; argc and argv as main got
// them. OutOfMemory when memory runs out.
[[nodiscard]] vesk::expected<SystemArgs, Error> args_from_system(int argc,
                                                                 const char* const* argv) noexcept;

// The words args_from_system read, owned (or, on POSIX, viewing argv, which lives as
// long as the program). Moving it keeps the words where they are.
class SystemArgs {
 public:
  SystemArgs(SystemArgs&&) noexcept = default;
  SystemArgs& operator=(SystemArgs&&) noexcept = default;
  SystemArgs(const SystemArgs&) = delete;
  SystemArgs& operator=(const SystemArgs&) = delete;
  ~SystemArgs() = default;

  [[nodiscard]] std::span<const std::string_view> words() const noexcept { return words_; }
  // What try_parse and Cli::parse_args take.
  operator std::span<const std::string_view>() const noexcept { return words_; }
  // For the calls that take main's pair: the same words, each ending with a zero byte,
  // and a null pointer after the last.
  [[nodiscard]] int argc() const noexcept { return static_cast<int>(words_.size()); }
  [[nodiscard]] const char* const* argv() const noexcept { return argv_; }

 private:
  SystemArgs() = default;
  friend vesk::expected<SystemArgs, Error> args_from_system(int argc,
                                                            const char* const* argv) noexcept;

  std::vector<char> text_;             // converted words, each with its zero (Windows)
  std::vector<const char*> pointers_;  // argv over text_ (Windows)
  std::vector<std::string_view> words_;
  const char* const* argv_ = nullptr;
};

}  // namespace vesk::cmdline
