// SPDX-License-Identifier: MIT
// End-to-end: the fixture executable runs as a child process and its standard output,
// standard error and exit status are compared whole. Elapsed times and thread ids,
// which change from run to run, are the only parts masked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "output_text.h"

namespace {

using test_support::ChildOptions;
using test_support::ChildResult;
using test_support::count;
using test_support::lines_of;
using test_support::read_file;

// Path of the fixture executable, set by the build. It is also the program name the child sees,
// which the usage line in the help test relies on.
const std::string kFixture = HARNESS_FIXTURE;
// The fixture's source, read to find where its checks stand.
const std::string kFixtureSource = HARNESS_FIXTURE_SOURCE;
// How every report names it: relative to the project, whatever folder it was built in.
const std::string kFixtureShown = "tests/harness/fixture.cpp";

// Runs the fixture to its end and returns its output, error output and status. Nearly every test
// here goes through it; those that need a terminal call test_support directly.
ChildResult run(const std::vector<std::string>& args, const ChildOptions& options = {}) {
  return test_support::run_child(kFixture, args, options);
}

// Options for a child that differ from the defaults in the environment variables alone.
ChildOptions with_env(std::map<std::string, std::string> env) {
  ChildOptions o;
  o.env = std::move(env);
  return o;
}

// Sets the marker without which the fixture refuses `-Z unstable-options`. The tests still have to
// pass the switch themselves.
ChildOptions unstable() {
  return with_env({{"VESK_TEST_BOOTSTRAP", "1"}});
}

// Masks what changes between runs, and nothing more, so that the rest can be compared whole.
// "finished in 0.12s" becomes "finished in X.XXs", "'pass_one' (4711)" becomes "'pass_one' (TID)",
// and `"exec_time":0.004` becomes `"exec_time":T`. The first pattern asks for exactly two
// decimals, so a change in how the time is printed still shows up.
std::string normalise(std::string text) {
  text = std::regex_replace(text, std::regex(R"(finished in \d+\.\d\ds)"), "finished in X.XXs");
  text = std::regex_replace(text, std::regex(R"(' \(\d+\))"), "' (TID)");
  text = std::regex_replace(text, std::regex(R"re((exec_time":|time=")[0-9.]+)re"), "$1T");
  return text;
}

// The names on "test NAME ... OUTCOME" lines, in printed order.
std::vector<std::string> reported_names(const std::string& out) {
  std::vector<std::string> names;
  // The three dots are part of the pattern, which keeps out the summary ("test result: ok.") and
  // the notice of a long-running case ("test delay_case has been running"). What follows the dots
  // is left open, so passes, failures and ignored cases are all collected.
  const std::regex line(R"(^test (\S+) \.\.\. )");
  for (const auto& l : lines_of(out)) {
    std::smatch m;
    if (std::regex_search(l, m, line)) names.push_back(m[1]);
  }
  return names;
}

// How the check at a fixture line is written, which decides the column the compiler
// reports: g++ puts a call at its opening parenthesis and a macro at its first
// character; clang puts a call at its first character and a macro at its closing
// parenthesis.
enum class Written { call, macro };

using test_support::Position;

// Line and column (from 1) where `text` first stands in the fixture.
Position find_in_fixture(std::string_view text) {
  // A line of 0 means the text was not found. The failure is recorded and the function goes on,
  // because the fatal assertions of GoogleTest need a function that returns void.
  const Position p = test_support::position_in_file(kFixtureSource, text);
  if (p.line == 0) ADD_FAILURE() << "not in the fixture: " << text;
  return p;
}

// "tests/harness/fixture.cpp:LINE:COLUMN" of the check written as `statement`.
std::string located(std::string_view statement, Written how) {
  // The position found is that of the first character of the statement; the offset moves it to the
  // character the compiler reports. For `vesk::harness::fail("plain failure")` the bracket stands
  // 19 characters in, so a call starting in column 3 is reported by g++ in column 22 and by clang
  // in column 3.
  const Position p = find_in_fixture(statement);
#if defined(__clang__)
  // The search runs from the end, because the arguments may hold brackets of their own, as in
  // VESK_ASSERT_EQ(std::string("found"), ...), and the macro's own closing bracket is the last
  // one.
  const std::size_t offset = how == Written::call ? 0 : statement.rfind(')');
#else
  const std::size_t offset = how == Written::call ? statement.find('(') : 0;
#endif
  return kFixtureShown + ":" + std::to_string(p.line) + ":" + std::to_string(p.column + offset);
}

// Worked out once, before the tests start. It has to stay below kFixtureSource and kFixtureShown,
// because globals of one file are set up in the order they are written and this one reads both.
const std::string kFailPlainAt = located("vesk::harness::fail(\"plain failure\")", Written::call);

// The runner prints this after the first failed check of a run and not again, so expected texts
// with several failures contain it once.
const std::string kHint =
    "note: run with `VESK_BACKTRACE=1` environment variable to display a backtrace of the "
    "failing check\n";

// Compares a whole pretty report. The filters are given in a different order from the one
// expected: the cases run sorted by name, and a single worker makes them finish in that order too.
// The counts must add up to the fixture's 105 cases, here 3 run and 102 filtered out, so adding a
// case to the fixture changes this number in many tests.
TEST(RunnerE2E, PrettyRunWithFailureSectionAndSummary) {
  const auto r = run({"--test-threads", "1", "pass_one", "print_and_pass", "fail_plain"});
  EXPECT_EQ(normalise(r.out), std::string() +
                                  "\n"
                                  "running 3 tests\n"
                                  "test fail_plain ... FAILED\n"
                                  "test pass_one ... ok\n"
                                  "test print_and_pass ... ok\n"
                                  "\n"
                                  "failures:\n"
                                  "\n"
                                  "---- fail_plain stdout ----\n"
                                  "before the failure\n"
                                  "\n"
                                  "thread 'fail_plain' (TID) failed at " +
                                  kFailPlainAt +
                                  ":\n"
                                  "plain failure\n" +
                                  kHint +
                                  "\n"
                                  "\n"
                                  "failures:\n"
                                  "    fail_plain\n"
                                  "\n"
                                  "test result: FAILED. 2 passed; 1 failed; 0 ignored; 0 "
                                  "measured; 102 filtered out; finished in X.XXs\n"
                                  "\n");
  EXPECT_EQ(r.err, "");
  // 101 is the status for a failed run, and the tests below expect the same one for refused
  // options and for output that cannot be written.
  EXPECT_EQ(r.status, 101);
}

// One selected case must read "running 1 test", without the plural s, and a run without failures
// must print no failure sections and return 0.
TEST(RunnerE2E, CleanRunEndsWithZeroAndSingularRunningLine) {
  const auto r = run({"--exact", "pass_one"});
  EXPECT_EQ(normalise(r.out),
            "\nrunning 1 test\ntest pass_one ... ok\n\ntest result: ok. 1 passed; 0 failed; 0 "
            "ignored; 0 measured; 104 filtered out; finished in X.XXs\n\n");
  EXPECT_EQ(r.status, 0);
}

TEST(RunnerE2E, OneWorkerBeginsTheLineAtStartSeveralPrintItWhole) {
  // With capture off the case's own line shows when the runner printed its part.
  const auto one = run({"--test-threads", "1", "--no-capture", "--exact", "print_and_pass"});
  // With one worker "test NAME ... " is printed before the case starts, so the case's own text
  // lands between it and the outcome. With several workers that would mix the lines of different
  // cases, so there the whole line is printed afterwards.
  EXPECT_NE(one.out.find("test print_and_pass ... hello from print_and_pass\nok\n"),
            std::string::npos)
      << one.out;
  const auto two = run({"--test-threads", "2", "--no-capture", "--exact", "print_and_pass"});
  EXPECT_NE(two.out.find("hello from print_and_pass\ntest print_and_pass ... ok\n"),
            std::string::npos)
      << two.out;
}

// FIXTURE_SLOW_MS makes delay_case sleep. With two workers pass_one overtakes it and is reported
// first; with one worker nothing can overtake, and the sorted order returns. The delay must stay
// well above the time pass_one needs, or the order would depend on chance.
TEST(RunnerE2E, SeveralWorkersReportInCompletionOrder) {
  const auto env = with_env({{"FIXTURE_SLOW_MS", "300"}});
  const auto two = run({"--test-threads", "2", "delay_case", "pass_one"}, env);
  EXPECT_EQ(reported_names(two.out), (std::vector<std::string>{"pass_one", "delay_case"}));
  const auto one = run({"--test-threads", "1", "delay_case", "pass_one"}, env);
  EXPECT_EQ(reported_names(one.out), (std::vector<std::string>{"delay_case", "pass_one"}));
}

// The reports of failures follow the order of completion; the list of names after them
// is sorted. The first-named case sleeps, so it ends last.
TEST(RunnerE2E, FailureListIsSortedWhateverTheOrderOfCompletion) {
  const auto env = with_env({{"FIXTURE_SLOW_MS", "300"}, {"FIXTURE_SLOW_FAILS", "1"}});
  // One worker is held by delay_case for 300 ms while the other runs fail_plain and then
  // throw_int, which fixes the order of completion even though two workers are used.
  const auto r = run({"--test-threads", "2", "delay_case", "fail_plain", "throw_int"}, env);
  // Checked before the full text, so that a wrong order is reported as three names and not as a
  // long difference between two reports.
  ASSERT_EQ(reported_names(r.out),
            (std::vector<std::string>{"fail_plain", "throw_int", "delay_case"}));
  // The two orders can be told apart in this text: the detailed reports end with delay_case, while
  // the list of names begins with it. The hint follows the report of fail_plain alone, being the
  // first.
  const std::string expected =
      "\n"
      "running 3 tests\n"
      "test fail_plain ... FAILED\n"
      "test throw_int ... FAILED\n"
      "test delay_case ... FAILED\n"
      "\n"
      "failures:\n"
      "\n"
      "---- fail_plain stdout ----\n"
      "before the failure\n"
      "\n"
      "thread 'fail_plain' (TID) failed at " +
      kFailPlainAt + ":\nplain failure\n" + kHint +
      "\n"
      "\n"
      "---- throw_int stdout ----\n"
      "\n"
      "thread 'throw_int' (TID) failed with an exception of type int:\n"
      "the exception carries no message\n"
      "\n"
      "\n"
      "---- delay_case stdout ----\n"
      "\n"
      "thread 'delay_case' (TID) failed at " +
      located("vesk::harness::fail(\"slow failure\")", Written::call) +
      ":\nslow failure\n"
      "\n"
      "\n"
      "failures:\n"
      "    delay_case\n"
      "    fail_plain\n"
      "    throw_int\n"
      "\n"
      "test result: FAILED. 0 passed; 3 failed; 0 ignored; 0 measured; 102 filtered out; "
      "finished in X.XXs\n"
      "\n";
  EXPECT_EQ(normalise(r.out), expected);
  EXPECT_EQ(r.status, 101);
}

// The case sleeps 1.5 seconds and the limit for the notice is lowered to 1 second, so the notice
// falls due once, while the case is still running. With one worker no notice is expected, since
// the unfinished "test delay_case ... " line already shows what is running.
TEST(RunnerE2E, LongRunningCaseIsAnnouncedOnceWithSeveralWorkers) {
  const auto env = with_env({{"FIXTURE_SLOW_MS", "1500"}, {"FIXTURE_LONG_RUNNING_SECONDS", "1"}});
  const std::string line = "test delay_case has been running for over 1 seconds\n";
  const auto two = run({"--test-threads", "2", "delay_case", "pass_one"}, env);
  EXPECT_EQ(count(two.out, line), 1u) << two.out;
  // The notice is useful only while the case runs, so it has to stand before the outcome.
  EXPECT_LT(two.out.find(line), two.out.find("test delay_case ... ok"));
  const auto one = run({"--test-threads", "1", "delay_case"}, env);
  EXPECT_EQ(count(one.out, "has been running"), 0u) << one.out;
}

// Filters match any part of a name, and one match is enough: "pass_t" and "print" together select
// two cases. --exact demands the full name, for --skip as well, which is why "--skip pass" under
// --exact would remove nothing. --skip wins when a case matches both.
TEST(RunnerE2E, SelectionByFiltersExactAndSkip) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> names;
    // Cases selected and cases filtered out add up to 105 in each row, so a case that is dropped
    // without being counted would show.
    int filtered_out;
  } rows[] = {
      {{"pass"}, {"pass_one", "pass_two", "print_and_pass"}, 102},
      {{"pass_t", "print"}, {"pass_two", "print_and_pass"}, 103},
      {{"--exact", "pass_one"}, {"pass_one"}, 104},
      {{"--exact", "pass"}, {}, 105},
      {{"pass", "--skip", "print", "--skip", "two"}, {"pass_one"}, 104},
      {{"pass", "--exact", "--skip", "pass"}, {}, 105},
      {{"pass", "--exact", "--skip", "pass_two", "pass_one", "pass_two"}, {"pass_one"}, 104},
      {{"ignored_case", "--ignored"}, {"ignored_case"}, 104},
      {{"--ignored"}, {"ignored_case"}, 104},
  };
  for (const auto& row : rows) {
    std::vector<std::string> args = row.args;
    // One worker makes the printed order the sorted one, so the names can be compared as a list.
    args.insert(args.begin(), {"--test-threads", "1"});
    SCOPED_TRACE(::testing::PrintToString(args));
    const auto r = run(args);
    EXPECT_EQ(reported_names(r.out), row.names);
    // The leading space is needed: without it a count of 5 would also be found inside "105
    // filtered out;".
    EXPECT_NE(r.out.find(" " + std::to_string(row.filtered_out) + " filtered out;"),
              std::string::npos)
        << r.out;
    // A selection that matches nothing is a success as well, as the two rows with no names show.
    EXPECT_EQ(r.status, 0);
  }
}

// An ignored case is reported with its reason and not run; --include-ignored runs it along with
// the others, and it then counts as passed.
TEST(RunnerE2E, IgnoredCasesAreReportedOrRunOnRequest) {
  EXPECT_NE(run({"ignored_case"}).out.find("test ignored_case ... ignored, not today\n"),
            std::string::npos);
  const auto r = run({"--include-ignored", "ignored_case"});
  EXPECT_NE(r.out.find("test ignored_case ... ok\n"), std::string::npos);
  EXPECT_NE(r.out.find("1 passed; 0 failed; 0 ignored"), std::string::npos);
  // With --bench the ordinary cases count as ignored, and the run still succeeds.
  const auto bench = run({"--bench", "pass_one", "pass_two"});
  EXPECT_NE(bench.out.find("0 passed; 0 failed; 2 ignored;"), std::string::npos) << bench.out;
  EXPECT_EQ(bench.status, 0);
}

// The pretty list ends with a blank line and a total, and prints the total alone when nothing
// matches. The terse list has the entries and nothing else, so a script can read it line by line,
// and it is empty when nothing matches.
TEST(RunnerE2E, ListInBothFormats) {
  const struct {
    std::vector<std::string> args;
    std::string out;
  } rows[] = {
      {{"--list", "pass"},
       "pass_one: test\npass_two: test\nprint_and_pass: test\n\n3 tests, 0 benchmarks\n"},
      {{"--list", "--exact", "pass_one"}, "pass_one: test\n\n1 test, 0 benchmarks\n"},
      {{"--list", "no_such_case"}, "0 tests, 0 benchmarks\n"},
      {{"--list", "--format", "terse", "pass"},
       "pass_one: test\npass_two: test\nprint_and_pass: test\n"},
      {{"--list", "-q", "no_such_case"}, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    const auto r = run(row.args);
    EXPECT_EQ(r.out, row.out);
    EXPECT_EQ(r.status, 0);
  }
  // Byte order, whatever the order of registration (the bulk cases come last).
  const auto all = lines_of(run({"--list", "--format", "terse"}).out);
  // Fatal, so that front() below is never asked of an empty list. The number is the whole fixture,
  // the same 105 the filtered counts add up to.
  ASSERT_EQ(all.size(), 105u);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
  EXPECT_EQ(all.front(), "bulk_000: test");
}

// Looks up the place of the case in the fixture's source and builds the JSON fields from it, so
// that moving the case within the file does not break the test.
TEST(RunnerE2E, CaseEntriesCarryTheirRealLocation) {
  const auto r = run(
      {"-Z", "unstable-options", "--list", "--format", "json", "--exact", "pass_one"}, unstable());
  // The entry spans the case name, not the macro in front of it.
  const Position macro = find_in_fixture("VESK_CASE(pass_one)");
  const std::string line = std::to_string(macro.line);
  // "VESK_CASE(" has 10 characters, so a macro in column 1 puts the name in column 11. The name
  // pass_one is 8 long and the end column is the one just past it, here 19.
  const std::size_t name_column = macro.column + std::string_view("VESK_CASE(").size();
  const std::string expected =
      R"("name":"pass_one","ignore":false,"source_path":")" + kFixtureShown + "\"" +
      std::string(R"(,"start_line":)") + line + R"(,"start_col":)" + std::to_string(name_column) +
      R"(,"end_line":)" + line + R"(,"end_col":)" + std::to_string(name_column + 8) + "}";
  EXPECT_NE(normalise(r.out).find(expected), std::string::npos) << r.out << "\n" << expected;
}

// A refused option must stop the program before it prints a thing on standard output, since a
// script may be reading that. The parser's own tests cover the messages in full; these rows show
// that they arrive with the prefix "error: " on the right stream and with status 101.
TEST(RunnerE2E, OptionErrorsGoToStandardErrorWithStatus101) {
  const struct {
    std::vector<std::string> args;
    // Variables for the child; most rows need none. The row with VESK_TEST_BOOTSTRAP at "0" shows
    // that setting the marker is not enough, as its value counts.
    std::map<std::string, std::string> env;
    std::string err;
  } rows[] = {
      {{"--bogus"}, {}, "error: Unrecognized option: 'bogus'\n"},
      {{"--test-threads"}, {}, "error: Argument to option 'test-threads' missing\n"},
      {{"--exact=1"}, {}, "error: Option 'exact' does not take an argument\n"},
      {{"--list", "--list"}, {}, "error: Option 'list' given more than once\n"},
      {{"--test-threads", "0"}, {}, "error: argument for --test-threads must not be 0\n"},
      {{"--format", "json"},
       {},
       "error: the format `json` is accepted only with `-Z unstable-options` on an "
       "experimental toolchain\n"},
      {{"-Z", "unstable-options"},
       {},
       "error: the option `Z` is accepted only on an experimental toolchain\n"},
      {{"-Z", "unstable-options", "--format", "json"},
       {{"VESK_TEST_BOOTSTRAP", "0"}},
       "error: the option `Z` is accepted only on an experimental toolchain\n"},
      {{"-Z", "other"}, {{"VESK_TEST_BOOTSTRAP", "1"}}, "error: Unrecognized option to `Z`\n"},
      {{},
       {{"VESK_TEST_THREADS", "0"}},
       "error: VESK_TEST_THREADS is \"0\", should be a positive integer\n"},
      {{},
       {{"VESK_TEST_THREADS", "-1"}},
       "error: VESK_TEST_THREADS is \"-1\", should be a positive integer\n"},
      {{},
       {{"VESK_TEST_THREADS", "abc"}},
       "error: VESK_TEST_THREADS is \"abc\", should be a positive integer\n"},
      {{},
       {{"VESK_TEST_THREADS", "99999999999999999999"}},
       "error: VESK_TEST_THREADS is \"99999999999999999999\", should be a positive integer\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    const auto r = run(row.args, with_env(row.env));
    EXPECT_EQ(r.err, row.err);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 101);
  }
}

// The usage line must name the program as it was started, so it is compared with the path used to
// run it.
TEST(RunnerE2E, HelpShowsUsageOptionsAndSettings) {
  const auto r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.starts_with("Usage: " + kFixture + " [OPTIONS] [FILTERS...]\n")) << r.out;
  for (const char* part : {"--test-threads n_threads", "Run ignored and not ignored tests",
                           "VESK_TEST_THREADS", "VESK_TEST_NOCAPTURE", "VESK_TEST_BOOTSTRAP",
                           "VESK_BACKTRACE", "VESK_TEST_TIME_INTEGRATION"}) {
    EXPECT_NE(r.out.find(part), std::string::npos) << part;
  }
  // --nocapture is accepted, as the capture test below shows, but the help leaves that spelling
  // out.
  EXPECT_EQ(r.out.find("--nocapture"), std::string::npos);
  // Asking for help must not run the cases.
  EXPECT_EQ(r.out.find("\nrunning "), std::string::npos);
}

// Gathers one failure of each kind in a run. The filters match parts of names, so "fail_assert"
// also brings in fail_assert_eq, "throw" two cases, and "status_" and "expect_failure" two each,
// which gives the 2 passes and 7 failures at the end.
TEST(RunnerE2E, FailureReportsOfEachKind) {
  const auto r = run(
      {"--test-threads", "1", "fail_assert", "fail_unwrap", "throw", "status_", "expect_failure"});
  const std::string out = normalise(r.out);
  // The parts are searched for one by one and not compared as a whole, so a failure names the part
  // that is missing. A location and the text after it are separate entries, because the location
  // depends on the compiler.
  for (const std::string& part : std::vector<std::string>{
           std::string("test expect_failure_met ... ok\n"),
           "---- expect_failure_missed stdout ----\nnote: test did not fail as expected\n",
           "---- fail_assert stdout ----\n\nthread 'fail_assert' (TID) failed at " +
               located("VESK_ASSERT(1 + 1 == 3)", Written::macro),
           ":\nassertion failed: 1 + 1 == 3\n",
           "---- fail_assert_eq stdout ----\n\nthread 'fail_assert_eq' (TID) failed at " +
               located("VESK_ASSERT_EQ(std::string(\"found\"), std::string(\"expected\"))",
                       Written::macro),
           ":\nassertion `left == right` failed\n  left: \"found\"\n right: \"expected\"\n",
           located("vesk::harness::unwrap(none)", Written::call) +
               ":\ncalled `unwrap` on an absent value\n",
           "---- status_three stdout ----\nnote: the test returned a termination value with a "
           "non-zero status code (3) which indicates a failure\n",
           "thread 'throw_int' (TID) failed with an exception of type int:\nthe exception "
           "carries no message\n",
           "thread 'throw_runtime_error' (TID) failed with an exception of type "
           "std::runtime_error:\nboom\n",
           "\nfailures:\n    expect_failure_missed\n    fail_assert\n    fail_assert_eq\n    "
           "fail_unwrap\n    status_three\n    throw_int\n    throw_runtime_error\n\ntest result: "
           "FAILED. 2 passed; 7 failed;",
       }) {
    EXPECT_NE(out.find(part), std::string::npos) << part << "\nin:\n" << out;
  }
  EXPECT_EQ(count(out, "note: run with `VESK_BACKTRACE=1`"), 1u) << "hint after the first only";
  EXPECT_EQ(r.status, 101);
}

// With VESK_BACKTRACE=1 the report carries the stack itself, so the hint that tells how to get one
// must disappear. The checks look for the case's function and for the library function that
// compared the values, and leave out the frames around them, which vary by platform.
TEST(RunnerE2E, BacktraceNamesTheFailingFunction) {
  if (!HARNESS_HAS_FUNCTION_NAMES) GTEST_SKIP() << "backtraces carry no names on this platform";
  const auto r = run({"--exact", "fail_assert_eq"}, with_env({{"VESK_BACKTRACE", "1"}}));
  EXPECT_NE(r.out.find("stack backtrace:\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(": fail_assert_eq()\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("vesk::harness::detail::check_comparison<"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("note: run with"), std::string::npos);
}

// Only a case that printed something gets a section of its own, so pass_one appears in the list of
// names but has no section. Without the option the text of a passing case is not shown at all.
TEST(RunnerE2E, ShowOutputListsSuccessesBeforeFailures) {
  const auto r = run({"--show-output", "--test-threads", "1", "print_and_pass", "pass_one"});
  EXPECT_EQ(normalise(r.out),
            "\nrunning 2 tests\ntest pass_one ... ok\ntest print_and_pass ... ok\n\n"
            "successes:\n\n---- print_and_pass stdout ----\nhello from print_and_pass\n\n\n"
            "successes:\n    pass_one\n    print_and_pass\n\ntest result: ok. 2 passed; 0 failed; "
            "0 ignored; 0 measured; 103 filtered out; finished in X.XXs\n\n");
  const auto without = run({"--test-threads", "1", "print_and_pass"});
  EXPECT_EQ(without.out.find("hello"), std::string::npos);
}

// Capture can be switched off by the option or by the variable, and both must behave the same, so
// the same checks run for each.
TEST(RunnerE2E, CaptureOffPrintsDirectlyAndReportsOnStandardError) {
  for (const auto& options : {ChildOptions{}, with_env({{"VESK_TEST_NOCAPTURE", "1"}})}) {
    // The entry with no variables is the one that has to use the option instead.
    const bool by_flag = options.env.empty();
    std::vector<std::string> args{"--test-threads", "1", "--exact", "fail_plain"};
    if (by_flag) args.push_back("--nocapture");
    const auto r = run(args, options);
    // The case's text follows directly on the begun line, which pushes the outcome onto a line of
    // its own.
    EXPECT_NE(r.out.find("test fail_plain ... before the failure\nFAILED\n"), std::string::npos)
        << r.out;
    // Nothing was captured, so there is no section to print at the end; the list of failed names
    // is still there. The report of the failure itself goes to standard error, at the moment it
    // happens.
    EXPECT_EQ(r.out.find("---- fail_plain stdout"), std::string::npos);
    EXPECT_NE(r.out.find("failures:\n    fail_plain\n"), std::string::npos);
    EXPECT_NE(normalise(r.err).find("thread 'fail_plain' (TID) failed at " + kFailPlainAt),
              std::string::npos)
        << r.err;
  }
  const auto zero = run({"--exact", "print_and_pass"}, with_env({{"VESK_TEST_NOCAPTURE", "0"}}));
  EXPECT_EQ(zero.out.find("hello"), std::string::npos) << "\"0\" leaves capture on";
}

TEST(RunnerE2E, TerseMarksProgressNotesAndFailureLines) {
  // "bulk_00" matches bulk_000 to bulk_009, which makes ten marks, too few for a progress note.
  const auto clean = run({"-q", "bulk_00"});
  EXPECT_EQ(normalise(clean.out),
            "\nrunning 10 tests\n..........\n\ntest result: ok. 10 passed; 0 failed; 0 ignored; 0 "
            "measured; 95 filtered out; finished in X.XXs\n\n");

  // A full line holds 87 marks and ends with a note of how many cases are done. With 91 cases the
  // first note is " 87/91".
  const std::string dots87(87, '.');
  // The bulk cases sort before fail_plain, so after the full line three more marks follow. A
  // failure needs a line with its name, so the runner first closes the begun line with " 90/91".
  const auto r = run({"--format", "terse", "--test-threads", "1", "bulk", "fail_plain"});
  EXPECT_TRUE(normalise(r.out).starts_with(
      "\nrunning 91 tests\n" + dots87 + " 87/91\n... 90/91\n" +
      "fail_plain --- FAILED\n\nfailures:\n\n---- fail_plain stdout ----\n"))
      << r.out;

  // The same marks whatever the number of workers; only their order may differ.
  const auto many = run({"-q", "--test-threads", "4", "bulk"});
  // 90 cases leave 3 marks after the full line, and as no failure interrupts them they end without
  // a note.
  EXPECT_TRUE(normalise(many.out).starts_with("\nrunning 90 tests\n" + dots87 +
                                              " 87/90\n...\n\ntest result: ok. 90 passed;"))
      << many.out;
}

// A test child writes to a pipe, where automatic colour is off, so the terminal cases need a
// pseudo-terminal from the helper.
TEST(RunnerE2E, ColoursOnlyWhenAskedOrOnATerminal) {
  if (!HARNESS_HAS_POSIX_DEVICES) GTEST_SKIP() << "no pseudo-terminal on this platform";
  const std::string green_ok = "\x1b[32mok\x1b[0m";
  const std::string red_failed = "\x1b[31mFAILED\x1b[0m";
  const auto always = run({"--color", "always", "pass_one", "fail_plain", "ignored_case"});
  EXPECT_NE(always.out.find("test pass_one ... " + green_ok), std::string::npos);
  EXPECT_NE(always.out.find("test fail_plain ... " + red_failed), std::string::npos);
  EXPECT_NE(always.out.find("test ignored_case ... \x1b[33mignored\x1b[0m"), std::string::npos);
  EXPECT_NE(always.out.find("test result: " + red_failed + ". "), std::string::npos);
  // Four words are coloured: ok, FAILED, ignored and the FAILED of the summary. Each takes one
  // sequence to begin and one to reset, which makes 8.
  EXPECT_EQ(count(always.out, "\x1b["), 8u) << "nothing else is coloured";
  const auto terse = run({"-q", "--color", "always", "pass_one"});
  EXPECT_NE(terse.out.find("\x1b[32m.\x1b[0m"), std::string::npos);

  EXPECT_EQ(run({"pass_one"}).out.find('\x1b'), std::string::npos) << "a pipe is no terminal";
  EXPECT_EQ(run({"--color", "never", "pass_one"}).out.find('\x1b'), std::string::npos);

  const auto tty = test_support::run_child_on_terminal(kFixture, {"pass_one"});
  EXPECT_NE(tty.out.find("test pass_one ... " + green_ok), std::string::npos) << tty.out;
  // With capture off the cases write straight to the terminal among the runner's own text, and
  // automatic colour is then off even there.
  const auto tty_nocapture =
      test_support::run_child_on_terminal(kFixture, {"--no-capture", "pass_one"});
  EXPECT_EQ(tty_nocapture.out.find('\x1b'), std::string::npos) << tty_nocapture.out;
  const auto tty_never =
      test_support::run_child_on_terminal(kFixture, {"--color", "never", "pass_one"});
  EXPECT_EQ(tty_never.out.find('\x1b'), std::string::npos);
}

// With --color auto, NO_COLOR and CLICOLOR_FORCE come before the terminal; an explicit
// choice comes before both.
TEST(RunnerE2E, ColourVariablesDecideAutoOnly) {
  if (!HARNESS_HAS_POSIX_DEVICES) GTEST_SKIP() << "no pseudo-terminal on this platform";
  struct Row {
    std::map<std::string, std::string> env;
    bool on_terminal;
    std::vector<std::string> args;
    bool coloured;
  };
  // The rows give the order of precedence. CLICOLOR_FORCE brings colour to a pipe and even to a
  // run without capture, but not when it is "0"; NO_COLOR beats it when both are set; and --color
  // always or never beats either of them.
  const Row rows[] = {
      {{{"CLICOLOR_FORCE", "1"}}, false, {}, true},
      {{{"CLICOLOR_FORCE", "1"}}, true, {"--no-capture"}, true},
      {{{"CLICOLOR_FORCE", "0"}}, false, {}, false},
      {{{"CLICOLOR_FORCE", ""}}, false, {}, false},
      {{{"NO_COLOR", "1"}}, true, {}, false},
      {{{"NO_COLOR", ""}}, true, {}, true},
      {{{"NO_COLOR", "1"}, {"CLICOLOR_FORCE", "1"}}, false, {}, false},
      {{{"NO_COLOR", "1"}}, false, {"--color", "always"}, true},
      {{{"CLICOLOR_FORCE", "1"}}, false, {"--color", "never"}, false},
  };
  for (const Row& row : rows) {
    // Collects the variables for the trace, because the arguments alone do not tell the rows
    // apart.
    std::string shown;
    for (const auto& [name, value] : row.env) shown += name + "=" + value + " ";
    SCOPED_TRACE(shown + (row.on_terminal ? "on a terminal " : "on a pipe ") +
                 ::testing::PrintToString(row.args));
    std::vector<std::string> args = row.args;
    args.push_back("pass_one");
    const auto r = row.on_terminal
                       ? test_support::run_child_on_terminal(kFixture, args, with_env(row.env))
                       : run(args, with_env(row.env));
    EXPECT_EQ(r.status, 0);
    // Compares two truths, so one line serves both the rows that expect colour and those that do
    // not.
    EXPECT_EQ(r.out.find("test pass_one ... \x1b[32mok\x1b[0m") != std::string::npos, row.coloured)
        << r.out;
    if (!row.coloured) {
      // A missing green "ok" is not enough for an uncoloured row: no escape character may stand
      // anywhere in the output.
      EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
    }
  }
}

// Output that cannot be written must turn into a message and status 101, or a CI job could take a
// cut-off report for a good one. The message is the same for a run, a list and the help, although
// it speaks of listing.
TEST(RunnerE2E, UnwritableStandardOutputEndsWithAMessage) {
  if (!HARNESS_HAS_POSIX_DEVICES) GTEST_SKIP() << "no /dev/full on this platform";
  ChildOptions full;
  // On Linux a write to /dev/full fails with "no space left on device", which is error 28.
  full.stdout_path = "/dev/full";
  for (const auto& args : {std::vector<std::string>{"pass_one"}, std::vector<std::string>{"--list"},
                           std::vector<std::string>{"--help"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const auto r = run(args, full);
    EXPECT_EQ(r.err, "error: io error when listing tests: No space left on device (os error 28)\n");
    EXPECT_EQ(r.status, 101);
  }
  // Here the reader goes away while the child is still writing. The runner must report the broken
  // pipe, error 32, itself and not be ended by the signal that normally comes with it.
  ChildOptions closed;
  closed.close_stdout_early = true;
  const auto r = run({"bulk"}, closed);
  EXPECT_EQ(r.err, "error: io error when listing tests: Broken pipe (os error 32)\n");
  EXPECT_EQ(r.status, 101);
}

TEST(RunnerE2E, LogfileWarnsAndRecordsEachOutcome) {
  // The process id in the name keeps test programs that run at the same time from using one file.
  const std::string path = ::testing::TempDir() + "harness_log_" + std::to_string(::getpid());
  const auto r =
      run({"--logfile", path, "--test-threads", "1", "pass_one", "fail_plain", "ignored_case"});
  EXPECT_EQ(r.err, "warning: `--logfile` is deprecated\n");
  std::ifstream in(path);
  std::stringstream content;
  content << in.rdbuf();
  // One line for each case, with the outcome before the name, in the order of completion; one
  // worker makes that the sorted order. The warning above does not stop the run.
  EXPECT_EQ(content.str(), "failed fail_plain\nignored ignored_case\nok pass_one\n");
  in.close();  // Windows removes no file that is still open
  std::filesystem::remove(path);
}

// The log file is opened before the first case, so a bad path costs no test time: standard output
// stays empty, without even the "running" line. The deprecation warning comes first, as it arises
// while the options are parsed.
TEST(RunnerE2E, LogfileThatCannotBeOpenedStopsBeforeAnyCase) {
  const auto r = run({"--logfile", "/nonexistent-dir/x.log", "pass_one"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "warning: `--logfile` is deprecated\n"
            "error: cannot open the log file /nonexistent-dir/x.log\n");
  EXPECT_EQ(r.status, 101);
  // Listing never opens it.
  const std::string path = ::testing::TempDir() + "harness_log_list_" + std::to_string(::getpid());
  // Listing runs nothing and has nothing to record, so the file must not even be created.
  EXPECT_EQ(run({"--logfile", path, "--list"}).status, 0);
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A program's own reporter (the fixture's EventLog) gets every event in order with
// what the console formats get, and the console stays as it is without it.
TEST(RunnerE2E, ProgramReporterReceivesEventsInOrder) {
  const std::string path = ::testing::TempDir() + "harness_events_" + std::to_string(::getpid());
  const ChildOptions events = with_env({{"FIXTURE_EVENTS_TO", path}});
  const std::vector<std::string> args{"--test-threads", "1", "pass_one", "fail_plain",
                                      "ignored_case"};
  // The run without the extra reporter is the yardstick: adding one must change neither of the two
  // streams.
  const auto plain = run(args);
  const auto r = run(args, events);
  EXPECT_EQ(normalise(r.out), normalise(plain.out));
  EXPECT_EQ(r.err, plain.err);
  EXPECT_EQ(r.status, 101);
  // The first line names the selected cases in the order they will run, before any has started.
  // The results at the end carry the same names, so a reporter can work from that last event
  // alone.
  EXPECT_EQ(normalise(read_file(path)),
            "run_started fail_plain ignored_case pass_one filtered_out=102 threads=1\n"
            "case_started fail_plain\n"
            "case_finished fail_plain failed \"plain failure\" at " +
                kFailPlainAt +
                "\n"
                "case_started ignored_case\n"
                "case_finished ignored_case ignored \"not today\"\n"
                "case_started pass_one\n"
                "case_finished pass_one passed\n"
                "run_finished passed=1 failed=1 ignored=1 filtered_out=102 "
                "results=fail_plain,ignored_case,pass_one,\n");

  EXPECT_EQ(run({"--list", "pass_one", "pass_two"}, events).status, 0);
  // The file now holds the events of the listing and none of the earlier run, so a second run
  // replaces the log. No run_started appears, because a listing has events of its own.
  EXPECT_EQ(read_file(path), "list_case pass_one\nlist_case pass_two\nlist_finished 2\n");
  std::filesystem::remove(path);
}

// The ready JUnit file reporter writes the document --format junit prints, while the
// console keeps the format of the command line.
TEST(RunnerE2E, JunitFileBesideTheConsoleFormat) {
  const std::string path =
      ::testing::TempDir() + "harness_junit_file_" + std::to_string(::getpid());
  const ChildOptions junit_file = with_env({{"FIXTURE_JUNIT_TO", path}});
  const std::vector<std::string> args{"--test-threads", "1", "pass_one", "fail_assert_eq",
                                      "ignored_case"};
  const auto plain = run(args);
  // An older, longer report at the path: none of its tail may survive the new one.
  {
    // 65536 bytes, far more than the new report needs. If the file were written over without being
    // cut to length, some of these would remain after the closing tag and the comparison below
    // would fail.
    std::ofstream stale(path, std::ios::binary);
    stale << std::string(1 << 16, 'x');
  }
  const auto r = run(args, junit_file);
  EXPECT_EQ(normalise(r.out), normalise(plain.out));
  EXPECT_EQ(r.err, plain.err);
  EXPECT_EQ(r.status, 101);
  // The same cases again with the JUnit format on standard output, which gives the document the
  // file has to match.
  std::vector<std::string> junit_args{"-Z", "unstable-options", "--format", "junit"};
  junit_args.insert(junit_args.end(), args.begin(), args.end());
  const auto junit = run(junit_args, unstable());
  // The thread ids of the two runs differ; in XML the quote before them is escaped.
  const auto masked = [](const std::string& xml) {
    // normalise looks for a plain quote before the thread id, but in XML it is written as &apos;,
    // so that form needs a mask of its own.
    return std::regex_replace(normalise(xml), std::regex(R"(&apos; \(\d+\))"), "&apos; (TID)");
  };
  EXPECT_EQ(masked(read_file(path)), masked(junit.out));

  // The report of the run above has to go first, or the check after the listing would find it
  // there.
  std::filesystem::remove(path);
  EXPECT_EQ(run({"--list"}, junit_file).status, 0);
  EXPECT_FALSE(std::filesystem::exists(path)) << "listing wrote a report";
}

// A report that is lost must fail the run even though the case passed, since a CI server would
// otherwise see a green job without results. The two rows fail at different steps: the first path
// cannot be opened, while the second opens and then refuses the data.
TEST(RunnerE2E, JunitFileThatCannotBeWrittenFailsTheRun) {
  struct Row {
    std::string path;
    std::string err;
  };
  const Row rows[] = {
      {"/nonexistent-dir/report.xml",
       "error: cannot open the JUnit report /nonexistent-dir/report.xml: No such file or "
       "directory (os error 2)\n"},
      {"/dev/full",
       "error: cannot write the JUnit report /dev/full: No space left on device (os error 28)\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    const auto r = run({"pass_one"}, with_env({{"FIXTURE_JUNIT_TO", row.path}}));
    // The console report is complete all the same; the error shows on standard error and in the
    // status.
    EXPECT_NE(r.out.find("test pass_one ... ok\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, row.err);
    EXPECT_EQ(r.status, 101);
  }
}

// Compares the whole stream. Line breaks in captured text must be escaped, because a reader takes
// each line of output as one object.
TEST(RunnerE2E, JsonLinesParseBack) {
  const auto r = run({"-Z", "unstable-options", "--format", "json", "--test-threads", "1",
                      "pass_one", "fail_plain", "ignored_case"},
                     unstable());
  EXPECT_EQ(normalise(r.out),
            std::string("{\"type\":\"suite\",\"event\":\"started\",\"test_count\":3}\n"
                        "{\"type\":\"test\",\"event\":\"started\",\"name\":\"fail_plain\"}\n"
                        "{\"type\":\"test\",\"name\":\"fail_plain\",\"event\":\"failed\","
                        "\"message\":\"plain failure\",\"stdout\":\"before the failure\\n\\n"
                        "thread 'fail_plain' (TID) failed at ") +
                kFailPlainAt + ":\\nplain failure\\n" +
                "note: run with `VESK_BACKTRACE=1` environment variable to display a backtrace "
                "of the failing check\\n\"}\n"
                "{\"type\":\"test\",\"event\":\"started\",\"name\":\"ignored_case\"}\n"
                "{\"type\":\"test\",\"name\":\"ignored_case\",\"event\":\"ignored\",\"message\":"
                "\"not today\"}\n"
                "{\"type\":\"test\",\"event\":\"started\",\"name\":\"pass_one\"}\n"
                "{\"type\":\"test\",\"name\":\"pass_one\",\"event\":\"ok\"}\n"
                "{\"type\":\"suite\",\"event\":\"failed\",\"passed\":1,\"failed\":1,\"ignored\":"
                "1,\"measured\":0,\"filtered_out\":102,\"exec_time\":T}\n");
#ifdef VESK_PYTHON3  // else left out by the build, which says so
  const std::string path = ::testing::TempDir() + "harness_json_" + std::to_string(::getpid());
  // The stream is a temporary and closes at the end of this statement, so the text is fully
  // written before the parser below opens the file.
  std::ofstream(path) << r.out;
  // The script loads one line at a time and ends with an error status at the first that is not
  // valid JSON, with the reason on standard error.
  const auto check = test_support::run_child(
      VESK_PYTHON3, {"-c", "import json,sys\nfor l in open(sys.argv[1]): json.loads(l)\n", path});
  EXPECT_EQ(check.status, 0) << check.err;
  std::filesystem::remove(path);
#endif
}

// Does not fix the number of workers, so the order of the cases is open and the checks look for
// parts of the document only.
TEST(RunnerE2E, JunitReportIsWellFormed) {
  const auto r = run({"-Z", "unstable-options", "--format", "junit", "pass_one", "fail_assert_eq",
                      "ignored_case", "throw_int"},
                     unstable());
  EXPECT_EQ(r.status, 101);
  EXPECT_TRUE(r.out.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites>\n"));
  // An uncaught exception counts as a failure, like a check that did not hold: throw_int and
  // fail_assert_eq make the 2, and errors stays 0.
  EXPECT_NE(r.out.find("tests=\"4\" failures=\"2\" errors=\"0\" skipped=\"1\""), std::string::npos)
      << r.out;
  // In an attribute a line break has to be written as &#10; and a quote as &quot;, otherwise the
  // parser would turn the first into a space and end the value at the second.
  EXPECT_NE(r.out.find("message=\"assertion `left == right` failed&#10;  left: &quot;found&quot;"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(count(r.out, "<testcase "), 4u);
#ifdef VESK_XMLLINT  // else left out by the build, which says so
  const std::string path = ::testing::TempDir() + "harness_junit_" + std::to_string(::getpid());
  std::ofstream(path) << r.out;
  // Well-formed, and of the structure CI servers read.
  const auto lint =
      test_support::run_child(VESK_XMLLINT, {"--noout", "--schema", HARNESS_JUNIT_SCHEMA, path});
  EXPECT_EQ(lint.status, 0) << lint.err;
  std::filesystem::remove(path);
#endif
}

// Reports name a case's file relative to the project, so they read the same from
// every clone; the build folder's own path appears in none of them.
TEST(RunnerE2E, EveryFormatNamesTheSourceRelativeToTheProject) {
  const std::string root = VESK_SOURCE_ROOT;
  // The text up to the colon is the same in all formats; what follows is the line break as the
  // format writes it, a real one, an escaped \n in JSON or &#10; in XML.
  const std::string at = "failed at " + kFailPlainAt + ":";
  const struct {
    std::vector<std::string> args;
    std::string shown;
  } rows[] = {
      {{"fail_plain"}, at + "\n"},
      {{"--nocapture", "fail_plain"}, at + "\n"},
      {{"-q", "fail_plain"}, at + "\n"},
      {{"-Z", "unstable-options", "--format", "json", "fail_plain"}, at + "\\n"},
      {{"-Z", "unstable-options", "--format", "junit", "fail_plain"},
       "<testcase classname=\"tests/harness/fixture\" name=\"fail_plain\""},
      {{"-Z", "unstable-options", "--format", "junit", "fail_plain"}, at + "&#10;"},
      {{"-Z", "unstable-options", "--list", "--format", "json", "fail_plain"},
       "\"source_path\":\"" + kFixtureShown + "\""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    const auto r = run(row.args, unstable());
    // With capture off the failure is reported on standard error and otherwise on standard output,
    // so both are searched together.
    const std::string both = r.out + r.err;
    EXPECT_NE(both.find(row.shown), std::string::npos) << both;
    // The absolute path of the project must not slip in anywhere, not just in the field checked
    // above.
    EXPECT_EQ(both.find(root), std::string::npos) << both;
  }
}

// A seed stands for one order on every platform and in every later version, so that a
// shuffled run can be replayed anywhere.
TEST(RunnerE2E, ShuffleSeedGivesOneFixedOrder) {
  // The orders are written out and not computed, so a change to the generator or to the way it
  // shuffles is noticed. The second seed is the largest 64-bit number, which also shows that the
  // value is not cut down on the way.
  const struct {
    std::string seed;
    std::vector<std::string> names;
  } rows[] = {
      {"7",
       {"bulk_008", "bulk_001", "bulk_005", "bulk_009", "bulk_000", "bulk_004", "bulk_003",
        "bulk_002", "bulk_006", "bulk_007"}},
      {"18446744073709551615",
       {"bulk_003", "bulk_004", "bulk_002", "bulk_007", "bulk_005", "bulk_000", "bulk_008",
        "bulk_001", "bulk_009", "bulk_006"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.seed);
    // One worker, so that the printed order is the order in which the cases were started.
    const auto r = run(
        {"-Z", "unstable-options", "--shuffle-seed", row.seed, "--test-threads", "1", "bulk_00"},
        unstable());
    EXPECT_EQ(reported_names(r.out), row.names);
    EXPECT_EQ(r.status, 0);
  }
}

TEST(RunnerE2E, ExperimentalRunOptions) {
  // The filters select several failing cases, but the run ends after the first; fail_plain would
  // be reported too if --fail-fast had no effect.
  const auto fast = run(
      {"-Z", "unstable-options", "--fail-fast", "--test-threads", "1", "fail_assert", "fail_plain"},
      unstable());
  EXPECT_EQ(reported_names(fast.out), std::vector<std::string>{"fail_assert"});
  EXPECT_EQ(fast.status, 101);

  const std::vector<std::string> shuffled{
      "-Z", "unstable-options", "--shuffle-seed", "7", "--test-threads", "1", "bulk_00"};
  // Two runs with one seed must agree, and the order must differ from the sorted one, or a shuffle
  // that does nothing would pass. The seed is printed so that a user can repeat the run.
  const auto a = run(shuffled, unstable());
  const auto b = run(shuffled, unstable());
  const auto names = reported_names(a.out);
  EXPECT_EQ(names, reported_names(b.out));
  EXPECT_FALSE(std::is_sorted(names.begin(), names.end()));
  EXPECT_NE(a.out.find("shuffle seed: 7\n"), std::string::npos);

  auto timed = unstable();
  // Warning limit 1 ms and critical limit 20 ms. The case sleeps 100 ms, so it passes its own
  // checks and is failed by --ensure-time for exceeding the second limit.
  timed.env["VESK_TEST_TIME_INTEGRATION"] = "1,20";
  timed.env["FIXTURE_SLOW_MS"] = "100";
  const auto t = run({"-Z", "unstable-options", "--ensure-time", "--exact", "delay_case"}, timed);
  EXPECT_NE(t.out.find("test delay_case ... FAILED (time limit exceeded) <"), std::string::npos)
      << t.out;
  EXPECT_NE(t.out.find("note: the test took "), std::string::npos);
  EXPECT_EQ(t.status, 101);

  // Both cases that match the filter are expected to fail, so leaving that kind out selects
  // nothing.
  const auto excluded =
      run({"-Z", "unstable-options", "--exclude-should-fail", "expect_failure"}, unstable());
  EXPECT_NE(excluded.out.find("running 0 tests"), std::string::npos) << excluded.out;
}

}  // namespace
