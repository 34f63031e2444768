// SPDX-License-Identifier: MIT
// The program's side of the completion protocol: the answer in each shell's form, the
// requests it refuses, and the names a registration script refuses to carry. The scripts
// themselves are run in the real shells by tests/completion/.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <vesk/cmdline/cmdline.h>
#include "fixture.h"

namespace {

using vesk::cmdline::Arena;
using vesk::cmdline::Command;
using vesk::cmdline::Shell;

std::string answer(const Command& root, Shell shell, std::vector<std::string_view> request) {
  auto a = vesk::cmdline::completion_answer(root, shell, request);
  return a ? *a : "error: " + a.error().message();
}

TEST(ShellCompletion, AnswersInEachShellsForm) {
  Arena arena;
  const Command root = fixture::build(arena);
  EXPECT_EQ(answer(root, Shell::Bash, {"1", "list", "--"}),
            "nofiles\n--all\n--offline\n--here\n--help\n");
  EXPECT_EQ(answer(root, Shell::Zsh, {"1", "list", "--a"}), "nofiles\n--all\tShow all\n");
  EXPECT_EQ(answer(root, Shell::Fish, {"1", "list", "--a"}), "nofiles\n--all\tShow all\n");
  // A candidate without a description is the word alone, in every shell.
  EXPECT_EQ(answer(root, Shell::Fish, {"1", "list", "--o"}), "nofiles\n--offline\n");
  // The index may point one past the words: a new, empty word.
  EXPECT_EQ(answer(root, Shell::Bash, {"2", "live", "start"}), "nofiles\n");
  // bash's file-name completion needs the word, which bash sends quoted as typed.
  EXPECT_EQ(answer(root, Shell::Bash, {"2", "run", "--out"}), "files\t\n");
  EXPECT_EQ(answer(root, Shell::Bash, {"2", "run", "--out", "'my f"}), "files\tmy f\n");
  EXPECT_EQ(answer(root, Shell::Zsh, {"2", "run", "--out", "my f"}), "files\n");
  // After "--out=", the head the shells keep: bash gets the file name apart from it.
  EXPECT_EQ(answer(root, Shell::Bash, {"1", "run", "--out='my f"}), "files\tmy f\t--out=\n");
  EXPECT_EQ(answer(root, Shell::Zsh, {"1", "run", "--out=my f"}), "files\t--out=\n");
  EXPECT_EQ(answer(root, Shell::Fish, {"1", "run", "--out="}), "files\t--out=\n");
  // bash cannot carry a control character to compgen; zsh and fish get no file name.
  EXPECT_EQ(answer(root, Shell::Bash, {"1", "run", "--out=a\nb"}), "nofiles\n");
  EXPECT_EQ(answer(root, Shell::Fish, {"1", "run", "--out=a\nb"}), "files\t--out=\n");
}

// A menu line holds the first sentence of the help text, cut at a blank and marked when
// it runs past 60 columns; bash shows no descriptions.
TEST(ShellCompletion, ShortensDescriptionsForMenus) {
  const std::string sixty(60, 'x');
  const struct {
    std::string help, shown;
  } rows[] = {
      {"Show all. Then the rest.", "Show all"},
      {"Pick one, e.g. json. Or not", "Pick one, e.g. json"},
      {"Read v1.2 or later.", "Read v1.2 or later."},
      {sixty, sixty},
      {"Exit after delivering one event (legacy one-shot mode for scripts and tests)",
       "Exit after delivering one event (legacy one-shot mode for..."},
      {std::string(61, 'x'), std::string(57, 'x') + "..."},
      // Columns are code points, and a cut never splits one.
      {"\u00e9t\u00e9 " + std::string(70, 'x'), "\u00e9t\u00e9 " + std::string(53, 'x') + "..."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.help);
    Arena arena;
    Command root(arena, "t");
    Command c(arena, "c");
    c.about(row.help);
    root.subcommand(c);
    EXPECT_EQ(answer(root, Shell::Zsh, {"0", "c"}), "nofiles\nc\t" + row.shown + "\n");
    EXPECT_EQ(answer(root, Shell::Fish, {"0", "c"}), "nofiles\nc\t" + row.shown + "\n");
    EXPECT_EQ(answer(root, Shell::Bash, {"0", "c"}), "nofiles\nc\n");
  }
}

// bash sends the words as typed; the program takes their quoting off, expanding nothing.
// zsh and fish send them unquoted already.
TEST(ShellCompletion, ReadsBashWordsWithoutTheirQuoting) {
  Arena arena;
  const Command root = fixture::build(arena);
  EXPECT_EQ(answer(root, Shell::Bash, {"1", "'li'st", "--a"}), "nofiles\n--all\n");
  EXPECT_EQ(answer(root, Shell::Bash, {"1", "\"list\"", "--a"}), "nofiles\n--all\n");
  EXPECT_EQ(answer(root, Shell::Bash, {"1", "\\list", "--a"}), "nofiles\n--all\n");
  EXPECT_EQ(answer(root, Shell::Bash, {"1", "$'list'", "--a"}), "nofiles\n--all\n");
  EXPECT_EQ(answer(root, Shell::Bash, {"0", "'li"}), "nofiles\nlist\nlive\n");
  EXPECT_EQ(answer(root, Shell::Zsh, {"1", "'list'", "--a"}), "nofiles\n");

  const struct {
    std::string_view typed, read;
  } rows[] = {
      {"plain", "plain"},
      {"two\\ words", "two words"},
      {"'it'\\''s'", "it's"},
      {"\"a \\\"b\\\" \\x $HOME\"", "a \"b\" \\x $HOME"},
      {"$'it\\'s\\\\'", "it's\\"},
      {"'open quote", "open quote"},
      {"\"open", "open"},
      {"trailing\\", "trailing"},
      {"`id`$(id)~*", "`id`$(id)~*"},
      {"$'a\\x41\\102c'", "aABc"},
      {"$\"hello\"", "hello"},
      {"", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    // The unquoted word comes back as the word to complete file names for.
    EXPECT_EQ(answer(root, Shell::Bash, {"2", "run", "--out", row.typed}),
              "files\t" + std::string(row.read) + "\n");
  }
}

// Texts a line protocol cannot carry as they are.
Command build_odd(Arena& arena) {
  Command root(arena, "odd");
  Command colon(arena, "a:b\\c");
  colon.about("  Spread\nover\t\tlines  ");
  Command newline(arena, "new\nline");
  Command tab(arena, "tab\tbed");
  root.subcommand(colon).subcommand(newline).subcommand(tab);
  return root;
}

TEST(ShellCompletion, KeepsEachCandidateOnOneLine) {
  Arena arena;
  const Command root = build_odd(arena);
  // A word with a control character is left out.
  EXPECT_EQ(answer(root, Shell::Zsh, {"0", ""}),
            "nofiles\na:b\\c\tSpread over lines\nhelp\tPrint this message or the help of the "
            "given subcommand(s)\n");
  EXPECT_EQ(answer(root, Shell::Fish, {"0", "a"}), "nofiles\na:b\\c\tSpread over lines\n");
  EXPECT_EQ(answer(root, Shell::Bash, {"0", "a"}), "nofiles\na:b\\\\c\n");
}

// bash inserts each answer line as it is, so the program writes the candidate for the
// quote the typed word stands in; where no form is known to be safe, it offers nothing.
TEST(ShellCompletion, WritesBashCandidatesForTheQuoteTheyGoInto) {
  static constexpr std::string_view kWords[] = {"two words", "it's", "d$(x)`y`", "q\"d\\", "bang!"};
  Arena arena;
  Command root(arena, "odd");
  root.arg(vesk::cmdline::Arg("w").possible_values(kWords));
  const struct {
    std::string_view typed;
    std::string expected;
  } rows[] = {
      {"", "two\\ words\nit\\'s\nd\\$\\(x\\)\\`y\\`\nq\\\"d\\\\\nbang\\!\n"},
      {"'", "two words\nit'\\''s\nd$(x)`y`\nq\"d\\\nbang!\n"},
      {"\"", "two words\nit's\nd\\$(x)\\`y\\`\nq\\\"d\\\\\n"},
      {"\"two w", "two words\n"},
      // A quote opened inside the word, or $'...': nothing is safe to offer.
      {"t'wo w", ""},
      {"$'t", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    EXPECT_EQ(answer(root, Shell::Bash, {"0", row.typed}), "nofiles\n" + row.expected);
  }
}

TEST(ShellCompletion, RefusesAMalformedRequestWithAMessage) {
  using vesk::cmdline::ErrorKind;
  Arena arena;
  const Command root = fixture::build(arena);
  const struct {
    std::vector<std::string_view> request;
    ErrorKind kind;
    std::string message;
  } rows[] = {
      {{}, ErrorKind::MissingRequiredArgument, "error: no completion index was given"},
      {{"x", "run"}, ErrorKind::InvalidValue, "error: the completion index 'x' is not a number"},
      {{"-1", "run"}, ErrorKind::InvalidValue, "error: the completion index '-1' is not a number"},
      {{"", "run"}, ErrorKind::InvalidValue, "error: the completion index '' is not a number"},
      {{"2", "run"},
       ErrorKind::IndexOutOfRange,
       "error: the completion index '2' is more than the number of words after the program's "
       "name (1)"},
      {{"99999999999999999999999"},
       ErrorKind::IndexOutOfRange,
       "error: the completion index '99999999999999999999999' is more than the number of words "
       "after the program's name (0)"},
      {{"1\n", "run"},
       ErrorKind::InvalidValue,
       "error: the completion index '1\\n' is not a number"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(answer(root, Shell::Bash, row.request), row.message);
    const auto refused = vesk::cmdline::completion_answer(root, Shell::Bash, row.request);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().kind(), row.kind) << row.message;
  }
}

TEST(ShellCompletion, WritesScriptsOnlyForNamesAShellTakesAsTheyAre) {
  for (const Shell shell : {Shell::Bash, Shell::Zsh, Shell::Fish}) {
    for (std::string_view bad :
         {"", "-x", "a b", "$(id)", "a;b", "`id`", "x'y", "caf\xc3\xa9", "a\nb", "a/b"}) {
      SCOPED_TRACE(bad);
      const auto script = vesk::cmdline::completion_script(shell, bad, "TOOL_COMPLETE");
      ASSERT_FALSE(script.has_value());
      EXPECT_EQ(script.error().kind(), vesk::cmdline::ErrorKind::UnsafeName);
      EXPECT_TRUE(script.error().message().starts_with(
          "cannot write a completion script for the program name"));
    }
    for (std::string_view bad : {"", "1X", "A-B", "A B", "$X"}) {
      SCOPED_TRACE(bad);
      const auto script = vesk::cmdline::completion_script(shell, "tool", bad);
      ASSERT_FALSE(script.has_value());
      EXPECT_EQ(script.error().kind(), vesk::cmdline::ErrorKind::UnsafeName);
      EXPECT_EQ(script.error().message(),
                "'" + std::string(bad) + "' is not a shell variable name");
    }
  }
  const auto bash = vesk::cmdline::completion_script(Shell::Bash, "my-tool.2", "MY_TOOL_COMPLETE");
  ASSERT_TRUE(bash.has_value());
  EXPECT_NE(bash->find("complete -o nosort -F _my_tool_2_complete my-tool.2\n"), std::string::npos);
  EXPECT_NE(bash->find("MY_TOOL_COMPLETE=bash \"$program\""), std::string::npos);
  for (std::string_view placeholder : {"@PROGRAM@", "@FUNCTION@", "@VARIABLE@"}) {
    EXPECT_EQ(bash->find(placeholder), std::string::npos);
  }
  EXPECT_EQ(vesk::cmdline::shell_from_name("fish"), Shell::Fish);
  EXPECT_EQ(vesk::cmdline::shell_from_name("Bash"), std::nullopt);
}

}  // namespace
