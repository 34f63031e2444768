// SPDX-License-Identifier: MIT
// File: vesk/cmdline/run_record.h
//
// The main of a program whose command line is its records (record_command.h), in one
// call: Tab completion when the shell asks for it, the description of the command line
// when a build asks for it, the parse into the record, and an error, help or version
// shown as the engine shows them, with its exit status. The program's own code starts
// from the record:
//
//   int main(int argc, char** argv) {
//     return vesk::cmdline::run_record<Cli>(
//         argc, argv, vesk::cmdline::RunOptions().complete("TOOL_COMPLETE"),
//         [](const Cli& cli) { return go(cli); });
//   }
//
// vesk::config::run_record (<vesk/config/run_record.h>) also reads the settings file an
// option names. Nothing here throws; what the program's function throws is its own.
#pragma once

#include <cstdio>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <vesk/cmdline/arena.h>
#include <vesk/cmdline/command.h>
#include <vesk/cmdline/description.h>
#include <vesk/cmdline/error.h>
#include <vesk/cmdline/record_command.h>
#include <vesk/cmdline/record_take.h>
#include <vesk/cmdline/shell_completion.h>
#include <vesk/cmdline/value_source.h>

namespace vesk::cmdline {

namespace detail {

// The settings both run_records take, chainable; Derived is the options class.
template <class Derived>
class RunSettings {
 public:
  // The environment variable that asks for Tab completion (complete_from_env); none by
  // default.
  constexpr Derived& complete(const char* variable) noexcept {
    complete_ = variable;
    return static_cast<Derived&>(*this);
  }
  // The environment variable that asks for the description of the command line
  // (describe_from_env); none by default.
  constexpr Derived& describe(const char* variable) noexcept {
    describe_ = variable;
    return static_cast<Derived&>(*this);
  }
  // The id of the program's own --[no-]color flag: as typed on the line it colours the
  // error, help or version (Command::typed_color). Without it the terminal and NO_COLOR
  // decide.
  constexpr Derived& color(std::string_view id) noexcept {
    color_ = id;
    return static_cast<Derived&>(*this);
  }
  [[nodiscard]] constexpr const char* complete_variable() const noexcept { return complete_; }
  [[nodiscard]] constexpr const char* describe_variable() const noexcept { return describe_; }
  [[nodiscard]] constexpr std::string_view color_id() const noexcept { return color_; }

 private:
  const char* complete_ = nullptr;
  const char* describe_ = nullptr;
  std::string_view color_;
};

}  // namespace detail

// What run_record does besides the parse:
//   cmdline::RunOptions().complete("TOOL_COMPLETE").describe("TOOL_DESCRIBE").color("color")
class RunOptions final : public detail::RunSettings<RunOptions> {};

namespace detail {

// What the program's function returns, as an exit status: void is 0.
template <class Use, class T>
int run_use(Use& use, T&& record) {
  if constexpr (std::is_void_v<std::invoke_result_t<Use&, T&&>>) {
    use(std::forward<T>(record));
    return 0;
  } else {
    return static_cast<int>(use(std::forward<T>(record)));
  }
}

// The body of both run_records. `load(root, args)` gives the values the line leaves out
// as a vesk::expected<std::optional<S>, Error>, S a ValueSource, or is nullptr for none.
// `ids` are the argument ids of the root the options name: one the root lacks is the
// program's defect, reported before anything else happens.
template <class T, class Options, class Load, class Use>
int run_record_with(int argc, const char* const* argv, const RunSettings<Options>& options,
                    std::span<const std::string_view> ids, Load&& load, Use&& use) {
  const char* const complete = options.complete_variable();
  const std::string_view color = options.color_id();
  if (complete != nullptr) {
    if (std::optional<int> status = complete_from_env(complete, argc, argv, build_command<T>))
      return *status;
  }
  if (const char* const describe = options.describe_variable(); describe != nullptr) {
    if (std::optional<int> status = describe_from_env(describe, build_command<T>)) return *status;
  }
  Arena arena;
  std::optional<Command> root;
  std::vector<std::string_view> args;
  try {
    root.emplace(build_command<T>(arena));
    args.assign(argv, argv + argc);
  } catch (const std::bad_alloc&) {
    std::fputs("error: out of memory\n", stderr);
    return 1;
  }
  const ColorChoice colors = color.empty() ? ColorChoice::Auto : root->typed_color(args, color);
  // Not written whole, or no memory to render it: status 1.
  const auto fail = [&](const Error& e) { return e.print(colors) ? e.exit_code() : 1; };
  for (const std::string_view id : ids) {
    if (!id.empty() && root->find_arg(id) == nullptr)
      return fail(Error::undefined_id(id, root->name()));
  }
  const auto parse_and_use = [&](const ValueSource* source) {
    auto record = parse_record<T>(*root, args, source);
    if (!record) return fail(record.error());
    return run_use(use, std::move(*record));
  };
  if constexpr (std::is_null_pointer_v<std::remove_cvref_t<Load>>) {
    return parse_and_use(nullptr);
  } else {
    // Read before the parse that takes values from it; it outlives the record's use.
    const auto source = load(std::as_const(*root), std::span<const std::string_view>(args));
    if (!source) return fail(source.error());
    return parse_and_use(*source ? &**source : nullptr);
  }
}

}  // namespace detail

// Runs the program whose command line is the record T: answers Tab completion when
// options.complete() names a variable that is set, writes the description when
// options.describe() does (describe_from_env), else builds T's command, parses argv
// into a T and returns what use(T) returns (0 when it returns nothing). The tree and
// everything the parse read stay alive while use runs. Help and version are printed on
// standard output with status 0, an error with its usage on standard error with status 2
// (1 when it could not be written), both coloured as options.color() says.
template <Record T, class Use>
requires detail::DeclaresCommand<T> && std::is_default_constructible_v<T> &&
    std::is_invocable_v<Use&, T&&>
[[nodiscard]] int run_record(int argc, const char* const* argv, const RunOptions& options,
                             Use&& use) {
  const std::string_view ids[] = {options.color_id()};
  return detail::run_record_with<T>(argc, argv, options, ids, nullptr, use);
}

}  // namespace vesk::cmdline
