// SPDX-License-Identifier: MIT
// File: vesk/cmdline/shell_completion.h
//
// Tab completion in bash, zsh and fish for any program built on the engine, switched on
// by an environment variable the program names. One call at the top of main:
//
//   int main(int argc, char** argv) {
//     if (auto status = cmdline::complete_from_env("TOOL_COMPLETE", argc, argv, build_tree))
//       return *status;
//     ...
//   }
//
// where build_tree is any callable that builds the root command in the arena it is given.
// Then, in the user's shell:
//
//   bash:  source <(TOOL_COMPLETE=bash tool)
//   zsh:   source <(TOOL_COMPLETE=zsh tool)        (after compinit)
//   fish:  TOOL_COMPLETE=fish tool | source
//
// The protocol (the variable holds the shell's name, "bash", "zsh" or "fish"):
//   - no argument after the program's name: print the shell's registration script for
//     the program's name (the last component of argv[0]), status 0;
//   - "INDEX WORD...": the words of the line after the program's name and the index of
//     the one being completed (INDEX may be the number of words: a new, empty word). bash
//     sends the words as typed and the program takes bash's quoting off (expanding
//     nothing); zsh and fish send them unquoted. Print the answer, status 0: a first
//     line "files" when the shell should offer file names too, else "nofiles"; "files"
//     carries, each after a tab, for bash the file name typed so far, unquoted, and then
//     the head before it in the word that stays as typed ("--out=" of "--out=re"), when
//     there is one. Then one candidate per line, the whole word as the shell wants it:
//     bash the text to insert (escaped for the quote the typed word stands in, none
//     where no safe form exists), zsh and fish "word<TAB>description" or the word alone.
//     A candidate holding a control character cannot be passed on a line and is left
//     out; a description is the first sentence of the help text on one line, cut to at
//     most 60 columns ("..." marks a cut).
//   - anything else (an unknown shell, an index that is not a number or is past the
//     words, a program name a script cannot carry safely): a message on standard error,
//     status 2.
// The scripts pass each word to the program as one argument and insert the answers as
// data; nothing typed or answered is run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <vesk/cmdline/arena.h>
#include <vesk/cmdline/command.h>
#include <vesk/cmdline/error.h>
#include <vesk/expected.h>

namespace vesk::cmdline {

enum class Shell : std::uint8_t { Bash, Zsh, Fish };

[[nodiscard]] std::optional<Shell> shell_from_name(std::string_view name) noexcept;

// The script that registers completion for `program` in `shell`; it calls the program
// back with `variable` set. Fails with UnsafeName when `program` holds a character other
// than letters, digits and "._+-" or begins with '-', or `variable` is not a shell
// variable name (the subject: that name); OutOfMemory.
[[nodiscard]] vesk::expected<std::string, Error> completion_script(
    Shell shell, std::string_view program, std::string_view variable) noexcept;

// The answer to "INDEX WORD..." (`request`, the arguments after the program's name), in
// `shell`'s form. Fails on a malformed request: MissingRequiredArgument (no INDEX),
// InvalidValue (INDEX not a number), IndexOutOfRange (INDEX past the words); the subject
// is INDEX as given. OutOfMemory.
[[nodiscard]] vesk::expected<std::string, Error> completion_answer(
    const Command& root, Shell shell, std::span<const std::string_view> request) noexcept;

// The whole exchange for argv (program name first) when `shell_name` came from
// `variable`: prints the script or the answer on standard output, or a message on
// standard error ("error: " and the message of the Error), and returns the exit status
// (0, 1 when standard output fails, 2).
[[nodiscard]] int run_completion(const Command& root, std::string_view shell_name,
                                 std::string_view variable,
                                 std::span<const std::string_view> argv) noexcept;

// Answers the shell when the environment variable `variable` is set and not empty, and
// returns the exit status; otherwise does nothing (not even build the tree) and returns
// nothing. `build` is called as build(arena) and returns the root Command.
template <class Build>
requires std::is_invocable_r_v<Command, Build&, Arena&>
[[nodiscard]] std::optional<int> complete_from_env(const char* variable, int argc,
                                                   const char* const* argv,
                                                   Build&& build) noexcept {
  const char* shell = std::getenv(variable);
  if (shell == nullptr || *shell == '\0') return std::nullopt;
  try {
    Arena arena;
    const Command root = build(arena);
    const std::vector<std::string_view> args(argv, argv + argc);
    return run_completion(root, shell, variable, args);
  } catch (const std::bad_alloc&) {
    std::fputs("error: out of memory\n", stderr);
    return 2;
  }
}

}  // namespace vesk::cmdline
