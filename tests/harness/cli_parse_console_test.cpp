// SPDX-License-Identifier: MIT
// The console of the real suite: cli_parse run as a child process, its selection,
// listing, formats and refusals compared with what a user must see.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

// CLI_PARSE is a macro the build has to define as a string; its value is handed to run_child as
// the program to start.
const std::string kCliParse = CLI_PARSE;

test_support::ChildResult run(const std::vector<std::string>& args) {
  return test_support::run_child(kCliParse, args);
}

// The elapsed time differs from run to run, so "finished in 0.03s" becomes "finished in X.XXs",
// the form summary() ends with. A time without exactly two decimals is left as it is, and the
// comparison then fails.
std::string mask_time(const std::string& text) {
  return std::regex_replace(text, std::regex(R"(finished in \d+\.\d\ds)"), "finished in X.XXs");
}

// Names of "test NAME ... ok" lines; fails the test on any other outcome.
std::vector<std::string> passed_names(const std::string& out) {
  std::vector<std::string> names;
  std::istringstream in(out);
  // regex_match needs the whole line to fit, so the "running" and "test result:" lines, which have
  // no " ... " after one word, are skipped.
  const std::regex line(R"(^test (\S+) \.\.\. (.*)$)");
  for (std::string l; std::getline(in, l);) {
    std::smatch m;
    if (!std::regex_match(l, m, line)) continue;
    // The name is kept even when the outcome is wrong, so the callers' counts and order still
    // cover that case.
    EXPECT_EQ(m[2], "ok") << m[1];
    names.push_back(m[1]);
  }
  return names;
}

// Fits only a clean run, and only output that went through mask_time. The leading newline gives
// the blank line after the last case.
std::string summary(int passed, int filtered_out) {
  return "\ntest result: ok. " + std::to_string(passed) + " passed; 0 failed; 0 ignored; 0 " +
         "measured; " + std::to_string(filtered_out) + " filtered out; finished in X.XXs\n\n";
}

// Each call starts cli_parse again and cuts "NAME: test" down to NAME; the result is in listing
// order.
std::vector<std::string> all_names() {
  std::vector<std::string> names;
  std::istringstream in(run({"--list", "--format", "terse"}).out);
  for (std::string l; std::getline(in, l);) names.push_back(l.substr(0, l.find(": test")));
  return names;
}

TEST(CliParseConsole, PlainRunPassesAllCasesInTableOrder) {
  // One thread makes the cases finish in table order, which the comparison with all_names() relies
  // on.
  const auto r = run({"--test-threads", "1"});
  const auto names = passed_names(r.out);
  EXPECT_EQ(names, all_names());
  // Fatal, because front() and back() below must not be called on an empty vector.
  ASSERT_EQ(names.size(), 43u);
  EXPECT_EQ(names.front(), "parse_ask_alias");
  EXPECT_EQ(names.back(), "reject_unknown_subcommand");
  EXPECT_TRUE(r.out.starts_with("\nrunning 43 tests\n"));
  EXPECT_TRUE(
      mask_time(r.out).ends_with("test reject_unknown_subcommand ... ok\n" + summary(43, 0)));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

TEST(CliParseConsole, Selection) {
  const struct {
    std::vector<std::string> args;
    std::size_t selected;
    std::string running_line;
  } rows[] = {
      {{"live"}, 16, "running 16 tests"},
      {{"--exact", "parse_list"}, 1, "running 1 test"},
      {{"--skip", "live", "--skip", "reject"}, 26, "running 26 tests"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    const auto r = run(row.args);
    auto names = passed_names(r.out);
    EXPECT_EQ(names.size(), row.selected);
    EXPECT_TRUE(r.out.starts_with("\n" + row.running_line + "\n")) << r.out;
    EXPECT_TRUE(mask_time(r.out).ends_with(
        summary(static_cast<int>(row.selected), 43 - static_cast<int>(row.selected))));
    EXPECT_EQ(r.status, 0);
  }
  // A filter matches anywhere in a name, so "live" also picks parse_deliver_alias through
  // "deliver".
  auto live = passed_names(run({"live"}).out);
  EXPECT_TRUE(std::all_of(live.begin(), live.end(), [](const std::string& n) {
    return n.starts_with("parse_live_") || n == "parse_deliver_alias";
  }));
  EXPECT_EQ(passed_names(run({"--exact", "parse_list"}).out),
            std::vector<std::string>{"parse_list"});
}

TEST(CliParseConsole, ListPrintsTheTableAndRunsNothing) {
  const auto r = run({"--list"});
  std::string expected;
  for (const auto& name : all_names()) expected += name + ": test\n";
  expected += "\n43 tests, 0 benchmarks\n";
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.status, 0);
}

// Each case's file as the project names it, whatever folder the suite was built in.
TEST(CliParseConsole, JsonListingNamesCaseFilesRelativeToTheProject) {
  test_support::ChildOptions bootstrap;
  bootstrap.env = {{"VESK_TEST_BOOTSTRAP", "1"}};
  const auto r = test_support::run_child(
      kCliParse, {"-Z", "unstable-options", "--list", "--format", "json"}, bootstrap);
  ASSERT_EQ(r.status, 0) << r.err;
  // The delimiter re is needed because the pattern itself contains a parenthesis followed by a
  // quote, which would end a plain raw string.
  const std::regex path(R"re("source_path":"([^"]*)")re");
  // A set, since many cases share a file; an absolute path or an additional file would still break
  // the equality.
  std::set<std::string> files;
  for (std::sregex_iterator it(r.out.begin(), r.out.end(), path), end; it != end; ++it) {
    files.insert((*it)[1]);
  }
  EXPECT_EQ(files, (std::set<std::string>{
                       "tests/cli_parse/live_cases.cpp", "tests/cli_parse/perch_cases.cpp",
                       "tests/cli_parse/reject_case.cpp", "tests/cli_parse/session_cases.cpp"}));
}

TEST(CliParseConsole, TerseCleanRunIsOneLineOfDots) {
  const auto r = run({"-q"});
  EXPECT_EQ(mask_time(r.out),
            "\nrunning 43 tests\n" + std::string(43, '.') + "\n" + summary(43, 0));
}

TEST(CliParseConsole, Refusals) {
  const auto json = run({"--format", "json"});
  EXPECT_TRUE(json.err.starts_with("error: the format `json` is accepted only with")) << json.err;
  EXPECT_EQ(json.status, 101);
  const auto zero = run({"--test-threads", "0"});
  EXPECT_EQ(zero.err, "error: argument for --test-threads must not be 0\n");
  // An empty standard output shows the refusal came before even the "running" line.
  EXPECT_EQ(zero.out, "");
  EXPECT_EQ(zero.status, 101);
  // The runner's extensions are experimental options of cli_parse.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--isolate"}, {"--shard", "0/2"}, {"--retries", "1"}}) {
    const auto r = run(args);
    // The message names the option without its value, so the option has to be the first argument
    // of each row: "--shard", not "0/2".
    EXPECT_EQ(r.err, "error: the option `" + args[0] +
                         "` is accepted only with `-Z unstable-options` on an experimental "
                         "toolchain\n");
    EXPECT_EQ(r.status, 101);
  }
}

}  // namespace
