// SPDX-License-Identifier: MIT
// File: tests/cmdline/docs_test.cpp
//
// Manual pages and the Markdown reference of a tree: which commands get a page, what a
// page holds, how every text is escaped for roff and for Markdown, and the names that
// are refused. (The pages of the vesk grammar go through mandoc and groff in
// tests/docs.)
#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>
#include <string>
#include <vector>

#include <vesk/cmdline/docs.h>
#include "environment.h"
#include "fixture.h"

namespace {

using vesk::cmdline::Arena;
using vesk::cmdline::Arg;
using vesk::cmdline::ArgAction;
using vesk::cmdline::Command;
using vesk::cmdline::ErrorKind;

const vesk::cmdline::ManOptions kOptions{
    .date = "2026-12-16", .section = "1", .manual = "User Commands"};

std::vector<vesk::cmdline::ManPage> pages_of(const Command& root) {
  auto pages = vesk::cmdline::man_pages(root, kOptions);
  EXPECT_TRUE(pages.has_value()) << pages.error().message();
  return pages ? *pages : std::vector<vesk::cmdline::ManPage>{};
}

TEST(Docs, OnePagePerVisibleCommandAndNothingHiddenAnywhere) {
  Arena arena;
  const Command root = fixture::build(arena);
  // Below a hidden command nothing is shown either, whatever its own mark.
  Command inner(arena, "inner");
  inner.about("Inside the secret");
  root.find_subcommand("secret")->subcommand(inner);

  const auto pages = pages_of(root);
  std::vector<std::string> names;
  for (const auto& page : pages) names.push_back(page.file_name());
  EXPECT_EQ(names,
            (std::vector<std::string>{"tool.1", "tool-run.1", "tool-list.1", "tool-note.1",
                                      "tool-live.1", "tool-live-start.1", "tool-live-stop.1"}));
  const auto reference = vesk::cmdline::markdown_reference(root);
  ASSERT_TRUE(reference.has_value());
  std::vector<std::string> texts{*reference};
  for (const auto& page : pages) texts.push_back(page.text);
  for (const std::string& text : texts) {
    for (std::string_view hidden : {"secret", "inner", "Hidden", "go"}) {
      EXPECT_EQ(text.find(hidden), std::string::npos) << hidden << " in\n" << text;
    }
  }
  std::vector<std::string> headings;
  for (std::size_t at = reference->find("\n## "); at != std::string::npos;
       at = reference->find("\n## ", at + 1)) {
    headings.push_back(reference->substr(at + 4, reference->find('\n', at + 1) - at - 4));
  }
  EXPECT_EQ(headings, (std::vector<std::string>{"tool", "tool run", "tool list", "tool note",
                                                "tool live", "tool live start", "tool live stop"}));
}

// The root of a group: the version, the commands with their pages, and links down.
TEST(Docs, RootPageWholeAndALeafPointsBackUp) {
  Arena arena;
  const auto pages = pages_of(fixture::build(arena));
  ASSERT_EQ(pages.size(), 7u);
  EXPECT_EQ(pages[0].text, R"(.TH TOOL 1 "2026-12-16" "tool 2.3.4" "User Commands"
.nh
.ad l
.SH NAME
tool \- Does things with files
.SH SYNOPSIS
\fBtool\fR [COMMAND]
.SH DESCRIPTION
Does things with files
.SH OPTIONS
.TP
\fB\-h\fR, \fB\-\-help\fR
Print help
.TP
\fB\-V\fR, \fB\-\-version\fR
Print version
.SH COMMANDS
.TP
\fBrun\fR
Run a file
.br
See \fBtool\-run\fR(1).
.TP
\fBlist\fR
List things
.br
See \fBtool\-list\fR(1).
.TP
\fBnote\fR
Write a note
.br
See \fBtool\-note\fR(1).
.TP
\fBlive\fR
Live things
.br
See \fBtool\-live\fR(1).
.SH VERSION
2.3.4
.SH SEE ALSO
.BR tool\-run (1),
.BR tool\-list (1),
.BR tool\-note (1),
.BR tool\-live (1)
)");
  // A leaf: arguments before options, a default, short and long names, a value name,
  // an argument with no help keeping its place; the parent's page and no version.
  EXPECT_EQ(pages[1].text, R"(.TH TOOL\-RUN 1 "2026-12-16" "tool 2.3.4" "User Commands"
.nh
.ad l
.SH NAME
tool\-run \- Run a file
.SH SYNOPSIS
\fBtool run\fR [OPTIONS] <FILE> [MODE]
.SH DESCRIPTION
Run a file
.SH ARGUMENTS
.TP
\fI<FILE>\fR
File to run
.TP
\fI[MODE]\fR
[default: fast]
.SH OPTIONS
.TP
\fB\-\-timeout\fR \fI<TIMEOUT>\fR
Timeout in milliseconds [default: 500]
.TP
\fB\-\-limit\fR \fI<LIMIT>\fR
\&
.TP
\fB\-\-out\fR \fI<OUT>\fR
\&
.TP
\fB\-v\fR, \fB\-\-verbose\fR
\&
.TP
\fB\-\-tag\fR \fI<TAG>\fR
\&
.TP
\fB\-m\fR, \fB\-\-message\fR \fI<MESSAGE>\fR
A note
.TP
\fB\-h\fR, \fB\-\-help\fR
Print help
.SH SEE ALSO
.BR tool (1)
)");
}

// Conflicts are shown on both sides, required options say so, choices list their words;
// the same notes in both writers.
TEST(Docs, NotesOfConflictsRequirementsDefaultsAndChoices) {
  static constexpr std::string_view kModes[] = {"fast", "slow"};
  Arena arena;
  Command root(arena, "t");
  root.arg(Arg("all").long_name("all").action(ArgAction::SetTrue).value_type<bool>())
      .arg(Arg("id").value_name("ID").conflicts_with("all"))
      .arg(Arg("key").long_name("key").short_name('k').required().help("The key"))
      .arg(Arg("mode").long_name("mode").possible_values(kModes).default_value("fast"));
  const auto page = vesk::cmdline::man_page(root, kOptions);
  ASSERT_TRUE(page.has_value());
  EXPECT_NE(page->text.find(".TP\n\\fI[ID]\\fR\n[conflicts with: \\-\\-all]\n"), std::string::npos)
      << page->text;
  EXPECT_NE(page->text.find(".TP\n\\fB\\-\\-all\\fR\n[conflicts with: <ID>]\n"), std::string::npos);
  EXPECT_NE(page->text.find("\\fB\\-k\\fR, \\fB\\-\\-key\\fR \\fI<KEY>\\fR\nThe key [required]\n"),
            std::string::npos);
  EXPECT_NE(
      page->text.find(
          "\\fB\\-\\-mode\\fR \\fI<MODE>\\fR\n[default: fast] [possible values: fast, slow]\n"),
      std::string::npos);
  const auto entry = vesk::cmdline::markdown_entry(root);
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(*entry, R"(## t

```text
t [OPTIONS] [ID]
```

**Arguments**

- `[ID]`: \[conflicts with: --all\]

**Options**

- `--all`: \[conflicts with: \<ID\>\]
- `-k`, `--key <KEY>`: The key \[required\]
- `--mode <MODE>`: \[default: fast\] \[possible values: fast, slow\]
- `-h`, `--help`: Print help
)");
}

// Counts, negations, variables, ranges and relations: the notes a reader needs to use
// them, never a variable's value (pages are the same wherever they are made).
TEST(Docs, NotesOfCountsNegationsVariablesRangesAndRelations) {
  Arena arena;
  Command root(arena, "t");
  root.arg(Arg("verbose").short_name('v').long_name("verbose").action(ArgAction::Count))
      .arg(Arg("color").long_name("color").action(ArgAction::SetTrue).negatable().help("Colour"))
      .arg(Arg("limit").long_name("limit").value_name("N").value_type<double>().range(0.5, 10).env(
          "T_LIMIT"))
      .arg(Arg("remind").long_name("remind").requires_arg("due"))
      .arg(Arg("due").long_name("due").required_unless("remind"));
  vesk_test::set_env("T_LIMIT", "7");
  const auto entry = vesk::cmdline::markdown_entry(root);
  const auto page = vesk::cmdline::man_page(root, kOptions);
  vesk_test::unset_env("T_LIMIT");
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(*entry, R"(## t

```text
t [OPTIONS]
```

**Options**

- `-v`, `--verbose`: \[counted: each use adds one\]
- `--[no-]color`: Colour
- `--limit <N>`: \[env: T\_LIMIT\] \[range: 0.5 to 10\]
- `--remind <REMIND>`: \[requires: --due\]
- `--due <DUE>`: \[required unless: --remind\]
- `-h`, `--help`: Print help
)");
  ASSERT_TRUE(page.has_value());
  EXPECT_NE(page->text.find("\\fB\\-\\-[no\\-]color\\fR\nColour\n"), std::string::npos)
      << page->text;
  EXPECT_NE(page->text.find("[env: T_LIMIT] [range: 0.5 to 10]"), std::string::npos);
}

// The description line(s) of a command whose help is `text`.
std::string roff_description(std::string_view text) {
  Arena arena;
  Command root(arena, "t");
  root.about(text);
  const auto page = vesk::cmdline::man_page(root, kOptions);
  if (!page) return "(refused)";
  const std::size_t start = page->text.find(".SH DESCRIPTION\n");
  if (start == std::string::npos) return "(none)";
  const std::size_t body = start + std::string_view(".SH DESCRIPTION\n").size();
  return page->text.substr(body, page->text.find(".SH", body) - body);
}

TEST(Docs, RoffEscapesEveryTextItShows) {
  const std::string long_words(76, 'x');
  const struct {
    std::string text;
    std::string roff;
  } rows[] = {
      {".hidden request", "\\&.hidden request\n"},
      {"'quoted request", "\\(aqquoted request\n"},
      {"   .after blanks", "\\&.after blanks\n"},
      {"back\\slash \\fBbold", "back\\eslash \\efBbold\n"},
      {"--all and -x, or a-b", "\\-\\-all and \\-x, or a\\-b\n"},
      {"\"quotes\" and `cmd`", "\\(dqquotes\\(dq and \\(gacmd\\(ga\n"},
      {"ID \xe2\x80\x94 em dash", "ID \\[u2014] em dash\n"},
      {"caf\xc3\xa9 \xf0\x9f\x98\x80", "caf\\[u00E9] \\[u1F600]\n"},
      {"bad \xff byte, C1 \xc2\x85 here", "bad \\[uFFFD] byte, C1 \\[uFFFD] here\n"},
      {"lines\nand\ttabs\r\n\n  collapse\x07", "lines and tabs collapse\n"},
      // Source lines break at blanks within 80 bytes; a broken line that would begin
      // with '.' is kept from being a request.
      {long_words + " .dot next", long_words + "\n\\&.dot next\n"},
      {std::string(90, 'y') + " z", std::string(90, 'y') + "\nz\n"},
      {"", "(none)"},
  };
  for (const auto& row : rows) EXPECT_EQ(roff_description(row.text), row.roff) << row.text;
}

// The header and the names: '-' stays plain in the date, the title is upper case, a
// page with no description takes its command's path.
TEST(Docs, RoffHeaderAndName) {
  Arena arena;
  Command root(arena, "t");
  root.version("1.0-rc \"2\"");
  const auto page = vesk::cmdline::man_page(
      root, {.date = "2026-12-16", .section = "8", .manual = "Admin's \\ manual"});
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->file_name(), "t.8");
  EXPECT_EQ(page->text.substr(0, page->text.find(".SH SYNOPSIS")),
            ".TH T 8 \"2026-12-16\" \"t 1.0-rc \\(dq2\\(dq\" \"Admin\\(aqs \\e manual\"\n"
            ".nh\n.ad l\n.SH NAME\nt \\- t\n");

  // A version of blanks alone is no version to show (the parser still offers -V).
  Command blank(arena, "t");
  blank.version(" \n\t");
  const auto none = vesk::cmdline::man_page(blank, kOptions);
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->text.starts_with(".TH T 1 \"2026-12-16\" \"t\" ")) << none->text;
  EXPECT_EQ(none->text.find(".SH VERSION"), std::string::npos) << none->text;
  EXPECT_EQ(vesk::cmdline::markdown_entry(blank)->find("Version"), std::string::npos);
}

// The text after "- `--x`: " for an option whose help is `text`, or the description
// paragraph with `as_about`.
std::string markdown_of(std::string_view text, bool as_about) {
  Arena arena;
  Command root(arena, "t");
  if (as_about)
    root.about(text);
  else
    root.arg(Arg("x").long_name("x").action(ArgAction::SetTrue).value_type<bool>().help(text));
  const auto entry = vesk::cmdline::markdown_entry(root);
  if (!entry) return "(refused)";
  const std::string_view start = as_about ? "## t\n\n" : "- `--x`: ";
  const std::string_view end = as_about ? "\n\n" : "\n";
  const std::size_t body = entry->find(start) + start.size();
  return entry->substr(body, entry->find(end, body) - body);
}

TEST(Docs, MarkdownShowsTextsAsWritten) {
  const struct {
    std::string text;
    bool as_about;
    std::string markdown;
  } rows[] = {
      {"*bold* _it_ `code`", false, "\\*bold\\* \\_it\\_ \\`code\\`"},
      {"<b>tag</b> [link](x) a|b", false, "\\<b\\>tag\\</b\\> \\[link\\](x) a\\|b"},
      {"~strike~ $HOME &amp; #1 back\\slash", false,
       "\\~strike\\~ \\$HOME \\&amp; \\#1 back\\\\slash"},
      {"caf\xc3\xa9 \xe2\x80\x94 bad \xff", false, "caf\xc3\xa9 \xe2\x80\x94 bad \xef\xbf\xbd"},
      {"lines\n\n- and\ttabs", false, "lines - and tabs"},
      // What begins a paragraph must not begin a list, a heading, a quote or a rule.
      {"- item", true, "\\- item"},
      {"+ item", true, "\\+ item"},
      {"12. item", true, "12\\. item"},
      {"3) item", true, "3\\) item"},
      {"# heading", true, "\\# heading"},
      {"> quote", true, "\\> quote"},
      {"=== rule", true, "\\=== rule"},
      {"1999 was a year", true, "1999 was a year"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(markdown_of(row.text, row.as_about), row.markdown) << row.text;
  }
}

// Names holding backquotes still make one code span each: the fence is longer, and a
// blank inside it where the name begins or ends with one.
TEST(Docs, MarkdownCodeSpansOutlastTheirBackquotes) {
  Arena arena;
  Command root(arena, "t");
  root.arg(Arg("x").long_name("x").value_name("A``B"))
      .arg(Arg("y").long_name("y`").short_name('`').action(ArgAction::SetTrue).value_type<bool>());
  const auto entry = vesk::cmdline::markdown_entry(root);
  ASSERT_TRUE(entry.has_value());
  EXPECT_NE(entry->find("- ```--x <A``B>```\n"), std::string::npos) << *entry;
  EXPECT_NE(entry->find("- `` -` ``, `` --y` ``\n"), std::string::npos) << *entry;
}

TEST(Docs, NamesThatCannotBePageNamesAreRefused) {
  struct Row {
    std::string_view root;
    std::vector<std::string_view> children;
    ErrorKind kind;
    std::string subject;
  };
  const Row rows[] = {
      {"t", {"a/b"}, ErrorKind::UnsafeName, "t a/b"},
      {"t", {"ok", "has space"}, ErrorKind::UnsafeName, "t has space"},
      {"../t", {}, ErrorKind::UnsafeName, "../t"},
      {"-t", {}, ErrorKind::UnsafeName, "-t"},
      {"t", {"a-b", "a"}, ErrorKind::DuplicateName, "t-a-b"},
  };
  for (const Row& row : rows) {
    Arena arena;
    Command root(arena, row.root);
    for (std::string_view name : row.children) {
      Command child(arena, name);
      if (name == "a") child.subcommand(Command(arena, "b"));
      root.subcommand(child);
    }
    const auto pages = vesk::cmdline::man_pages(root, kOptions);
    ASSERT_FALSE(pages.has_value()) << row.root;
    EXPECT_EQ(pages.error().kind(), row.kind) << row.root;
    EXPECT_EQ(pages.error().subject(), row.subject);
    if (row.kind == ErrorKind::UnsafeName) {
      const auto reference = vesk::cmdline::markdown_reference(root);
      ASSERT_FALSE(reference.has_value());
      EXPECT_EQ(reference.error().subject(), row.subject);
    }
  }
  EXPECT_EQ(vesk::cmdline::Error::unsafe_page_name("t a/b").message(),
            "'t a/b' cannot be part of a page name: only letters, digits and '._+-' are, and not "
            "a leading '-'");

  // A hidden command is not documented, so its name does not matter.
  Arena arena;
  Command root(arena, "t");
  Command hidden(arena, "a/b");
  root.subcommand(hidden.hide());
  EXPECT_TRUE(vesk::cmdline::man_pages(root, kOptions).has_value());

  // A command may not take the title's anchor either.
  Command title(arena, "command-line");
  title.subcommand(Command(arena, "reference"));
  Command clash(arena, "t");
  clash.subcommand(title);
  EXPECT_TRUE(vesk::cmdline::man_pages(clash, kOptions).has_value());
  const auto taken = vesk::cmdline::markdown_reference(clash);
  ASSERT_FALSE(taken.has_value());
  EXPECT_EQ(taken.error().subject(), "t command-line reference");

  // Page names differ, anchors do not: only the reference refuses.
  Command dotted(arena, "a.b");
  Command plain(arena, "ab");
  root.subcommand(dotted).subcommand(plain);
  EXPECT_TRUE(vesk::cmdline::man_pages(root, kOptions).has_value());
  const auto reference = vesk::cmdline::markdown_reference(root);
  ASSERT_FALSE(reference.has_value());
  EXPECT_EQ(reference.error().kind(), ErrorKind::DuplicateName);

  // The section is part of file names too.
  for (std::string_view section : {"", "x", "1/", "0", "1 "}) {
    const auto pages =
        vesk::cmdline::man_pages(root, {.date = "d", .section = section, .manual = "m"});
    ASSERT_FALSE(pages.has_value()) << section;
    EXPECT_EQ(pages.error().kind(), ErrorKind::UnsafeName);
    EXPECT_EQ(pages.error().subject(), section);
  }
  EXPECT_EQ(
      vesk::cmdline::man_page(plain, {.date = "d", .section = "3p", .manual = "m"})->file_name(),
      "t-ab.3p");
}

}  // namespace
