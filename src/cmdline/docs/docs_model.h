// SPDX-License-Identifier: MIT
// File: cmdline/docs/docs_model.h
//
// What the documentation of a command holds, worked out once from the tree for both
// writers (roff and Markdown), which only lay it out and escape it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <vesk/cmdline/detail/nodes.h>
#include <vesk/cmdline/docs.h>
#include <vesk/cmdline/error.h>
#include <vesk/expected.h>

namespace vesk::cmdline::detail {

// One line of an Arguments or Options list.
struct DocEntry {
  char short_name = '\0';          // options: "-t"
  std::string_view long_name;      // options: "--timeout"
  std::string_view dashes = "--";  // before the long name: "--[no-]" for a negatable flag
  std::string value;               // "<TIMEOUT>" for an option, "<ID>", "[ID]", "<WORDS>..."
  // The help on one line, then the notes: "[default: 500]", "[possible values: a, b]",
  // "[conflicts with: --all]", "[requires: --due]", "[required unless: --file]", "[env:
  // NAME]", "[range: 1 to 9]", "[exactly one of: --a, --b]", "[required]"; empty when there
  // is neither.
  std::string text;
};

struct DocChild {
  std::string_view name;  // "start"
  std::string help;       // its about, on one line
  std::string page;       // "tool-live-start"
};

struct DocCommand {
  std::string path;         // "tool live start"
  std::string page;         // "tool-live-start"
  std::string usage;        // "tool live start [OPTIONS] <ID>"
  std::string about;        // on one line
  std::string version;      // on one line; empty when it has none (or only blanks)
  std::string parent_page;  // empty for the root
  std::vector<DocEntry> arguments;
  std::vector<DocEntry> options;  // the command's own, then -h/--help and -V/--version
  // Those of its ancestors that may be given after it too (Arg::global), root's first.
  std::vector<DocEntry> global_options;
  std::vector<DocChild> children;  // the visible subcommands
};

vesk::expected<DocCommand, Error> describe_command(const CommandNode* node);

// Every visible command under and including `root`, depth first, root first (nothing
// below a hidden command); refuses a name that cannot be part of a page name, and two
// commands with the same page name (DuplicateName, naming the page).
vesk::expected<std::vector<DocCommand>, Error> describe_tree(const CommandNode* root);

}  // namespace vesk::cmdline::detail
