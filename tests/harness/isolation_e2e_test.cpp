// SPDX-License-Identifier: MIT
// End-to-end: runs that a crashing, exiting or hanging case would take down, the shards
// of a selection, retries and rounds. The fixtures run as child processes; the
// isolation fixture turns the experimental options on in its own runner settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "output_text.h"
#include "report_checks.h"

namespace {

using harness_tests::json_errors;
using harness_tests::schema_errors;
using harness_tests::StateDir;
using test_support::ChildOptions;
using test_support::ChildResult;
using test_support::count;
using test_support::lines_of;
using test_support::read_file;

const std::string kFixture = HARNESS_FIXTURE;
const std::string kIsolationFixture = HARNESS_ISOLATION_FIXTURE;

ChildResult run_isolation(const std::vector<std::string>& args, const StateDir& state,
                          std::map<std::string, std::string> env = {}) {
  ChildOptions o;
  o.env = std::move(env);
  o.env["FIXTURE_STATE_DIR"] = state.path();
  o.env.try_emplace("FIXTURE_GRACE_MS", "200");
  return test_support::run_child(kIsolationFixture, args, o);
}

ChildResult run_fixture(const std::vector<std::string>& args,
                        std::map<std::string, std::string> env = {}) {
  ChildOptions o;
  o.env = std::move(env);
  o.env["VESK_TEST_BOOTSTRAP"] = "1";
  return test_support::run_child(kFixture, args, o);
}

std::string normalise(std::string text) {
  text = std::regex_replace(text, std::regex(R"(finished in \d+\.\d\ds)"), "finished in X.XXs");
  text = std::regex_replace(text, std::regex(R"((' |&apos; )\(\d+\))"), "$1(TID)");
  text = std::regex_replace(text, std::regex(R"re((exec_time":|time=")[0-9.]+)re"), "$1T");
  text = std::regex_replace(text, std::regex(R"(isolation_fixture\.cpp:\d+:\d+)"),
                            "isolation_fixture.cpp:L:C");
  return text;
}

// A sanitizer that reports a bad access ends the process its own way (ASan aborts, TSan
// exits with status 66) instead of SIGSEGV.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// How a crash and an abort end the process: a signal on POSIX, an exception's code on
// Windows (abort() there ends a case's process with STATUS_FATAL_APP_EXIT).
#ifdef _WIN32
const std::string kAbortEnd = "exception 0x40000015 (abort)";
const std::string kCrashEnd = "exception 0xC0000005 (access violation)";
#else
const std::string kAbortEnd = "signal 6 (SIGABRT)";
const std::string kCrashEnd = "signal 11 (SIGSEGV)";
#endif

// How each case of the isolation fixture ends in a run with --isolate --timeout.
struct Ending {
  std::string name;
  bool passes;
  std::string note;  // what the failure report says, empty for a failing check
};

const std::vector<Ending> kEndings = {
    {"crash_abort", false,
     "before the abort\nnote: the test process was killed by " + kAbortEnd + "\n"},
    {"crash_null", false,
     // The sanitizer's own report, on standard error, comes after this line.
     kSanitized ? "before the crash\n"
                : "before the crash\nnote: the test process was killed by " + kCrashEnd + "\n"},
    {"exits_three", false,
     "before the exit\nnote: the test process exited with status 3 before the test finished\n"},
    {"fails_check", false, "about to fail\n\nthread 'fails_check' (TID) failed at "},
    {"flaky_once", false, "first attempt\n"},
    {"hangs", false,
     "before the hang\nnote: the test ran past its time limit of 1.5s and was stopped\n"},
    {"hangs_ignoring_term", false,
     "not stopping\nnote: the test ran past its time limit of 1.5s and was stopped\n"},
    {"hangs_with_a_child", false,
     "note: the test ran past its time limit of 1.5s and was stopped\n"},
    {"ok_first", true, ""},
    {"ok_second", true, ""},
};

// A crash, an exit or a hang fails its case alone: the run goes on, every other case is
// reported as it ended, and each format's report is whole.
TEST(Isolation, CrashExitAndHangFailTheirCaseAloneInEveryFormat) {
  const std::vector<std::string> common{"--isolate", "--timeout", "1.5", "--test-threads", "4"};
  for (const std::string format : {"pretty", "terse", "json", "junit"}) {
    SCOPED_TRACE(format);
    StateDir state;
    std::vector<std::string> args = common;
    args.insert(args.end(), {"--format", format});
    const auto started = std::chrono::steady_clock::now();
    const auto r = run_isolation(args, state);
    // The hangs sleep 30 s: the limit, not the hang, ended them.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));
    EXPECT_EQ(r.status, 101);
    const std::string out = normalise(r.out);
    if (format == "pretty" || format == "terse") {
      for (const auto& e : kEndings) {
        SCOPED_TRACE(e.name);
        if (format == "pretty") {
          const std::string outcome = e.passes                     ? "ok"
                                      : e.name.starts_with("hang") ? "FAILED (timed out)"
                                                                   : "FAILED";
          EXPECT_EQ(count(out, "test " + e.name + " ... " + outcome + "\n"), 1u) << out;
        } else if (!e.passes) {
          EXPECT_EQ(count(out, e.name + " --- FAILED\n"), 1u) << out;
        }
        if (!e.passes) {
          EXPECT_NE(out.find("---- " + e.name + " stdout ----\n" + e.note), std::string::npos)
              << out;
        }
      }
      EXPECT_NE(out.find("\nfailures:\n    crash_abort\n    crash_null\n    exits_three\n    "
                         "fails_check\n    flaky_once\n    hangs\n    hangs_ignoring_term\n    "
                         "hangs_with_a_child\n\ntest result: FAILED. 2 passed; 8 failed; 0 "
                         "ignored; 0 measured; 0 filtered out; finished in X.XXs\n\n"),
                std::string::npos)
          << out;
    } else if (format == "json") {
      EXPECT_EQ(json_errors(r.out, state), "");
      for (const auto& e : kEndings) {
        SCOPED_TRACE(e.name);
        const std::string start = R"({"type":"test","name":")" + e.name + R"(","event":")";
        EXPECT_EQ(count(out, start + (e.passes ? "ok" : "failed") + "\""), 1u) << out;
      }
      EXPECT_EQ(count(out, R"("reason":"timed out")"), 3u) << out;
      EXPECT_EQ(count(out, R"("reason":"crashed")"), 3u) << out;
      EXPECT_NE(
          out.find(
              R"("message":"the test process exited with status 3 before the test finished","reason":"crashed","stdout":"before the exit\n)"),
          std::string::npos)
          << out;
      EXPECT_NE(out.find(R"({"type":"suite","event":"failed","passed":2,"failed":8,"ignored":0,)"),
                std::string::npos)
          << out;
    } else {
      EXPECT_EQ(schema_errors(r.out, state), "");
      EXPECT_NE(out.find(R"(tests="10" failures="2" errors="6" skipped="0")"), std::string::npos)
          << out;
      EXPECT_EQ(count(out, "<testcase "), 10u);
      EXPECT_NE(
          out.find(
              R"(<error type="timeout" message="the test ran past its time limit of 1.5s and was stopped"/>)"),
          std::string::npos)
          << out;
      EXPECT_NE(out.find(R"(<error type="crash" message="the test process was killed by )" +
                         kAbortEnd + R"("/>)"),
                std::string::npos)
          << out;
    }
  }
}

// The polite signal goes to the case's whole process group; what ignores it gets the
// forceful one after the grace period. (Windows has no polite request: there the job's
// processes end at the limit itself.)
TEST(Isolation, TimeoutStopsTheProcessGroupPolitelyThenForcefully) {
  if (!HARNESS_HAS_POSIX_PROCESSES)
    GTEST_SKIP() << "no polite signal to a process on this platform";
  StateDir state;
  const auto started = std::chrono::steady_clock::now();
  const auto r = run_isolation({"--isolate", "--timeout", "0.5", "hangs_ignoring_term"}, state,
                               {{"FIXTURE_GRACE_MS", "1000"}});
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_GE(took, std::chrono::milliseconds(1500)) << "the grace period was not given";
  EXPECT_LT(took, std::chrono::seconds(10));
  EXPECT_NE(r.out.find("test hangs_ignoring_term ... FAILED (timed out)\n"), std::string::npos)
      << r.out;
}

// What the case started ends with it at its time limit: its process group on POSIX, its
// job on Windows.
TEST(Isolation, TimeoutEndsWhatTheCaseStarted) {
  StateDir state;
  const auto child = run_isolation({"--isolate", "--timeout", "1", "hangs_with_a_child"}, state);
  EXPECT_EQ(child.status, 101);
  const std::string pid = read_file(state.file("sleeper.pid"));
  ASSERT_FALSE(pid.empty()) << child.out;
  // The signal was sent before the runner returned, but a process acts on it only when
  // it next runs, so give it a moment.
  const long id = std::stol(pid);
  bool running = test_support::process_running(id);
  for (int i = 0; i < 100 && running; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    running = test_support::process_running(id);
  }
  EXPECT_FALSE(running) << "process " << id;
}

// Isolation changes where a case runs, not what the reports say.
TEST(Isolation, ReportsReadAsInProcess) {
  const std::vector<std::string> cases{"pass_one",   "pass_two",       "print_and_pass",
                                       "fail_plain", "fail_assert_eq", "status_three",
                                       "throw_int",  "ignored_case",   "expect_failure"};
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{}, {"--show-output"}, {"--nocapture"}, {"-q"}}) {
    SCOPED_TRACE(::testing::PrintToString(extra));
    std::vector<std::string> args{"-Z", "unstable-options", "--test-threads", "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), cases.begin(), cases.end());
    const auto in_process = run_fixture(args);
    args.push_back("--isolate");
    const auto isolated = run_fixture(args);
    EXPECT_EQ(normalise(isolated.out), normalise(in_process.out));
    EXPECT_EQ(normalise(isolated.err), normalise(in_process.err));
    EXPECT_EQ(isolated.status, in_process.status);
  }
  // --force-run-in-process wins: a crash would take the run down again.
  const auto forced = run_fixture(
      {"-Z", "unstable-options", "--isolate", "--force-run-in-process", "--exact", "pass_two"});
  EXPECT_NE(forced.out.find("test pass_two ... ok"), std::string::npos) << forced.out;
}

TEST(Isolation, RetriesReportAFlakyCaseOnce) {
  for (const bool isolate : {true, false}) {
    SCOPED_TRACE(isolate ? "isolated" : "in process");
    std::vector<std::string> args{"--retries", "2",          "--test-threads",
                                  "1",         "flaky_once", "ok_first"};
    if (isolate) args.push_back("--isolate");
    StateDir state;
    const auto r = run_isolation(args, state);
    EXPECT_EQ(normalise(r.out),
              "\nrunning 2 tests\n"
              "test flaky_once ... ok (flaky)\n"
              "test ok_first ... ok\n"
              "\n"
              "flaky:\n"
              "\n"
              "---- flaky_once stdout, attempt 1 of 2 (failed) ----\n"
              "first attempt\n"
              "\n"
              "thread 'flaky_once' (TID) failed at tests/harness/isolation_fixture.cpp:L:C:\n"
              "fails the first time\n"
              "\n"
              "\n"
              "flaky:\n"
              "    flaky_once\n"
              "\n"
              "test result: ok. 2 passed; 0 failed; 0 ignored; 0 measured; 8 filtered out; "
              "1 flaky; finished in X.XXs\n\n");
    EXPECT_EQ(r.status, 0);

    StateDir again;
    args.push_back("--flaky-fails");
    const auto strict = run_isolation(args, again);
    EXPECT_NE(strict.out.find("test flaky_once ... FAILED (flaky)\n"), std::string::npos)
        << strict.out;
    EXPECT_NE(
        strict.out.find("1 passed; 1 failed; 0 ignored; 0 measured; 8 filtered out; 1 flaky;"),
        std::string::npos)
        << strict.out;
    EXPECT_EQ(strict.status, 101);
  }
}

// A case that fails every attempt is reported once, failed, with the earlier attempts
// as rerunFailure elements; the backtrace hint stays with the reported failure.
TEST(Isolation, RetriesOfACaseThatKeepsFailing) {
  StateDir state;
  const auto json =
      run_isolation({"--isolate", "--retries", "2", "--format", "json", "fails_check"}, state);
  EXPECT_EQ(json_errors(json.out, state), "");
  EXPECT_EQ(count(json.out, R"("event":"started","name":"fails_check")"), 1u) << json.out;
  EXPECT_NE(
      json.out.find(
          R"("event":"failed","message":"assertion `left == right` failed\n  left: 2\n right: 3","attempts":3,"flaky":false,"stdout":"about to fail\n)"),
      std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find(R"("failed":1,"ignored":0,"measured":0,"filtered_out":9,"flaky":0,)"),
            std::string::npos)
      << json.out;
  EXPECT_EQ(count(json.out, "note: run with `VESK_BACKTRACE=1`"), 1u) << json.out;

  StateDir flaky;
  const auto junit =
      run_isolation({"--retries", "2", "--format", "junit", "fails_check", "flaky_once"}, flaky);
  EXPECT_EQ(schema_errors(junit.out, flaky), "");
  EXPECT_EQ(count(junit.out, "<rerunFailure "), 3u) << junit.out;
  EXPECT_NE(
      junit.out.find(
          R"(<testcase classname="tests/harness/isolation_fixture" name="flaky_once" time=")"),
      std::string::npos);
  EXPECT_NE(junit.out.find(R"(tests="2" failures="1" errors="0")"), std::string::npos) << junit.out;
}

TEST(Isolation, RepeatRunsRoundsAndCanStopAtTheFirstFailingOne) {
  StateDir state;
  const auto three = run_isolation({"--repeat", "3", "--isolate", "ok_first", "ok_second"}, state);
  EXPECT_NE(three.out.find("\nrunning 6 tests\n"), std::string::npos) << three.out;
  EXPECT_EQ(count(three.out, "test ok_first ... ok\n"), 3u);
  EXPECT_NE(three.out.find("6 passed; 0 failed; 0 ignored; 0 measured; 8 filtered out;"),
            std::string::npos);
  EXPECT_EQ(three.status, 0);

  // flaky_once fails in the first round alone.
  const std::vector<std::string> until{
      "--repeat", "4", "--repeat-until-fail", "--test-threads", "1", "flaky_once", "ok_first"};
  const auto first = run_isolation(until, state);
  EXPECT_NE(first.out.find("1 passed; 1 failed;"), std::string::npos) << first.out;
  EXPECT_EQ(first.status, 101);
  const auto later = run_isolation(until, state);
  EXPECT_NE(later.out.find("8 passed; 0 failed;"), std::string::npos) << later.out;
  EXPECT_EQ(later.status, 0);
  std::filesystem::remove(state.file("flaky_once.failed"));
  std::vector<std::string> all_rounds = until;
  all_rounds.erase(all_rounds.begin() + 2);
  const auto every = run_isolation(all_rounds, state);
  EXPECT_NE(every.out.find("7 passed; 1 failed;"), std::string::npos) << every.out;
}

// --list --format terse of the fixture with `args`: the names.
std::vector<std::string> listed(std::vector<std::string> args,
                                std::map<std::string, std::string> env = {}) {
  args.insert(args.begin(), {"-Z", "unstable-options", "--list", "--format", "terse"});
  std::vector<std::string> names;
  for (const auto& line : lines_of(run_fixture(args, std::move(env)).out)) {
    names.push_back(line.substr(0, line.find(':')));
  }
  return names;
}

std::vector<std::string> without(std::vector<std::string> names, const std::string& name) {
  names.erase(std::remove(names.begin(), names.end(), name), names.end());
  return names;
}

TEST(Sharding, ShardsPartitionTheSelection) {
  for (const std::vector<std::string>& filter :
       {std::vector<std::string>{}, {"bulk_0"}, {"pass", "fail"}}) {
    const auto whole = listed(filter);
    for (const unsigned n : {1u, 2u, 3u, 7u}) {
      SCOPED_TRACE(::testing::PrintToString(filter) + " n=" + std::to_string(n));
      std::multiset<std::string> together;
      for (unsigned i = 0; i < n; ++i) {
        auto args = filter;
        args.insert(args.end(), {"--shard", std::to_string(i) + "/" + std::to_string(n)});
        const auto shard = listed(args);
        if (n > 1 && whole.size() > 20) {
          EXPECT_LT(shard.size(), whole.size());
        }
        together.insert(shard.begin(), shard.end());
      }
      // Each case in exactly one shard: no duplicates, none missing.
      EXPECT_EQ(std::vector<std::string>(together.begin(), together.end()), whole);
    }
  }
}

// A case's shard depends on its name alone: leaving a case out (or adding one) moves
// no other, and a filter only narrows each shard.
TEST(Sharding, ACaseKeepsItsShardWhateverElseIsThere) {
  for (unsigned i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const std::string shard = std::to_string(i) + "/3";
    const auto full = listed({"--shard", shard});
    for (const std::string gone : {"pass_one", "bulk_042", "throw_int"}) {
      EXPECT_EQ(listed({"--shard", shard, "--exact", "--skip", gone}), without(full, gone));
    }
    std::vector<std::string> narrowed;
    for (const auto& name : full) {
      if (name.find("pass") != std::string::npos) narrowed.push_back(name);
    }
    EXPECT_EQ(listed({"--shard", shard, "pass"}), narrowed);
  }
  // A run counts the other shards' cases as filtered out.
  const auto run = run_fixture({"-Z", "unstable-options", "-q", "--shard", "1/3", "bulk"});
  const std::size_t in_shard = listed({"--shard", "1/3", "bulk"}).size();
  EXPECT_NE(run.out.find(std::to_string(in_shard) + " passed; 0 failed; 0 ignored; 0 measured; " +
                         std::to_string(105 - in_shard) + " filtered out;"),
            std::string::npos)
      << run.out;
}

TEST(Sharding, EnvironmentVariablesStatusFileAndXmlOutput) {
  const auto by_option = listed({"--shard", "2/3"});
  const std::map<std::string, std::string> gtest{{"GTEST_TOTAL_SHARDS", "3"},
                                                 {"GTEST_SHARD_INDEX", "2"}};
  const std::map<std::string, std::string> bazel{{"TEST_TOTAL_SHARDS", "3"},
                                                 {"TEST_SHARD_INDEX", "2"}};
  EXPECT_EQ(listed({}, gtest), by_option);
  EXPECT_EQ(listed({}, bazel), by_option);
  auto both = bazel;
  both.insert({{"GTEST_TOTAL_SHARDS", "2"}, {"GTEST_SHARD_INDEX", "0"}});
  EXPECT_EQ(listed({}, both), by_option) << "Bazel's variables win over GoogleTest's";
  EXPECT_EQ(listed({"--shard", "0/2"}, bazel), listed({"--shard", "0/2"})) << "the option wins";

  StateDir state;
  const std::map<std::string, std::string> bazel_run{
      {"TEST_TOTAL_SHARDS", "2"},
      {"TEST_SHARD_INDEX", "1"},
      {"TEST_SHARD_STATUS_FILE", state.file("status")},
      {"XML_OUTPUT_FILE", state.file("test.xml")}};
  const auto r = run_isolation({"ok_"}, state, bazel_run);
  EXPECT_TRUE(std::filesystem::exists(state.file("status")));
  const std::string xml = read_file(state.file("test.xml"));
  EXPECT_EQ(schema_errors(xml, state), "");
  EXPECT_NE(xml.find("<testsuite "), std::string::npos) << xml;
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("test result: ok."), std::string::npos) << "the console keeps its format";

  // A program with the experimental options off reads none of them in an ordinary run.
  StateDir plain;
  auto ordinary = bazel_run;
  ordinary["TEST_SHARD_STATUS_FILE"] = plain.file("status");
  ordinary["XML_OUTPUT_FILE"] = plain.file("test.xml");
  ChildOptions o;
  o.env = ordinary;
  const auto unsharded = test_support::run_child(kFixture, {"-q", "bulk"}, o);
  EXPECT_NE(unsharded.out.find("90 passed;"), std::string::npos) << unsharded.out;
  EXPECT_FALSE(std::filesystem::exists(plain.file("status")));
  EXPECT_FALSE(std::filesystem::exists(plain.file("test.xml")));

  StateDir cannot;
  auto bad = bazel_run;
  bad["TEST_SHARD_STATUS_FILE"] = "/nonexistent-dir/status";
  const auto refused = run_isolation({"ok_"}, cannot, bad);
  EXPECT_EQ(refused.err,
            "error: cannot touch the shard status file /nonexistent-dir/status: No such file or "
            "directory (os error 2)\n");
  EXPECT_EQ(refused.status, 101);
}

}  // namespace
