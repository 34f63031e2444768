// SPDX-License-Identifier: MIT
// End-to-end: the checks fixture (non-fatal checks, skips, short names) run as a child
// process, in-process and with --isolate, its reports compared whole where the layout
// is the contract. Thread ids and elapsed times are masked.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "output_text.h"

namespace {

using test_support::count;

const std::string kFixture = HARNESS_CHECKS_FIXTURE;
const std::string kFixtureSource = HARNESS_CHECKS_FIXTURE_SOURCE;

test_support::ChildResult run(const std::vector<std::string>& args) {
  return test_support::run_child(kFixture, args);
}

std::string normalise(std::string text) {
  text = std::regex_replace(text, std::regex(R"(finished in \d+\.\d\ds)"), "finished in X.XXs");
  text = std::regex_replace(text, std::regex(R"((' |&apos; )\(\d+\))"), "$1(TID)");
  text = std::regex_replace(text, std::regex(R"re((exec_time":|time=")[0-9.]+)re"), "$1T");
  return text;
}

using test_support::Position;

// Line and column (from 1) where `text` first stands in the fixture.
Position find_in_fixture(std::string_view text) {
  const Position p = test_support::position_in_file(kFixtureSource, text);
  if (p.line == 0) ADD_FAILURE() << "not in the fixture: " << text;
  return p;
}

// "FILE:LINE:COLUMN" of the check macro written as `check`: g++ places it at its first
// character, clang at its closing parenthesis.
std::string located(std::string_view check) {
  const Position p = find_in_fixture(check);
#if defined(__clang__)
  const std::size_t offset = check.rfind(')');
#else
  const std::size_t offset = 0;
#endif
  return "tests/harness/checks_fixture.cpp:" + std::to_string(p.line) + ":" +
         std::to_string(p.column + offset);
}

std::string failed_at(std::string_view name, std::string_view check) {
  return "\nthread '" + std::string(name) + "' (TID) failed at " + located(check) + ":\n";
}

const std::string kHint =
    "note: run with `VESK_BACKTRACE=1` environment variable to display a backtrace of the "
    "failing check\n";

// Recorded failures come in order, each its own report, a fatal one last, and the hint
// once after them; a case that expects a failure takes recorded ones as failures; a
// skip after a failure fails. The same with each case in a process of its own.
TEST(NonFatalChecks, FailuresAreListedInOrderAndTheCaseFailsAtItsEnd) {
  const std::string expected =
      "\n"
      "running 5 tests\n"
      "test expect_failure_recorded ... ok\n"
      "test expect_passes ... ok\n"
      "test expect_then_assert ... FAILED\n"
      "test expect_then_skip ... FAILED\n"
      "test expect_twice ... FAILED\n"
      "\n"
      "failures:\n"
      "\n"
      "---- expect_then_assert stdout ----\n" +
      failed_at("expect_then_assert", "EXPECT(1 > 2)") + "assertion failed: 1 > 2\n" +
      failed_at("expect_then_assert", "ASSERT_NE(7, 7)") +
      "assertion `left != right` failed\n"
      "  left: 7\n"
      " right: 7\n" +
      kHint +
      "\n"
      "\n"
      "---- expect_then_skip stdout ----\n" +
      failed_at("expect_then_skip", "EXPECT_GE(1, 2)") +
      "assertion `left >= right` failed\n"
      "  left: 1\n"
      " right: 2\n"
      "\n"
      "\n"
      "---- expect_twice stdout ----\n"
      "before the checks\n"
      "after the checks\n" +
      failed_at("expect_twice", "EXPECT_EQ(1 + 1, 3)") +
      "assertion `left == right` failed\n"
      "  left: 2\n"
      " right: 3\n" +
      failed_at("expect_twice", "EXPECT_LT(5, 4)") +
      "assertion `left < right` failed\n"
      "  left: 5\n"
      " right: 4\n"
      "\n"
      "\n"
      "failures:\n"
      "    expect_then_assert\n"
      "    expect_then_skip\n"
      "    expect_twice\n"
      "\n"
      "test result: FAILED. 2 passed; 3 failed; 0 ignored; 0 measured; 3 filtered out; "
      "finished in X.XXs\n"
      "\n";
  for (const bool isolate : {false, true}) {
    SCOPED_TRACE(isolate ? "isolated" : "in-process");
    const auto r = run({"--test-threads", "1", isolate ? "--isolate" : "expect_t", "expect_t",
                        "expect_passes", "expect_failure_recorded"});
    EXPECT_EQ(normalise(r.out), expected);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 101);
  }
}

// The message of a case that recorded several failures holds them all, in order.
TEST(NonFatalChecks, TheMessageHoldsEveryFailureInOrder) {
  const auto r = run({"--format", "json", "--exact", "expect_then_assert"});
  EXPECT_NE(r.out.find(R"("message":"assertion failed: 1 > 2\n\nassertion `left != right` )"
                       R"(failed\n  left: 7\n right: 7")"),
            std::string::npos)
      << r.out;
}

// A check on a thread the case started: the case's failure when the case runs alone
// (one worker, or a process of its own); with several at once, the run's, reported on
// standard error after it.
TEST(NonFatalChecks, ACheckOnAThreadOfTheCase) {
  const std::string thread_failure =
      "assertion `left == right` failed\n  left: \"thread\"\n right: \"case\"\n";
  for (const char* where : {"--test-threads=1", "--isolate"}) {
    SCOPED_TRACE(where);
    const auto r = run({where, "expect_on_a_thread"});
    EXPECT_NE(normalise(r.out).find("test expect_on_a_thread ... FAILED\n"), std::string::npos);
    EXPECT_NE(r.out.find(thread_failure), std::string::npos) << r.out;
    EXPECT_EQ(r.status, 101);
  }
  const auto several = run({"--test-threads", "2", "expect_on_a_thread", "expect_passes"});
  EXPECT_NE(several.out.find("test expect_on_a_thread ... ok\n"), std::string::npos);
  EXPECT_EQ(several.err, "\na check failed on a thread that runs no case, at " +
                             located("EXPECT_EQ(std::string(\"thread\"), std::string(\"case\"))") +
                             ":\n" + thread_failure +
                             "error: 1 check failed on a thread that runs no case while several "
                             "cases ran\n");
  EXPECT_EQ(several.status, 101);
}

// A skipped case and a case ignored by its table read alike in every format, in-process
// and isolated, and count as ignored.
TEST(Skip, IgnoredWithItsReasonInEveryFormat) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> parts;
  } rows[] = {
      {{},
       {"test ignored_by_table ... ignored, in the table\n",
        "test skip_case ... ignored, no network here\n",
        "test result: ok. 1 passed; 0 failed; 2 ignored;"}},
      {{"-q"},
       {"\nrunning 3 tests\n.ii\n\nignored:\n    ignored_by_table: in the table\n"
        "    skip_case: no network here\n\ntest result: ok. 1 passed; 0 failed; 2 ignored;"}},
      {{"--format", "json"},
       {R"({"type":"test","name":"skip_case","event":"ignored","message":"no network here"})"
        "\n",
        R"({"type":"test","name":"ignored_by_table","event":"ignored","message":"in the table"})"
        "\n",
        R"("passed":1,"failed":0,"ignored":2,)"}},
      {{"--format", "junit"},
       {"tests=\"3\" failures=\"0\" errors=\"0\" skipped=\"2\"",
        "name=\"skip_case\" time=\"T\">\n      <skipped message=\"no network here\"/>\n",
        "name=\"ignored_by_table\" time=\"T\">\n      <skipped message=\"in the table\"/>\n"}},
  };
  for (const auto& row : rows) {
    for (const bool isolate : {false, true}) {
      std::vector<std::string> args{"--test-threads", "1"};
      args.insert(args.end(), row.args.begin(), row.args.end());
      if (isolate) args.push_back("--isolate");
      args.insert(args.end(), {"skip_case", "ignored_by_table", "expect_passes"});
      SCOPED_TRACE(::testing::PrintToString(args));
      const auto r = run(args);
      const std::string out = normalise(r.out);
      for (const auto& part : row.parts) EXPECT_NE(out.find(part), std::string::npos) << part;
      EXPECT_EQ(out.find("looked around"), std::string::npos) << "an ignored case shows no output";
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.status, 0);
    }
  }
}

// A skip is no failure: nothing to run again, nothing crashed.
TEST(Skip, NotRetried) {
  for (const char* where : {"--test-threads=1", "--isolate"}) {
    SCOPED_TRACE(where);
    const auto r = run({where, "--retries", "2", "--no-capture", "--exact", "skip_case"});
    EXPECT_EQ(count(r.out, "looked around\n"), 1u) << r.out;
    EXPECT_NE(r.out.find("ignored, no network here\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("0 failed; 1 ignored; 0 measured; 7 filtered out; 0 flaky;"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.status, 0);
  }
}

// CASE, the short name, places its entry at the case name as VESK_CASE does.
TEST(ShortNames, CaseRecordsTheColumnOfItsName) {
  const auto r = run({"--list", "--format", "json", "--exact", "expect_twice"});
  const Position macro = find_in_fixture("CASE(expect_twice)");
  const std::size_t column = macro.column + std::string_view("CASE(").size();
  EXPECT_NE(r.out.find(R"("start_line":)" + std::to_string(macro.line) + R"(,"start_col":)" +
                       std::to_string(column) + R"(,"end_line":)" + std::to_string(macro.line) +
                       R"(,"end_col":)" + std::to_string(column + 12) + "}"),
            std::string::npos)
      << r.out;
}

}  // namespace
