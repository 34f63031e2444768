// SPDX-License-Identifier: MIT
// File: vesk/cmdline/complete.h
//
// What a shell should offer for one word of a command line, answered from the command
// tree with the parser's own reading of the words before it. The shell side (see
// shell_completion.h) only passes the line in and prints the answer.
//
// Example:
//   const std::string_view words[] = {"live", "li"};  // after the program's name
//   auto c = cmdline::complete(root, words, 1);       // {"list", "list-psyches"}
//
// What is offered for the word at `index`:
//   - a word that begins with "--": the long options of the current command that it
//     still accepts there (not one already given unless it appends, not one that
//     conflicts with one given), then the global options it inherits (Arg::global, as
//     the parser would bind them there), "--help", and "--version" where the command has
//     one; a lone "-": the short forms and then the long forms;
//   - after an option that takes a separate value: that value's candidates;
//   - at a command with subcommands, before any positional: its visible subcommands in
//     their order (unless one of its own required arguments is still missing) and
//     "help" (after "help", the subcommands of the command named so far);
//   - otherwise the next positional's candidates;
//   - after "--", or once a trailing list has its first value, no option: every word is a
//     value;
//   - a word "--name=...": the values of the long option it names exactly (as the parser
//     reads it), each spelled with "--name=" in front, or file names after "--name=";
//     nothing for a flag, a name no option has, or an option the parser would refuse
//     there (given twice, in conflict);
//   - nothing after a word the parser refuses as an unknown subcommand: where a command
//     has subcommands and no positional would take the word.
// A value's candidates are the argument's possible values (its own, or its type's words),
// file names for a type that asks for them (a path: `files`), and
// nothing for free text and numbers. Hidden commands and aliases are never offered; typed
// in full they still lead to their command. Only candidates that begin with the word as
// typed so far are returned. Other words the parser would refuse before the cursor (an
// unknown option, a word too many) are passed over, so a slip earlier on the line does
// not stop completion.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include <vesk/cmdline/command.h>
#include <vesk/cmdline/error.h>
#include <vesk/expected.h>

namespace vesk::cmdline {

struct Candidate {
  std::string_view word;         // as it goes on the line; views the tree's texts
  std::string_view description;  // the help text; may be empty
  friend bool operator==(const Candidate&, const Candidate&) = default;
};

struct Completion {
  std::vector<Candidate> candidates;
  // The word is a file name: the shell should offer its own file names as well.
  bool files = false;
  // With `files`: the part of the word before the file name, which stays as typed
  // ("--out=" of "--out=re"); empty when the whole word is the file name. Views the
  // word being completed.
  std::string_view file_prefix;
};

// The candidates for words[index]. `words` are the words after the program's name;
// `index` may be words.size(), a new empty word after the last. Words after `index` are
// not read. The candidates view texts of the tree: they live as long as it does. The one
// allocation from the heap is the result's list: the walk keeps its state, and the
// spelling of option names, in the tree's arena, which (as with try_parse) grows by a
// little with every call. Errors: IndexOutOfRange (an index past words.size(); its
// subject is the index), OutOfMemory.
[[nodiscard]] vesk::expected<Completion, Error> complete(const Command& root,
                                                         std::span<const std::string_view> words,
                                                         std::size_t index) noexcept;

}  // namespace vesk::cmdline
