// SPDX-License-Identifier: MIT
// File: vesk/cmdline/docs.h
//
// Manual pages (man(7)) and a Markdown reference written from a command tree, the same
// tree that parses, so the documentation cannot drift from the grammar.
//
// What is documented: every visible command (hidden commands, everything below them and
// hidden aliases appear nowhere), in the tree's order, root first, each with its usage
// line, its description, its arguments and options (value name, help, default, possible
// values, what it conflicts with, whether it is required, the built-in -h/--help and
// -V/--version) and its visible subcommands. Help texts are written on one line each:
// runs of blanks, line breaks and other control characters become one blank.
//
// A page is named after the command's path joined with '-' ("tool-live-start") and its
// file is that name, '.' and the section ("tool-live-start.1"). Sections: NAME,
// SYNOPSIS, DESCRIPTION, ARGUMENTS, OPTIONS, COMMANDS (each pointing to its page),
// VERSION (the root's, when it has one) and SEE ALSO (the parent and the children).
// Every text is escaped for roff: backslashes, a '.' or '\'' that would begin a line,
// '-' as "\-" (so that an option copied from the page is typed as it is shown), quotes,
// and every character outside ASCII as "\[uXXXX]"; the pages are plain ASCII.
//
// Example:
//   auto pages = cmdline::man_pages(root, {.date = "2026-12-16"});
//   if (!pages) return report(pages.error().message());
//   for (const cmdline::ManPage& page : *pages) write(page.file_name(), page.text);
//
// Errors are values (error.h): no exception leaves these functions. UnsafeName: a name
// that cannot be part of a file or anchor name (anything but letters, digits and "._+-",
// or a leading '-'), of a command, the program or the section; its subject is the
// command path ("tool live start") or the section. DuplicateName: two commands would get
// the same page (the subject: the page's name) or the same anchor (the command path).
// OutOfMemory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <vesk/cmdline/command.h>
#include <vesk/cmdline/error.h>
#include <vesk/expected.h>

namespace vesk::cmdline {

struct ManOptions {
  // The page's date, shown in its footer ("2026-12-16").
  std::string_view date;
  // The manual section: a digit, then lower-case letters or digits ("1", "8", "3p").
  std::string_view section = "1";
  // The title of the manual, shown in the header.
  std::string_view manual = "User Commands";
};

struct ManPage {
  std::string name;     // "tool-live-start"
  std::string section;  // "1"
  std::string text;     // the page in man(7)
  [[nodiscard]] std::string file_name() const { return name + '.' + section; }
};

// One page for each visible command under and including `root`, root first.
[[nodiscard]] vesk::expected<std::vector<ManPage>, Error> man_pages(
    const Command& root, const ManOptions& options) noexcept;

// The page of one command (hidden or not), as man_pages writes it.
[[nodiscard]] vesk::expected<ManPage, Error> man_page(const Command& command,
                                                      const ManOptions& options) noexcept;

// One document: a title, then an entry for each visible command under and including
// `root`, root first, each a "## tool live start" heading that the entries of its parent
// link to.
[[nodiscard]] vesk::expected<std::string, Error> markdown_reference(const Command& root) noexcept;

// The entry of one command, as markdown_reference writes it.
[[nodiscard]] vesk::expected<std::string, Error> markdown_entry(const Command& command) noexcept;

}  // namespace vesk::cmdline
