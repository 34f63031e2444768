// SPDX-License-Identifier: MIT
// File: cmdline/help/render.h
//
// The texts shown to a user, rendered only on demand (an error, a help or version
// request), never while building or parsing. `bin` is the displayed program name: the
// one a parse derived from argv[0], or the tree's own for the public render_* calls.
#pragma once

#include <string>
#include <string_view>

#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/detail/nodes.h>
#include <vesk/cmdline/detail/tones.h>
#include <vesk/cmdline/terminal.h>

namespace vesk::cmdline::detail {

// What help says of the built-ins (completion shows the same words).
inline constexpr std::string_view kHelpCommandAbout =
    "Print this message or the help of the given subcommand(s)";
inline constexpr std::string_view kHelpOptionAbout = "Print help";
inline constexpr std::string_view kVersionOptionAbout = "Print version";

const CommandNode* root_of(const CommandNode* node) noexcept;
// The root's bin_name when set, else the root's name.
std::string_view default_bin_name(const CommandNode* node) noexcept;

// "tool live start": the bin name, then every command name below the root.
std::string command_path(const CommandNode* node, std::string_view bin);
// How an argument is named in messages: "--timeout <TIMEOUT>", "--all", "<ID>", "-m <M>".
std::string arg_display(const Arg& arg);
// An option's value as help and usage show it: "<TIMEOUT>".
std::string value_display(const Arg& arg);
// A positional as help lists it: "<ID>", "[ID]" when optional, "<MESSAGE>..." for a list.
std::string positional_display(const Arg& arg);
// The notes after an argument's help: "[default: 500]", "[possible values: a, b]"; empty
// when the argument has no default or is not a choice.
std::string default_note(const Arg& arg);
std::string possible_values_note(const Arg& arg);
// "[env: TODO_LIMIT=5]" with the variable's value when set (and not hidden), "[env:
// TODO_LIMIT]" otherwise; "[range: 1 to 100]". Empty when the argument has none.
std::string env_note(const Arg& arg);
std::string range_note(const Arg& arg);
// An argument's range as its type writes numbers: "1 to 100", "-0.5 to 0.5".
std::string range_text(const Arg& arg);
// How help and the pages name an option: "-v, --verbose...", "    --[no-]color".
std::string option_names(const Arg& arg);

// How a group names its member `arg`: "--all", "-a", "<ID>".
std::string member_name(const Arg& arg);
// A group of `node` as usage shows it: "<--a|--b>" when required, "[--a|--b]" when not.
std::string group_display(const CommandNode* node, const ArgGroup& group);
// What the groups of `node` ask of `arg`: "[exactly one of: --a, --b]", "[at most one
// of: ...]", "[at least one of: ...]", one per group that constrains; empty when none.
std::string group_note(const CommandNode* node, const Arg& arg);
// What `arg` requires and what excuses it: "[requires: --a, --b] [required unless: --x or
// --y]"; empty when neither. (Conflicts are said by the pages.)
std::string relation_note(const CommandNode* node, const Arg& arg);

// style_for(fd) without the colour: what a parse needs to lay out the texts of its error
// (colour is chosen where they are printed).
TextStyle layout_for(int fd) noexcept;

// "Usage: tool live start [OPTIONS] <ID>" on one line: what the pages and the Markdown
// reference show, and messages off a terminal.
std::string render_usage(const CommandNode* node, std::string_view bin);
// The same in `style`: on a terminal wrapped at its width, under "Usage: ".
void append_usage(StyledText& out, const CommandNode* node, std::string_view bin,
                  const TextStyle& style);
StyledText render_help(const CommandNode* node, std::string_view bin, const TextStyle& style);
std::string render_version(const CommandNode* node, std::string_view bin);

}  // namespace vesk::cmdline::detail
