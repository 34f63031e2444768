// SPDX-License-Identifier: MIT
// File: tests/docs/vesk_docs_test.cpp
//
// vesk's manual pages and reference: the pages of the root and of `live start` and the
// reference entry of `poll` against their snapshots, one page for every visible command
// of the tree and none for a hidden one, and vesk-docs run as a user runs it (wrong
// arguments, a folder it cannot write, a write that fails half-way).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <vesk/cli/grammar.h>
#include <vesk/cmdline/docs.h>
#include "child_process.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using docs_test::arg;
using docs_test::slurp;
using docs_test::TempDir;
using test_support::ChildOptions;
using test_support::run_child;

const vesk::cmdline::ManOptions kOptions{
    .date = "2026-12-16", .section = "1", .manual = "User Commands"};

// Compares `text` with the snapshot `name`; with VESK_UPDATE_SNAPSHOTS=1 in the
// environment, writes it there instead (then review the change with git diff).
void expect_snapshot(const std::string& text, const std::string& name) {
  const fs::path path = fs::path(VESK_DOCS_SNAPSHOTS) / name;
  if (const char* update = std::getenv("VESK_UPDATE_SNAPSHOTS"); update && *update == '1') {
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  EXPECT_EQ(text, slurp(path))
      << "the snapshot " << path
      << " differs; if the change is meant, rewrite it with "
         "VESK_UPDATE_SNAPSHOTS=1 build/bin/docs_tests and review the diff";
}

TEST(VeskDocs, RootAndLiveStartPagesAndThePollEntryMatchTheirSnapshots) {
  vesk::cmdline::Arena arena;
  const vesk::cmdline::Command root = vesk::cli::build_root_command(arena);
  const auto page = vesk::cmdline::man_page(root, kOptions);
  ASSERT_TRUE(page.has_value());
  expect_snapshot(page->text, "vesk.1");
  const auto start =
      vesk::cmdline::man_page(*root.find_subcommand("live")->find_subcommand("start"), kOptions);
  ASSERT_TRUE(start.has_value());
  expect_snapshot(start->text, "vesk-live-start.1");
  const auto poll = vesk::cmdline::markdown_entry(*root.find_subcommand("poll"));
  ASSERT_TRUE(poll.has_value());
  expect_snapshot(*poll, "poll.md");
}

// A command as the documentation would name it.
struct Named {
  std::string path;  // "vesk live start"
  std::string page;  // "vesk-live-start"
  std::string name;  // "start"
};

// The commands the tree holds, walked here with the public handles: a visible command
// under visible parents gets a page; a hidden one, anything below it, and every alias,
// none.
void collect(const vesk::cmdline::Command& command, const Named& self, std::vector<Named>& visible,
             std::vector<Named>& hidden, bool under_hidden) {
  const bool hides = under_hidden || command.is_hidden();
  (hides ? hidden : visible).push_back(self);
  for (const vesk::cmdline::Command child : command.subcommands()) {
    const std::string name(child.name());
    collect(child, {self.path + " " + name, self.page + "-" + name, name}, visible, hidden, hides);
    for (const std::string_view alias : child.aliases()) {
      hidden.push_back({self.path + " " + std::string(alias), self.page + "-" + std::string(alias),
                        std::string(alias)});
    }
  }
}

TEST(VeskDocs, EveryVisibleCommandHasOnePageAndNoHiddenOneAny) {
  vesk::cmdline::Arena arena;
  const vesk::cmdline::Command root = vesk::cli::build_root_command(arena);
  std::vector<Named> visible;
  std::vector<Named> hidden;
  collect(root, {"vesk", "vesk", "vesk"}, visible, hidden, false);
  ASSERT_GT(hidden.size(), 2u);  // the grammar has hidden commands and aliases to leave out

  const auto pages = vesk::cmdline::man_pages(root, kOptions);
  ASSERT_TRUE(pages.has_value()) << pages.error().message();
  std::vector<std::string> names;
  for (const vesk::cmdline::ManPage& page : *pages) names.push_back(page.name);
  std::vector<std::string> expected;
  for (const Named& command : visible) expected.push_back(command.page);
  EXPECT_EQ(names, expected);

  // Nor does a hidden name show as an entry of its parent or a link anywhere.
  const auto reference = vesk::cmdline::markdown_reference(root);
  ASSERT_TRUE(reference.has_value());
  const auto roff = [](const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
  };
  for (const Named& command : hidden) {
    const std::string parent =
        command.page.substr(0, command.page.size() - command.name.size() - 1);
    for (const vesk::cmdline::ManPage& shown : *pages) {
      EXPECT_EQ(shown.text.find(roff(command.page)), std::string::npos) << command.page;
      if (shown.name == parent) {
        EXPECT_EQ(shown.text.find(".TP\n\\fB" + roff(command.name) + "\\fR\n"), std::string::npos)
            << command.page;
      }
    }
    EXPECT_EQ(reference->find("## " + command.path + "\n"), std::string::npos) << command.page;
    EXPECT_EQ(reference->find("(#" + command.page + ")"), std::string::npos) << command.page;
  }
}

TEST(VeskDocs, ManWritesEveryPageAsTheEngineGivesIt) {
  TempDir temp;
  const fs::path dir = temp.path / "made" / "man1";  // made with its parents
  const auto run = run_child(VESK_DOCS_PATH, {"man", "--date", "2026-12-16", arg(dir)});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  vesk::cmdline::Arena arena;
  const auto pages = vesk::cmdline::man_pages(vesk::cli::build_root_command(arena), kOptions);
  ASSERT_TRUE(pages.has_value());
  std::vector<std::string> names;
  for (const vesk::cmdline::ManPage& page : *pages) {
    names.push_back(page.file_name());
    EXPECT_EQ(slurp(dir / page.file_name()), page.text) << page.file_name();
    // For every reader, as the umask allows, not private as a temporary file is made.
    EXPECT_NE(fs::status(dir / page.file_name()).permissions() & fs::perms::others_read,
              fs::perms::none);
  }
  std::ranges::sort(names);
  EXPECT_EQ(temp.files(dir), names);  // and nothing else: no temporary file left
  // Written again, each page replaces the one there (a rename over an existing file,
  // which Windows refuses unless asked to replace).
  const auto again = run_child(VESK_DOCS_PATH, {"man", "--date", "2027-01-03", arg(dir)});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_TRUE(slurp(dir / "vesk.1").starts_with(".TH VESK 1 \"2027-01-03\" "));
  EXPECT_EQ(temp.files(dir), names);
}

// A folder named in accented and CJK letters is the folder the pages go to: the word
// arrives whole (on Windows through the wide command line) and names the file as typed.
TEST(VeskDocs, AFolderNamedInAnyLettersGetsThePages) {
  TempDir temp;
  const fs::path dir = temp.path / fs::path(u8"pagès-日本語");
  const auto run = run_child(VESK_DOCS_PATH, {"man", "--date", "2026-12-16", arg(dir)});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(slurp(dir / "vesk.1").starts_with(".TH VESK 1 \"2026-12-16\" "));
  EXPECT_EQ(temp.files(temp.path), std::vector<std::string>{arg(dir.filename())});
}

TEST(VeskDocs, TheDateComesFromSourceDateEpochWhenNotGiven) {
  TempDir temp;
  const struct {
    std::string epoch;
    int status;
    std::string header_or_error;
  } rows[] = {
      {"0", 0, ".TH VESK 1 \"1970-01-01\" "},
      {"1797422400", 0, ".TH VESK 1 \"2026-12-16\" "},
      {"soon", 1, "error: SOURCE_DATE_EPOCH is not a number of seconds: 'soon'\n"},
      {"-1", 1, "error: SOURCE_DATE_EPOCH is not a number of seconds: '-1'\n"},
  };
  for (const auto& row : rows) {
    ChildOptions options;
    options.env["SOURCE_DATE_EPOCH"] = row.epoch;
    const auto run = run_child(VESK_DOCS_PATH, {"man", arg(temp.path)}, options);
    EXPECT_EQ(run.status, row.status) << row.epoch;
    if (row.status == 0) {
      EXPECT_TRUE(slurp(temp.path / "vesk.1").starts_with(row.header_or_error)) << row.epoch;
    } else {
      EXPECT_EQ(run.err, row.header_or_error);
    }
  }
}

TEST(VeskDocs, WrongArgumentsGetTheUsageAndStatusTwo) {
  const struct {
    std::vector<std::string> args;
    std::string first_line;
    std::string usage;
  } rows[] = {
      {{},
       "error: 'vesk-docs' requires a subcommand but one was not provided",
       "Usage: vesk-docs <COMMAND>"},
      {{"man"},
       "error: the following required argument was not provided: <DIR>",
       "Usage: vesk-docs man [OPTIONS] <DIR>"},
      {{"man", "a", "b"},
       "error: unexpected argument 'b' found",
       "Usage: vesk-docs man [OPTIONS] <DIR>"},
      {{"man", "--date"},
       "error: a value is required for '--date <DATE>' but none was supplied",
       "Usage: vesk-docs man [OPTIONS] <DIR>"},
      {{"markdown", "extra"},
       "error: unexpected argument 'extra' found",
       "Usage: vesk-docs markdown [OPTIONS]"},
      {{"html"}, "error: unrecognized subcommand 'html'", "Usage: vesk-docs <COMMAND>"},
      {{"man", "--date", "16.12.2026", "d"},
       "error: invalid value '16.12.2026' for '--date <DATE>': a date is YYYY-MM-DD",
       "Usage: vesk-docs man [OPTIONS] <DIR>"},
      {{"man", "--date=", "d"},
       "error: invalid value '' for '--date <DATE>': a date is YYYY-MM-DD",
       "Usage: vesk-docs man [OPTIONS] <DIR>"},
      {{"man", "--date", "2026-13-01", "d"},
       "error: invalid value '2026-13-01' for '--date <DATE>': a date is YYYY-MM-DD",
       "Usage: vesk-docs man [OPTIONS] <DIR>"},
  };
  for (const auto& row : rows) {
    const auto run = run_child(VESK_DOCS_PATH, row.args);
    EXPECT_EQ(run.status, 2) << row.first_line;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), row.first_line);
    EXPECT_NE(run.err.find(row.usage + "\n"), std::string::npos) << run.err;
  }
  const auto help = run_child(VESK_DOCS_PATH, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("  man       Write one manual page per visible command"),
            std::string::npos)
      << help.out;
}

TEST(VeskDocs, AFolderThatCannotBeWrittenIsNamedAndStatusIsOne) {
  TempDir temp;
  const fs::path file = temp.path / "a-file";
  std::ofstream(file) << "not a folder";
  const auto inside_file = run_child(VESK_DOCS_PATH, {"man", arg(file / "man1")});
  EXPECT_EQ(inside_file.status, 1);
  const std::string named = "error: cannot make the folder '" + arg(file / "man1") + "': ";
  EXPECT_TRUE(inside_file.err.starts_with(named)) << inside_file.err;
#ifndef _WIN32  // the system's own words for it
  EXPECT_EQ(inside_file.err, named + "Not a directory\n");
#endif
  const auto is_file = run_child(VESK_DOCS_PATH, {"man", arg(file)});
  EXPECT_EQ(is_file.status, 1);
  EXPECT_NE(is_file.err.find("'" + arg(file) + "'"), std::string::npos) << is_file.err;
  EXPECT_EQ(slurp(file), "not a folder");
}

// A write that fails half-way (here the file size limit, 1 KiB, below the root page's
// size): the error names the page and the folder, and no page is left under its name,
// whole or not, nor the temporary file.
TEST(VeskDocs, APageThatFailsHalfWayIsNeverLeftUnderItsName) {
#ifdef _WIN32
  GTEST_SKIP() << "a file size limit is set through a POSIX shell";
#endif
  TempDir temp;
  const auto run = run_child(
      "/bin/bash",
      {"-c", "ulimit -f 1; trap '' XFSZ; exec \"$0\" man \"$1\"", VESK_DOCS_PATH, arg(temp.path)});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "error: cannot write the manual page vesk.1 into '" + arg(temp.path) +
                         "': File too large\n");
  EXPECT_EQ(temp.files(temp.path), std::vector<std::string>{});
}

TEST(VeskDocs, MarkdownGoesToStandardOutputAndAFailedWriteIsStatusOne) {
  const auto run = run_child(VESK_DOCS_PATH, {"markdown"});
  EXPECT_EQ(run.status, 0);
  vesk::cmdline::Arena arena;
  EXPECT_EQ(run.out,
            vesk::cmdline::markdown_reference(vesk::cli::build_root_command(arena)).value());
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no device whose writes fail, as /dev/full";
#endif
  ChildOptions full;
  full.stdout_path = "/dev/full";
  const auto failed = run_child(VESK_DOCS_PATH, {"markdown"}, full);
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "error: cannot write to standard output\n");
}

}  // namespace
