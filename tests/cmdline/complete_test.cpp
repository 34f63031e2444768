// SPDX-License-Identifier: MIT
// What completion offers for the last word of a line, on the engine's fixture trees: one
// table per tree, each row a line (its last word is the one being completed) and the
// candidates expected, in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cmdline/cmdline.h>
#include "fixture.h"

namespace {

using vesk::cmdline::Arena;
using vesk::cmdline::Arg;
using vesk::cmdline::Command;

struct Row {
  fixture::Words words;  // the last one is the word being completed
  std::string expected;  // the candidates' words, joined by blanks
  bool files = false;
  std::string_view file_prefix = {};
};

std::string joined(const vesk::cmdline::Completion& c) {
  std::string out;
  for (const vesk::cmdline::Candidate& candidate : c.candidates) {
    if (!out.empty()) out += ' ';
    out += candidate.word;
  }
  return out;
}

template <class Build>
void expect_rows(Build build, const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    std::string line;
    for (std::string_view w : row.words.views) line += "[" + std::string(w) + "]";
    SCOPED_TRACE(line);
    Arena arena;
    const Command root = build(arena);
    const auto c = vesk::cmdline::complete(root, row.words.views, row.words.views.size() - 1);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(joined(*c), row.expected);
    EXPECT_EQ(c->files, row.files);
    EXPECT_EQ(c->file_prefix, row.file_prefix);
  }
}

TEST(Complete, OffersWhatTheParserAcceptsAtTheCursor) {
  expect_rows(
      fixture::build,
      {
          // Subcommands in their order and help; never the hidden command or the alias.
          {{""}, "run list note live help"},
          {{"l"}, "list live"},
          {{"live", ""}, "start stop help"},
          // Options: the root has a version, a subcommand does not.
          {{"--"}, "--help --version"},
          {{"-"}, "-h -V --help --version"},
          {{"run", "--"}, "--timeout --limit --out --verbose --tag --message --help"},
          {{"run", "-"}, "-v -m -h --timeout --limit --out --verbose --tag --message --help"},
          {{"run", "-m"}, "-m"},
          {{"run", "--t"}, "--timeout --tag"},
          // Given once is enough, however it was given; a list option may come again.
          {{"run", "--limit", "3", "--"}, "--timeout --out --verbose --tag --message --help"},
          {{"run", "--limit=3", "-vmtext", "--"}, "--timeout --out --tag --help"},
          {{"run", "--tag", "x", "--ta"}, "--tag"},
          // A conflict holds in both directions.
          {{"list", "--all", "--"}, "--here --help"},
          {{"list", "--offline", "--"}, "--here --help"},
          // A separate value: file names for a path, nothing for text or numbers, and
          // nothing when the word looks like an option (the parser would not take it).
          {{"run", "--out", ""}, "", true},
          {{"run", "-m", ""}, ""},
          {{"run", "--limit", ""}, ""},
          {{"run", "--message", "--"}, ""},
          {{"run", "--out", "x", "--o"}, ""},
          {{"run", "--out", "x", "--out", ""}, ""},
          // A hidden alias or command typed in full still leads to its command.
          {{"go", "--ti"}, "--timeout"},
          {{"secret", "--"}, "--help"},
          // After help, the subcommands of the command named so far.
          {{"help", ""}, "run list note live"},
          {{"help", "live", "s"}, "start stop"},
          {{"help", "help", "n"}, "note"},
          {{"help", "nope", ""}, ""},
          // After "--", or in a trailing list, every word is a value.
          {{"run", "--", "--"}, ""},
          // ... and never a subcommand: the parser refuses "tool -- run x".
          {{"--", "r"}, ""},
          {{"--", "live", ""}, ""},
          {{"--", "help", ""}, ""},
          {{"note", "me", "hello", "--"}, ""},
          {{"note", "me", "hello", "-"}, ""},
          // After "--name=": file names for a path, behind that head; nothing for a
          // number, a flag, a name only begun, or an option the parser would refuse again.
          {{"run", "--out="}, "", true, "--out="},
          {{"run", "--out=no"}, "", true, "--out="},
          {{"run", "--timeout="}, ""},
          {{"run", "--verbose="}, ""},
          {{"run", "--ou="}, ""},
          {{"run", "--out", "x", "--out="}, ""},
          {{"run", "--bogus="}, ""},
          // Nothing after an unknown subcommand, options included; an unknown option
          // before a subcommand is passed over.
          {{"nope", ""}, ""},
          {{"nope", "--"}, ""},
          {{"live", "nope", "s"}, ""},
          {{"live", "nope", "stop", "--"}, ""},
          {{"--bogus", "l"}, "list live"},
          // Slips earlier on the line do not stop completion.
          {{"run", "--bogus", "--o"}, "--out"},
          {{"live", "stop", "a", "b", "--"}, "--help"},
      });
}

TEST(Complete, OffersChoicesAndKeepsNegativeNumbersAsValues) {
  expect_rows(fixture::build_values,
              {
                  {{"add", "--color", ""}, "auto always never"},
                  {{"add", "--color", "a"}, "auto always"},
                  {{"add", "1", "--level", ""}, "low high"},
                  {{"add", "--color", "auto", "--color", ""}, ""},
                  // After "--name=", the same words with the head kept.
                  {{"add", "--color="}, "--color=auto --color=always --color=never"},
                  {{"add", "--color=a"}, "--color=auto --color=always"},
                  {{"add", "--color=auto", "--color="}, ""},
                  {{"add", "--colo=a"}, ""},
                  // "-5" fills the I64 positional, so no option is offered for it ...
                  {{"add", "-5"}, ""},
                  {{"add", "1", "-o", "-"}, ""},
                  // ... unless a short option is named by that digit.
                  {{"five", "-5"}, "-5"},
                  {{"five", "-"}, "-5 -h --offset --help"},
                  {{"sum", "1", "--"}, ""},
                  {{"sum", "-5", "--"}, ""},
              });
}

// A positional beside subcommands: a word that names none fills the positional, and
// then no subcommand can follow.
Command build_pick(Arena& arena) {
  static constexpr std::string_view kColors[] = {"auto", "always", "-never"};
  Command root(arena, "pick");
  root.arg(Arg("color").value_name("COLOR").possible_values(kColors))
      .arg(Arg("file").value_name("FILE").value_type<std::filesystem::path>());
  Command show(arena, "show");
  show.about("Show it");
  root.subcommand(show);
  return root;
}

TEST(Complete, OffersSubcommandsAndThePositionalSideBySide) {
  expect_rows(build_pick,
              {
                  // A choice word that looks like an option is only offered where options ended.
                  {{""}, "show help auto always"},
                  {{"a"}, "auto always"},
                  {{"--", ""}, "auto always -never"},
                  {{"auto", ""}, "", true},
                  {{"auto", "s"}, "", true},
              });
}

// Conflicts with values, negative values and required options:
//   kit [A] (I64) [FLAVOR] (Choice, conflicts with quiet) -q/--quiet --level (Choice,
//       conflicts with quiet) --offset (I64); when `need` is set, --token (required)
//       and --force (a required flag)
//     sub  --all
template <bool need>
Command build_kit(Arena& arena) {
  static constexpr std::string_view kFlavors[] = {"sweet", "sour"};
  static constexpr std::string_view kLevels[] = {"low", "high"};
  Command root(arena, "kit");
  root.arg(Arg("a").value_name("A").value_type<std::int64_t>())
      .arg(Arg("flavor").value_name("FLAVOR").possible_values(kFlavors).conflicts_with("quiet"))
      .arg(
          Arg("quiet").long_name("quiet").short_name('q').action(vesk::cmdline::ArgAction::SetTrue))
      .arg(Arg("level")
               .value_name("LEVEL")
               .long_name("level")
               .possible_values(kLevels)
               .conflicts_with("quiet"))
      .arg(Arg("offset").value_name("OFFSET").long_name("offset").value_type<std::int64_t>());
  if (need) {
    root.arg(Arg("token").value_name("TOKEN").long_name("token").required())
        // A flag is false when absent, so "required" asks nothing of the line.
        .arg(Arg("force").long_name("force").action(vesk::cmdline::ArgAction::SetTrue).required());
  }
  Command sub(arena, "sub");
  sub.arg(Arg("all").long_name("all").action(vesk::cmdline::ArgAction::SetTrue));
  root.subcommand(sub);
  return root;
}

TEST(Complete, FollowsTheParserOnConflictsNumbersAndRequiredOptions) {
  expect_rows(build_kit<false>,
              {
                  {{"--level", ""}, "low high"},
                  {{"-q", "--level", ""}, ""},
                  {{"--level=h"}, "--level=high"},
                  {{"-q", "--level="}, ""},
                  {{"1", ""}, "sweet sour"},
                  {{"-q", "1", ""}, ""},
                  // "-5" is the value of --offset, so "1" fills A and FLAVOR is next.
                  {{"--offset", "-5", "1", ""}, "sweet sour"},
                  // Once a positional is filled, a subcommand's name is a value.
                  {{"sub", "--"}, "--all --help"},
                  {{"1", "sub", "--"}, "--level --offset --help"},  // FLAVOR excludes --quiet
              });
  // The parser checks a command's required options before it descends; help it reads
  // before any check.
  expect_rows(build_kit<true>, {
                                   {{""}, "help"},
                                   {{"--token", "t", ""}, "sub help"},
                               });
}

TEST(Complete, DescribesEachCandidateWithItsHelp) {
  Arena arena;
  const Command root = fixture::build(arena);
  const std::string_view words[] = {"list", "--a"};
  const auto c = vesk::cmdline::complete(root, words, 1);
  ASSERT_TRUE(c.has_value());
  ASSERT_EQ(c->candidates.size(), 1u);
  EXPECT_EQ(c->candidates[0], (vesk::cmdline::Candidate{"--all", "Show all"}));

  const std::string_view top[] = {"h"};
  const auto h = vesk::cmdline::complete(root, top, 0);
  ASSERT_TRUE(h.has_value());
  ASSERT_EQ(h->candidates.size(), 1u);
  EXPECT_EQ(h->candidates[0].description,
            "Print this message or the help of the given subcommand(s)");
}

TEST(Complete, ReadsOnlyTheWordsBeforeTheCursorAndRefusesAnIndexPastTheEnd) {
  Arena arena;
  const Command root = fixture::build(arena);
  // The cursor on "--" in the middle: "--limit" after it is not counted as given.
  const std::string_view words[] = {"run", "--", "--limit", "3"};
  const auto c = vesk::cmdline::complete(root, words, 1);
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(joined(*c), "--timeout --limit --out --verbose --tag --message --help");
  // One past the last word is a new, empty word.
  const auto after = vesk::cmdline::complete(root, std::span(words, 1), 1);
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(joined(*after), "");
  EXPECT_FALSE(after->files);

  const auto past = vesk::cmdline::complete(root, words, 5);
  ASSERT_FALSE(past.has_value());
  EXPECT_EQ(past.error().kind(), vesk::cmdline::ErrorKind::IndexOutOfRange);
  EXPECT_EQ(past.error().subject(), "5");
  EXPECT_EQ(past.error().message(),
            "the completion index '5' is more than the number of words after the program's "
            "name (4)");
}

}  // namespace
